#include "features/tactics/domain/photo_import/photo_import_review.h"

#include <set>

namespace corvane::tactics {

namespace photo_review_detail {

const OrderedJson& fieldOf(const OrderedJson& row, const char* key) {
    static const OrderedJson missing;
    const auto found = row.find(key);
    return found == row.end() ? missing : *found;
}

// Rows linked to a player who is not imported are dropped by the import, so they cannot block it.
bool linksDroppedPlayer(const OrderedJson& row, const char* first, const char* second,
                        const std::set<std::string>& kept) {
    for (const char* key : {first, second}) {
        const OrderedJson& value = fieldOf(row, key);
        if (!value.is_null() && (!value.is_string() || !kept.contains(value.get<std::string>()))) {
            return true;
        }
    }
    return false;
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
    for (const OrderedJson& arrow : scene.arrows) {
        if (linksDroppedPlayer(arrow, "startPlayerId", "endPlayerId", kept)) {
            continue;
        }
        bool any = false;
        for (const OrderedJson& point : fieldOf(arrow, "points")) {
            try {
                any = outside(PhotoScene::point(point));
            } catch (const std::exception&) {
                any = true;
            }
            if (any) {
                break;
            }
        }
        _outsideAnnotations += any ? 1 : 0;
    }
    for (const OrderedJson& note : scene.notes) {
        if (linksDroppedPlayer(note, "sourcePlayerId", "targetPlayerId", kept)) {
            continue;
        }
        const OrderedJson& kind = fieldOf(note, "kind");
        if (kind != "space" && kind != "blocked") {
            continue;
        }
        try {
            std::vector<Point2> vertices;
            if (kind == "blocked") {
                vertices = scene.blockVertices(note);
            } else if (fieldOf(note, "vertices").is_array()) {
                for (const OrderedJson& vertex : fieldOf(note, "vertices")) {
                    vertices.push_back(PhotoScene::point(vertex));
                }
            }
            bool any = false;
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
            ++_outsideAnnotations;
        }
    }
}

bool PhotoImportReview::ready() const {
    return _calibration && _playerCount >= 1 && _unknownTeamPlayers.empty() && _outsidePlayers.empty() &&
           !_ballOutside && _outsideAnnotations == 0;
}

}  // namespace corvane::tactics
