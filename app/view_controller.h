#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <memory>
#include <vector>

#include "app/bootstrap.h"
#include "app/engine_api.h"
#include "shared/qml_engine/engine_singleton.h"

class QGuiApplication;
class QQuickView;

namespace corvane {

class AuthLinkChannel;
class CorvaneApp;

/// What the minimal error view shows when the start-up failed.
/// The QML singleton `BootstrapError` of "Corvane.App".
class BootstrapErrorModel : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(BootstrapError)
    QML_SINGLETON
    Q_PROPERTY(QString message READ message CONSTANT)

public:
    BootstrapErrorModel(QString message, std::function<void()> close, QObject* parent = nullptr)
        : QObject(parent), _message(std::move(message)), _close(std::move(close)) {}
    static BootstrapErrorModel* create(QQmlEngine* engine, QJSEngine*) {
        return engineSingleton<BootstrapErrorModel>(engine);
    }
    QString message() const { return _message; }
    Q_INVOKABLE void close() { _close(); }

private:
    QString _message;
    std::function<void()> _close;
};

struct ViewControllerOptions {
    AppConfig config = AppConfig::load();
    BootstrapSteps steps = BootstrapSteps::platformDefaults();
    /// Close the window once the first frame was drawn (a smoke test of the whole start-up).
    bool selfTest = false;
    /// With `selfTest`, where to save a picture of that frame.
    QString screenshotPath;
    /// Show the UI kit's gallery instead of the application's frame (the switch "--gallery").
    bool gallery = false;
    /// A callback link of the browser sign-in, passed as an argument.
    std::optional<std::string> authLink;

    /// The platform defaults, with the self-test switches of the environment
    /// (CORVANE_SELF_TEST, CORVANE_SELF_TEST_SCREENSHOT).
    static ViewControllerOptions fromEnvironment();
};

/// The engine side of the runner boundary: the application's window, its provider container and
/// its start-up. Lives on the main thread.
class ViewController : public QObject {
    Q_OBJECT

public:
    ViewController(int width, int height, ViewControllerOptions options);
    ~ViewController() override;

    QQuickView* view() const { return _view.get(); }
    void setWindowFrame(const QString& title, int x, int y, int width, int height);
    void onNextFrame(std::function<void()> callback);
    void onBootstrapFailed(std::function<void(const QString&)> callback);
    void show();
    /// Runs the event loop until the window is closed; 0 after a normal close, 1 after a failed
    /// start-up.
    int run();

    /// 0 so far, or 1 once the start-up failed.
    int exitCode() const { return _exitCode; }
    bool bootstrapFailed() const { return _failed; }
    /// The process's container once the start-up succeeded.
    ProviderContainer* container() const { return _container.get(); }

private:
    void runEntry();
    void startRoot();
    void fail(const QString& message);
    void frameReady();
    void armSelfTest();

    ViewControllerOptions _options;
    std::unique_ptr<QQuickView> _view;
    std::unique_ptr<ProviderContainer> _container;
    std::unique_ptr<CorvaneApp> _root;
    std::unique_ptr<AuthLinkChannel> _links;
    std::unique_ptr<BootstrapErrorModel> _errorModel;
    std::vector<std::function<void()>> _nextFrame;
    std::vector<std::function<void(const QString&)>> _failureListeners;
    bool _framed = false;
    /// The link went to the process that runs already: this one shows nothing and ends with 0.
    bool _handedOver = false;
    bool _failed = false;
    int _exitCode = 0;
};

/// Creates the application object when the process has none (the library, started by the runner).
/// Returns false when no display is available.
bool ensureGuiApplication();

}  // namespace corvane
