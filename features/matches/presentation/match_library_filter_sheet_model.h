#pragma once

// The matches library's filter sheet: a draft of the library's query that only the show button
// hands back. The chip counts are the library's when the sheet opened; the show button's count
// follows the draft.
#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <vector>

#include "core/database/tables/teams_table.h"
#include "features/matches/domain/match_library.h"
#include "l10n/catalog/localizations_base.h"

namespace corvane::matches {

class MatchesLibraryModel;

class MatchLibraryFilterSheetModel : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(MatchLibraryFilterSheetModel)
    QML_UNCREATABLE("Made by MatchesLibraryModel.openFilterSheet()")
    /// `MatchLibraryScope`, `MatchLibraryTab`, `MatchLibraryDateFilter` and `MatchLibrarySort` values.
    Q_PROPERTY(int scope READ scope NOTIFY changed)
    Q_PROPERTY(int tab READ tab NOTIFY changed)
    Q_PROPERTY(int date READ date NOTIFY changed)
    Q_PROPERTY(int sort READ sort NOTIFY changed)
    Q_PROPERTY(QString teamLabel READ teamLabel NOTIFY changed)
    Q_PROPERTY(QString dateLabel READ dateLabel NOTIFY changed)
    Q_PROPERTY(QString showLabel READ showLabel NOTIFY changed)
    /// "All teams", then the offered teams by name.
    Q_PROPERTY(QStringList teamOptions READ teamOptions CONSTANT)
    /// The chips of the four tabs after "all", each with its count.
    Q_PROPERTY(QStringList statusChips READ statusChips CONSTANT)

public:
    MatchLibraryFilterSheetModel(MatchesLibraryModel* library, const AppLocalizations& texts,
                                 QObject* parent = nullptr);

    int scope() const { return static_cast<int>(_draft.scope); }
    int tab() const { return static_cast<int>(_draft.tab); }
    int date() const { return static_cast<int>(_draft.date); }
    int sort() const { return static_cast<int>(_draft.sort); }
    QString teamLabel() const;
    QString dateLabel() const;
    QString showLabel() const;
    QStringList teamOptions() const;
    QStringList statusChips() const { return _statusChips; }
    const MatchLibraryQuery& draft() const { return _draft; }

    Q_INVOKABLE void setScope(int scope);
    /// An index into `teamOptions`: 0 clears the team.
    Q_INVOKABLE void chooseTeam(int index);
    /// Selecting the selected tab's chip again leaves every chip off: tab "all".
    Q_INVOKABLE void toggleTab(int tab);
    Q_INVOKABLE void chooseDate(int date);
    Q_INVOKABLE void setSort(int sort);
    /// "Clear all" and "Reset": the defaults, keeping the search text and the layout.
    Q_INVOKABLE void reset();
    /// The show button: the draft becomes the library's query.
    Q_INVOKABLE void apply();

Q_SIGNALS:
    void changed();

private:
    void update(const MatchLibraryQuery& next);

    QPointer<MatchesLibraryModel> _library;
    const AppLocalizations& _texts;
    MatchLibraryQuery _draft;
    std::vector<db::Team> _teams;
    QStringList _statusChips;
};

/// The date filter's label: "Any date", "Upcoming", "This week" or "Past".
QString matchDateFilterLabel(const AppLocalizations& l, MatchLibraryDateFilter date);

}  // namespace corvane::matches
