/*
 * Exercises the date picker on two levels: its state object alone, which fits the opening day, the
 * shown month and the choice to a date range, and the QML dialog around it, loaded offscreen by
 * KitFixture. The dialog tests reach the same state through the dialog's `state` property, press
 * its buttons by object name and read the outcome back from QML properties. The range is set
 * before `open`, because the opening day is fitted to it. `settle` lets a frame pass before a
 * result that QML has to work out is read.
 */
#include <gtest/gtest.h>

#include "shared/widgets/date_picker_state.h"
#include "tests/support/screen_harness.h"

namespace corvane {
namespace {

using testing::KitFixture;
using widgets::DatePickerState;

TEST(DatePickerState, TheMonthAndTheChoiceStayWithinTheRange) {
    DatePickerState state;
    state.setMinimumDate({1900, 1, 1});
    state.setMaximumDate({2026, 12, 15});
    state.open({2030, 5, 1});  // after the range: opens on its last day
    EXPECT_EQ(state.selectedDate(), QDate(2026, 12, 15));
    EXPECT_EQ(state.month(), 12);
    EXPECT_FALSE(state.canGoNext());
    // Calling `nextMonth` at the end of the range must leave the month alone, whatever a caller
    // made of `canGoNext`; without that stop the month would run on to January 2027.
    state.nextMonth();
    EXPECT_EQ(state.month(), 12);
    EXPECT_TRUE(state.canGoPrevious());
    state.previousMonth();
    EXPECT_EQ(state.month(), 11);

    state.select({2026, 12, 16});  // after the range: refused
    EXPECT_EQ(state.selectedDate(), QDate(2026, 12, 15));
    state.select({2026, 10, 31});  // a day of another month shows that month
    EXPECT_EQ(state.selectedDate(), QDate(2026, 10, 31));
    EXPECT_EQ(state.month(), 10);

    state.open({1850, 1, 1});
    EXPECT_EQ(state.selectedDate(), QDate(1900, 1, 1));
    EXPECT_FALSE(state.canGoPrevious());
    // The title depends on the language, so it is fixed to English before the text is compared.
    state.setLanguage(QStringLiteral("en"));
    EXPECT_EQ(state.monthTitle(), "January 1900");
}

TEST(DatePickerState, TheMonthTitleIsInTheAppsLanguage) {
    DatePickerState state;
    state.setMinimumDate({1900, 1, 1});
    state.setMaximumDate({2030, 12, 31});
    state.open({2001, 3, 14});
    struct Row {
        const char* language;
        const char* title;
    };
    for (const Row& row : {Row{"en", "March 2001"}, Row{"fr", "mars 2001"}, Row{"de", "März 2001"},
                           Row{"pl", "marzec 2001"}, Row{"pt_BR", "março 2001"}, Row{"zh", "2001年3月"}}) {
        state.setLanguage(QString::fromLatin1(row.language));
        // The titles contain letters outside Latin-1, such as the Chinese ones, so they are
        // decoded as UTF-8, while the language codes are plain ASCII.
        EXPECT_EQ(state.monthTitle(), QString::fromUtf8(row.title)) << row.language;
    }
}

TEST(AppDatePickerDialog, OkHandsOverTheChosenDayAndCancelNothing) {
    KitFixture f;
    ASSERT_NE(f.load(R"(Item {
        property var pickedDates: []
        AppDatePickerDialog {
            objectName: "picker"
            title: "Date of birth"
            minimumDate: new Date(1900, 0, 1)
            maximumDate: new Date(2026, 11, 15)
            initialDate: new Date(2008, 11, 15)
            onPicked: (value) => parent.pickedDates = parent.pickedDates.concat([value.getFullYear() * 10000 + (value.getMonth() + 1) * 100 + value.getDate()])
        }
    })"),
              nullptr)
        << f.error;
    QObject* picker = f.root->findChild<QObject*>("picker");
    ASSERT_NE(picker, nullptr);
    QMetaObject::invokeMethod(picker, "open");
    f.settle();
    auto* state = picker->property("state").value<DatePickerState*>();
    ASSERT_NE(state, nullptr);
    // JavaScript months count from 0 and QDate months from 1, so `new Date(2008, 11, 15)` arrives
    // here as 15 December 2008.
    EXPECT_EQ(state->selectedDate(), QDate(2008, 12, 15));
    ASSERT_NE(f.anywhere("date-picker-grid"), nullptr);

    state->select({2008, 12, 3});
    QQuickItem* ok = f.anywhere("date-picker-ok");
    ASSERT_NE(ok, nullptr);
    QMetaObject::invokeMethod(ok, "clicked");
    f.settle();
    // The handler packs a date into one number, adding 1 to the month: 2008 * 10000 + 12 * 100 + 3
    // = 20081203. A month off by one or a second `picked` would show up here.
    EXPECT_EQ(f.root->property("pickedDates").toList(), QVariantList{20081203});
    EXPECT_FALSE(picker->property("visible").toBool());

    // The second opening ends with cancel, so the list must still hold just the day from the first
    // one.
    QMetaObject::invokeMethod(picker, "open");
    f.settle();
    QMetaObject::invokeMethod(f.anywhere("date-picker-cancel"), "clicked");
    f.settle();
    EXPECT_EQ(f.root->property("pickedDates").toList().size(), 1);
    EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
}

TEST(AppDatePickerDialog, TheMonthTitleAndWeekdaysFollowTheEnginesLanguage) {
    KitFixture f;
    ASSERT_NE(f.load(R"(Item {
        AppDatePickerDialog {
            objectName: "picker"
            minimumDate: new Date(1900, 0, 1)
            maximumDate: new Date(2026, 11, 15)
            initialDate: new Date(2008, 11, 15)
        }
    })"),
              nullptr)
        << f.error;
    QObject* picker = f.root->findChild<QObject*>("picker");
    ASSERT_NE(picker, nullptr);
    QMetaObject::invokeMethod(picker, "open");
    f.settle();
    struct Row {
        const char* language;
        const char* title;
        QLocale::Language weekdays;
    };
    for (const Row& row : {Row{"en", "December 2008", QLocale::English}, Row{"fr", "décembre 2008", QLocale::French},
                           Row{"de", "Dezember 2008", QLocale::German}, Row{"pl", "grudzień 2008", QLocale::Polish}}) {
        // The language changes while the dialog stays open, so the title and the locale have to
        // follow it live and not only at the next `open`.
        f.engine().setUiLanguage(QString::fromLatin1(row.language));
        f.settle();
        EXPECT_EQ(f.anywhere("date-picker-month")->property("text").toString(), QString::fromUtf8(row.title));
        EXPECT_EQ(picker->property("locale").value<QLocale>().language(), row.weekdays) << row.language;
    }
    EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
}

}  // namespace
}  // namespace corvane
