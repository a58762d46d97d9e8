/*
 * Holds the form for adding or editing one player, from the first filling of the fields to the
 * write of the row. Setters, a catalog profile and the photo steps change the fields and signal
 * real changes; `save` then copies them into a coroutine that creates or updates the row. A photo
 * runs through pick, read, crop and store, with `_pickingPhoto` on throughout. Answers that arrive
 * later check that the editor still exists and isn't closed. `_saving` keeps save and delete
 * apart, and together with `_unsavedPick` decides when a stored photo file may be removed.
 */
#include "features/roster/presentation/player_editor_model.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <charconv>

#include "core/photo/photo_processor.h"
#include "core/sports/sport_registry.h"
#include "core/text/utf16.h"
#include "features/roster/data/player_repository.h"
#include "features/roster/domain/date_of_birth_pick.h"
#include "features/roster/presentation/write_outcome.h"
#include "features/teams/presentation/image_source/team_image_source.h"
#include "shared/l10n/labels/catalog_labels.h"

namespace corvane::roster {

namespace {

// A trimmed decimal integer; none for anything else ("7a", "1.5", "").
std::optional<std::int64_t> wholeNumberOf(const QString& text) {
    // `from_chars` stops at the first character that doesn't fit, so the whole text counts only
    // when it stopped at the end: "7a" parses 7 but stops before the "a". A minus sign is
    // accepted, a plus sign is not, and a number too large for 64 bits gives none.
    const std::string trimmed = text::trim(text.toStdString());
    std::int64_t value = 0;
    const char* end = trimmed.data() + trimmed.size();
    const auto [at, error] = std::from_chars(trimmed.data(), end, value);
    if (trimmed.empty() || error != std::errc() || at != end) {
        return std::nullopt;
    }
    return value;
}

// The way back from `wholeNumberOf`: no value shows as an empty field, and an empty field reads as
// no value.
QString numberText(const std::optional<std::int64_t>& value) {
    return value ? QString::number(*value) : QString();
}

}  // namespace

// For a sport the registry doesn't know, the code is only trimmed, so it is kept rather than lost.
std::string PlayerEditorModel::resolvedPosition(std::string_view code, std::string_view sportId) {
    if (const sports::SportProfile* profile = sports::SportRegistry::maybe(sportId)) {
        return profile->composition().resolvePositionCode(code);
    }
    return text::trim(code);
}

PlayerEditorModel::PlayerEditorModel(Options options, QObject* parent)
    : QObject(parent)
    , _repository(std::move(options.repository))
    , _teamId(std::move(options.teamId))
    , _player(std::move(options.player))
    , _sportId(std::move(options.sportId))
    , _localizations(options.localizations)
    , _ensureCached(std::move(options.ensureCached))
    , _today(options.today ? std::move(options.today) : [] {
        // The default day is taken from the system clock in UTC, not in the user's time zone.
        return std::chrono::year_month_day{std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
    })
    , _localeName(std::move(options.localeName))
    , _pickImage(std::move(options.pickImage))
    , _storePhoto(options.storePhoto ? std::move(options.storePhoto) : [](QByteArray png) {
        // Named by the time in microseconds, as every stored player photo is.
        const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(
                                std::chrono::system_clock::now().time_since_epoch())
                                .count();
        return PhotoProcessor::forApplication()
            .processBytesAsync(std::to_string(micros), std::move(png), 1024, "player-photos")
            .then(QtFuture::Launch::Sync, [](const ProcessedImage& stored) { return stored.path.toStdString(); });
    })
    , _removePhoto(options.removePhoto ? std::move(options.removePhoto) : [](const std::string& path) {
        PhotoProcessor::forApplication().removeStored(QString::fromStdString(path), "player-photos");
    }) {
    // Filled once: later changes of the stored row never overwrite what is typed.
    if (_player) {
        _name = QString::fromStdString(_player->displayName);
        _number = numberText(_player->shirtNumber);
        _nickname = QString::fromStdString(_player->nickname.value_or(""));
        _height = numberText(_player->heightCm);
        _weight = numberText(_player->weightKg);
        _preferredFoot = _player->preferredFoot;
        _localPhotoPath = _player->localPhotoPath;
        _photoPath = _player->photoPath;
        _externalSource = _player->externalSource;
        _externalId = _player->externalId;
        _dateOfBirth = _player->dateOfBirth;
    }
    // Runs for a new player too, with an empty code, so the sport's own resolution decides which
    // position the form starts with.
    _position = resolvedPosition(_player ? _player->primaryPositionCode : std::string(), _sportId);
}

PlayerEditorModel::~PlayerEditorModel() {
    dropUnsavedPick();
}

// The flag goes up first and stays up: from then on late answers from picking, storing, saving or
// deleting change no field and emit no signal.
void PlayerEditorModel::close() {
    _closed = true;
    dropUnsavedPick();
}

// Removes the files of a photo that was picked but never saved. While a save is running it may be
// writing that very path into the row, so the file stays. If the editor closes during a save, the
// answer is ignored and `_saving` stays on, so the destructor keeps the file as well. Clearing
// `_unsavedPick` in the same step stops `close` and the destructor from removing it twice.
void PlayerEditorModel::dropUnsavedPick() {
    if (_unsavedPick && !_saving) {
        _removePhoto(*std::exchange(_unsavedPick, std::nullopt));
    }
}

QString PlayerEditorModel::title() const {
    if (_localizations == nullptr) {
        return {};
    }
    return QString::fromStdString(
        std::string(isNew() ? _localizations->teamsAddPlayer() : _localizations->rosterEditPlayer()));
}

// Signals only when the value differs, so a field bound in both directions settles after one round
// instead of calling back and forth.
#define CORVANE_EDITOR_SETTER(Name, member, signal)      \
    void PlayerEditorModel::Name(const QString& value) { \
        if (member != value) {                           \
            member = value;                              \
            Q_EMIT signal();                             \
        }                                                \
    }
CORVANE_EDITOR_SETTER(setName, _name, nameChanged)
CORVANE_EDITOR_SETTER(setNumber, _number, numberChanged)
CORVANE_EDITOR_SETTER(setNickname, _nickname, nicknameChanged)
CORVANE_EDITOR_SETTER(setHeight, _height, heightChanged)
CORVANE_EDITOR_SETTER(setWeight, _weight, weightChanged)
#undef CORVANE_EDITOR_SETTER

void PlayerEditorModel::setPosition(const QString& code) {
    // Resolved before the comparison, so another spelling of the current position emits nothing.
    std::string resolved = resolvedPosition(code.toStdString(), _sportId);
    if (resolved != _position) {
        _position = std::move(resolved);
        Q_EMIT positionChanged();
    }
}

void PlayerEditorModel::setDateOfBirth(std::optional<Timestamp> date) {
    if (date != _dateOfBirth) {
        _dateOfBirth = date;
        Q_EMIT dateOfBirthChanged();
    }
}

QList<PlayerPositionItemValue> PlayerEditorModel::positionItems() const {
    QList<PlayerPositionItemValue> items;
    const sports::SportProfile* profile = sports::SportRegistry::maybe(_sportId);
    if (profile == nullptr || _localizations == nullptr) {
        return items;
    }
    // The current position is handed over so that the sport can take it into account when it lists
    // the choices.
    for (const sports::SportPosition& position : profile->composition().pickerPositions(_position)) {
        items.push_back({QString::fromStdString(position.code),
                         QString::fromStdString(
                             CatalogLabels::positionAbbreviation(*_localizations, position.code, _sportId) +
                             " · " + CatalogLabels::position(*_localizations, position.code, _sportId))});
    }
    return items;
}

QString PlayerEditorModel::photoSource() const {
    return teams::teamImageSource(_localPhotoPath, _photoPath);
}

QString PlayerEditorModel::dateOfBirthText() const {
    return _dateOfBirth ? QString::fromStdString(DateOfBirthPick::formatted(*_dateOfBirth, _localeName))
                        : QString();
}

QString PlayerEditorModel::ageText() const {
    if (!_dateOfBirth || _localizations == nullptr) {
        return {};
    }
    const std::optional<int> age = PlayerProfile::ageYears(_dateOfBirth, _today());
    // The profile may give no age for a date; the text is then empty, as it is without a date.
    return age ? QString::fromStdString(_localizations->rosterAgeYears(*age)) : QString();
}

namespace {

// Packs a day into one integer as year, month and day digits: 7 March 2009 becomes 20090000 + 300
// + 7 = 20090307. Such keys also compare in date order.
int dayKeyOf(std::chrono::year_month_day day) {
    return static_cast<int>(day.year()) * 10000 + static_cast<int>(static_cast<unsigned>(day.month())) * 100 +
           static_cast<int>(static_cast<unsigned>(day.day()));
}

}  // namespace

int PlayerEditorModel::pickerInitialDay() const {
    return dayKeyOf(DateOfBirthPick::initialDate(_dateOfBirth, _today()));
}

int PlayerEditorModel::todayDay() const {
    return dayKeyOf(_today());
}

// Takes a key apart as `dayKeyOf` builds it: 20090307 / 10000 is 2009, 200903 % 100 is 3 and
// 20090307 % 100 is 7. A key that names no real day, such as 20090230, is ignored and the old date
// stays.
void PlayerEditorModel::pickDateOfBirth(int dayKey) {
    const std::chrono::year_month_day day{std::chrono::year{dayKey / 10000},
                                          std::chrono::month{static_cast<unsigned>(dayKey / 100 % 100)},
                                          std::chrono::day{static_cast<unsigned>(dayKey % 100)}};
    if (!day.ok()) {
        return;
    }
    // Normalized before it is compared and stored; `setDateOfBirth` itself takes a date as it
    // comes.
    setDateOfBirth(PlayerProfile::normalize(Timestamp{std::chrono::sys_days{day}}));
}

void PlayerEditorModel::setPickedPhoto(std::string localPath) {
    _localPhotoPath = std::move(localPath);
    // The remote address belongs to the picture being replaced; if it stayed, the row would name
    // two different photos.
    _photoPath.reset();
    setError({});
    Q_EMIT photoChanged();
}

// An empty side clears the choice; other text is stored as given, without a check against
// `sideItems`.
void PlayerEditorModel::choosePreferredFoot(const QString& side) {
    std::optional<std::string> next =
        side.isEmpty() ? std::nullopt : std::optional<std::string>(side.toStdString());
    if (next == _preferredFoot) {
        return;
    }
    _preferredFoot = std::move(next);
    Q_EMIT preferredFootChanged();
}

QString PlayerEditorModel::preferredSideLabel() const {
    return _localizations != nullptr
               ? QString::fromStdString(CatalogLabels::preferredSide(*_localizations, _sportId))
               : QString();
}

QList<PlayerPositionItemValue> PlayerEditorModel::sideItems() const {
    if (_localizations == nullptr) {
        return {};
    }
    // The codes are what `choosePreferredFoot` stores; only the labels are translated, so a change
    // of language leaves saved rows valid.
    const AppLocalizations& l = *_localizations;
    return {{QStringLiteral("left"), QString::fromStdString(std::string(l.rosterFootLeft()))},
            {QStringLiteral("right"), QString::fromStdString(std::string(l.rosterFootRight()))},
            {QStringLiteral("both"), QString::fromStdString(std::string(l.rosterFootBoth()))}};
}

void PlayerEditorModel::setCatalogAvailable(bool available) {
    if (available == _catalogAvailable) {
        return;
    }
    _catalogAvailable = available;
    Q_EMIT catalogAvailableChanged();
}

void PlayerEditorModel::setPickingCatalog(bool picking) {
    if (picking == _pickingCatalog) {
        return;
    }
    _pickingCatalog = picking;
    Q_EMIT pickingCatalogChanged();
}

void PlayerEditorModel::showFailure(const std::exception_ptr& failure) {
    setError(QString::fromStdString(CatalogLabels::uiError(*_localizations, failure)));
}

void PlayerEditorModel::setPickingPhoto(bool picking) {
    if (picking == _pickingPhoto) {
        return;
    }
    _pickingPhoto = picking;
    Q_EMIT pickingPhotoChanged();
}

// Starts a pick and ignores further calls until it ends. Without a picker function the request
// goes out as a signal, to be answered through `answerImagePick`; with one, its future is read
// here. Both ways meet in `readPickedImage`.
void PlayerEditorModel::pickPhoto() {
    if (_pickingPhoto || _closed) {
        return;
    }
    setPickingPhoto(true);
    if (!_pickImage) {
        Q_EMIT imagePickRequested();
        return;
    }
    // The picker can outlast the editor, so the callback holds a guarded pointer, which turns null
    // when the editor is destroyed.
    QPointer<PlayerEditorModel> guard(this);
    _pickImage().then(QCoreApplication::instance(), [guard](QFuture<std::optional<std::string>> picked) {
        if (!guard || guard->_closed) {
            return;
        }
        try {
            // `result` rethrows a failure of the picker; the handler must switch the picking flag
            // off, or no further pick could start.
            guard->readPickedImage(picked.result());
        } catch (...) {
            guard->setPickingPhoto(false);
            guard->setError(QString::fromStdString(
                CatalogLabels::uiError(*guard->_localizations, std::current_exception())));
        }
    });
}

// Counts only while a pick is open, so a late or repeated answer does nothing. An empty URL means
// that no file was chosen; one that isn't a local file is passed on as its full text.
void PlayerEditorModel::answerImagePick(const QUrl& file) {
    if (!_pickingPhoto || _closed) {
        return;
    }
    const QString path = file.isLocalFile() ? file.toLocalFile() : file.toString();
    readPickedImage(path.isEmpty() ? std::nullopt : std::optional(path.toStdString()));
}

void PlayerEditorModel::readPickedImage(const std::optional<std::string>& path) {
    if (!path) {
        setPickingPhoto(false);
        return;
    }
    QFile file(QString::fromStdString(*path));
    // The size is tested before the file is read, so an oversized image is never loaded into
    // memory; a file of exactly the limit passes. A missing file reports size 0 and is caught by
    // the open below.
    if (file.size() > kMaxPhotoBytes) {
        setPickingPhoto(false);
        setError(QStringLiteral("The image is larger than 10 MB."));
        return;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        setPickingPhoto(false);
        setError(file.errorString());
        return;
    }
    // The picking flag stays on here: the pick is still open until `finishCrop` gets the cropped
    // image or an empty one.
    Q_EMIT cropRequested(file.readAll());
}

void PlayerEditorModel::finishCrop(const QByteArray& png) {
    if (!_pickingPhoto || _closed) {
        return;
    }
    // An empty image means the crop was cancelled; the photo and any earlier pick stay as they
    // were.
    if (png.isEmpty()) {
        setPickingPhoto(false);
        return;
    }
    QPointer<PlayerEditorModel> guard(this);
    // The remove function is copied into the callback because the editor, and its member with it,
    // may be gone when the file is stored.
    _storePhoto(png).then(QCoreApplication::instance(), [guard, remove = _removePhoto](QFuture<std::string> stored) {
        if (!guard || guard->_closed) {
            // Stored for an editor that is gone: nothing will ever name it.
            try {
                // If storing failed, `result` throws and there is no file to remove, so the
                // exception is dropped.
                remove(stored.result());
            } catch (...) {
            }
            return;
        }
        guard->setPickingPhoto(false);
        try {
            std::string path = stored.result();
            // The pick it replaces was never saved: nothing else refers to its files. While a
            // save is under way that save may be writing it, so it stays.
            if (guard->_unsavedPick && *guard->_unsavedPick != path && !guard->_saving) {
                guard->_removePhoto(*guard->_unsavedPick);
            }
            // Remembered as unsaved until a save succeeds; closing the editor before that removes
            // the file.
            guard->_unsavedPick = path;
            guard->setPickedPhoto(std::move(path));
        } catch (...) {
            guard->setError(QString::fromStdString(
                CatalogLabels::uiError(*guard->_localizations, std::current_exception())));
        }
    });
}

// Copies a catalog entry into the form. The name is always taken, while a missing number, height,
// weight, date, position or photo leaves the field as it is. The setters do the signalling, and
// the position is resolved for the sport on the way. Nothing is written until `save`.
void PlayerEditorModel::takeProfile(const import::SportsCatalogItem& item) {
    setName(QString::fromStdString(item.name));
    if (item.shirtNumber) {
        setNumber(QString::number(*item.shirtNumber));
    }
    setPosition(QString::fromStdString(item.positionCode.value_or(_position)));
    if (item.heightCm) {
        setHeight(QString::number(*item.heightCm));
    }
    if (item.weightKg) {
        setWeight(QString::number(*item.weightKg));
    }
    if (item.dateOfBirth) {
        setDateOfBirth(item.dateOfBirth);
    }
    // Source and id are set together, since the id means something only within its source; `write`
    // puts both into the row.
    _externalSource = std::string(PlayerRepository::kExternalSource);
    _externalId = item.externalId;
    if (std::optional<std::string> photo = text::trimmedOrNone(item.photoUrl)) {
        _photoPath = std::move(photo);
        Q_EMIT photoChanged();
    }
}

// Checks the name, the one field that must be filled, then writes and waits for the outcome, where
// a null exception means success. A call during a running save or delete does nothing.
void PlayerEditorModel::save() {
    if (_saving) {
        return;
    }
    if (text::trim(_name.toStdString()).empty()) {
        setError(_localizations != nullptr
                     ? QString::fromStdString(std::string(_localizations->rosterEnterDisplayName()))
                     : QString());
        return;
    }
    // Switched on before the write begins, so a closing editor or a new pick already leaves the
    // photo file alone.
    setSaving(true);
    QPointer<PlayerEditorModel> guard(this);
    outcomeOfWrite(write()).then(QCoreApplication::instance(), [guard](const std::exception_ptr& failure) {
        if (!guard || guard->_closed) {
            return;
        }
        guard->setSaving(false);
        if (failure) {
            guard->setError(QString::fromStdString(CatalogLabels::uiError(*guard->_localizations, failure)));
        } else {
            // The row now names the photo, so the pick must be forgotten before `saved` goes out:
            // a receiver may close the editor at once, which would otherwise remove the file.
            // After a failure it stays remembered, for another try or for removal on closing.
            guard->_unsavedPick.reset();
            Q_EMIT guard->saved();
        }
    });
}

QString PlayerEditorModel::deleteMessage() const {
    if (!_player || _localizations == nullptr) {
        return {};
    }
    // Names the player as stored, not as typed, because the stored row is the one that goes.
    return QString::fromStdString(_localizations->rosterRemoveFromSquad(_player->displayName));
}

// Archives the stored row through the repository; a player who was never saved has none, so the
// call does nothing. `_saving` is shared with `save`, so the two never overlap. A photo picked but
// not saved stays in `_unsavedPick` and is removed when the editor closes.
void PlayerEditorModel::deletePlayer() {
    if (!_player || _saving) {
        return;
    }
    setSaving(true);
    QPointer<PlayerEditorModel> guard(this);
    outcomeOfWrite(_repository->archive(_player->id))
        .then(QCoreApplication::instance(), [guard](const std::exception_ptr& failure) {
            if (!guard || guard->_closed) {
                return;
            }
            guard->setSaving(false);
            if (failure) {
                guard->setError(
                    QString::fromStdString(CatalogLabels::uiError(*guard->_localizations, failure)));
            } else {
                Q_EMIT guard->deleted();
            }
        });
}

// Does the actual write as a coroutine; a failure travels in its future to `save`, which shows it.
QFuture<void> PlayerEditorModel::write() {
    // Everything is copied before the first wait: the editor may be gone before the write ends,
    // and the write still completes.
    const std::shared_ptr<PlayerRepository> repository = _repository;
    const auto ensureCached = _ensureCached;
    const auto removePhoto = _removePhoto;
    const std::optional<db::Player> stored = _player;
    const std::string teamId = _teamId;
    const std::string displayName = text::trim(_name.toStdString());
    // Text that isn't a whole number is saved as no value: "180 cm" stores no height, "180" stores
    // 180. The same goes for the shirt number and the weight.
    const std::optional<std::int64_t> shirtNumber = wholeNumberOf(_number);
    const std::optional<std::string> nickname = text::trimmedOrNone(_nickname.toStdString());
    const std::optional<std::int64_t> heightCm = wholeNumberOf(_height);
    const std::optional<std::int64_t> weightKg = wholeNumberOf(_weight);
    const std::string position = resolvedPosition(_position, _sportId);
    const std::optional<Timestamp> dateOfBirth = _dateOfBirth;
    const std::optional<std::string> preferredFoot = _preferredFoot;
    const std::optional<std::string> photoPath = _photoPath;
    const std::optional<std::string> externalSource = _externalSource;
    const std::optional<std::string> externalId = _externalId;
    std::optional<std::string> localPhoto = _localPhotoPath;
    // Fetches a local copy only when none is known, so a photo picked on this device is never
    // replaced by the remote one.
    if (!localPhoto && ensureCached) {
        QFuture<std::optional<std::string>> cached = ensureCached(photoPath);
        try {
            localPhoto = co_await awaitFuture(std::move(cached));
        } catch (...) {
            // A photo that does not download leaves only its address.
        }
    }
    if (!stored) {
        PlayerRepository::NewPlayer player{
            .teamId = teamId,
            .displayName = displayName,
            .primaryPositionCode = position,
            .dateOfBirth = dateOfBirth ? PlayerProfile::DateInput(*dateOfBirth) : PlayerProfile::DateInput(),
            .heightCm = heightCm,
            .weightKg = weightKg,
            .localPhotoPath = localPhoto,
            .photoPath = photoPath,
            .externalSource = externalSource,
            .externalId = externalId};
        player.nickname = nickname;
        player.preferredFoot = preferredFoot;
        player.shirtNumber = shirtNumber;
        co_await awaitFuture(repository->create(std::move(player)));
        co_return;
    }
    // Starts from the row the editor was opened with, so fields that aren't set below go back as
    // they were then, the id among them.
    db::Player row = *stored;
    row.displayName = displayName;
    row.nickname = nickname;
    row.shirtNumber = shirtNumber;
    row.primaryPositionCode = position;
    row.heightCm = heightCm;
    row.weightKg = weightKg;
    row.dateOfBirth = dateOfBirth;
    row.preferredFoot = preferredFoot;
    row.localPhotoPath = localPhoto;
    row.photoPath = photoPath;
    row.externalSource = externalSource;
    row.externalId = externalId;
    // A failed update throws here and skips the removal below, so the old row keeps a photo that
    // still exists.
    co_await awaitFuture(repository->update(std::move(row)));
    // Only once the row names the new photo are the replaced one's files let go.
    if (stored->localPhotoPath && !stored->localPhotoPath->empty() && stored->localPhotoPath != localPhoto) {
        removePhoto(*stored->localPhotoPath);
    }
}

// An empty text clears the message. The same error twice in a row signals once.
void PlayerEditorModel::setError(QString error) {
    if (error != _error) {
        _error = std::move(error);
        Q_EMIT errorChanged();
    }
}

void PlayerEditorModel::setSaving(bool saving) {
    if (saving != _saving) {
        _saving = saving;
        Q_EMIT savingChanged();
    }
}

}  // namespace corvane::roster

#include "moc_player_editor_model.cpp"
