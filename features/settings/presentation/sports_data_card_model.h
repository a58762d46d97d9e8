#pragma once

// The sports-data key card: loads the stored key when it is created, shows or hides it, saves it
// after the length check and clears it; storage belongs to the sports-data key store.
#include <QtQml/qqmlregistration.h>

#include <QFuture>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/async/stream.h"
#include "l10n/catalog/localizations_base.h"

namespace corvane::settings {

class SportsDataCardModel : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(SportsDataCardModel)
    QML_UNCREATABLE("Made by SettingsScreens.sportsCard()")
    /// The field's text as typed; only the stored value is trimmed.
    Q_PROPERTY(QString key READ key WRITE setKey NOTIFY keyChanged)
    Q_PROPERTY(bool obscured READ obscured NOTIFY stateChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY stateChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY stateChanged)
    Q_PROPERTY(QString error READ error NOTIFY stateChanged)
    Q_PROPERTY(bool enabled READ enabled NOTIFY stateChanged)
    Q_PROPERTY(QString explanation READ explanation NOTIFY stateChanged)
    Q_PROPERTY(QString eyeTooltip READ eyeTooltip NOTIFY stateChanged)

public:
    /// Keys shorter than this, after trimming, are refused.
    static constexpr std::size_t kMinimumKeyLength = 8;

    struct Ports {
        std::function<QFuture<std::optional<std::string>>()> read;
        std::function<QFuture<void>(std::string key)> write;
        std::function<QFuture<void>()> clear;
        /// Everything showing whether a key is stored reads it again.
        std::function<void()> invalidateKey{};
        /// The condition before an action: none when cloud features are available, else the
        /// catalog key of the reason, which the card shows in a snackbar.
        std::function<std::optional<std::string>()> ensureAvailable;
        std::function<bool()> cloudAvailable;
        std::function<bool()> localMode;
        std::function<std::vector<Subscription>(std::function<void()> changed)> watch{};
    };

    SportsDataCardModel(const LocalizationScope& texts, Ports ports, QObject* parent = nullptr);
    ~SportsDataCardModel() override;

    QString key() const { return _key; }
    void setKey(const QString& key);
    bool obscured() const { return _obscured; }
    bool saving() const { return _saving; }
    bool loaded() const { return _loaded; }
    QString error() const { return _error; }
    bool enabled() const;
    QString explanation() const;
    QString eyeTooltip() const;

    Q_INVOKABLE void toggleObscured();
    Q_INVOKABLE void save();
    Q_INVOKABLE void clear();
    Q_INVOKABLE void close();

    QFuture<void> loadFlow();
    QFuture<void> saveFlow();
    QFuture<void> clearFlow();

Q_SIGNALS:
    void keyChanged();
    void stateChanged();
    void snackbar(const QString& message);

private:
    void setError(QString error);
    /// A save or clear: busy meanwhile, the key read again after it, its failure under the field.
    QFuture<void> storeFlow(QFuture<void> write, std::function<void()> succeeded);
    /// False, after the reason's snackbar, when cloud features are unavailable.
    bool ensureAvailable();
    const AppLocalizations& texts() const { return *_texts.localizations(); }

    const LocalizationScope& _texts;
    Ports _ports;
    std::vector<Subscription> _watching;
    QString _key;
    bool _obscured = true;
    bool _saving = false;
    bool _loaded = false;
    QString _error;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace corvane::settings
