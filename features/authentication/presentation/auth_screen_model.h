#pragma once

// The sign-in screen's state: the typed e-mail and password, the mode, the busy flag and the text of
// the last failure. The screen navigates nowhere: a successful sign-in changes the session, the
// screen turns into its holding page and the router moves on.
#include <QtQml/qqmlregistration.h>

#include <QFuture>
#include <QObject>
#include <QString>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "core/async/observable.h"
#include "features/authentication/domain/session_state.h"

namespace corvane {

class AuthScreenModel : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(bool signUpMode READ signUpMode NOTIFY signUpModeChanged)
    /// The phone card's password visibility (the desktop form always hides it).
    Q_PROPERTY(bool passwordObscured READ passwordObscured NOTIFY passwordObscuredChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)
    /// A user is signed in to the backend: the holding page replaces the form.
    Q_PROPERTY(bool holding READ holding NOTIFY holdingChanged)

public:
    /// What the screen's actions call, and how a failure reads.
    struct Ports {
        std::function<QFuture<void>(std::string email, std::string password)> signIn;
        std::function<QFuture<void>(std::string email, std::string password)> signUp;
        std::function<QFuture<void>(std::string email)> resetPassword;
        std::function<QFuture<void>()> google;
        std::function<QFuture<void>()> apple;
        /// The catalog's label of an error.
        std::function<std::string(const std::exception_ptr&)> errorText;
    };

    AuthScreenModel(Ports ports, std::shared_ptr<Observable<SessionState>> session, QObject* parent = nullptr);

    QString email() const { return _email; }
    void setEmail(const QString& email);
    QString password() const { return _password; }
    void setPassword(const QString& password);
    bool busy() const { return _busy; }
    bool signUpMode() const { return _signUpMode; }
    bool passwordObscured() const { return _passwordObscured; }
    QString errorText() const { return _errorText; }
    bool holding() const { return _holding; }

    /// Signs in or registers with the e-mail trimmed and the password as typed; the screen checks
    /// nothing itself, the backend's refusal becomes the error text.
    Q_INVOKABLE void submit();
    Q_INVOKABLE void forgotPassword();
    Q_INVOKABLE void continueWithGoogle();
    Q_INVOKABLE void continueWithApple();
    /// Typed texts and the error text stay.
    Q_INVOKABLE void toggleMode();
    Q_INVOKABLE void togglePasswordObscured();

Q_SIGNALS:
    void emailChanged();
    void passwordChanged();
    void busyChanged();
    void signUpModeChanged();
    void passwordObscuredChanged();
    void errorTextChanged();
    void holdingChanged();

private:
    void run(const std::function<QFuture<void>()>& action);
    void setBusy(bool busy);
    void setErrorText(const QString& text);

    Ports _ports;
    std::shared_ptr<Observable<SessionState>> _session;
    Subscription _listening;
    QString _email;
    QString _password;
    bool _busy = false;
    bool _signUpMode = false;
    bool _passwordObscured = true;
    QString _errorText;
    bool _holding = false;
};

}  // namespace corvane
