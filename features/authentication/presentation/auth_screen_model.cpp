/*
 * Runs one account action at a time and shows its progress to QML through the busy flag and the
 * error text. The actions go through `run`, which starts the port's future, watches it and stores
 * a failure's text before it clears busy. Success sets nothing here beyond clearing busy: the
 * holding flag follows the session observable, not the action's future. The setters with a value
 * signal only a real change, which keeps two-way QML bindings from looping.
 */
#include "features/authentication/presentation/auth_screen_model.h"

#include <QFutureWatcher>

namespace corvane {

namespace {

// The local user is signed in too but has no backend account, so the form stays for that user.
bool holdingFor(const SessionState& state) { return state.signedIn() && !state.localMode(); }

}  // namespace

AuthScreenModel::AuthScreenModel(Ports ports, std::shared_ptr<Observable<SessionState>> session, QObject* parent)
    : QObject(parent), _ports(std::move(ports)), _session(std::move(session)), _holding(holdingFor(_session->state())) {
    _listening = _session->listen([this](const SessionState& next) {
        // Many session changes, such as a new display name, leave the answer as it was; only a
        // flip is signalled.
        if (holdingFor(next) != _holding) {
            _holding = holdingFor(next);
            Q_EMIT holdingChanged();
        }
    });
}

void AuthScreenModel::setEmail(const QString& email) {
    if (email == _email) {
        return;
    }
    _email = email;
    Q_EMIT emailChanged();
}

void AuthScreenModel::setPassword(const QString& password) {
    if (password == _password) {
        return;
    }
    _password = password;
    Q_EMIT passwordChanged();
}

void AuthScreenModel::setBusy(bool busy) {
    if (busy == _busy) {
        return;
    }
    _busy = busy;
    Q_EMIT busyChanged();
}

void AuthScreenModel::setErrorText(const QString& text) {
    if (text == _errorText) {
        return;
    }
    _errorText = text;
    Q_EMIT errorTextChanged();
}

void AuthScreenModel::run(const std::function<QFuture<void>()>& action) {
    // A second press while an action runs is dropped, and so is an empty port passed in directly.
    if (_busy || !action) {
        return;
    }
    setBusy(true);
    setErrorText({});
    QFuture<void> running;
    // A port may throw before it returns a future, as an empty `signIn` does with
    // std::bad_function_call. Wrapping that exception in a failed future gives both kinds of
    // failure one path.
    try {
        running = action();
    } catch (...) {
        running = QtFuture::makeExceptionalFuture(std::current_exception());
    }
    // The watcher is a child: when the screen is gone, so is the watcher, and the result is dropped.
    auto* watcher = new QFutureWatcher<void>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        watcher->deleteLater();
        try {
            // The future has finished, so this does not block; it is called because it rethrows a
            // stored exception.
            watcher->future().waitForFinished();
        } catch (...) {
            setErrorText(QString::fromStdString(_ports.errorText ? _ports.errorText(std::current_exception())
                                                                 : std::string("Error")));
        }
        setBusy(false);
    });
    // Set only after the connection is made, so that a future that has already finished is still
    // noticed.
    watcher->setFuture(running);
}

void AuthScreenModel::submit() {
    const std::string email = _email.trimmed().toStdString();
    const std::string password = _password.toStdString();
    const auto& call = _signUpMode ? _ports.signUp : _ports.signIn;
    run([call, email, password] { return call(email, password); });
}

void AuthScreenModel::forgotPassword() {
    const std::string email = _email.trimmed().toStdString();
    run([this, email] { return _ports.resetPassword(email); });
}

void AuthScreenModel::continueWithGoogle() { run(_ports.google); }

void AuthScreenModel::continueWithApple() { run(_ports.apple); }

void AuthScreenModel::toggleMode() {
    _signUpMode = !_signUpMode;
    Q_EMIT signUpModeChanged();
}

void AuthScreenModel::togglePasswordObscured() {
    _passwordObscured = !_passwordObscured;
    Q_EMIT passwordObscuredChanged();
}

}  // namespace corvane

#include "moc_auth_screen_model.cpp"
