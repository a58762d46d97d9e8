#pragma once

// The teams library's filter sheet for QML: a draft of the library's query that only the results
// button hands back; its count follows the draft at once. Closing the sheet any other way drops it.
#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QPointer>
#include <QString>

#include "features/teams/presentation/team_library_filters.h"
#include "l10n/catalog/localizations_base.h"

namespace corvane::teams {

class TeamsLibraryModel;

class TeamLibraryFilterSheetModel : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(TeamLibraryFilterSheetModel)
    QML_UNCREATABLE("Made by TeamsLibraryModel.openFilterSheet()")
    Q_PROPERTY(bool ownOnly READ ownOnly NOTIFY changed)
    /// `TeamLibrarySquadSize`, `TeamLibraryCoverageFilter`, `TeamLibraryOnboardingFilter` and
    /// `TeamLibrarySort` values.
    Q_PROPERTY(int squadSize READ squadSize NOTIFY changed)
    Q_PROPERTY(int coverage READ coverage NOTIFY changed)
    Q_PROPERTY(int onboarding READ onboarding NOTIFY changed)
    Q_PROPERTY(int sort READ sort NOTIFY changed)
    /// The pickers' current texts ("Any size" for any).
    Q_PROPERTY(QString squadLabel READ squadLabel NOTIFY changed)
    Q_PROPERTY(QString coverageLabel READ coverageLabel NOTIFY changed)
    Q_PROPERTY(QString onboardingLabel READ onboardingLabel NOTIFY changed)
    /// "Show 3 teams" for the draft.
    Q_PROPERTY(QString showLabel READ showLabel NOTIFY changed)

public:
    TeamLibraryFilterSheetModel(TeamsLibraryModel* library, const AppLocalizations& texts,
                                QObject* parent = nullptr);

    bool ownOnly() const { return _draft.draft().ownOnly; }
    int squadSize() const { return static_cast<int>(_draft.draft().squadSize); }
    int coverage() const { return static_cast<int>(_draft.draft().coverage); }
    int onboarding() const { return static_cast<int>(_draft.draft().onboarding); }
    int sort() const { return static_cast<int>(_draft.draft().sort); }
    QString squadLabel() const;
    QString coverageLabel() const;
    QString onboardingLabel() const;
    QString showLabel() const;
    const TeamLibraryQuery& draft() const { return _draft.draft(); }

    Q_INVOKABLE void setOwnOnly(bool ownOnly);
    Q_INVOKABLE void setSquadSize(int value);
    Q_INVOKABLE void setCoverage(int value);
    Q_INVOKABLE void setOnboarding(int value);
    Q_INVOKABLE void setSort(int value);
    /// "Clear all" and "Reset".
    Q_INVOKABLE void reset();
    /// The results button: the draft becomes the library's query.
    Q_INVOKABLE void apply();

Q_SIGNALS:
    void changed();

private:
    template <typename Change>
    void change(Change&& edit);

    QPointer<TeamsLibraryModel> _library;
    const AppLocalizations& _texts;
    TeamLibraryFilterDraft _draft;
};

}  // namespace corvane::teams
