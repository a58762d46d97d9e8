/*
 * Builds documents by chained calls: actors first, then a phase, then the intents that go into
 * that phase. Beside the document the builder tracks where each player now stands, so a run starts
 * where the last one ended and a pass aims at the receiver's latest position. The order of calls
 * therefore shapes the result, whatever step numbers are given. The scenario functions at the end
 * use no random input, so repeated calls give equal tactics.
 */
#pragma once

// Tactic documents shared by the engine's tests and the bake benchmarks: built directly, in the shape
// the board converter gives them (every phase automatic, two-point or 25-point routes).
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "features/tactics/domain/simulation/tactic_document.h"

namespace corvane::tactics::scenarios {

/// Texts joined by appending (GCC 12 warns falsely of overlap on literal + string at -O3).
inline std::string join(std::string_view a, std::string_view b, std::string_view c = {}) {
    std::string out(a);
    out.append(b);
    out.append(c);
    return out;
}

// Positions are canonical, that is, fractions of the board's width and length. Methods return the
// builder for chaining, and those that look up an actor throw std::out_of_range for an id not
// added before.
class DocumentBuilder {
public:
    DocumentBuilder(std::string id, std::string sportId, double widthM, double lengthM) {
        _doc.schemaVersion = 2;
        _doc.id = std::move(id);
        // The profile must be made before the next line moves sportId away. "football" gives
        // "football-physics-1.1".
        _doc.engineProfile = join(sportId, "-physics-1.1");
        _doc.sportId = std::move(sportId);
        _doc.widthM = widthM;
        _doc.lengthM = lengthM;
    }

    // The start position is recorded twice: in the actor, where it stays, and in _at, which later
    // runs move on.
    DocumentBuilder& player(const std::string& id, std::string side, Point2 at, double rotation = 0.0) {
        _doc.actors.push_back(Actor{id, std::move(side), "", at, false, rotation});
        _at[id] = at;
        return *this;
    }

    // Passes and shots don't update the ball's entry in _at, which keeps this starting point.
    DocumentBuilder& ball(const std::string& id, Point2 at) {
        _doc.actors.push_back(Actor{id, "object", "object:ball", at, true, 0.0});
        _at[id] = at;
        return *this;
    }

    DocumentBuilder& phase(std::string id, int durationMs = 0) {
        // Taken before the push, so phases number from 0 and the first is labelled "Phase 0".
        const int index = static_cast<int>(_doc.phases.size());
        _doc.phases.push_back(Phase{std::move(id), index, durationMs, join("Phase ", std::to_string(index)), {}});
        return *this;
    }

    /// A run from where the actor stands; `bend` (canonical, sideways) makes a 25-point curve.
    DocumentBuilder& run(const std::string& id, const std::string& actor, int step, Point2 to,
                         MovementStyle style = MovementStyle::run, double bend = 0.0, bool carries = false,
                         bool withBall = false) {
        // A copy of the current position, which is the end of the actor's previous run if it has
        // one.
        const Point2 from = _at.at(actor);
        std::vector<Point2> path;
        if (bend == 0.0) {
            path = {from, to};
        } else {
            // The factor 4t(1 - t) is 0 at both ends and 1 in the middle, so the curve still
            // starts and ends exactly on the two points and `bend` is its greatest offset, added
            // to x. At i = 12, t = 0.5 and the offset is bend * 4 * 0.5 * 0.5 = bend. On a board
            // 68 m wide, 0.02 is 1.36 m.
            for (int i = 0; i <= 24; ++i) {
                const double t = i / 24.0;
                path.push_back({from.x + (to.x - from.x) * t + bend * 4.0 * t * (1.0 - t), from.y + (to.y - from.y) * t});
            }
        }
        // From here on the actor counts as standing at the end of the run, even for an intent with
        // the same or an earlier step number.
        _at[actor] = to;
        add(std::make_shared<MovementIntent>(id, actor, step, std::move(path), style, std::nullopt, carries, withBall));
        return *this;
    }

    // A straight run at normal pace with the carries flag set.
    DocumentBuilder& dribble(const std::string& id, const std::string& actor, int step, Point2 to,
                             bool withBall = false) {
        return run(id, actor, step, to, MovementStyle::run, 0.0, true, withBall);
    }

