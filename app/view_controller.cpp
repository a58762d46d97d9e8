/*
 * Owns the application's window and drives its start-up from the event loop: bootstrap, provider
 * container, kept session, root view, then the callbacks waiting for a frame. An exception while
 * bootstrapping or building the root leads to fail(), which loads an error page in the same window
 * and sets the exit code to 1. ensureGuiApplication() must succeed before a controller is
 * constructed, since a window needs the application object. If another process accepts the sign-in
 * link, show() does nothing and run() returns 0 without entering the loop.
 */
#include "app/view_controller.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickView>
#include <QTimer>
#include <cstdio>

#include "app/corvane_app.h"
#include "app/qml_modules.h"
#include "core/errors/error_text.h"
#include "features/authentication/data/auth_link_channel.h"
#include "features/authentication/data/auth_repository.h"
#include "features/authentication/data/kept_session.h"
#include "shared/theme/theme_object.h"
#include "shared/widgets/ui_kit.h"

namespace corvane {

namespace {

// Counted from show(), so it has to cover whatever start-up work delays the first frame.
constexpr int kSelfTestTimeoutMs = 20000;

}  // namespace

ViewControllerOptions ViewControllerOptions::fromEnvironment() {
    ViewControllerOptions options;
    // Only presence counts: CORVANE_SELF_TEST=0 switches the self-test on too.
    options.selfTest = qEnvironmentVariableIsSet("CORVANE_SELF_TEST");
    options.screenshotPath = qEnvironmentVariable("CORVANE_SELF_TEST_SCREENSHOT");
    return options;
}

bool ensureGuiApplication() {
    if (QGuiApplication::instance() != nullptr) {
        return true;
    }
    // An explicit platform is enough by itself: with QT_QPA_PLATFORM=offscreen the application is
    // created without a display.
    const bool platformChosen = qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
    const bool displayPresent =
        qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
    if (!platformChosen && !displayPresent) {
        // Qt would abort the process; report it as an engine that could not be created instead.
        std::fputs("No display is available.\n", stderr);
        return false;
    }
    // The application does not read the runner's arguments, so Qt does not see them either.
    static int argc = 1;
    // Static because QGuiApplication keeps referring to argc and argv for its whole life.
    static char name[] = "corvanes";
    static char* argv[] = {name, nullptr};
    QGuiApplication::setApplicationName("Corvane");
    new QGuiApplication(argc, argv);  // lives until the process ends
    QGuiApplication::setFont(QFont("Inter"));
    return true;
}

ViewController::ViewController(int width, int height, ViewControllerOptions options)
    : _options(std::move(options)), _view(std::make_unique<QQuickView>()) {
    _view->resize(width, height);
    _view->setColor(QColor("#0f1a14"));
    // Every view of the window, the error view too, uses the application's controls style.
    installAppStyle(*_view->engine());
    if (_options.authLink && AuthLinkChannel::handOver(*_options.authLink)) {
        _handedOver = true;
        return;
    }
    // The entry runs once the event loop does, after the runner has registered its callbacks.
    QTimer::singleShot(0, this, [this] { runEntry(); });
}

// The link channel goes first because its callback holds a plain pointer to the container. The
// error model is a member destroyed after this body, so it outlives the view that shows it.
ViewController::~ViewController() {
    // The view's QML refers to the root view and the container: release them in that order.
    _links.reset();
    _view.reset();
    _root.reset();
    _container.reset();
}

void ViewController::setWindowFrame(const QString& title, int x, int y, int width, int height) {
    _view->setTitle(title);
    _view->setGeometry(x, y, width, height);
}

void ViewController::onNextFrame(std::function<void()> callback) {
    // Once a page is loaded, a late caller is served at once, inside this call.
    if (_framed) {
        callback();
        return;
    }
    _nextFrame.push_back(std::move(callback));
}

void ViewController::onBootstrapFailed(std::function<void(const QString&)> callback) {
    // A failure is not replayed, so a listener has to register before the event loop reaches
    // runEntry().
    _failureListeners.push_back(std::move(callback));
}

void ViewController::show() {
    if (_handedOver) {
        return;
    }
    // Armed before the window is shown, so that the first frame cannot be missed.
    armSelfTest();
    _view->show();
}

int ViewController::run() {
    if (_handedOver) {
        return 0;
    }
    QGuiApplication::exec();
    // Read after the loop ends, because a failed start-up or a self-test timeout sets it while the
    // loop runs.
    return _exitCode;
}

void ViewController::runEntry() {
    try {
        BootstrapOutcome outcome = bootstrap(_options.steps, _options.config);
        _container = std::make_unique<ProviderContainer>(outcome.overrides());
        // Work is posted to a later turn of the event loop, not run inside the call that schedules
        // it. With this object as context, pending work is dropped when the controller is
        // destroyed.
        _container->setScheduler(
            [this](std::function<void()> work) { QTimer::singleShot(0, this, std::move(work)); });
    } catch (...) {
        fail(QString::fromStdString(describeError(std::current_exception())));
        return;
    }
    // The kept session first, so that the router never shows the sign-in page to a signed-in user.
    QFuture<void> restored = _options.gallery ? QtFuture::makeReadyFuture() : restoreKeptSession(*_container);
    restored.then(this, [this] { startRoot(); });
}

void ViewController::startRoot() {
    try {
        _root = std::make_unique<CorvaneApp>(*_container);
        QString error;
        if (_options.gallery) {
            widgets::registerUiKitQmlTypes();
            _root->prepare(*_view->engine());
            _view->setResizeMode(QQuickView::SizeRootObjectToView);
            _view->setSource(widgets::uiKitGalleryUrl());
        } else if (!_root->start(*_view, &error)) {
            // Thrown so that a reported error takes the same path as an exception.
            throw BootstrapFailure("Building the application view failed: " + error.toStdString());
        }
    } catch (...) {
        fail(QString::fromStdString(describeError(std::current_exception())));
        return;
    }
    if (!_options.gallery && *_container->read(supabaseClientProvider)) {
        ProviderContainer* container = _container.get();
        _links = std::make_unique<AuthLinkChannel>();
        _links->listen([container](std::string link) { deliverCallbackLink(*container, std::move(link)); });
        if (_options.authLink) {
            // Reached when handOver() found no taker for the link, so this process completes the
            // sign-in itself, after the root has started.
            deliverCallbackLink(*container, *_options.authLink);
        }
    }
    frameReady();
}

void ViewController::fail(const QString& message) {
    _failed = true;
    _exitCode = 1;
    for (const auto& listener : _failureListeners) {
        listener(message);
    }
    _errorModel = std::make_unique<BootstrapErrorModel>(message, [this] { _view->close(); });
    registerAppQmlModules();
    // The model must be registered with the engine before setSource(), as the page's QML looks up
    // the singleton while loading.
    provideEngineSingleton(*_view->engine(), _errorModel.get());
    _view->setResizeMode(QQuickView::SizeRootObjectToView);
    _view->setSource(QUrl("qrc:/corvane/qml/Corvane/App/BootstrapErrorView.qml"));
    frameReady();
}

void ViewController::frameReady() {
    // Means that the root or the error page was loaded, not that it was drawn. Set before the
    // callbacks run, so one that calls onNextFrame() again is served directly and does not alter
    // the list being walked.
    _framed = true;
    auto callbacks = std::move(_nextFrame);
    _nextFrame.clear();
    for (auto& callback : callbacks) {
        callback();
    }
}

void ViewController::armSelfTest() {
    if (!_options.selfTest) {
        return;
    }
    connect(
        _view.get(), &QQuickWindow::frameSwapped, this,
        [this] {
            if (!_options.screenshotPath.isEmpty()) {
                _view->grabWindow().save(_options.screenshotPath);
            }
            // Posted, so that the window closes after the frame signal has returned.
            QTimer::singleShot(0, _view.get(), &QWindow::close);
        },
        Qt::SingleShotConnection);
    QTimer::singleShot(kSelfTestTimeoutMs, this, [this] {
        std::fputs("Self-test: no frame was drawn.\n", stderr);
        // Set before closing, since run() returns this value once the loop ends.
        _exitCode = 1;
        _view->close();
    });
}

}  // namespace corvane

#include "moc_view_controller.cpp"
