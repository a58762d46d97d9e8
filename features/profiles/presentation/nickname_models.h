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

#include "core/async/stream.h"
#include "l10n/catalog/localizations_base.h"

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

}  // namespace corvane
