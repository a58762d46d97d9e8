#pragma once

// The player editor's form, shared by its page and sheet presentations: the fields as typed, filled
// once from the player, the position through the sport's catalog, a catalog profile taken over, and
// Save. Save runs once at a time: a second press while a write runs does nothing, so a new player
// is never stored twice. Errors go to the error line in the user's language.
#include <QtQml/qqmlregistration.h>

#include <QFuture>
#include <QList>
#include <QObject>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/database/tables/players_table.h"
#include "features/import/domain/sports_catalog_item.h"

namespace corvane {
class AppLocalizations;
}

namespace corvane::roster {

class PlayerRepository;

/// One entry of the position dropdown, in the kit dropdown's form: the code and "CB · Centre-back".
class PlayerPositionItemValue {
    Q_GADGET
    QML_VALUE_TYPE(playerPositionItem)
    Q_PROPERTY(QString value MEMBER value)
    Q_PROPERTY(QString text MEMBER text)

public:
    QString value;
    QString text;
    bool operator==(const PlayerPositionItemValue&) const = default;
};

class PlayerEditorModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the editor's host")
    Q_PROPERTY(bool isNew READ isNew CONSTANT)
    /// "Add player" or "Edit player".
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString number READ number WRITE setNumber NOTIFY numberChanged)
    Q_PROPERTY(QString nickname READ nickname WRITE setNickname NOTIFY nicknameChanged)
    Q_PROPERTY(QString height READ height WRITE setHeight NOTIFY heightChanged)
    Q_PROPERTY(QString weight READ weight WRITE setWeight NOTIFY weightChanged)
    /// The position code as chosen, resolved through the sport's catalog.
    Q_PROPERTY(QString position READ position WRITE setPosition NOTIFY positionChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    /// The sport's positions for the dropdown (the current code added when the catalog lacks it);
    /// empty for a sport without a catalog, which takes a free text.
    Q_PROPERTY(QList<corvane::roster::PlayerPositionItemValue> positionItems READ positionItems NOTIFY
                   positionChanged)
    /// The date in the locale's short form, or empty.
    Q_PROPERTY(QString dateOfBirthText READ dateOfBirthText NOTIFY dateOfBirthChanged)
    /// "1 year", "17 years"; empty without a date.
    Q_PROPERTY(QString ageText READ ageText NOTIFY dateOfBirthChanged)
    /// The day the date picker opens on, as year * 10000 + month * 100 + day.
    Q_PROPERTY(int pickerInitialDay READ pickerInitialDay NOTIFY dateOfBirthChanged)
    /// Today, the picker's last day, in the same form.
    Q_PROPERTY(int todayDay READ todayDay CONSTANT)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
    /// The delete confirmation's question; empty for a new player.
    Q_PROPERTY(QString deleteMessage READ deleteMessage CONSTANT)

public:
    struct Options {
        std::shared_ptr<PlayerRepository> repository;
        std::string teamId;
        /// None for a new player.
        std::optional<db::Player> player;
        std::string sportId;
        /// Texts of errors and the title; must outlive the model.
        const AppLocalizations* localizations = nullptr;
        /// The local copy of a remote photo; none without one (the image cache's seam).
        std::function<QFuture<std::optional<std::string>>(std::optional<std::string>)> ensureCached{};
        /// The local calendar date; the system's by default.
        std::function<std::chrono::year_month_day()> today{};
        /// The locale the dates are shown in.
        std::string localeName = "en";
    };

    explicit PlayerEditorModel(Options options, QObject* parent = nullptr);

    bool isNew() const { return !_player.has_value(); }
    QString title() const;
    QString name() const { return _name; }
    void setName(const QString& value);
    QString number() const { return _number; }
    void setNumber(const QString& value);
    QString nickname() const { return _nickname; }
    void setNickname(const QString& value);
    QString height() const { return _height; }
    void setHeight(const QString& value);
    QString weight() const { return _weight; }
    void setWeight(const QString& value);
    QString position() const { return QString::fromStdString(_position); }
    void setPosition(const QString& code);
    QString error() const { return _error; }
    bool saving() const { return _saving; }

    const std::optional<Timestamp>& dateOfBirth() const { return _dateOfBirth; }
    void setDateOfBirth(std::optional<Timestamp> date);
    QList<PlayerPositionItemValue> positionItems() const;
    QString dateOfBirthText() const;
    QString ageText() const;
    int pickerInitialDay() const;
    int todayDay() const;
    /// A day picked in the date picker (year * 10000 + month * 100 + day), stored as UTC midnight.
    Q_INVOKABLE void pickDateOfBirth(int dayKey);
    Q_INVOKABLE void clearDateOfBirth() { setDateOfBirth(std::nullopt); }
    void setPreferredFoot(std::optional<std::string> foot) { _preferredFoot = std::move(foot); }
    /// A photo picked and processed on this device: the remote address is dropped and the error cleared.
    void setPickedPhoto(std::string localPath);
    const std::optional<std::string>& localPhotoPath() const { return _localPhotoPath; }
    const std::optional<std::string>& photoPath() const { return _photoPath; }
    /// One catalog player taken over into the form; nothing is written yet.
    void takeProfile(const import::SportsCatalogItem& item);

    /// Validates and writes; `saved` follows a successful write, the error line a failed one.
    Q_INVOKABLE void save();
    QString deleteMessage() const;
    /// Archives the edited player (the row stays, marked archived); `deleted` follows, a failure
    /// shows on the error line and the editor stays.
    Q_INVOKABLE void deletePlayer();
    /// The editor is gone: later results change nothing here (a started write still completes).
    Q_INVOKABLE void close() { _closed = true; }

    /// The code stored for a chosen code: the sport's canonical code (its default for an empty one),
    /// or the trimmed code for a sport without a catalog.
    static std::string resolvedPosition(std::string_view code, std::string_view sportId);

Q_SIGNALS:
    void nameChanged();
    void numberChanged();
    void nicknameChanged();
    void heightChanged();
    void weightChanged();
    void positionChanged();
    void errorChanged();
    void savingChanged();
    void dateOfBirthChanged();
    void saved();
    void deleted();

private:
    QFuture<void> write();
    void setError(QString error);
    void setSaving(bool saving);

    std::shared_ptr<PlayerRepository> _repository;
    std::string _teamId;
    std::optional<db::Player> _player;
    std::string _sportId;
    const AppLocalizations* _localizations;
    std::function<QFuture<std::optional<std::string>>(std::optional<std::string>)> _ensureCached;

    QString _name, _number, _nickname, _height, _weight, _error;
    std::string _position;
    std::optional<std::string> _preferredFoot, _localPhotoPath, _photoPath, _externalSource, _externalId;
    std::optional<Timestamp> _dateOfBirth;
    std::function<std::chrono::year_month_day()> _today;
    std::string _localeName;
    bool _saving = false;
    bool _closed = false;
};

}  // namespace corvane::roster