    /// A pass from where the passer stands to where the receiver stands (after its runs so far).
    DocumentBuilder& pass(const std::string& id, const std::string& from, int step, const std::string& to,
                          TrajectoryPreset trajectory = TrajectoryPreset::ground, double apexM = 0.0,
                          double endHeightM = 0.0, BallActionFamily family = BallActionFamily::pass) {
        // Both ends are fixed when this is called. A run added afterwards doesn't move them, so
        // add the runs of passer and receiver first.
        add(std::make_shared<BallActionIntent>(id, from, step, family, trajectory, _at.at(from), _at.at(to), to, apexM,
                                               endHeightM, 0.0));
        return *this;
    }

    DocumentBuilder& shot(const std::string& id, const std::string& from, int step, Point2 target, double apexM,
                          double endHeightM, TrajectoryPreset trajectory = TrajectoryPreset::driven,
                          std::optional<Point2> origin = std::nullopt) {
        // A shot has no receiver, so its target is a bare point. An explicit origin replaces the
        // shooter's tracked position.
        add(std::make_shared<BallActionIntent>(id, from, step, BallActionFamily::shot, trajectory,
                                               origin ? *origin : _at.at(from), target, std::nullopt, apexM,
                                               endHeightM, 0.0));
        return *this;
    }

    DocumentBuilder& add(IntentPtr intent) {
        // Goes into the latest phase, so phase() must have been called: back() on an empty vector
        // is undefined.
        _doc.phases.back().intents.push_back(std::move(intent));
        return *this;
    }

