/*
 * Converts the draft's chips into QML values and passes each edit on to the draft. The four
 * properties share the one `changed` signal, so chips, sort and the show text are read again
 * together after an edit. The localizations are kept by reference and must outlive the model.
 */
#include "features/roster/presentation/roster_filter_sheet_model.h"

namespace corvane::roster {

RosterFilterSheetModel::RosterFilterSheetModel(RosterFilterSheetDraft draft,
                                               const AppLocalizations& localizations, QObject* parent)
    : QObject(parent), _draft(std::move(draft)), _localizations(localizations) {}

QList<RosterFilterChipValue> RosterFilterSheetModel::chipValues(
    const std::vector<RosterFilterSheetDraft::Chip>& chips) {
    QList<RosterFilterChipValue> values;
    for (const RosterFilterSheetDraft::Chip& chip : chips) {
        values.push_back({QString::fromStdString(chip.code), QString::fromStdString(chip.label),
                          QString::fromStdString(chip.key), chip.selected});
    }
    return values;
}

QList<RosterFilterChipValue> RosterFilterSheetModel::lineChips() const {
    return chipValues(_draft.lineChips(_localizations));
}

QList<RosterFilterChipValue> RosterFilterSheetModel::positionChips() const {
    return chipValues(_draft.positionChips(_localizations));
}

void RosterFilterSheetModel::tapLine(const QString& code) {
    _draft.tapLine(code.toStdString());
    // Comes after the draft's change, because bindings read the properties back while the signal
    // runs.
    Q_EMIT changed();
}

void RosterFilterSheetModel::tapPosition(const QString& code) {
    _draft.tapPosition(code.toStdString());
    Q_EMIT changed();
}

void RosterFilterSheetModel::setSort(const QString& sort) {
    _draft.setSort(sort.toStdString());
    Q_EMIT changed();
}

void RosterFilterSheetModel::clear() {
    _draft.clear();
    Q_EMIT changed();
}

void RosterFilterSheetModel::apply() {
    // Carries no data: the receiver reads the choice through `draft()`, which still holds it
    // unchanged.
    Q_EMIT applied();
}

}  // namespace corvane::roster

#include "moc_roster_filter_sheet_model.cpp"
