#include "features/workspaces/presentation/first_run_sport_model.h"

#include <QColor>
#include <QFutureWatcher>
#include <QPointer>

#include "features/authentication/data/session_provider.h"
#include "features/workspaces/data/workspace_providers.h"
#include "features/workspaces/presentation/first_run_layout.h"
#include "features/workspaces/presentation/sport_choice_texts.h"

namespace corvane {

FirstRunSportModel::FirstRunSportModel(ProviderContainer& container, const LocalizationScope& texts,
                                       QObject* textSource, QObject* parent)
    : QObject(parent), _container(container), _texts(texts) {
    if (textSource != nullptr) {
        connect(textSource, SIGNAL(stringsChanged()), this, SIGNAL(sportsChanged()));
        connect(textSource, SIGNAL(stringsChanged()), this, SIGNAL(changed()));
    }
}

QString FirstRunSportModel::selectedSportId() const {
    return _selectedSportId ? QString::fromStdString(*_selectedSportId) : QString();
}

QString FirstRunSportModel::continueText() const {
    return QString::fromStdString(firstRunContinueText(*_texts.localizations(), _selectedSportId, _busy));
}

QVariantList FirstRunSportModel::sports() const {
    QVariantList list;
    for (const SportChoice& sport : sportChoices(*_texts.localizations())) {
        list.push_back(QVariantMap{
            {"id", QString::fromStdString(sport.id)},
            {"name", QString::fromStdString(sport.name)},
            {"detail", QString::fromStdString(sport.detail)},
            {"iconColor", QColor::fromRgba(sport.iconColor)},
            {"railColor", QColor::fromRgba(sport.railColor)},
            {"enabled", true},  // every registered sport may start the first workspace
        });
    }
    return list;
}

void FirstRunSportModel::select(const QString& sportId) {
    const std::string id = sportId.toStdString();
    bool known = false;
    for (const SportChoice& sport : sportChoices(*_texts.localizations())) {
        known = known || sport.id == id;
    }
    if (!known || _selectedSportId == id) {
        return;
    }
    _selectedSportId = id;
    Q_EMIT changed();
}

void FirstRunSportModel::submit() {
    const SessionState session = _container.read(sessionProvider)->state();
    if (!_selectedSportId || !session.userId() || _busy) {
        return;
    }
    _busy = true;
    _error.reset();
    Q_EMIT changed();
    QFuture<void> run = _container.read(workspaceRepositoryProvider)
                            ->ensurePersonal(session.displayName(), *session.userId(), _selectedSportId);
    // On success the busy look stays until the router replaces the screen.
    auto* watcher = new QFutureWatcher<void>(this);
    QPointer<FirstRunSportModel> self = this;
    connect(watcher, &QFutureWatcherBase::finished, this, [self, watcher] {
        watcher->deleteLater();
        try {
            watcher->future().waitForFinished();
        } catch (...) {
            if (self) {
                self->_busy = false;
                self->_error = failureText(*self->_texts.localizations(), std::current_exception());
                Q_EMIT self->changed();
            }
        }
    });
    watcher->setFuture(run);
}

QVariantMap FirstRunSportModel::layout(qreal width, qreal height, qreal stripHeight) const {
    const FirstRunLayout layout = FirstRunLayout::of(width, height, stripHeight);
    return {{"split", layout.split},
            {"cardWidth", layout.cardWidth},
            {"cardHeight", layout.cardHeight},
            {"panelWidth", layout.panelWidth},
            {"chooserWidth", layout.chooserWidth},
            {"chooserHeight", layout.chooserHeight},
            {"shortChooser", layout.shortChooser},
            {"narrowFooter", layout.narrowFooter},
            {"columns", layout.columns},
            {"tileHeight", layout.tileHeight.value_or(SportChoiceGridLayout::kDefaultTileHeight)},
            {"chooserPaddingV", layout.cardHeight < 640 ? 16 : 32},
            {"dividerSpacing", layout.shortChooser ? 12 : 16}};
}

QVariantMap FirstRunSportModel::gridLayout(qreal width, int columns, qreal tileHeight) const {
    const SportChoiceGridLayout grid = SportChoiceGridLayout::of(
        width < 0 ? std::nullopt : std::optional<double>(width), columns,
        tileHeight < 0 ? std::nullopt : std::optional<double>(tileHeight));
    return {{"cardWidth", grid.cardWidth}, {"cardHeight", grid.cardHeight}, {"rows", grid.rows}, {"height", grid.height}};
}

}  // namespace corvane
