/*
 * Keeps a shown month and a chosen day for an inclusive range of dates. Opening pulls the given
 * day into the range, whereas choosing a day refuses one outside it; both then move the shown
 * month through show(), which signals only a real change. The month is stored as its first day, so
 * the navigation checks compare plain dates.
 */
#include "shared/widgets/date_picker_state.h"

#include <QLocale>

namespace corvane::widgets {

namespace {

QDate firstOfMonth(QDate date) {
    return {date.year(), date.month(), 1};
}

}  // namespace

DatePickerState::DatePickerState(QObject* parent) : QObject(parent) {}

void DatePickerState::setMinimumDate(QDate date) {
    if (date == _minimum || !date.isValid()) {
        return;
    }
    _minimum = date;
    Q_EMIT minimumDateChanged();
    // canGoPrevious has monthChanged as its notifier, so a new limit emits it although the shown
    // month stays.
    Q_EMIT monthChanged();
}

void DatePickerState::setMaximumDate(QDate date) {
    if (date == _maximum || !date.isValid()) {
        return;
    }
    _maximum = date;
    Q_EMIT maximumDateChanged();
    Q_EMIT monthChanged();
}

void DatePickerState::setLanguage(const QString& language) {
    if (language != _language) {
        _language = language;
        Q_EMIT monthChanged();
    }
}

QString DatePickerState::monthTitle() const {
    const QLocale locale = _language.isEmpty() ? QLocale() : QLocale(_language);
    // A title names the month on its own: the standalone form ("marzec", not the genitive "marca").
    if (locale.language() == QLocale::Chinese) {
        return QStringLiteral("%1年%2月").arg(_shown.year()).arg(_shown.month());
    }
    return locale.standaloneMonthName(_shown.month(), QLocale::LongFormat) + QLatin1Char(' ') +
           QString::number(_shown.year());
}

bool DatePickerState::canGoPrevious() const {
    // With a minimum of 15 March the limit becomes 1 March: April can go back, March cannot.
    return firstOfMonth(_minimum) < _shown;
}

bool DatePickerState::canGoNext() const {
    return _shown < firstOfMonth(_maximum);
}

void DatePickerState::open(QDate initial) {
    // An invalid date, such as the one key 0 gives, becomes today before the clamping.
    const QDate day = clampedToRange(initial.isValid() ? initial : QDate::currentDate());
    if (day != _selected) {
        _selected = day;
        Q_EMIT selectedDateChanged();
    }
    show(firstOfMonth(day));
}

void DatePickerState::previousMonth() {
    if (canGoPrevious()) {
        show(_shown.addMonths(-1));
    }
}

void DatePickerState::nextMonth() {
    if (canGoNext()) {
        show(_shown.addMonths(1));
    }
}

bool DatePickerState::isSelectable(QDate date) const {
    return date.isValid() && date >= _minimum && date <= _maximum;
}

void DatePickerState::select(QDate date) {
    if (!isSelectable(date)) {
        return;
    }
    if (date != _selected) {
        _selected = date;
        Q_EMIT selectedDateChanged();
    }
    // Runs for the day already chosen too, so picking it again brings its month back.
    show(firstOfMonth(date));
}

QDate DatePickerState::clampedToRange(QDate date) const {
    return date < _minimum ? _minimum : (date > _maximum ? _maximum : date);
}

void DatePickerState::show(QDate month) {
    if (month != _shown) {
        _shown = month;
        Q_EMIT monthChanged();
    }
}

}  // namespace corvane::widgets

#include "moc_date_picker_state.cpp"
