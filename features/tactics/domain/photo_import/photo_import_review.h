#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/mapping/homography.h"
#include "features/tactics/domain/photo_import/photo_scene.h"

namespace corvane::tactics {

/// The checks that would stop an import of the scene with these choices; the same checks the
/// importer makes, so a ready review imports without a geometry failure. Never fails.
class PhotoImportReview {
public:
    PhotoImportReview(const PhotoScene& scene, bool includeAnnotations, bool includeBall);

    /// The scene's calibration; none when it does not calibrate.
    const std::optional<mapping::HomographyResult>& calibration() const { return _calibration; }
    /// Included players.
    int playerCount() const { return _playerCount; }
    /// Included players whose team is "unknown", in player order.
    const std::vector<std::string>& unknownTeamPlayers() const { return _unknownTeamPlayers; }
    /// Included players that map outside the pitch, in player order.
    const std::vector<std::string>& outsidePlayers() const { return _outsidePlayers; }
    /// The ball is included and its detected point maps outside the pitch.
    bool ballOutside() const { return _ballOutside; }
    /// Arrows and zones that would be imported and have a point outside the pitch.
    int outsideAnnotations() const { return _outsideAnnotations; }

    bool ready() const;

private:
    std::optional<mapping::HomographyResult> _calibration;
    int _playerCount = 0;
    std::vector<std::string> _unknownTeamPlayers;
    std::vector<std::string> _outsidePlayers;
    bool _ballOutside = false;
    int _outsideAnnotations = 0;
};

}  // namespace corvane::tactics