    Point2 at(const std::string& actor) const { return _at.at(actor); }
    // Returns a copy, so the builder can go on adding phases without changing the list in a
    // document already built.
    TacticDocument build() const { return _doc; }

private:
    TacticDocument _doc;
    std::map<std::string, Point2> _at;
};

inline std::string playerId(const std::string& side, int n) {
    return join(side, "-", std::to_string(n));
}

/// 11 against 11 with the ball at the first own player's feet.
inline DocumentBuilder elevenAgainstEleven(const std::string& id) {
    DocumentBuilder builder(id, "football", 68.0, 105.0);
    for (int n = 0; n < 11; ++n) {
        // x runs from 0.1 to 0.9 over the eleven players, and y cycles through three depths: 0.30,
        // 0.32, 0.34 for own, and 0.55, 0.53, 0.51 for the opposition. The two sides face each
        // other at 90 and 270 degrees.
        const double x = 0.1 + 0.08 * n;
        builder.player(playerId("own", n), "own", {x, 0.3 + 0.02 * (n % 3)}, 90.0);
        builder.player(playerId("opp", n), "opposition", {x + 0.03, 0.55 - 0.02 * (n % 3)}, 270.0);
    }
    builder.ball("ball", {0.1, 0.29});
    return builder;
}

/// The typical tactic: 6 frames of 5 arrows (a dribble, three runs and a pass), about 25 s of play.
inline TacticDocument typicalFootball() {
    DocumentBuilder b = elevenAgainstEleven("typical");
    int holder = 0;
    for (int k = 0; k < 6; ++k) {
        // The receiver becomes the next holder, so the passes form one chain: 0, 3, 6, 9, 1, 4, 7.
        const int receiver = (holder + 3) % 11;
        const std::string h = playerId("own", holder);
        const std::string r = playerId("own", receiver);
        const std::string p = join("f", std::to_string(k), "-");
        b.phase(join("frame-", std::to_string(k)));
        const Point2 hp = b.at(h);
        b.dribble(p + "dribble", h, 1, {hp.x + 0.02, hp.y + 0.06});
        const Point2 rp = b.at(r);
        b.run(p + "run-r", r, 1, {rp.x - 0.05, rp.y + 0.1});
        // Offsets 0, 3 and 5 from the holder differ modulo 11, so this runner is neither the
        // passer nor the receiver.
        const std::string o1 = playerId("own", (holder + 5) % 11);
        const std::string d1 = playerId("opp", (receiver + 1) % 11);
        b.run(p + "run-o", o1, 1, {b.at(o1).x, b.at(o1).y + 0.08}, MovementStyle::jog);
        b.run(p + "run-d", d1, 1, {b.at(d1).x - 0.03, b.at(d1).y - 0.05}, MovementStyle::run, 0.02);
        // Added last, and in step 2, so it joins the ends of the step 1 runs. In the first frame
        // own-0 dribbles from (0.1, 0.3) to (0.12, 0.36), own-3 runs from (0.34, 0.3) to (0.29,
        // 0.4), and the pass links those end points.
        b.pass(p + "pass", h, 2, r);
        holder = receiver;
    }
    return b.build();
}

/// The large tactic: 20 frames of 10 arrows with lofted, chipped and curling passes and shots.
inline TacticDocument largeFootball() {
    DocumentBuilder b = elevenAgainstEleven("large");
    int holder = 0;
    const TrajectoryPreset presets[] = {TrajectoryPreset::lofted, TrajectoryPreset::chipped, TrajectoryPreset::curling,
                                        TrajectoryPreset::ground, TrajectoryPreset::driven};
    for (int k = 0; k < 20; ++k) {
        const int receiver = (holder + 2) % 11;
        const std::string h = playerId("own", holder);
        const std::string r = playerId("own", receiver);
        const std::string p = join("f", std::to_string(k), "-");
        // Even frames move players up the pitch and odd frames down, so twenty frames of moves
        // don't add up in one direction.
        const double dir = k % 2 == 0 ? 1.0 : -1.0;
        b.phase(join("frame-", std::to_string(k)));
        const Point2 hp = b.at(h);
        b.dribble(p + "dribble", h, 1, {hp.x + 0.01 * dir, hp.y + 0.04 * dir}, k % 3 == 0);
        const Point2 rp = b.at(r);
        b.run(p + "run-r", r, 1, {rp.x + 0.03 * dir, rp.y + 0.06 * dir}, MovementStyle::sprint, 0.03);
        // Even m moves own players in step 1 on curved routes, odd m moves opponents in step 2 on
        // straight ones. The own movers are 1, 3 and 5 places after the receiver and the holder is
        // 9 after, so neither of those two gets a second run.
        for (int m = 0; m < 6; ++m) {
            const std::string mover = playerId(m % 2 == 0 ? "own" : "opp", (receiver + 1 + m) % 11);
            const Point2 mp = b.at(mover);
            b.run(join(p, "run-", std::to_string(m)), mover, 1 + m % 2, {mp.x - 0.02 * dir, mp.y + 0.04 * dir},
                  m % 3 == 0 ? MovementStyle::jog : MovementStyle::run, m % 2 == 0 ? 0.02 : 0.0);
        }
        const TrajectoryPreset preset = presets[k % 5];
        // Ground stays at 0, driven peaks at 1 and the rest at 4. Only curling passes meet both
        // conditions for a cross below.
        const double apex = preset == TrajectoryPreset::ground ? 0.0 : preset == TrajectoryPreset::driven ? 1.0 : 4.0;
        const double end = preset == TrajectoryPreset::chipped ? 3.0 : 0.0;
        b.pass(p + "pass", h, 2, r, preset, apex, end,
               apex >= 3.5 && preset == TrajectoryPreset::curling ? BallActionFamily::cross : BallActionFamily::pass);
        // The last frame ends with a shot at whichever end line is nearer the receiver, in place
        // of the relay, so it also has ten arrows.
        if (k == 19) {
            b.shot(p + "shot", r, 3, {0.5, b.at(r).y > 0.5 ? 1.0 : 0.0}, 1.8, 1.2);
            holder = receiver;
        } else {
            // The relay moves the ball one player further, so the holder advances by 3 a frame: 0
            // passes to 2, 2 relays to 3, and 3 starts the next frame. The target has already made
            // its run as the mover with m = 0.
            holder = (receiver + 1) % 11;
            b.pass(p + "relay", r, 3, playerId("own", holder));
        }
    }
    return b.build();
}

/// A basketball shot that strikes the near ring and backboard and rebounds among the 130 fittings.
inline TacticDocument basketballRebound() {
    DocumentBuilder b("rebound", "basketball", 15.0, 28.0);
    b.player("shooter", "own", {0.5, 0.25}).player("rebounder", "own", {0.42, 0.12}).ball("ball", {0.5, 0.25});
    b.phase("shot");
    // Metres divided by the board's size give canonical values: the target is 0.2 m to the side of
    // the centre and 1.4 m from the end line, reached at a height of 3.05 m.
    b.shot("shot", "shooter", 1, {0.5 + 0.2 / 15.0, 1.4 / 28.0}, 4.6, 3.05, TrajectoryPreset::lofted);
    // Step 1 as well, so the rebounder sets off with the shot and doesn't wait for it to land.
    b.run("crash", "rebounder", 1, {0.48, 0.08}, MovementStyle::sprint);
    return b.build();
}

}  // namespace corvane::tactics::scenarios
