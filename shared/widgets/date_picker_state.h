#pragma once

// The state of the kit's date picker dialog: the month shown, the range that may be picked and the
// day chosen so far. The dialog's month grid only lays the days out; what may be shown and picked
// is decided here. QML sees days as keys year * 10000 + month * 100 + day, so no time zone ever
// moves one.
#include <QtQml/qqmlregistration.h>

#include <QDate>
#include <QObject>
#include <QString>

namespace corvane::widgets {

class DatePickerState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int minimumDay READ minimumDay WRITE setMinimumDay NOTIFY minimumDateChanged)
    Q_PROPERTY(int maximumDay READ maximumDay WRITE setMaximumDay NOTIFY maximumDateChanged)
    /// The day chosen so far, within the range.
    Q_PROPERTY(int selectedDay READ selectedDay NOTIFY selectedDateChanged)
    Q_PROPERTY(int year READ year NOTIFY monthChanged)
    /// 1 to 12.
    Q_PROPERTY(int month READ month NOTIFY monthChanged)
    /// The language of the month title ("pl", "pt_BR"); empty: Qt's default locale. The dialog binds
    /// it to the engine's UI language so that the title follows a change of language.
    Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY monthChanged)
    /// The month and year in the language's words ("March 2001", "marzec 2001").
    Q_PROPERTY(QString monthTitle READ monthTitle NOTIFY monthChanged)
    Q_PROPERTY(bool canGoPrevious READ canGoPrevious NOTIFY monthChanged)
    Q_PROPERTY(bool canGoNext READ canGoNext NOTIFY monthChanged)

public:
    explicit DatePickerState(QObject* parent = nullptr);

    static int keyOf(QDate date) { return date.year() * 10000 + date.month() * 100 + date.day(); }
    static QDate dateOf(int key) { return {key / 10000, key / 100 % 100, key % 100}; }

    int minimumDay() const { return keyOf(_minimum); }
    void setMinimumDay(int key) { setMinimumDate(dateOf(key)); }
    int maximumDay() const { return keyOf(_maximum); }
    void setMaximumDay(int key) { setMaximumDate(dateOf(key)); }
    int selectedDay() const { return keyOf(_selected); }
    QDate minimumDate() const { return _minimum; }
    void setMinimumDate(QDate date);
    QDate maximumDate() const { return _maximum; }
    void setMaximumDate(QDate date);
    QDate selectedDate() const { return _selected; }
    int year() const { return _shown.year(); }
    int month() const { return _shown.month(); }
    QString language() const { return _language; }
    void setLanguage(const QString& language);
    QString monthTitle() const;
    bool canGoPrevious() const;
    bool canGoNext() const;

    /// Starts on `initial`, kept within the range, showing its month.
    void open(QDate initial);
    Q_INVOKABLE void openOn(int dayKey) { open(dateOf(dayKey)); }
    Q_INVOKABLE void previousMonth();
    Q_INVOKABLE void nextMonth();
    /// Whether the day lies in the range.
    bool isSelectable(QDate date) const;
    Q_INVOKABLE bool isSelectableDay(int dayKey) const { return isSelectable(dateOf(dayKey)); }
    /// Chooses the day when it is selectable; a day of another month shows that month.
    void select(QDate date);
    Q_INVOKABLE void selectDay(int dayKey) { select(dateOf(dayKey)); }

Q_SIGNALS:
    void minimumDateChanged();
    void maximumDateChanged();
    void selectedDateChanged();
    void monthChanged();

private:
    QDate clampedToRange(QDate date) const;
    void show(QDate firstOfMonth);

    QString _language;
    QDate _minimum{1900, 1, 1};
    QDate _maximum = QDate::currentDate();
    QDate _selected = QDate::currentDate();
    QDate _shown{QDate::currentDate().year(), QDate::currentDate().month(), 1};
};

}  // namespace corvane::widgets
