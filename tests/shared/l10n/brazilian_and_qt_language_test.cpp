/*
 * Compares Brazilian with European Portuguese key by key, then checks that QtLanguage carries the
 * catalog's language into Qt itself. The comparison walks the meta object of AppStrings: plain
 * texts are its properties, messages with arguments its invokable methods, which textOf calls with
 * sample values. kBrazilianKeys is the expected set of differences and is checked in both
 * directions. The last test touches process-wide state, the default QLocale and the installed
 * translators, so it keeps the old locale and puts it back at the end.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QMetaMethod>
#include <QQmlEngine>
#include <QSet>

#include "l10n/app_localizations.h"
#include "shared/l10n/app_catalog.h"
#include "shared/l10n/app_strings.h"
#include "shared/l10n/qt_language.h"
#include "tests/support/qt_wait.h"

namespace corvane {
namespace {

// The keys Brazilian Portuguese words its own way; every other key shows the Portuguese text.
const QSet<QString> kBrazilianKeys = {
    "aiPhotoBusy", "aiPhotoCameraChecking", "aiPhotoChecklist", "aiPhotoPlaceMarker", "aiPhotoPreview",
    "aiPhotoPrivacyTitle", "aiPhotoReview", "aiPhotoSaveError", "aiPhotoUploadContinue", "aiPhotoUploadHeading",
    "aiPhotoUploadSubtitle", "authCreateWorkspace", "authForgotPassword", "authForgotPasswordLink",
    "authNeedAccount", "authWelcomeBack", "brandTagline", "commentsUnreadCount", "commonDelete", "commonGrid",
    "commonSave", "commonSyncing", "dataFailureDamaged", "dataFailureDiskFull", "dataFailureLocked",
    "dataFailureNoPermission", "dataFailureNotADatabase", "dataFailureOther", "dataFileLabel",
    "dataKeptAsideMessage", "dataKeptAsideTitle", "dataOpenFailedTitle", "errorActionFailed", "errorDataDamaged", "errorDataFailed", "errorDataLocked",
    "errorDataReadOnly", "errorLocalDataUnavailable", "errorStorageFull", "errorSportsSearchFailed", "fieldViewsAddPointsToContinue",
    "fieldViewsCameraDirection", "fieldViewsCameraPosition", "fieldViewsChipFullField",
    "fieldViewsClickExactMessage", "fieldViewsClickExactTitle", "fieldViewsDefaultPresetName",
    "fieldViewsDeleteTitle", "fieldViewsDraftSaved", "fieldViewsDragCameraOrTarget", "fieldViewsDragToOrbit",
    "fieldViewsDuplicateToMine", "fieldViewsEmptyMineMessage", "fieldViewsEmptyMineTitle",
    "fieldViewsEmptySearchMessage", "fieldViewsFullScreen", "fieldViewsGestureHint", "fieldViewsGestureOrbit",
    "fieldViewsGesturePan", "fieldViewsHideCamera", "fieldViewsHidePresets", "fieldViewsInvalid",
    "fieldViewsMapPointsToContinue", "fieldViewsMinimap", "fieldViewsNotFoundMessage",
    "fieldViewsNothingToEditMessage", "fieldViewsOrbit", "fieldViewsPlacing", "fieldViewsPresetBroadcast",
    "fieldViewsPresetName", "fieldViewsReverseCamera", "fieldViewsRevertAngle", "fieldViewsSaveAsDraft", "fieldViewsSaveAsPreset",
    "fieldViewsSavePresetTitle", "fieldViewsSaveThisAngle", "fieldViewsSelectThenClick",
    "fieldViewsSelectThenTapField", "fieldViewsShowCamera", "fieldViewsShowPresets", "fieldViewsTapThenPlace",
    "fieldViewsTitle", "fieldViewsUnsavedMessage", "fieldViewsUnsavedTitle", "launchDetailLibrary",
    "launchDetailPreparing", "launchDetailReady", "launchDetailSession", "launchDetailWorkspaceCloud",
    "launchDetailWorkspaceLocal", "launchEyebrowPreparing", "launchLoadingProgress", "launchTitleLibrary",
    "launchTitlePreparing", "launchTitleSession", "launchTitleWorkspaceCloud", "launchTitleWorkspaceLocal",
    "legalTermsOfUse", "lineKindShoot", "matchesAssignHint", "matchesCatalogEmptyLibrary",
    "matchesCatalogSelectHint", "matchesCatalogSubtitle", "matchesCatalogUsedIn", "matchesCatalogWillAdd",
    "matchesLineupsCount", "matchesSubtitle", "matchesSwipeAttackDefense", "matchesSwipeCategories",
    "matchesSwipeNextTactic", "matchesSwipeType", "onlineRequiredMessage", "peopleNoWorkspaceYet",
    "peopleOnlyMember", "positionSH", "rosterEmptyFilterLine", "rosterEmptyFilterPosition",
    "rosterEnterDisplayName", "rosterNickname", "rosterSquadTitle", "rosterTitle",
    "settingsAccountDescription", "settingsAccountNotSignedIn", "settingsAccountSignedIn",
    "settingsAddApiKey", "settingsApiKeyPrivacy", "settingsApiKeySaved",
    "settingsApiSportsKey", "settingsAppVersionLabel", "settingsAppearanceDescription", "settingsAutosave",
    "settingsDatabaseSchemaLabel", "settingsDeleteAccount", "settingsDeleteAccountBody", "settingsDeleteAccountTitle",
    "settingsDiscardAndSignOut", "settingsDiscardFailedSyncBody", "settingsDiscardFailedSyncTitle",
    "settingsDiscardRemainingBody", "settingsDisplayJersey", "settingsDisplayPhotoHint",
    "settingsKeyTooShort", "settingsLanguageDescription", "settingsMarkerDefaults",
    "settingsMissingFunctionError", "settingsNumberBelowShirt", "settingsNumberOnShirt",
    "settingsOtherTeamShirt", "settingsResetSizes", "settingsRetrySync", "settingsSearch",
    "settingsShirtSize", "settingsShowDirectionIndicatorHint", "settingsShowHeightsHint",
    "settingsShowNameTagsHint", "settingsSignedInAs", "settingsSportsDataDescription",
    "settingsSportsNeedCloud", "settingsStaySignedIn", "settingsSyncing", "settingsSystemInformation",
    "settingsUnsyncedBody", "settingsUnsyncedTitle", "settingsWorkspaceDescription",
    "sharingNeedSportWorkspaceMatch", "sharingNeedSportWorkspaceTactic", "sharingNeedSportWorkspaceTitle",
    "sharingNoComments", "sharingRecipientNickname", "sharingSharedBadge", "sharingSharedToast", "sportRugby",
    "tacticBadgeDirectFreeKick", "tacticBadgeGoalKick", "tacticsCountShowing", "tacticsDragOntoField",
    "tacticsNoteThisFrame", "tacticsObjectsHeading",
    "tacticsUnsavedMessage", "tacticsUnsavedTitle", "teamsAbbreviation", "teamsAbbreviationHint",
    "teamsCoverageBanner", "teamsCoverageHeadline", "teamsCreate", "teamsEmptyMessage", "teamsEmptyTitle",
    "teamsKitOtherTeam", "teamsKitOutfield", "teamsNeedCentreBack", "teamsNeedForward", "teamsNeedGoalkeeper",
    "teamsNeedLeftAttacker", "teamsNeedLeftDefender", "teamsNeedMidfielder", "teamsNeedRightAttacker",
    "teamsNeedRightDefender", "teamsNeedTitleCentreBack", "teamsNeedTitleForward", "teamsNeedTitleGoalkeeper",
    "teamsNeedTitleLeftBack", "teamsNeedTitleLeftWing", "teamsNeedTitleRightBack", "teamsNeedTitleRightWing",
    "teamsNewPhone", "teamsOpenSquad", "teamsSquadCoverage", "teamsSquadCoveragePrefix", "teamsStatGap",
    "teamsStatPlayersAcross", "teamsStatTeam", "teamsTabAll", "teamsTeamName", "workspaceFirstRunHint",
};

/// The text of a key: a plain text, or a message given sample arguments (3 for every count and
/// number, "Ana" for every text).
QString textOf(const AppStrings& strings, const QMetaMethod& method) {
    // This list owns the argument values. The QGenericArguments below merely point into it, so it
    // is filled completely before the first pointer is taken and has to live until invoke()
    // returns.
    QVariantList arguments;
    for (int i = 0; i < method.parameterCount(); ++i) {
        // The sample type has to fit the declared parameter. A method taking a text and a count is
        // called with ("Ana", 3); a parameter that is not a QString gets a qint64.
        arguments.append(method.parameterMetaType(i) == QMetaType::fromType<QString>() ? QVariant(QStringLiteral("Ana"))
                                                                                       : QVariant(qint64(3)));
    }
    QString result;
    // Unused slots stay default-constructed, which tells invoke() that there is no such argument.
    // The array has room for three, and the loop's bound keeps a longer parameter list from
    // writing past it. A method with more parameters would need more slots here and in the
    // invoke() call.
    QGenericArgument args[3];
    for (int i = 0; i < arguments.size() && i < 3; ++i) {
        args[i] = QGenericArgument(arguments[i].typeName(), arguments[i].constData());
    }
    // A direct connection runs the method before invoke() returns, which the return argument
    // depends on. The cast is there because invoke() takes a non-const object. If the call cannot
    // be made, `result` stays empty, and the caller's check for empty text catches that.
    method.invoke(const_cast<AppStrings*>(&strings), Qt::DirectConnection, Q_RETURN_ARG(QString, result), args[0],
                  args[1], args[2]);
    return result;
}

// A text that starts or stops differing between the two catalogs fails here until its key is added
// to or taken out of kBrazilianKeys. The set is therefore a record to update along with the
// translations.
TEST(BrazilianPortuguese, DiffersFromPortugueseExactlyWhereItHasItsOwnWords) {
    const AppStrings pt(lookupAppLocalizations(Locale("pt")));
    const AppStrings br(lookupAppLocalizations(Locale("pt", "BR")));
    // Both objects are of the same class, so one meta object serves both, and index i means the
    // same key in `pt` and `br`.
    const QMetaObject* meta = pt.metaObject();
    QSet<QString> seen;
    int keys = 0;
    // Starting at the offset leaves out inherited properties such as QObject's objectName, which
    // are no texts of the catalog.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QString key = QString::fromLatin1(meta->property(i).name());
        // The locale's name is a property too but not a translated key. It differs between the two
        // catalogs without being listed, and it would put the count of keys off by one.
        if (key == QLatin1String("localeName")) {
            continue;
        }
        ++keys;
        const QString ptText = meta->property(i).read(&pt).toString();
        const QString brText = meta->property(i).read(&br).toString();
        // A listed key must differ and an unlisted one must match, so neither a missing nor a
        // needless entry in the list gets through.
        if (kBrazilianKeys.contains(key)) {
            seen.insert(key);
            EXPECT_NE(brText, ptText) << key.toStdString();
        } else {
            EXPECT_EQ(brText, ptText) << key.toStdString();
        }
    }
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        // Signals and slots have another method type and are skipped, as are invokable methods
        // that return something other than a QString.
        if (method.methodType() != QMetaMethod::Method || method.returnMetaType() != QMetaType::fromType<QString>()) {
            continue;
        }
        const QString key = QString::fromLatin1(method.name());
        ++keys;
        const QString ptText = textOf(pt, method);
        const QString brText = textOf(br, method);
        // Without this check, a call that failed for both languages would compare two empty texts
        // and pass as equal for an unlisted key. Being fatal, it stops the test at the first such
        // method.
        ASSERT_FALSE(ptText.isEmpty()) << key.toStdString();
        if (kBrazilianKeys.contains(key)) {
            seen.insert(key);
            EXPECT_NE(brText, ptText) << key.toStdString();
        } else {
            EXPECT_EQ(brText, ptText) << key.toStdString();
        }
    }
    // Ties the walk to the catalog's own number of keys. A key exposed neither as a property nor
    // as an invokable method would otherwise be left out of the comparison unnoticed.
    EXPECT_EQ(keys, int(AppLocalizations::keyCount));
    EXPECT_EQ(seen, kBrazilianKeys);  // every listed key is a key of the catalog
    const auto brazil = lookupAppLocalizations(Locale("pt", "BR"));
    // The count picks the noun's form and also ends the range: 1 gives "tática" and 1–1. Zero
    // takes the plural "táticas", and since the range's start stays at 1, it reads 1–0.
    EXPECT_EQ(brazil->tacticsCountShowing(1), "1 tática · Exibindo 1–1");
    EXPECT_EQ(brazil->tacticsCountShowing(0), "0 táticas · Exibindo 1–0");
    EXPECT_EQ(brazil->commonSave(), "Salvar");
    EXPECT_EQ(brazil->fieldViewsTitle(), "Visualizações do campo");
}

// The settings rows in Brazilian words of their own; the delete button reads as its dialog's title.
TEST(BrazilianPortuguese, SettingsRowsReadAsInBrazil) {
    const auto brazil = lookupAppLocalizations(Locale("pt", "BR"));
    EXPECT_EQ(brazil->settingsDeleteAccount(), "Excluir conta");
    EXPECT_EQ(brazil->settingsSystemInformation(), "Informações sobre o sistema");
    EXPECT_EQ(brazil->settingsUnsyncedTitle(), "Alterações ainda não sincronizadas");
    // The European text beside the Brazilian "Excluir conta": the two use different verbs for the
    // same button.
    EXPECT_EQ(lookupAppLocalizations(Locale("pt"))->settingsDeleteAccount(), "Eliminar conta");
    // Covers the picker's ten languages. Spanish and French are given without a country here,
    // though their codes in the picker are es_ES and fr_FR.
    for (const Locale& locale : {Locale("de"), Locale("en"), Locale("es"), Locale("fr"), Locale("it"), Locale("pl"),
                                 Locale("pt"), Locale("pt", "BR"), Locale("ru"), Locale("zh")}) {
        const auto strings = lookupAppLocalizations(locale);
        EXPECT_EQ(strings->settingsDeleteAccount(), strings->settingsDeleteAccountTitle()) << strings->localeName();
    }
}

// Qt's own locale, UI language and translations follow the catalog from the start and on a change.
TEST(QtLanguage, FollowsTheCatalogsLanguage) {
    // Holds the default locale as it was before QtLanguage changes it. A QLocale made without
    // arguments takes the default of that moment and keeps it through later calls of setDefault().
    const QLocale before;
    auto store = SharedPreferences::inMemory();
    auto controller = std::make_shared<LocaleController>(store);
    AppCatalog catalog(controller, [] { return Locale("en", "US"); });
    QQmlEngine engine;
    {
        // The inner block ends this object's life while the catalog and the engine it was given
        // still exist, so that what it leaves behind can be checked after it.
        QtLanguage language(catalog, engine);
        // Read without waiting: the constructor itself has to apply the current language.
        EXPECT_EQ(engine.uiLanguage(), "en");
        EXPECT_EQ(QLocale().language(), QLocale::English);
        // English needs no translation file, because the source texts of Qt are English already.
        EXPECT_EQ(language.loadedTranslations(), 0);

        ASSERT_TRUE(catalog.setLocaleCode(QStringLiteral("de")));
        // The engine's language is waited for rather than read at once, so the test does not
        // depend on the change being applied before setLocaleCode() returns. The checks below rely
        // on this wait.
        ASSERT_TRUE(testing::waitUntil([&] { return engine.uiLanguage() == "de"; }));
        EXPECT_EQ(QLocale().language(), QLocale::German);
        // Month names come from the locale data built into Qt, so this holds with or without
        // translation files, unlike the check in the block below.
        EXPECT_EQ(QLocale().standaloneMonthName(3), "März");
        // Debian's Qt translations (scripts/setup.sh) hold German texts of the standard controls.
        if (QDir(QLibraryInfo::path(QLibraryInfo::TranslationsPath)).exists(QStringLiteral("qtbase_de.qm"))) {
            EXPECT_GT(language.loadedTranslations(), 0);
            // translate() asks the translators installed on the application and gives back the
            // source text when none of them knows it. "Abbrechen" therefore proves that a
            // translator is in place, and "Cancel" after the block proves that it has gone.
            EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Abbrechen");
        }

        ASSERT_TRUE(catalog.setLocaleCode(QStringLiteral("pt_BR")));
        // The country has to survive the whole way: "pt" alone would bring back the European
        // texts.
        ASSERT_TRUE(testing::waitUntil([&] { return engine.uiLanguage() == "pt_BR"; }));
        EXPECT_EQ(QLocale().name(), "pt_BR");
    }
    // Gone, it leaves no translator behind.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel");
    // The default locale belongs to the whole process, so tests that run later in the same program
    // would otherwise inherit the one left by this test.
    QLocale::setDefault(before);
}

}  // namespace
}  // namespace corvane
