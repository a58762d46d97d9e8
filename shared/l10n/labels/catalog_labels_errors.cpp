// The texts of user-facing failures, by their stable codes.
#include <array>

#include "core/errors/error_text.h"
#include "shared/l10n/labels/catalog_labels.h"
#include "shared/l10n/labels/label_tables.h"

namespace corvane {

using L = AppLocalizations;

namespace {

// Exact, case-sensitive codes; the first match wins. A code outside the table shows the error's
// English message.
constexpr std::array kErrorTexts = std::to_array<labels::KeyEntry>({
    {"nickname.empty", &L::nicknameErrorEmpty},
    {"nickname.format", &L::nicknameErrorFormat},
    {"nickname.reserved", &L::nicknameErrorReserved},
    {"share.no_user", &L::shareErrorNoUser},
    {"share.already_shared", &L::shareErrorAlreadyShared},
    {"share.yourself", &L::shareErrorYourself},
    {"share.unavailable", &L::shareErrorUnavailable},
    {"share.sign_in", &L::shareErrorSignIn},
    {"missing_config", &L::shareErrorSignIn},
    {"invalid_short_code", &L::errorInvalidShortCode},
    {"invalid_comment", &L::errorInvalidComment},
    {"google_sign_in", &L::errorGoogleSignIn},
    {"invalid_camera", &L::fieldViewsInvalidCamera},
    {"personal_workspace", &L::peopleCannotDeletePersonal},
    {"same_teams", &L::errorSameTeams},
    {"duplicate_assignment", &L::errorDuplicateAssignment},
    {"same_player", &L::errorSamePlayer},
    {"slot_occupied", &L::errorSlotOccupied},
    {"not_assigned", &L::matchesSubstitutionEmpty},
    {"workspace_sport_mismatch", &L::errorWorkspaceSportMismatch},
    {"invalid_formation", &L::errorInvalidFormation},
    {"catalog_already_linked", &L::errorCatalogAlreadyLinked},
    {"club_exists", &L::errorAlreadyHaveClub},
    {"duplicate_player", &L::errorDuplicatePlayer},
    {"opposition_replace", &L::errorOppositionReplace},
    {"sport_not_implemented", &L::errorSportNotImplemented},
    {"invalid_workspace_name", &L::errorInvalidWorkspaceName},
    {"invalid_invite_role", &L::errorInviteRole},
    {"duplicate_number", &L::errorDuplicateNumber},
    {"empty_name", &L::errorEmptyName},
    {"nothing_to_duplicate", &L::errorNothingToDuplicate},
    {"sports_lookup_not_allowed", &L::errorSportsLookupNotAllowed},
    {"sports_search_failed", &L::errorSportsSearchFailed},
    {"api_key_rejected", &L::errorApiKeyRejected},
    {"api_key_required", &L::importAddKeyInSettings},
    {"choose_workspace", &L::errorChooseWorkspace},
    {"local_data_unavailable", &L::errorLocalDataUnavailable},
    // The causes of a database failure (core/database/database_failure.h).
    {"database.disk_full", &L::errorStorageFull},
    {"preferences.storage_full", &L::errorStorageFull},
    {"preferences.not_saved", &L::errorActionFailed},
    {"database.locked", &L::errorDataLocked},
    {"database.damaged", &L::errorDataDamaged},
    {"database.not_a_database", &L::errorDataDamaged},
    {"database.read_only", &L::errorDataReadOnly},
    {"database.cannot_open", &L::errorDataFailed},
    {"database.failed", &L::errorDataFailed},
    // The refusals of a picked image (core/photo/photo_processor.h).
    {"image.file_too_large", &L::errorImageFileTooLarge},
    {"image.too_many_pixels", &L::errorImageTooManyPixels},
    {"image.not_supported", &L::errorImageNotSupported},
    {"image.damaged", &L::errorImageDamaged},
});

}  // namespace

// The code is tried first because it stays the same in every language, while the message is
// English. An error without a code, or with one that has no row in kErrorTexts, keeps its own
// message, which may be empty; actionError checks for that, uiError does not. Codes may share a
// text: "share.sign_in" and "missing_config" both give shareErrorSignIn.
std::string CatalogLabels::exception(const L& l, const AppException& error) {
    if (error.code()) {
        if (const auto key = labels::keyFor(kErrorTexts, *error.code())) {
            return labels::textOf(l, *key);
        }
    }
    return error.message();
}

std::string CatalogLabels::uiError(const L& l, const std::exception& error) {
    // The pointer form of dynamic_cast gives null for any other exception type, so a foreign error
    // falls through to its what() text instead of throwing std::bad_cast.
    if (const auto* appError = dynamic_cast<const AppException*>(&error)) {
        return exception(l, *appError);
    }
    return error.what();
}

// The type behind an exception_ptr can be found only by rethrowing it, so the handlers do the
// sorting. A null pointer is not rethrown, since std::rethrow_exception requires a non-null one;
// it reaches the general text at the end.
std::string CatalogLabels::actionError(const L& l, const std::exception_ptr& error) {
    try {
        if (error) {
            std::rethrow_exception(error);
        }
    } catch (const AppException& appError) {
        const std::string text = exception(l, appError);
        // An empty text would make a blank toast, so it leaves the handler and ends at
        // errorActionFailed, like a foreign error.
        if (!text.empty()) {
            return text;
        }
    } catch (...) {
    }
    return std::string(l.errorActionFailed());
}

// The same rule for a caller that already holds the exception by reference, so no rethrow is
// needed. what() is deliberately not read here, which is the difference from uiError: a
// std::runtime_error gives errorActionFailed, not its own words.
std::string CatalogLabels::actionError(const L& l, const std::exception& error) {
    if (const auto* appError = dynamic_cast<const AppException*>(&error)) {
        if (std::string text = exception(l, *appError); !text.empty()) {
            return text;
        }
    }
    return std::string(l.errorActionFailed());
}

// An AppException is answered inside its handler. Everything else, including types not derived
// from std::exception, is swallowed by the empty handler and described after the try block from
// the pointer itself. A null pointer skips the rethrow and is handed to describeError as well.
std::string CatalogLabels::uiError(const L& l, const std::exception_ptr& error) {
    try {
        if (error) {
            std::rethrow_exception(error);
        }
    } catch (const AppException& appError) {
        return exception(l, appError);
    } catch (...) {
    }
    return describeError(error);
}

}  // namespace corvane
