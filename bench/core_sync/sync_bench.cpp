// The write path's figure: one moved player through MutationWriter (writability check, transaction,
// dirty flag, outbox row) against the same statements run bare in one transaction; and the board
// aggregate of a full tactic (22 placements, 8 frames with a pose each, 40 arrows) each way; and the
// three-way merge of two edited boards of 23 players, 40 arrows and 6 frames against their base.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "core/database/tables/all_tables.h"
#include "core/json/json.h"
#include "core/sync/mutation_writer.h"
#include "core/sync_codec/tactic_board_codec.h"
#include "core/sync_codec/tactic_board_merge.h"
#include "tests/support/qt_wait.h"

namespace corvane {
namespace {

using namespace db;

using testing::await;

// A fixed time, so that the rows are the same in every run. The moves below write 1'740'000'001,
// one second later.
const Timestamp kAt = time::fromDatabaseSeconds(1'740'000'000);

// Opens a database file in the folder and inserts tactic "t" before placement "p", which refers to
// it. The callers declare the folder before the database, so the database is released first and
// its file is still there until then.
std::shared_ptr<AppDatabase> openWithPlayer(const QTemporaryDir& folder) {
    auto database =
        std::make_shared<AppDatabase>(AppDatabase::Options{folder.filePath("sync.sqlite").toStdString()});
    await(database->insert(TacticsCompanion::insert("t", "Tactic", kAt, kAt)));
    await(database->insert(TacticPlacementsCompanion::insert("p", "t", 0.25, 0.5, kAt, kAt)));
    return database;
}

// The one statement that both write benchmarks share, so their difference lies in what surrounds
// it. The values bind to the question marks in order, with the id last; the final list names the
// table the statement changes.
void movePlayer(DatabaseSession& session, double x) {
    session.customStatement(
        "UPDATE tactic_placements SET canonical_x = ?, canonical_y = ?, updated_at = ? WHERE id = ?",
        {x, 0.5, std::int64_t{1'740'000'001}, std::string("p")}, {"tactic_placements"});
}

void WriteOneMovedPlayerThroughTheWriter(benchmark::State& state) {
    QTemporaryDir folder;
    auto database = openWithPlayer(folder);
    // The second option is an empty callback, so whatever the writer reports through it adds no
    // work to the figure.
    MutationWriter writer(MutationWriter::Options{database, [] {
                                                  }});
    double x = 0;
    for (auto _ : state) {
        x += 0.001;
        // x is captured by value, so the closure carries its own number, and it grows by 0.001 an
        // iteration, so each update writes a changed position. The root names tactic "t", the
        // parent of the moved placement.
        await(writer.write(SyncRoot{SyncRootTable::tactics, "t"},
                           [x](DatabaseSession& session) { movePlayer(session, x); }));
    }
}

// Repeats by hand the statements of a write, with constants where they need values: the operation
// id is the text "op" and the time is fixed. No id is generated and no clock is read here.
void TheSameStatementsBare(benchmark::State& state) {
    QTemporaryDir folder;
    auto database = openWithPlayer(folder);
    double x = 0;
    for (auto _ : state) {
        x += 0.001;
        // The two settings reads run in a session of their own before the transaction, and their
        // results are dropped: only the cost of asking counts.
        await(database->run([](DatabaseSession& session) {
            session.customSelect("SELECT value FROM app_settings WHERE key = ?",
                                 {std::string("writes_frozen")});
            session.customSelect("SELECT value FROM app_settings WHERE key = ?",
                                 {std::string("active_workspace_role")});
        }));
        // The move, the dirty flag and the outbox row share one transaction, so they are committed
        // together or not at all.
        await(database->transaction([x](DatabaseSession& session) {
            movePlayer(session, x);
            session.customStatement("UPDATE tactics SET is_dirty = 1 WHERE id = ?", {std::string("t")},
                                    {"tactics"});
            const auto existing = session.customSelect(
                "SELECT op_id FROM sync_outbox WHERE root_table = ? AND root_id = ? AND kind = ?",
                {std::string("tactics"), std::string("t"), std::string("upsert")});
            const std::int64_t now = 1'740'000'001;
            // Nothing in the loop removes the outbox row. Once it has been inserted, the later
            // iterations find it and take the update branch, so a long run mostly measures the
            // update.
            if (existing.empty()) {
                session.customStatement(
                    "INSERT INTO sync_outbox (root_table, root_id, kind, op_id, next_attempt_at, created_at, "
                    "updated_at) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?)",
                    {std::string("tactics"), std::string("t"), std::string("upsert"), std::string("op"), now,
                     now, now},
                    {"sync_outbox"});
            } else {
                // One row per table, root and kind is reused: it goes back to pending with a new
                // operation id, no payload, no attempts and no error, as if it had just been
                // queued.
                session.customStatement(
                    "UPDATE sync_outbox SET status = 'pending', payload = NULL, op_id = ?, attempt_count = "
                    "0, "
                    "next_attempt_at = ?, last_error = NULL, last_error_code = NULL, updated_at = ? "
                    "WHERE root_table = ? AND root_id = ? AND kind = ?",
                    {std::string("op"), now, now, std::string("tactics"), std::string("t"),
                     std::string("upsert")},
                    {"sync_outbox"});
            }
        }));
    }
}

// The four lists the codec takes. They are flat and tied together by id: a pose names its frame
// and its placement, and an action names a frame and up to two placements.
struct Board {
    std::vector<TacticPlacement> placements;
    std::vector<TacticFrame> frames;
    std::vector<TacticFramePose> poses;
    std::vector<TacticAction> actions;
};

// Joins a prefix and a number, so ("pl", 3) gives "pl3". References between the lists are made by
// calling it again with the same arguments, so prefixes must match wherever a row is named.
std::string numbered(const char* prefix, int number) {
    std::string id = prefix;
    id.append(std::to_string(number));
    return id;
}

// Fills the board from the loop counters alone, so each call gives the same 22 placements, 8
// frames, 176 poses and 40 actions.
Board fullBoard() {
    Board board;
    for (int i = 0; i < 22; ++i) {
        // The first 11 placements are the own side. The steps keep the coordinates below 1: the
        // last one, i = 21, lies at about x 0.67 and y 0.888.
        board.placements.push_back({numbered("pl", i), "t", std::nullopt, i < 11 ? "own" : "opposition", "CM",
                                    0.0313 * i + 0.01234567, 0.0417 * i + 0.0123, i * 7.5, i, kAt, kAt});
    }
    for (int f = 0; f < 8; ++f) {
        board.frames.push_back(
            {numbered("f", f), "t", f, 800 + f * 10, R"({"azimuth":12.5,"elevation":40})", kAt, kAt});
        for (int i = 0; i < 22; ++i) {
            // Pose numbers run on across the frames to stay unique: frame 2, player 5 is "po49".
            // The small shift by f makes a player's x differ from frame to frame.
            board.poses.push_back({numbered("po", f * 22 + i), numbered("f", f), numbered("pl", i),
                                   0.0211 * i + 0.001 * f, 0.0333 * i, 0.0, kAt, kAt});
        }
    }
    for (int a = 0; a < 40; ++a) {
        // Forty actions over eight frames put five in each. Every third is a pass, 14 in all, and
        // the modulo closes the ring of players: action 21 links "pl21" to "pl0".
        board.actions.push_back({numbered("a", a),
                                 "t",
                                 numbered("f", a % 8),
                                 a % 3 == 0 ? "pass" : "run",
                                 "solid",
                                 2.5,
                                 0xFF112233,
                                 0.1234567,
                                 0.2345678,
                                 0.3456789,
                                 0.4567891,
                                 R"([[0.1,0.2],[0.15,0.25],[0.2,0.3],[0.25,0.35]])",
                                 0.0,
                                 1.25,
                                 numbered("pl", a % 22),
                                 "left",
                                 numbered("pl", (a + 1) % 22),
                                 std::nullopt,
                                 a % 2 == 0,
                                 a,
                                 0.5,
                                 kAt,
                                 kAt});
    }
    return board;
}

void EncodeTheBoardOfAFullTactic(benchmark::State& state) {
    const Board board = fullBoard();
    for (auto _ : state) {
        benchmark::DoNotOptimize(TacticBoardCodec::encode(board.placements, board.frames, board.poses,
                                                          board.actions, {}, {"a1"}, {}));
    }
}

void DecodeTheBoardOfAFullTactic(benchmark::State& state) {
    const Board board = fullBoard();
    // Encoded once before the loop, so decoding alone is timed, on exactly what the encoder
    // writes.
    const OrderedJson aggregate =
        TacticBoardCodec::encode(board.placements, board.frames, board.poses, board.actions, {}, {"a1"}, {});
    for (auto _ : state) {
        benchmark::DoNotOptimize(TacticBoardCodec::decode("t", aggregate, kAt));
    }
}

/// A tactic's cloud row around the board of `players` players, `frames` frames with a pose of each
/// player, and 40 arrows.
OrderedJson cloudRowOf(int players, int frames) {
    // Starts from the full board and reshapes it, so the counts must stay within what that offers:
    // at most 23 players, with the one added next, and at most 8 frames. Beyond that, resize would
    // fill up with repeated placements or blank frames.
    Board board = fullBoard();
    board.placements.push_back({"pl22", "t", std::nullopt, "opposition", "GK", 0.9, 0.5, 0.0, 22, kAt, kAt});
    board.placements.resize(static_cast<std::size_t>(players), board.placements.back());
    board.frames.resize(static_cast<std::size_t>(frames));
    // The poses are made anew because their numbering and number depend on both counts: for 23
    // players and 6 frames there are 138, and frame 1 starts at "po23".
    board.poses.clear();
    for (int f = 0; f < frames; ++f) {
        for (int i = 0; i < players; ++i) {
            board.poses.push_back({numbered("po", f * players + i), numbered("f", f), numbered("pl", i),
                                   0.0211 * i + 0.001 * f, 0.0333 * i, 0.0, kAt, kAt});
        }
    }
    for (auto& action : board.actions) {
        // Brings actions of dropped frames back to one that remains, by the number after the "f":
        // with 6 frames "f7" becomes "f1" and "f6" becomes "f0", while "f0" to "f5" stay. Every
        // action of the full board has a frame id, which the dereference relies on.
        action.frameId = numbered("f", std::stoi(action.frameId->substr(1)) % frames);
    }
    OrderedJson row{{"id", "t"},           {"workspace_id", "w"}, {"name", "Press"}, {"camera_config", nullptr},
                    {"status", "draft"},   {"version", 7},        {"updated_at", "2026-01-01T00:00:00Z"}};
    row["board"] = TacticBoardCodec::encode(board.placements, board.frames, board.poses, board.actions, {}, {}, {});
    return row;
}

void MergeTwoEditedBoardsOf23PlayersAgainstTheirBase(benchmark::State& state) {
    // Local and remote start as full copies of one base, so the edits below are the only
    // differences the merge can find.
    const OrderedJson base = cloudRowOf(23, 6);
    OrderedJson local = base;
    OrderedJson remote = base;
    // Each side moves a few players, redraws arrows and adds one; both move player 3.
    for (int i : {1, 3, 5, 7}) {
        local["board"]["placements"][static_cast<std::size_t>(i)]["x"] = 0.77;
        local["board"]["frames"][2]["poses"][static_cast<std::size_t>(i)]["y"] = 0.11;
    }
    // Index 3 is edited on both sides but in different fields, x locally and y remotely; the other
    // indexes belong to one side only.
    for (int i : {3, 10, 12}) {
        remote["board"]["placements"][static_cast<std::size_t>(i)]["y"] = 0.66;
    }
    // The shift by one keeps the arrow edits apart: local changes 4, 9 and 30, remote changes 5,
    // 10 and 31, so no arrow is edited twice.
    for (int a : {4, 9, 30}) {
        local["board"]["actions"][static_cast<std::size_t>(a)]["x2"] = 0.5;
        remote["board"]["actions"][static_cast<std::size_t>(a + 1)]["y2"] = 0.25;
    }
    // The added arrows have different ids, so they are two separate additions and not one arrow
    // changed on both sides.
    local["board"]["actions"].push_back({{"id", "mine"}, {"x1", 0.1}, {"y1", 0.1}, {"x2", 0.2}, {"y2", 0.2}});
    remote["board"]["actions"].push_back({{"id", "theirs"}, {"x1", 0.3}, {"y1", 0.3}, {"x2", 0.4}, {"y2", 0.4}});
    // Only the remote row moves on from version 7, as a row saved by someone else would.
    remote["version"] = 8;
    for (auto _ : state) {
        benchmark::DoNotOptimize(TacticBoardMerge::merge(&base, local, remote, MergeDeletionRule::remoteSide));
    }
}

BENCHMARK(WriteOneMovedPlayerThroughTheWriter)->Unit(benchmark::kMicrosecond);
BENCHMARK(TheSameStatementsBare)->Unit(benchmark::kMicrosecond);
BENCHMARK(EncodeTheBoardOfAFullTactic)->Unit(benchmark::kMicrosecond);
BENCHMARK(DecodeTheBoardOfAFullTactic)->Unit(benchmark::kMicrosecond);
BENCHMARK(MergeTwoEditedBoardsOf23PlayersAgainstTheirBase)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace corvane
