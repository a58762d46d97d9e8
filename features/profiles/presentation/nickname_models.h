#pragma once

// The nickname tile of the account settings and the dialog that sets the nickname: the tile's texts
// and whether it reacts, the dialog's field, its validation and the lock confirmation. The settings
// screen places the tile; the views show these values and report taps and answers.
#include <QtQml/qqmlregistration.h>

#include <QFuture>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/async/stream.h"
#include "l10n/catalog/localizations_base.h"

class QJSEngine;
class QQmlEngine;

namespace corvane {

/// What the tile shows: `available` is the cloud-feature condition, `nickname` the own profile's.
struct NicknameTileTexts {
    std::string title;
    std::string subtitle;
    /// Only while cloud features are available and no nickname is set: a set one never changes.
    bool enabled = false;

    bool operator==(const NicknameTileTexts&) const = default;
};
NicknameTileTexts nicknameTileTexts(const AppLocalizations& l, bool available, const std::optional<std::string>& nickname);

/// The dialog's state. `confirm` validates: an error stays in the dialog; a valid nickname asks for
/// the lock confirmation (`lockRequested`), and only a yes there closes the dialog with it.
class SetNicknameDialogModel : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    Q_PROPERTY(int maxLength READ maxLength CONSTANT)

public:
    static constexpr int kMaxLength = 20;

    SetNicknameDialogModel(const LocalizationScope& texts, QObject* parent = nullptr) : QObject(parent), _texts(texts) {}

    QString text() const { return _text; }
    /// Longer texts are cut to 20 characters; every change clears a shown error.
    void setText(const QString& text);
    QString error() const { return _error; }
    int maxLength() const { return kMaxLength; }

    Q_INVOKABLE void confirm();
    /// The answer of the lock dialog; no (or dismissing it) keeps this dialog open with its text.
    Q_INVOKABLE void answerLock(bool yes);

Q_SIGNALS:
    void textChanged();
    void errorChanged();
    /// Ask "Lock this nickname?" with this body.
    void lockRequested(const QString& title, const QString& body);
    /// Close the dialog with the normalised nickname.
    void accepted(const QString& nickname);

private:
    void setError(const QString& error);

    const LocalizationScope& _texts;
    QString _text;
    QString _error;
    std::optional<std::string> _pending;
};

/// Stores the chosen nickname and says how it went: `toast` on success, `snackbar` with the
/// catalog's text of an `AppException`; other failures are not handled here.
class NicknameSetter : public QObject {
    Q_OBJECT
    QML_ANONYMOUS

public:
    using Set = std::function<QFuture<void>(std::string nickname)>;
    NicknameSetter(Set set, const LocalizationScope& texts, QObject* parent = nullptr)
        : QObject(parent), _set(std::move(set)), _texts(texts) {}

    Q_INVOKABLE void set(const QString& nickname);

Q_SIGNALS:
    void toast(const QString& message);
    void snackbar(const QString& message);

private:
    Set _set;
    const LocalizationScope& _texts;
};

/// The tile over the container: its texts follow the cloud-feature condition and the own profile;
/// a tap while it is enabled asks the view for the dialog (`dialogRequested`), whose result goes to
/// `set`.
class NicknameTileModel : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(bool enabled READ enabled NOTIFY changed)

public:
    struct Sources {
        /// The condition now, with `rebuild` run on every change of its facts while subscribed.
        std::function<bool(std::vector<Subscription>& subscriptions, std::function<void()> rebuild)> available;
        /// The own profile's nickname now, with `rebuild` run on every change.
        std::function<std::optional<std::string>(std::vector<Subscription>& subscriptions, std::function<void()> rebuild)>
            nickname;
        NicknameSetter::Set set;
    };

    NicknameTileModel(Sources sources, const LocalizationScope& texts, QObject* textSource = nullptr,
                      QObject* parent = nullptr);

    QString title() const { return QString::fromStdString(_texts.title); }
    QString subtitle() const { return QString::fromStdString(_texts.subtitle); }
    bool enabled() const { return _texts.enabled; }

    Q_INVOKABLE void tap();
    /// A fresh dialog model, owned by the QML that asked for it.
    Q_INVOKABLE corvane::SetNicknameDialogModel* dialog();
    /// The dialog's result; an empty one (cancelled) does nothing.
    Q_INVOKABLE void set(const QString& nickname) { _setter.set(nickname); }

Q_SIGNALS:
    void changed();
    void dialogRequested();
    void toast(const QString& message);
    void snackbar(const QString& message);

private Q_SLOTS:
    void refresh();

private:
    Sources _sources;
    const LocalizationScope& _localization;
    NicknameSetter _setter;
    std::vector<Subscription> _subscriptions;
    NicknameTileTexts _texts;
};

/// The QML singleton `ProfileScreens` of "Corvane.Profiles".
class ProfileScreens : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ProfileScreens)
    QML_SINGLETON

public:
    static constexpr const char* kNicknameTile = "qrc:/corvane/qml/Corvane/Profiles/NicknameSettingsTile.qml";

    ProfileScreens(NicknameTileModel::Sources sources, const LocalizationScope& texts, QObject* textSource,
                   QObject* parent = nullptr)
        : QObject(parent), _sources(std::move(sources)), _texts(texts), _textSource(textSource) {}
    static ProfileScreens* create(QQmlEngine* engine, QJSEngine*);

    /// A fresh tile model, owned by the QML that asked for it.
    Q_INVOKABLE corvane::NicknameTileModel* nicknameTile();

private:
    NicknameTileModel::Sources _sources;
    const LocalizationScope& _texts;
    QObject* _textSource;
};

}  // namespace corvane
