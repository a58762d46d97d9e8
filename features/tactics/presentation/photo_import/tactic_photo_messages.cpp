/*
 * Turns the state of a photo import into text for the user. A failure is first reduced to a code
 * and the code then to a localized message, with a general message for whatever is not recognised.
 * The checklist gathers the open issues in a fixed order and derives from them whether the tactic
 * can be created.
 */
#include "features/tactics/presentation/photo_import/tactic_photo_messages.h"

#include "core/backend/backend_errors.h"
#include "core/errors/coded_error.h"
#include "core/json/json.h"
#include "core/text/utf16.h"
#include "features/tactics/domain/photo_import/photo_import_review.h"
#include "features/tactics/domain/photo_import/photo_scene.h"
#include "l10n/app_localizations.h"

namespace corvane::tactics {

// Rethrows the stored exception so that the catch clauses can sort it by type; the pointer must
// therefore not be null.
std::string tacticPhotoFailureCode(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const EdgeFunctionError& error) {
        const OrderedJson& details = error.details();
        if (details.is_object()) {
            const auto found = details.find("error");
            if (found != details.end() && found->is_string()) {
                return found->get<std::string>();
            }
        }
        // A body that is no object, or has no string under "error", yields an empty code, which
        // tacticPhotoMessage answers with its general text.
        return {};
    } catch (const CodedError& error) {
        return error.code();
    } catch (...) {
        return {};
    }
}

std::string tacticPhotoMessage(const AppLocalizations& l, const std::string& code, bool creating) {
    if (code == "ai_not_configured") {
        return std::string(l.aiPhotoSetup());
    }
    if (code == "sport_mismatch") {
        return std::string(l.aiPhotoSport());
    }
    if (code == "outside_pitch") {
        return std::string(l.aiPhotoGeometry());
    }
    if (code == "team_required") {
        return std::string(l.aiPhotoTeamRequired());
    }
    if (code == "calibration_required") {
        return std::string(l.aiPhotoSpreadMarkers());
    }
    // Unknown and empty codes end here, where only the action that failed decides the wording.
    return std::string(creating ? l.aiPhotoSaveError() : l.aiPhotoError());
}

// Excluded players are counted too, so a player's number stays the same when others are switched
// off. An id that is not in the scene gives "P?".
std::string photoPlayerNumber(const PhotoScene& scene, const std::string& playerId) {
    for (std::size_t i = 0; i < scene.players.size(); ++i) {
        if (scene.players[i].id == playerId) {
            return "P" + std::to_string(i + 1);
        }
    }
    return "P?";
}

namespace {

// Follows the order of `ids`, not of the scene: the third player's id before the first's gives
// "P3, P1".
std::string joinedNumbers(const PhotoScene& scene, const std::vector<std::string>& ids) {
    std::string joined;
    for (const std::string& id : ids) {
        joined += (joined.empty() ? "" : ", ") + photoPlayerNumber(scene, id);
    }
    return joined;
}

}  // namespace

TacticPhotoChecklist tacticPhotoChecklist(const AppLocalizations& l, const TacticPhotoChecklistInput& input) {
    TacticPhotoChecklist list;
    auto& issues = list.issues;
    const PhotoImportReview& review = input.review;
    const std::size_t placed = input.scene.landmarks.size();
    // A name of nothing but white space counts as missing.
    if (text::trim(input.name).empty()) {
        issues.emplace_back(l.aiPhotoNameRequired());
    }
    // Only one of these two can appear. Three landmarks give "(3/4)"; from four on, the number
    // suffices and a missing calibration is put down to their positions.
    if (placed < 4) {
        issues.push_back(std::string(l.aiPhotoLandmarkCount()) + " (" + std::to_string(placed) + "/4)");
    } else if (!review.calibration()) {
        issues.emplace_back(l.aiPhotoSpreadMarkers());
    }
    if (review.playerCount() == 0) {
        issues.emplace_back(l.aiPhotoPlayersRequired());
    }
    if (!review.unknownTeamPlayers().empty()) {
        issues.push_back(std::string(l.aiPhotoTeamRequired()) + ": " +
                         joinedNumbers(input.scene, review.unknownTeamPlayers()));
    }
    if (!review.outsidePlayers().empty()) {
        issues.push_back(std::string(l.aiPhotoOutsidePlayers()) + ": " +
                         joinedNumbers(input.scene, review.outsidePlayers()));
    }
    if (review.ballOutside()) {
        issues.emplace_back(l.aiPhotoOutsideBall());
    }
    if (review.outsideAnnotations() > 0) {
        issues.push_back(std::string(l.aiPhotoOutsideAnnotations()) + " (" +
                         std::to_string(review.outsideAnnotations()) + ")");
    }
    // A missing camera is reported only once there is a calibration and no fit is running. Before
    // that the landmark issues above already cover it, or the result is still to come.
    if (review.calibration() && !input.checkingCamera && !input.hasCamera) {
        issues.emplace_back(l.aiPhotoCameraInvalid());
    }
    if (!input.workspaceAllowed) {
        issues.emplace_back(l.aiPhotoWorkspaceRequired());
    }
    // A running camera fit adds no issue of its own, so it has to be tested here as well.
    list.ready = issues.empty() && !input.checkingCamera;
    return list;
}

}  // namespace corvane::tactics
