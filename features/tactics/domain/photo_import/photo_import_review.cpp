#include "features/tactics/domain/photo_import/photo_import_review.h"

namespace corvane::tactics {

PhotoImportReview::PhotoImportReview(const PhotoScene&, bool, bool) {}

bool PhotoImportReview::ready() const {
    return _calibration && _playerCount >= 1 && _unknownTeamPlayers.empty() && _outsidePlayers.empty() &&
           !_ballOutside && _outsideAnnotations == 0;
}

}  // namespace corvane::tactics
