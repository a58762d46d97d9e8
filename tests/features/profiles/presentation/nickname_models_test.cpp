/*
 * Covers the three steps of choosing a nickname: the tile that offers it, the dialog that
 * validates and confirms it, and the setter that reports the outcome. The expected texts are
 * literal English, so each test takes its texts from a catalogue with a fixed locale.
 */
#include "features/profiles/presentation/nickname_models.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "core/errors/app_exception.h"
#include "core/storage/shared_preferences.h"
#include "shared/l10n/app_catalog.h"
#include "shared/l10n/locale_controller.h"
#include "tests/support/qt_wait.h"

namespace corvane {
namespace {

struct English {
    // The locale callback always answers English and the preferences are held in memory, so
    // neither the machine's language nor a stored choice can change the texts.
    AppCatalog catalog{std::make_shared<LocaleController>(SharedPreferences::inMemory()), [] { return Locale("en"); }};
    const AppLocalizations& l() { return *catalog.localizations(); }
};

TEST(NicknameTileTest, ReactsOnlyOnlineWithoutANickname) {
    English en;
    struct Case {
        bool available;
        std::optional<std::string> nickname;
        NicknameTileTexts texts;
    };
    // The last value says whether the tile reacts. Being offline outweighs everything else, even a
    // nickname that is already set, and a nickname of spaces counts as not set.
    const Case cases[] = {
        {true, std::nullopt, {"Nickname", "Not set — others will use this to find you", true}},
        {true, "  ", {"Nickname", "Not set — others will use this to find you", true}},
        {true, "coach_1", {"Nickname", "@coach_1", false}},
        {false, std::nullopt, {"Nickname", "Connect to the internet to use this.", false}},
        {false, "coach_1", {"Nickname", "Connect to the internet to use this.", false}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.texts.subtitle);
        EXPECT_EQ(nicknameTileTexts(en.l(), test.available, test.nickname), test.texts);
    }
}

TEST(SetNicknameDialogTest, ValidatesInTheDialogAndLocksOnlyOnYes) {
    English en;
    SetNicknameDialogModel dialog(en.catalog);
    QSignalSpy lock(&dialog, &SetNicknameDialogModel::lockRequested);
    QSignalSpy accepted(&dialog, &SetNicknameDialogModel::accepted);

    dialog.confirm();
    EXPECT_EQ(dialog.error(), "Choose a nickname.");
    EXPECT_EQ(lock.count(), 0);
    // Typing clears the old error without checking the new text. "C" is too short, but that is
    // reported only on the next confirm.
    dialog.setText("C");
    EXPECT_EQ(dialog.error(), "");
    dialog.setText("coach");
    dialog.confirm();
    EXPECT_EQ(dialog.error(), "That nickname is reserved.");

    dialog.setText("Coach_1");
    // A valid name is not accepted yet. It only raises the question, which already shows the
    // normalised form.
    dialog.confirm();
    ASSERT_EQ(lock.count(), 1);
    EXPECT_EQ(lock.at(0).at(0).toString(), "Lock this nickname?");
    EXPECT_EQ(lock.at(0).at(1).toString(),
              "You can set @coach_1 only once. You will not be able to change it later.");
    dialog.answerLock(false);
    EXPECT_EQ(accepted.count(), 0);
    EXPECT_EQ(dialog.text(), "Coach_1");
    // Answering no ended the first request, so the coach has to confirm again before a yes counts.
    dialog.confirm();
    dialog.answerLock(true);
    ASSERT_EQ(accepted.count(), 1);
    // The dialog keeps the text as typed, but the accepted signal carries the normalised nickname.
    EXPECT_EQ(accepted.at(0).at(0).toString(), "coach_1");

    // The field cuts the text to 20 characters, so the 21st never reaches validation.
    dialog.setText("a23456789012345678901");
    EXPECT_EQ(dialog.text(), "a2345678901234567890");
}

TEST(NicknameSetterTest, ToastsASuccessAndShowsARefusalInASnackbar) {
    English en;
    // Captured by reference, so assigning it between calls decides how the next one ends. While it
    // is null the call succeeds.
    std::exception_ptr failure;
    NicknameSetter setter(
        [&failure](std::string) {
            return failure ? QtFuture::makeExceptionalFuture(failure) : QtFuture::makeReadyFuture();
        },
        en.catalog);
    QSignalSpy toasts(&setter, &NicknameSetter::toast);
    QSignalSpy snackbars(&setter, &NicknameSetter::snackbar);
    setter.set("coach_1");
    // The outcome comes through a future, so the test waits for the signal and does not expect it
    // as soon as set() returns.
    ASSERT_TRUE(testing::waitUntil([&] { return toasts.count() == 1; }));
    EXPECT_EQ(toasts.at(0).at(0).toString(), "Nickname set");

    failure = std::make_exception_ptr(ValidationException("That nickname is taken.", "23505"));
    setter.set("coach_1");
    ASSERT_TRUE(testing::waitUntil([&] { return snackbars.count() == 1; }));
    EXPECT_EQ(snackbars.at(0).at(0).toString(), "That nickname is taken.");
    // A validation message is shown as it stands, but for this code the snackbar shows the
    // catalogue's text in place of the exception's own.
    failure = std::make_exception_ptr(AuthException("Sign in online to use nicknames.", "missing_config"));
    setter.set("coach_1");
    ASSERT_TRUE(testing::waitUntil([&] { return snackbars.count() == 2; }));
    EXPECT_EQ(snackbars.at(1).at(0).toString(), "Sign in online to share.");
}

}  // namespace
}  // namespace corvane
