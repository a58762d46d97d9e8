/*
 * Turns a pointer position into the single place it snaps to, measuring in screen pixels.
 * nearestJersey makes two passes: the first ranks the players, and the second lets a score seat
 * take over unless the player's hold is strong. nearest searches score seats alone. Both build
 * score results through one helper, so these carry a score id and point but no placement id.
 */
#include "features/tactics/domain/canvas/destination_proximity.h"

#include <algorithm>
#include <limits>

namespace corvane::tactics {

namespace detail_proximity {

DestinationCandidate scoreCandidate(const ScoreSeatRecord& seat, double distance) {
    return DestinationCandidate{
        std::nullopt,      seat.screen, distance,  distance <= kProximityStrongRadiusPx,
        PlayerFoot::plant, seat.id,     seat.point};
}

}  // namespace detail_proximity

std::optional<DestinationCandidate> DestinationProximity::nearestJersey(
    geometry::Point2 pointer, std::span<const PlayerTargetRecord> targets,
    std::span<const ScoreSeatRecord> scores) {
    std::optional<DestinationCandidate> best;
    double bestScore = std::numeric_limits<double>::infinity();
    for (const PlayerTargetRecord& target : targets) {
        // Without seats there is nothing to snap to, and nearestSeat would still be null where it
        // is dereferenced below.
        if (target.seats.empty()) {
            continue;
        }
        const SeatRecord* nearestSeat = nullptr;
        double seatDistance = std::numeric_limits<double>::infinity();
        double furthest = 0.0;
        for (const SeatRecord& seat : target.seats) {
            const double d = pointer.distanceTo(seat.screen);
            if (d < seatDistance) {
                seatDistance = d;
                nearestSeat = &seat;
            }
            furthest = std::max(furthest, target.plantScreen.distanceTo(seat.screen));
        }
        const bool inJersey = target.jersey && target.jersey->contains(pointer);
        // Spread seats (a basketball player's hands) widen the reach so both stay catchable.
        const double reach = std::max(furthest + kProximityStrongRadiusPx, kProximityCaptureRadiusPx);
        // With a seat 30 px from the plant, reach is max(30 + 22, 44) = 52; seats within 22 px of
        // the plant leave it at 44.
        const double plantDistance = pointer.distanceTo(target.plantScreen);
        if (!inJersey && plantDistance > reach && seatDistance > kProximityCaptureRadiusPx) {
            continue;
        }
        // The jersey only admits a player and makes the snap strong; ranking goes by distance, and
        // the earlier target keeps a tie.
        const double score = std::min(seatDistance, plantDistance);
        if (score < bestScore) {
            bestScore = score;
            const bool strong = inJersey || seatDistance <= kProximityStrongRadiusPx ||
                                plantDistance <= kProximityStrongRadiusPx;
            best =
                DestinationCandidate{target.id, nearestSeat->screen, seatDistance, strong, nearestSeat->foot};
        }
    }
    for (const ScoreSeatRecord& seat : scores) {
        const double d = pointer.distanceTo(seat.screen);
        if (d > kProximityCaptureRadiusPx) {
            continue;
        }
        // A player is weighed by bestScore, not by its stored distance, which runs to the seat:
        // with the seat at 40 and the plant at 30, a score seat at 35 does not take over.
        const bool replaces = !best || (best->scoreId && best->distance > d) ||
                              (!best->scoreId && !best->strong && bestScore > 0.0 && bestScore > d);
        if (replaces) {
            best = detail_proximity::scoreCandidate(seat, d);
        }
    }
    return best;
}

std::optional<DestinationCandidate> DestinationProximity::nearest(geometry::Point2 pointer,
                                                                  std::span<const ScoreSeatRecord> scores) {
    const ScoreSeatRecord* found = nullptr;
    double foundDistance = kProximityCaptureRadiusPx;
    for (const ScoreSeatRecord& seat : scores) {
        const double d = pointer.distanceTo(seat.screen);
        // The second test admits a seat at exactly 44 px while nothing is found; after that only a
        // strictly nearer one wins.
        if (d < foundDistance || (found == nullptr && d <= foundDistance)) {
            found = &seat;
            foundDistance = d;
        }
    }
    if (found == nullptr) {
        return std::nullopt;
    }
    return detail_proximity::scoreCandidate(*found, foundDistance);
}

}  // namespace corvane::tactics
