/*
 * Carries a nickname from typed text to the stored value and back to the tile. The dialog model
 * validates and holds the normalised text until the lock question is answered; the view passes the
 * accepted text to the tile's setter, and the setter's outcome comes back as the tile's own toast
 * or snackbar signal. The tile recomputes its texts whenever a source or the language strings
 * change. The models keep references to the localisation scope, which has to outlive them.
 */
#include "features/profiles/presentation/nickname_models.h"

#include <QFutureWatcher>
#include <QQmlEngine>

#include "core/errors/app_exception.h"
#include "features/profiles/domain/user_nickname.h"
#include "l10n/app_localizations.h"
#include "shared/l10n/labels/catalog_labels.h"

namespace corvane {

namespace {

QString fromView(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

NicknameTileTexts nicknameTileTexts(const AppLocalizations& l, bool available, const std::optional<std::string>& nickname) {
    const std::string trimmed = nickname ? UserNickname::normalize(*nickname) : std::string();
    NicknameTileTexts texts;
    texts.title = std::string(l.nicknameField());
    if (!available) {
        texts.subtitle = std::string(l.onlineRequiredMessage());
    } else if (!trimmed.empty()) {
        texts.subtitle = UserNickname::format(trimmed);
    } else {
        texts.subtitle = std::string(l.nicknameNotSet());
    }
    texts.enabled = available && trimmed.empty();
    return texts;
}

void SetNicknameDialogModel::setText(const QString& text) {
    // Cutting before comparing means a 21st character added to a full field is no change: nothing
    // is emitted and a shown error stays.
    const QString cut = text.left(kMaxLength);
    if (cut == _text) {
        return;
    }
    _text = cut;
    Q_EMIT textChanged();
    setError({});
}

void SetNicknameDialogModel::setError(const QString& error) {
    if (error == _error) {
        return;
    }
    _error = error;
    Q_EMIT errorChanged();
}

void SetNicknameDialogModel::confirm() {
    const AppLocalizations* l = _texts.localizations();
    const std::string typed = _text.toStdString();
    if (const auto error = UserNickname::validate(typed)) {
        const std::string code = UserNickname::errorCode(*error);
        // The catalogue is keyed by the part after the dot: "nickname.empty" has its dot at index
        // 8, so substr(9) gives "empty".
        setError(l != nullptr ? QString::fromStdString(CatalogLabels::nicknameError(*l, code.substr(code.find('.') + 1)))
                              : QString::fromStdString(UserNickname::errorMessage(*error)));
        return;
    }
    _pending = UserNickname::normalize(typed);
    Q_EMIT lockRequested(l != nullptr ? fromView(l->nicknameLockTitle()) : QString(),
                         l != nullptr ? QString::fromStdString(l->nicknameLockBody(*_pending)) : QString());
}

void SetNicknameDialogModel::answerLock(bool yes) {
    if (!_pending) {
        return;
    }
    // Copied and cleared before the signal, so a handler that answers again finds nothing pending.
    const std::string nickname = *_pending;
    _pending.reset();
    if (yes) {
        Q_EMIT accepted(QString::fromStdString(nickname));
    }
}

void NicknameSetter::set(const QString& nickname) {
    if (nickname.isEmpty() || !_set) {
        return;
    }
    QFuture<void> running;
    try {
        running = _set(nickname.toStdString());
    } catch (...) {
        // A throw while starting becomes a failed future, so both kinds of failure are reported by
        // the one handler below.
        running = QtFuture::makeExceptionalFuture(std::current_exception());
    }
    auto* watcher = new QFutureWatcher<void>(this);  // gone with the tile: a late result shows nothing
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        watcher->deleteLater();
        const AppLocalizations* l = _texts.localizations();
        try {
            // Already finished, so this does not block; it is here to rethrow the exception the
            // future holds.
            watcher->future().waitForFinished();
            Q_EMIT toast(l != nullptr ? fromView(l->nicknameSetToast()) : QStringLiteral("Nickname set"));
        } catch (const AppException& error) {
            Q_EMIT snackbar(QString::fromStdString(l != nullptr ? CatalogLabels::exception(*l, error) : error.message()));
        } catch (...) {
            // Not an account or validation failure: not the tile's to show.
        }
    });
    // Set after the connection, so that the finish of an already completed future is not missed.
    watcher->setFuture(running);
}

// _setter is built from _sources, so _sources has to stay declared before it; the parameter is
// moved-from by then.
NicknameTileModel::NicknameTileModel(Sources sources, const LocalizationScope& texts, QObject* textSource,
                                     QObject* parent)
    : QObject(parent), _sources(std::move(sources)), _localization(texts), _setter(_sources.set, texts, this) {
    connect(&_setter, &NicknameSetter::toast, this, &NicknameTileModel::toast);
    connect(&_setter, &NicknameSetter::snackbar, this, &NicknameTileModel::snackbar);
    if (textSource != nullptr && textSource->metaObject()->indexOfSignal("stringsChanged()") >= 0) {
        connect(textSource, SIGNAL(stringsChanged()), this, SLOT(refresh()));
    }
    refresh();
}

void NicknameTileModel::refresh() {
    // Each refresh subscribes afresh: the facts' sources may have been rebuilt meanwhile.
    std::vector<Subscription> next;
    // Queued, because a refresh replaces the subscriptions and must not do so while one of them is
    // still notifying.
    const auto again = [this] { QMetaObject::invokeMethod(this, [this] { refresh(); }, Qt::QueuedConnection); };
    const bool available = _sources.available ? _sources.available(next, again) : false;
    const std::optional<std::string> nickname = _sources.nickname ? _sources.nickname(next, again) : std::nullopt;
    _subscriptions = std::move(next);
    const AppLocalizations* l = _localization.localizations();
    // The subscriptions are already renewed here, so a later change still refreshes the tile once
    // texts exist.
    if (l == nullptr) {
        return;
    }
    NicknameTileTexts texts = nicknameTileTexts(*l, available, nickname);
    if (texts == _texts) {
        return;
    }
    _texts = std::move(texts);
    Q_EMIT changed();
}

void NicknameTileModel::tap() {
    if (_texts.enabled) {
        Q_EMIT dialogRequested();
    }
}

SetNicknameDialogModel* NicknameTileModel::dialog() {
    auto* model = new SetNicknameDialogModel(_localization);
    QQmlEngine::setObjectOwnership(model, QQmlEngine::JavaScriptOwnership);
    return model;
}

}  // namespace corvane

#include "moc_nickname_models.cpp"
