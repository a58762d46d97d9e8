/*
 * Checks how an error becomes the text a user sees. A recognised code picks a translated catalog
 * entry, an unrecognised one falls back to the exception's own message, and an error without a
 * code shows its text form. The fixture supplies an English and a German catalog, and its helper
 * sends errors through the type-erased entry point.
 */
#include <gtest/gtest.h>

#include "shared/l10n/labels/catalog_labels.h"

namespace corvane {
namespace {

class ErrorLabelsTest : public ::testing::Test {
protected:
    std::unique_ptr<AppLocalizations> en = lookupAppLocalizations(Locale("en"));
    std::unique_ptr<AppLocalizations> de = lookupAppLocalizations(Locale("de"));

    // E is deduced from the argument and taken by value, so the exception_ptr holds the concrete
    // type and a derived exception is not sliced down to its base.
    template <typename E>
    std::string shown(const AppLocalizations& l, E error) {
        return CatalogLabels::uiError(l, std::make_exception_ptr(std::move(error)));
    }
};

TEST_F(ErrorLabelsTest, KnownCodesShowTheCatalogText) {
    // The message ends in "!" and the expected text in ".", which proves that the code chose the
    // text and the message was ignored.
    EXPECT_EQ(shown(*en, ValidationException("Pick two different teams!", "same_teams")),
              "Pick two different teams.");
    EXPECT_EQ(shown(*en, ValidationException("", "invalid_comment")),
              "Comment must be between 1 and 2000 characters.");
    EXPECT_EQ(shown(*en, AuthException("", "missing_config")), "Sign in online to share.");
    EXPECT_EQ(shown(*en, AppException("", "share.sign_in")), "Sign in online to share.");
    EXPECT_EQ(shown(*en, AppException("", "not_assigned")), "That player is not on the field.");
    EXPECT_EQ(shown(*en, AppException("", "api_key_required")), "Add your API-Sports key in Settings.");
    EXPECT_EQ(shown(*en, AppException("", "invalid_camera")),
              "This angle does not show enough of the pitch to save. Raise or zoom out, then try again.");
    EXPECT_EQ(shown(*de, AppException("", "invalid_workspace_name")),
              "Der Name muss zwischen 1 und 20 Zeichen haben.");
}

TEST_F(ErrorLabelsTest, OtherCodesShowTheEnglishMessageInEveryLanguage) {
    const AppException readOnly("You can view this workspace but cannot make changes.",
                                "workspace_read_only");
    EXPECT_EQ(CatalogLabels::exception(*de, readOnly),
              "You can view this workspace but cannot make changes.");
    EXPECT_EQ(shown(*en, AuthException("Sign in to create a field view.")),
              "Sign in to create a field view.");
    // Codes match case-sensitively: "SAME_TEAMS" is not "same_teams", so the message is shown.
    EXPECT_EQ(shown(*en, AppException("Unmapped", "SAME_TEAMS")), "Unmapped");
    EXPECT_EQ(shown(*en, AppException("", "no_text")), "");
}

TEST_F(ErrorLabelsTest, OtherErrorsShowTheirTextForm) {
    EXPECT_EQ(shown(*en, std::runtime_error("disk full")), "disk full");
    EXPECT_EQ(shown(*en, std::string("platform said no")), "platform said no");
    // A null exception_ptr must be caught before any rethrow, since rethrowing null is undefined
    // behaviour.
    EXPECT_EQ(CatalogLabels::uiError(*en, std::exception_ptr()), "Unknown error");
    const ValidationException thrown("x", "duplicate_number");
    // The cast hides the static type, so the code has to be found through the dynamic type.
    EXPECT_EQ(CatalogLabels::uiError(*en, static_cast<const std::exception&>(thrown)),
              "That shirt number is already used on this team.");
    EXPECT_EQ(CatalogLabels::uiError(*en, std::logic_error("bug")), "bug");
}

}  // namespace
}  // namespace corvane
