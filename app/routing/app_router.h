#pragma once

// The router: every location of the application is matched against the routes table after the
// startup gate's redirect, and becomes a stack of pages on the root navigator (the navigation shell
// being one of them) and, inside the shell, one stack per branch. Each branch keeps its stack and
// location while another is shown. Screens navigate by path: `go` replaces the stack, `push` adds
// on top, `pop` returns, `goBranch` switches sections.
#include <QtQml/qqmlregistration.h>

#include <QAbstractListModel>
#include <QFuture>
#include <QObject>
#include <QString>
#include <QUrl>
#include <any>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/routing/route_table.h"
#include "shared/qml_engine/engine_singleton.h"

namespace corvane {

struct RoutePage {
    enum class Kind { route, shell, notFound, error };

    Kind kind = Kind::route;
    /// Stable identity: the page's own path (a counter is added for pushed pages).
    std::string key;
    std::optional<RouteId> route;
    /// The location this page shows (path and query).
    std::string location;
    std::map<std::string, std::string> params;
    std::map<std::string, std::string> query;
    std::any extra;
    /// For error pages, what went wrong.
    std::string message;
};

/// One navigator's pages for QML. Rows are kept when a navigation keeps them, so their screens keep
/// their state.
class RoutePageModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        KeyRole = Qt::UserRole + 1,
        KindRole,
        RouteNameRole,
        LocationRole,
        InputsRole,
        QueryRole,
        MessageRole,
        LandscapeLockRole,
        NoTransitionRole
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return static_cast<int>(_pages.size()); }

    void setPages(const std::vector<RoutePage>& pages);

Q_SIGNALS:
    void countChanged();

private:
    std::vector<RoutePage> _pages;
};

/// The QML singleton `Router` of "Corvane.Routing": the router its engine was given.
class AppRouter : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Router)
    QML_SINGLETON
    Q_PROPERTY(QString location READ qmlLocation NOTIFY locationChanged)
    Q_PROPERTY(int currentBranch READ currentBranch NOTIFY locationChanged)
    Q_PROPERTY(QObject* rootPages READ rootPages CONSTANT)

public:
    /// The startup gate: the path to redirect a matched path to, or none.
    using Redirect = std::function<std::optional<std::string>(const std::string& path)>;
    static constexpr int kRedirectLimit = 5;

    explicit AppRouter(Redirect redirect, QObject* parent = nullptr);
    static AppRouter* create(QQmlEngine* engine, QJSEngine*) { return engineSingleton<AppRouter>(engine); }

    void go(const std::string& location, std::any extra = {});
    void push(const std::string& location, std::any extra = {});
    Q_INVOKABLE void go(const QString& location) { go(location.toStdString()); }
    Q_INVOKABLE void push(const QString& location) { push(location.toStdString()); }
    /// Back to the page below; false when there is none.
    Q_INVOKABLE bool pop();
    /// Shows a branch at the location it had when it was left, or at its first route.
    Q_INVOKABLE void goBranch(int index);
    /// Runs the redirect again for the current location.
    void refresh();

    /// Pushes a page whose closing answers: with the text it was closed with (`popWithResult`), or
    /// with nothing when it closes any other way (back, or a navigation that drops it).
    QFuture<std::optional<std::string>> pushForResult(const std::string& location, std::any extra = {});
    /// Back to the page below, handing `result` to the push that waits for the closed page.
    bool popWithResult(const std::string& result);
    Q_INVOKABLE bool popWithResult(const QString& result) { return popWithResult(result.toStdString()); }

    const std::string& location() const { return _location; }
    QString qmlLocation() const { return QString::fromStdString(_location); }
    int currentBranch() const { return _currentBranch; }
    const std::vector<RoutePage>& rootStack() const { return _root; }
    const std::vector<RoutePage>& branchStack(int index) const { return _branches.at(index); }
    const std::string& branchLocation(int index) const { return _branchLocations.at(index); }
    /// The page the user sees: the top of the root navigator, or of the current branch.
    const RoutePage* visiblePage() const;

    QObject* rootPages() { return &_rootModel; }
    Q_INVOKABLE QObject* branchPages(int index);
    /// The QML component of a route's screen.
    Q_INVOKABLE QUrl screenUrl(const QString& routeName) const;
    /// Registers the QML component of a route's screen (the default is a plain page with its title).
    static void setScreenComponent(RouteId id, const QUrl& url);
    Q_INVOKABLE QString branchRoute(int index) const { return QString::fromLatin1(branchRootPath(index)); }

Q_SIGNALS:
    void locationChanged();

private:
    /// The location after the redirects, or an error page's message.
    std::optional<std::string> resolve(const std::string& location, std::string* error) const;
    void show(const std::string& location, std::any extra, bool pushing);
    void showError(const std::string& location, const std::string& message);
    void publish();
    bool shellShown() const;
    /// Answers "nothing" to the pushes whose pages are no longer on any stack.
    void settleClosedPages();

    Redirect _redirect;
    std::string _location;
    std::vector<RoutePage> _root;
    std::array<std::vector<RoutePage>, kShellBranchCount> _branches;
    std::array<std::string, kShellBranchCount> _branchLocations;
    int _currentBranch = 0;
    int _pushCounter = 0;
    RoutePageModel _rootModel;
    std::array<RoutePageModel, kShellBranchCount> _branchModels;
    /// Pushed pages whose closing someone waits for, by page key.
    std::map<std::string, std::shared_ptr<QPromise<std::optional<std::string>>>> _awaitingResult;
};

}  // namespace corvane
