/*
 * Drives an AppCatalog over an in-memory preference store and a system locale the test sets, first
 * straight from C++ and then through QML bindings. A language change enters by the catalog, by the
 * controller it shares with the fixture or by a refresh of the system locale. The results are read
 * as locale names, signal counts, stored values and bound texts. A fresh CatalogFixture in each
 * test keeps a stored language from reaching the next one.
 */
#include "shared/l10n/app_catalog.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "tests/support/qml_fixture.h"
#include "tests/support/qt_wait.h"

namespace corvane {
namespace {

// The members build in declaration order and lean on it: the controller takes the store, the
// catalog takes the controller. The catalog's callback captures `this`, so the fixture has to stay
// at the address where it was built.
struct CatalogFixture {
    std::shared_ptr<SharedPreferences> store = SharedPreferences::inMemory();
    std::shared_ptr<LocaleController> controller = std::make_shared<LocaleController>(store);
    Locale system = Locale("pl", "PL");
    AppCatalog catalog{controller, [this] {
                           return system;
                       }};
};

TEST(AppCatalog, FollowsTheSystemUntilALanguageIsChosen) {
    CatalogFixture f;
    EXPECT_EQ(f.catalog.localeName(), "pl");
    EXPECT_EQ(f.catalog.localeCode(), "system");
    EXPECT_EQ(AppLocalizations::of(f.catalog).fieldViewsViewCount(5), "5 widoków");

    // The spy starts after the Polish checks, so its count covers the later changes alone: 1 after
    // the move to pt_BR, 2 after Russian is chosen.
    QSignalSpy stringsChanged(&f.catalog, &AppCatalog::stringsChanged);
    f.system = Locale("pt", "BR");
    f.catalog.refreshSystemLocale();
    EXPECT_EQ(f.catalog.localeName(), "pt_BR");
    EXPECT_EQ(stringsChanged.count(), 1);

    // The country is dropped before the code is kept: "ru_RU" goes in, while the catalog and the
    // store both hold "ru".
    f.catalog.setLocaleCode("ru_RU");
    EXPECT_EQ(f.catalog.localeName(), "ru");
    EXPECT_EQ(f.catalog.localeCode(), "ru");
    EXPECT_EQ(f.store->getString("locale_code"), "ru");
    f.system = Locale("de");
    f.catalog.refreshSystemLocale();  // a chosen language stays
    EXPECT_EQ(f.catalog.localeName(), "ru");
    EXPECT_EQ(stringsChanged.count(), 2);

    // Choosing the language already shown changes nothing for the views.
    f.catalog.setLocaleCode("ru");
    EXPECT_EQ(stringsChanged.count(), 2);
}

TEST(AppCatalog, QmlBindingsReadTheNewLanguage) {
    CatalogFixture f;
    f.system = Locale("en", "GB");
    f.catalog.refreshSystemLocale();
    testing::QmlFixture qml;
    // The catalog goes to the engine before load(), because the bindings are evaluated while the
    // object is created. `f` is declared before `qml`, so the engine is destroyed first and the
    // catalog outlives its bindings.
    AppCatalog::provideTo(qml.engine(), &f.catalog);
    QQuickItem* object = qml.load(QUrl(), R"(
        import QtQuick
        import Corvane.L10n
        Item {
            property string count: Catalog.strings.fieldViewsViewCount(5)
            property string cancel: Catalog.strings.commonCancel
            property string name: Catalog.strings.localeName
        })");
    ASSERT_NE(object, nullptr) << qml.error();
    EXPECT_EQ(object->property("count").toString(), "5 views");
    EXPECT_EQ(object->property("cancel").toString(), "Cancel");

    // Here the change bypasses the catalog's own setter. The properties are read straight
    // afterwards with no turn of the event loop, so the bindings must update within this call.
    f.controller->setLocaleCode("ru");
    EXPECT_EQ(object->property("count").toString(), QString::fromUtf8("5 видов"));
    EXPECT_EQ(object->property("name").toString(), "ru");
    f.controller->setLocaleCode("system");
    EXPECT_EQ(object->property("count").toString(), "5 views");
    testing::drainEvents();  // the replaced objects go with the event loop
}

TEST(AppCatalog, OffersThePickersEntries) {
    CatalogFixture f;
    const QList<LanguageChoiceValue> choices = f.catalog.languageChoices();
    ASSERT_EQ(choices.size(), 11);
    EXPECT_EQ(choices[0].code, "system");
    EXPECT_EQ(choices[0].nativeName, "");
    // Index 5 is the fifth language after the system entry: en, es_ES, fr_FR, pt, pt_BR.
    EXPECT_EQ(choices[5].nativeName, QString::fromUtf8("Português (Brasil)"));
    EXPECT_EQ(choices[5].badge, "BR");

    // QML reads the entries as typed values.
    testing::QmlFixture qml;
    AppCatalog::provideTo(qml.engine(), &f.catalog);
    QQuickItem* object = qml.load(QUrl(), R"(
        import QtQuick
        import Corvane.L10n
        Item {
            property int count: Catalog.languageChoices.length
            property string name: Catalog.languageChoices[5].nativeName
        })");
    ASSERT_NE(object, nullptr) << qml.error();
    EXPECT_EQ(object->property("count").toInt(), 11);
    EXPECT_EQ(object->property("name").toString(), QString::fromUtf8("Português (Brasil)"));
}

}  // namespace
}  // namespace corvane
