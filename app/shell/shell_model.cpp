#include "app/shell/shell_model.h"

#include <QVariantMap>

namespace corvane {

ShellModel::ShellModel(AppCatalog& catalog, std::shared_ptr<Observable<StartupSession>> session,
                       QObject* parent)
    : QObject(parent), _catalog(catalog), _session(std::move(session)) {
    connect(&_catalog, &AppCatalog::stringsChanged, this, &ShellModel::destinationsChanged);
    _listening = _session->listen([this](const StartupSession& previous, const StartupSession& next) {
        if (previous.localMode != next.localMode) {
            emit localModeChanged();
        }
    });
}

QVariantList ShellModel::destinations() const {
    const AppLocalizations* l = _catalog.localizations();
    const auto entry = [](const char* identifier, std::string_view label, const char* icon) {
        return QVariantMap{{"identifier", identifier},
                           {"label", QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size()))},
                           {"icon", icon}};
    };
    return {entry("nav-matches", l->navMatches(), "ball"), entry("nav-tactics", l->navTactics(), "grid"),
            entry("nav-teams", l->teamsTitle(), "group"), entry("nav-field-views", l->navFieldViews(), "map"),
            entry("nav-settings", l->navSettings(), "gear")};
}

QString ShellModel::localLabel() const {
    const std::string_view text = _catalog.localizations()->commonLocal();
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString ShellModel::titleFor(const QString& routeName) const {
    const AppLocalizations* l = _catalog.localizations();
    const auto text = [](std::string_view value) {
        return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
    };
    if (routeName == "matchesLibrary" || routeName == "matchWorkspace")
        return text(l->navMatches());
    if (routeName == "tacticsLibrary" || routeName == "tacticEditor" || routeName == "tacticDetails")
        return text(l->navTactics());
    if (routeName == "teamsLibrary" || routeName == "roster" || routeName == "playerEditor" ||
        routeName == "playerEditorNew")
        return text(l->teamsTitle());
    if (routeName == "fieldViews" || routeName == "fieldViewEditor")
        return text(l->navFieldViews());
    if (routeName == "settings" || routeName == "peopleSettings" || routeName == "syncDiagnostics")
        return text(l->navSettings());
    if (routeName == "notifications")
        return text(l->notificationsTitle());
    if (routeName == "auth")
        return text(l->authSignIn());
    return QStringLiteral("Corvane");
}

LaunchScreenModel::LaunchScreenModel(std::shared_ptr<LaunchProgressNotifier> progress, AppCatalog* catalog,
                                     QObject* parent)
    : QObject(parent), _progress(std::move(progress)), _catalog(catalog) {
    _listening = _progress->listen([this](const LaunchProgress&, const LaunchProgress&) { update(); });
    if (_catalog != nullptr) {
        connect(_catalog, &AppCatalog::stringsChanged, this, &LaunchScreenModel::update);
    }
    _copy = launchCopy(_progress->state(), _catalog != nullptr ? _catalog->localizations() : nullptr);
}

void LaunchScreenModel::update() {
    _copy = launchCopy(_progress->state(), _catalog != nullptr ? _catalog->localizations() : nullptr);
    emit changed();
}

}  // namespace corvane
