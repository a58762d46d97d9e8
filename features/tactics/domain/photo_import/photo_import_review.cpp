/*
 * Runs the import checks on a photo scene once, in the constructor, and keeps the findings for the
 * getters. Player counts and teams come first because they need no calibration; everything about
 * positions depends on it. A point counts as outside when mapping it to the pitch throws, so
 * exceptions become findings here. The set of included player ids also decides which arrows and
 * zones are examined.
 */
#include "features/tactics/domain/photo_import/photo_import_review.h"

#include <set>

namespace corvane::tactics {

namespace photo_review_detail {

const OrderedJson& fieldOf(const OrderedJson& row, const char* key) {
    return PhotoScene::entry(row, key);
}

}  // namespace photo_review_detail

using namespace photo_review_detail;

PhotoImportReview::PhotoImportReview(const PhotoScene& scene, bool includeAnnotations, bool includeBall) {
    std::set<std::string> kept;
    for (const auto& player : scene.players) {
        if (!player.included) {
            continue;
        }
        ++_playerCount;
        kept.insert(player.id);
        if (player.team == "unknown") {
            _unknownTeamPlayers.push_back(player.id);
        }
    }
    try {
        _calibration = scene.calibrate();
    } catch (const std::exception&) {
        // Without a calibration no position can be tested. The player findings stay filled, the
        // outside findings stay empty, and ready() is false through the missing calibration.
        return;
    }
    const mapping::HomographyResult& calibration = *_calibration;
    const auto outside = [&](Point2 image) {
        try {
            scene.toPitch(image, calibration);
            return false;
        } catch (const std::exception&) {
            return true;
        }
    };
    for (const auto& player : scene.players) {
        if (player.included && outside(player.image)) {
            _outsidePlayers.push_back(player.id);
        }
    }
    _ballOutside = includeBall && scene.ball && outside(*scene.ball);
    if (!includeAnnotations) {
        return;
    }
    const auto isKept = [&kept](const std::string& id) {
        return kept.contains(id);
    };
    for (const OrderedJson& arrow : scene.arrows) {
        // An arrow tied to a player left out is skipped, so its points cannot block the import.
        if (PhotoScene::linksDroppedPlayer(arrow, "startPlayerId", "endPlayerId", isKept)) {
            continue;
        }
        bool any = false;
        for (const OrderedJson& point : fieldOf(arrow, "points")) {
            try {
                any = outside(PhotoScene::point(point));
            } catch (const std::exception&) {
                // A point that cannot be read counts as outside. The loop stops at the first such
                // point, so an arrow adds at most one to the count.
                any = true;
            }
            if (any) {
                break;
            }
        }
        _outsideAnnotations += any ? 1 : 0;
    }
    for (const OrderedJson& note : scene.notes) {
        if (PhotoScene::linksDroppedPlayer(note, "sourcePlayerId", "targetPlayerId", isKept)) {
            continue;
        }
        const OrderedJson& kind = fieldOf(note, "kind");
        if (kind != "space" && kind != "blocked") {
            continue;
        }
        try {
            const std::vector<Point2> vertices = scene.zoneVertices(note);
            bool any = false;
            // Three vertices are tested as a triangle; otherwise the zone is a box, tested at its
            // centre and four corners. A box centred at 0.5, 0.5 and 0.2 wide has corners at x =
            // 0.4 and 0.6.
            if (vertices.size() == 3) {
                for (const Point2 vertex : vertices) {
                    any = any || outside(vertex);
                }
            } else {
                const Point2 centre = PhotoScene::point(fieldOf(note, "image"));
                const double halfWidth = PhotoScene::unit(fieldOf(note, "width")) / 2.0;
                const double halfHeight = PhotoScene::unit(fieldOf(note, "height")) / 2.0;
                any = outside(centre);
                for (const double sx : {-1.0, 1.0}) {
                    for (const double sy : {-1.0, 1.0}) {
                        any = any || outside({centre.x + sx * halfWidth, centre.y + sy * halfHeight});
                    }
                }
            }
            _outsideAnnotations += any ? 1 : 0;
        } catch (const std::exception&) {
            // A zone whose geometry cannot be read counts as one finding too.
            ++_outsideAnnotations;
        }
    }
}

bool PhotoImportReview::ready() const {
    return _calibration && _playerCount >= 1 && _unknownTeamPlayers.empty() && _outsidePlayers.empty() &&
           !_ballOutside && _outsideAnnotations == 0;
}

}  // namespace corvane::tactics
