#pragma once

// The first-run sport screen's state: the picked sport, the busy flag while the personal workspace
// is created and the failure text under the grid. The screen navigates nowhere: once a membership
// exists the router's redirect replaces it.
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <optional>
#include <string>

#include "core/providers/provider_container.h"
#include "l10n/catalog/localizations_base.h"

namespace corvane {

class FirstRunSportModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString selectedSportId READ selectedSportId NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool canContinue READ canContinue NOTIFY changed)
    Q_PROPERTY(QString continueText READ continueText NOTIFY changed)
    /// One map per sport in the registry's order: `id`, `name`, `detail`, `iconColor`, `railColor`,
    /// `enabled`. It changes with the language only, so the cards are not rebuilt by a selection.
    Q_PROPERTY(QVariantList sports READ sports NOTIFY sportsChanged)

public:
    /// `texts` gives the current catalog; `textsChanged` of `textSource` (when given) says it changed.
    FirstRunSportModel(ProviderContainer& container, const LocalizationScope& texts, QObject* textSource = nullptr,
                       QObject* parent = nullptr);

    QString selectedSportId() const;
    bool busy() const { return _busy; }
    QString error() const { return _error ? QString::fromStdString(*_error) : QString(); }
    bool canContinue() const { return _selectedSportId.has_value() && !_busy; }
    QString continueText() const;
    QVariantList sports() const;

    /// Picks a sport that may be picked; any other id is ignored.
    Q_INVOKABLE void select(const QString& sportId);
    /// Creates the personal workspace with the picked sport (nothing without a sport or a user).
    Q_INVOKABLE void submit();

    /// The screen's layout for its size (split or stacked, card, panel, chooser, grid).
    Q_INVOKABLE QVariantMap layout(qreal width, qreal height, qreal stripHeight = 0) const;
    /// The sport grid's card size, rows and height for a width (negative: unbounded).
    Q_INVOKABLE QVariantMap gridLayout(qreal width, int columns, qreal tileHeight = -1) const;

Q_SIGNALS:
    void changed();
    void sportsChanged();

private:
    ProviderContainer& _container;
    const LocalizationScope& _texts;
    std::optional<std::string> _selectedSportId;
    bool _busy = false;
    std::optional<std::string> _error;
};

}  // namespace corvane
