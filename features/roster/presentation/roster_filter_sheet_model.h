#pragma once

// The roster filter sheet for QML: the pending choice of `RosterFilterSheetDraft` as chips, the
// pending sort and the show button's text. `applied` hands the choice to the host; closing the
// sheet any other way drops it.
#include <QtQml/qqmlregistration.h>

#include <QList>
#include <QObject>
#include <QString>

#include "features/roster/presentation/roster_filter_sheet_draft.h"

namespace corvane::roster {

/// One chip of the sheet.
class RosterFilterChipValue {
    Q_GADGET
    QML_VALUE_TYPE(rosterFilterChip)
    Q_PROPERTY(QString code MEMBER code)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(bool selected MEMBER selected)

public:
    QString code;
    QString label;
    QString key;
    bool selected = false;
    bool operator==(const RosterFilterChipValue&) const = default;
};

class RosterFilterSheetModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the roster screen")
    Q_PROPERTY(QList<corvane::roster::RosterFilterChipValue> lineChips READ lineChips NOTIFY changed)
    Q_PROPERTY(QList<corvane::roster::RosterFilterChipValue> positionChips READ positionChips NOTIFY changed)
    Q_PROPERTY(QString sort READ sort NOTIFY changed)
    Q_PROPERTY(QString showLabel READ showLabel NOTIFY changed)

public:
    RosterFilterSheetModel(RosterFilterSheetDraft draft, const AppLocalizations& localizations,
                           QObject* parent = nullptr);

    QList<RosterFilterChipValue> lineChips() const;
    QList<RosterFilterChipValue> positionChips() const;
    QString sort() const { return QString::fromStdString(_draft.sort()); }
    QString showLabel() const { return QString::fromStdString(_draft.showLabel(_localizations)); }
    const RosterFilterSheetDraft& draft() const { return _draft; }

    Q_INVOKABLE void tapLine(const QString& code);
    Q_INVOKABLE void tapPosition(const QString& code);
    Q_INVOKABLE void setSort(const QString& sort);
    Q_INVOKABLE void clear();
    /// The show button: hands the pending choice over.
    Q_INVOKABLE void apply();

Q_SIGNALS:
    void changed();
    void applied();

private:
    static QList<RosterFilterChipValue> chipValues(const std::vector<RosterFilterSheetDraft::Chip>& chips);

    RosterFilterSheetDraft _draft;
    const AppLocalizations& _localizations;
};

}  // namespace corvane::roster
