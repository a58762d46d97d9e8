#pragma once

// The first-run sport screen's state: the picked sport, the busy flag while the personal workspace
// is created and the failure text under the grid. The screen navigates nowhere: once a membership
// exists the router's redirect replaces it.
#include <QtQml/qqmlregistration.h>

#include <QAbstractListModel>
#include <QFuture>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "features/authentication/domain/session_state.h"
#include "features/workspaces/presentation/sport_choice_texts.h"
#include "l10n/catalog/localizations_base.h"

namespace corvane {

/// The sport cards in the registry's order: `id`, `name`, `detail`, `iconColor`, `railColor` and
/// `enabled` roles. It changes with the language only, so the cards are not rebuilt by a selection.
class SportChoiceListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { IdRole = Qt::UserRole + 1, NameRole, DetailRole, IconColorRole, RailColorRole, EnabledRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return static_cast<int>(_sports.size()); }
    const std::vector<SportChoice>& sports() const { return _sports; }

    void setSports(std::vector<SportChoice> sports);

Q_SIGNALS:
    void countChanged();

private:
    std::vector<SportChoice> _sports;
};

/// The screen's layout for its size (see `FirstRunLayout`), in logical pixels.
struct FirstRunFrame {
    Q_GADGET
    QML_VALUE_TYPE(firstRunFrame)
    Q_PROPERTY(bool split MEMBER split)
    Q_PROPERTY(qreal cardWidth MEMBER cardWidth)
    Q_PROPERTY(qreal cardHeight MEMBER cardHeight)
    Q_PROPERTY(qreal panelWidth MEMBER panelWidth)
    Q_PROPERTY(qreal chooserWidth MEMBER chooserWidth)
    Q_PROPERTY(qreal chooserHeight MEMBER chooserHeight)
    Q_PROPERTY(bool shortChooser MEMBER shortChooser)
    Q_PROPERTY(bool narrowFooter MEMBER narrowFooter)
    Q_PROPERTY(int columns MEMBER columns)
    Q_PROPERTY(qreal tileHeight MEMBER tileHeight)
    Q_PROPERTY(int chooserPaddingV MEMBER chooserPaddingV)
    Q_PROPERTY(int dividerSpacing MEMBER dividerSpacing)

public:
    bool split = false;
    qreal cardWidth = 0;
    qreal cardHeight = 0;
    qreal panelWidth = 0;
    qreal chooserWidth = 0;
    qreal chooserHeight = 0;
    bool shortChooser = false;
    bool narrowFooter = false;
    int columns = 2;
    qreal tileHeight = 0;
    int chooserPaddingV = 0;
    int dividerSpacing = 0;
};

/// The sport grid's card size, rows and height (see `SportChoiceGridLayout`).
struct SportGridCells {
    Q_GADGET
    QML_VALUE_TYPE(sportGridCells)
    Q_PROPERTY(qreal cardWidth MEMBER cardWidth)
    Q_PROPERTY(qreal cardHeight MEMBER cardHeight)
    Q_PROPERTY(int rows MEMBER rows)
    Q_PROPERTY(qreal height MEMBER height)

public:
    qreal cardWidth = 0;
    qreal cardHeight = 0;
    int rows = 0;
    qreal height = 0;
};

class FirstRunSportModel : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString selectedSportId READ selectedSportId NOTIFY selectedSportIdChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    Q_PROPERTY(bool canContinue READ canContinue NOTIFY canContinueChanged)
    Q_PROPERTY(QString continueText READ continueText NOTIFY continueTextChanged)
    Q_PROPERTY(corvane::SportChoiceListModel* sports READ sports CONSTANT)
    /// The ids of the sports that may be picked.
    Q_PROPERTY(QStringList enabledSportIds READ enabledSportIds NOTIFY enabledSportIdsChanged)

public:
    /// What the screen does with the workspace subsystem.
    struct Ports {
        /// The session now (who creates the workspace).
        std::function<SessionState()> session;
        /// Creates the personal workspace of the user with the sport.
        std::function<QFuture<void>(std::optional<std::string> displayName, std::string userId,
                                    std::string sportId)>
            ensurePersonal;
    };

    /// `texts` gives the current catalog; `textsChanged` of `textSource` (when given) says it changed.
    FirstRunSportModel(Ports ports, const LocalizationScope& texts, QObject* textSource = nullptr,
                       QObject* parent = nullptr);

    QString selectedSportId() const;
    bool busy() const { return _busy; }
    QString error() const { return _error ? QString::fromStdString(*_error) : QString(); }
    bool canContinue() const { return _selectedSportId.has_value() && !_busy; }
    QString continueText() const { return _continueText; }
    SportChoiceListModel* sports() { return &_sports; }
    QStringList enabledSportIds() const;

    /// Picks a sport that may be picked; any other id is ignored.
    Q_INVOKABLE void select(const QString& sportId);
    /// Creates the personal workspace with the picked sport (nothing without a sport or a user).
    Q_INVOKABLE void submit();

    /// The screen's layout for its size (split or stacked, card, panel, chooser, grid).
    Q_INVOKABLE corvane::FirstRunFrame layout(qreal width, qreal height, qreal stripHeight = 0) const;
    /// The sport grid's card size, rows and height for a width (negative: unbounded).
    Q_INVOKABLE corvane::SportGridCells gridLayout(qreal width, int columns, qreal tileHeight = -1) const;

Q_SIGNALS:
    void selectedSportIdChanged();
    void busyChanged();
    void errorChanged();
    void canContinueChanged();
    void continueTextChanged();
    void enabledSportIdsChanged();

private Q_SLOTS:
    void refreshTexts();

private:
    void setSelected(std::string sportId);
    void setBusy(bool busy);
    void setError(std::optional<std::string> error);
    void refreshContinue();

    Ports _ports;
    const LocalizationScope& _texts;
    SportChoiceListModel _sports;
    std::optional<std::string> _selectedSportId;
    bool _busy = false;
    bool _canContinue = false;
    std::optional<std::string> _error;
    QString _continueText;
};

}  // namespace corvane
