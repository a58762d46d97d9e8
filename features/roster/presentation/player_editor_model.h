#pragma once

// The player editor's form, shared by its page and sheet presentations: the fields as typed, filled
// once from the player, the position through the sport's catalog, a catalog profile taken over, and
// Save. Save runs once at a time: a second press while a write runs does nothing, so a new player
// is never stored twice. Errors go to the error line in the user's language.
#include <QtQml/qqmlregistration.h>

#include <QByteArray>
#include <QFuture>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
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
    /// The catalog search is under way: its button waits.
    Q_PROPERTY(bool pickingCatalog READ pickingCatalog NOTIFY pickingCatalogChanged)
    /// A photo pick (picker, crop, storing) is under way: the photo button waits.
    Q_PROPERTY(bool pickingPhoto READ pickingPhoto NOTIFY pickingPhotoChanged)
    /// Whether the player has a photo (picked here, stored locally or remote).
    Q_PROPERTY(bool hasPhoto READ hasPhoto NOTIFY photoChanged)
    /// The preview's picture: the picked or stored file while it exists, else the remote photo.
    Q_PROPERTY(QString photoSource READ photoSource NOTIFY photoChanged)
    /// The preferred side as stored ("left", "right", "both" or what the row held); empty for none.
    Q_PROPERTY(QString preferredFoot READ preferredFoot WRITE choosePreferredFoot NOTIFY preferredFootChanged)
    /// "Preferred foot", "Dominant hand" or "Dominant side" for the editor's sport.
    Q_PROPERTY(QString preferredSideLabel READ preferredSideLabel CONSTANT)
    /// The side dropdown's entries: left, right and both.
    Q_PROPERTY(QList<corvane::roster::PlayerPositionItemValue> sideItems READ sideItems CONSTANT)
    /// The catalog search may start: online features are available (its host keeps it current).
    Q_PROPERTY(bool catalogAvailable READ catalogAvailable NOTIFY catalogAvailableChanged)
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
        /// The image picker: one image file's path, none when cancelled. Without one the model
        /// asks its view (`imagePickRequested`, answered by `answerImagePick`).
        std::function<QFuture<std::optional<std::string>>()> pickImage{};
        /// Stores a cropped photo under the player photos and yields its path; the application
        /// folder's photo processor by default.
        std::function<QFuture<std::string>(QByteArray png)> storePhoto{};
        /// Removes a stored photo's files (the one replaced, or a pick that another replaced); only
        /// files of the player photos folder are touched. The application folder's by default.
        std::function<void(const std::string& path)> removePhoto{};
    };

    /// The largest image file the photo pick reads.
    static constexpr qint64 kMaxPhotoBytes = 10 * 1024 * 1024;

    explicit PlayerEditorModel(Options options, QObject* parent = nullptr);
    ~PlayerEditorModel() override;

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
    QString preferredFoot() const { return QString::fromStdString(_preferredFoot.value_or(std::string())); }
    /// A side picked in the dropdown; an empty one clears it.
    void choosePreferredFoot(const QString& side);
    QString preferredSideLabel() const;
    QList<PlayerPositionItemValue> sideItems() const;
    bool catalogAvailable() const { return _catalogAvailable; }
    void setCatalogAvailable(bool available);
    /// A photo picked and processed on this device: the remote address is dropped and the error cleared.
    void setPickedPhoto(std::string localPath);
    const std::optional<std::string>& localPhotoPath() const { return _localPhotoPath; }
    const std::optional<std::string>& photoPath() const { return _photoPath; }
    /// One catalog player taken over into the form; nothing is written yet.
    void takeProfile(const import::SportsCatalogItem& item);

    /// Validates and writes; `saved` follows a successful write, the error line a failed one.
    Q_INVOKABLE void save();
    QString deleteMessage() const;
    const std::string& teamId() const { return _teamId; }
    const std::string& sportId() const { return _sportId; }
    bool closed() const { return _closed; }
    bool pickingCatalog() const { return _pickingCatalog; }
    void setPickingCatalog(bool picking);
    /// A failure of the catalog search or import on the error line.
    void showFailure(const std::exception_ptr& failure);
    bool pickingPhoto() const { return _pickingPhoto; }
    bool hasPhoto() const { return _localPhotoPath.has_value() || _photoPath.has_value(); }
    QString photoSource() const;
    /// Picks an image, reads it (at most `kMaxPhotoBytes`) and asks for its crop (`cropRequested`);
    /// nothing while a pick is under way.
    Q_INVOKABLE void pickPhoto();
    /// The view's picker answered with a file (`cancelPhoto` when it was cancelled).
    Q_INVOKABLE void answerImagePick(const QUrl& file);
    /// The crop dialog's PNG, or an empty one when it was cancelled: stored, it becomes the photo.
    Q_INVOKABLE void finishCrop(const QByteArray& png);
    /// The picker or the crop was cancelled: the photo stays as it was.
    Q_INVOKABLE void cancelPhoto() { finishCrop({}); }
    /// Archives the edited player (the row stays, marked archived); `deleted` follows, a failure
    /// shows on the error line and the editor stays.
    Q_INVOKABLE void deletePlayer();
    /// The editor is gone: later results change nothing here (a started write still completes), and
    /// a photo picked here but never saved leaves the folder.
    Q_INVOKABLE void close();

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
    void pickingPhotoChanged();
    void pickingCatalogChanged();
    void preferredFootChanged();
    void catalogAvailableChanged();
    /// Several catalog players were imported into the team: the editor is done.
    void importedFromCatalog();
    void photoChanged();
    void imagePickRequested();
    void cropRequested(const QByteArray& bytes);

private:
    QFuture<void> write();
    void setError(QString error);
    void setSaving(bool saving);
    void setPickingPhoto(bool picking);
    /// Removes the files of the pick not saved, unless a save under way may be writing it.
    void dropUnsavedPick();
    void readPickedImage(const std::optional<std::string>& path);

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
    bool _pickingPhoto = false;
    bool _pickingCatalog = false;
    bool _catalogAvailable = true;
    std::function<QFuture<std::optional<std::string>>()> _pickImage;
    std::function<QFuture<std::string>(QByteArray)> _storePhoto;
    std::function<void(const std::string&)> _removePhoto;
    /// The photo stored by a pick here and not yet saved with the player.
    std::optional<std::string> _unsavedPick;
};

}  // namespace corvane::roster
