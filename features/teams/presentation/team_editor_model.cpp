/*
 * Follows one team in the provided team list and turns the editor's actions into repository
 * writes. Each list update goes through refresh, the one place where the stored team copy changes;
 * the writes do not touch that copy, so a new formation, kit or logo shows once the list delivers
 * it. Name and abbreviation live in the draft until save. Every write ends in report, which emits
 * failed on an exception and, for save alone, closeRequested on success.
 */
#include "features/teams/presentation/team_editor_model.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QPromise>
#include <QQmlEngine>
#include <QUrl>
#include <QUuid>

#include "core/async/pending_answer.h"
#include "core/sports/sport_registry.h"
#include "features/teams/data/team_providers.h"
#include "features/teams/domain/kit_palette.h"
#include "features/teams/domain/team_kit_looks.h"
#include "features/teams/domain/team_library.h"
#include "features/teams/presentation/image_source/team_image_source.h"
#include "features/teams/presentation/kit_color_choice.h"
#include "features/workspaces/data/workspace_providers.h"
#include "shared/l10n/labels/catalog_labels.h"

namespace corvane::teams {

namespace {

/// A logo's longer side, in pixels.
constexpr int kLogoMaxSide = 512;

// All 32 bits ("#AARRGGBB"): a swatch is selected only by the same colour with the same alpha.
QString editorHex(KitArgb color) {
    // Padded with zeros to eight digits, alpha first: 0xFF16A34A gives "#FF16A34A" and 0x00123456
    // gives "#00123456". Swatches, kit colours and looks all use this form, so QML can compare
    // them as text.
    return QStringLiteral("#%1").arg(static_cast<qulonglong>(color), 8, 16, QLatin1Char('0')).toUpper();
}

}  // namespace

// The sheet's file dialog as the picker: a pick asks the sheet, its answer completes the future.
class TeamEditorModel::DialogPicker final : public TeamImagePicker {
public:
    explicit DialogPicker(TeamEditorModel& model) : _model(model) {}
    QFuture<std::optional<std::string>> pickImage() override {
        // The future is created before the signal goes out, so a sheet that answers within the
        // signal handler already finds a pending question.
        QFuture<std::optional<std::string>> future = _pick.ask();
        Q_EMIT _model.logoPickRequested();
        return future;
    }
    void answer(std::optional<std::string> path) { _pick.answer(std::move(path)); }

private:
    // The model that owns this picker; the constructor only stores the reference, as the model is
    // still being built then.
    TeamEditorModel& _model;
    PendingAnswer<std::optional<std::string>> _pick;
};

// The initialiser order matters: _dialogPicker is declared before _picker, so the picker argument
// is tested before it is moved from. With a picker passed in, _dialogPicker stays null, which is
// how answerLogoPick knows that the dialog is not in use.
TeamEditorModel::TeamEditorModel(ProviderContainer& container, const LocalizationScope& texts, QString teamId,
                                 QObject* parent, std::shared_ptr<TeamImagePicker> picker,
                                 std::shared_ptr<const PhotoProcessor> processor)
    : QObject(parent)
    , _container(container)
    , _texts(texts)
    , _teamId(teamId.toStdString())
    , _dialogPicker(picker ? nullptr : std::make_shared<DialogPicker>(*this))
    , _picker(picker ? std::move(picker) : _dialogPicker)
    , _processor(processor ? std::move(processor)
                           : std::make_shared<const PhotoProcessor>(PhotoProcessor::forApplication())) {
    // Replaces the followed stream and its subscription together, so that refresh reads the same
    // stream it is notified by.
    const auto bind = [this](std::shared_ptr<StreamValue<std::vector<db::Team>>> teams) {
        _teams = std::move(teams);
        _listening = _teams->listen([this](const auto&) { refresh(); });
    };
    // The provider can hand out a new stream object; the model then binds to it and reads its
    // state at once, without waiting for that stream's next event.
    _teamsProvider = container.listen<StreamValue<std::vector<db::Team>>>(
        teamsProvider, [this, bind](const std::shared_ptr<StreamValue<std::vector<db::Team>>>& next) {
            bind(next);
            refresh();
        });
    bind(container.read(teamsProvider));
    refresh();
}

// Cleared before the members go, since a write may still be running; the callback in report checks
// this flag before it emits.
TeamEditorModel::~TeamEditorModel() {
    *_alive = false;
}

void TeamEditorModel::refresh() {
    // While the list loads or failed it counts as empty; a team that left it is not found.
    const std::vector<db::Team> teams = _teams->state().value.value_or(std::vector<db::Team>{});
    const auto found =
        std::find_if(teams.begin(), teams.end(), [this](const db::Team& t) { return t.id == _teamId; });
    _team = found == teams.end() ? std::nullopt : std::optional(*found);
    // Seeded from the first row that arrives, so later updates to the list do not overwrite what
    // the user is typing. The fields have their own signal for the same reason: an ordinary list
    // update emits changed alone.
    if (_team && !_draft.seeded()) {
        _draft.seed(*_team);
        Q_EMIT fieldsChanged();
    }
    Q_EMIT changed();
}

std::string TeamEditorModel::sportId() const {
    // Read afresh on each call, so a changed workspace sport applies to the next question; an
    // empty id falls back to football before the registry is asked for it.
    const std::string sport = _container.read(workspaceAccessProvider)->state().sportId();
    return sport.empty() ? std::string("football") : sport;
}

void TeamEditorModel::setName(const QString& name) {
    // An unchanged name emits nothing, which keeps a two-way bound text field from notifying
    // itself in a loop.
    if (name.toStdString() == _draft.name()) {
        return;
    }
    _draft.setName(name.toStdString());
    Q_EMIT fieldsChanged();
}

bool TeamEditorModel::editShortCode(const QString& typed) {
    const bool kept = _draft.setShortCode(typed.toStdString());
    // Emitted for a refused edit too, so that the field reads the kept text again and drops the
    // characters that were not accepted.
    Q_EMIT fieldsChanged();
    return kept;
}

QString TeamEditorModel::suggestedCode() const {
    return _team ? QString::fromStdString(_draft.suggestedCode(*_team)) : QString();
}

QString TeamEditorModel::formation() const {
    if (!_team) {
        return {};
    }
    const auto& composition = sports::SportRegistry::require(sportId()).composition();
    // The stored preference goes through the sport's composition, so the id shown is the one the
    // composition resolves it to, not necessarily the stored one.
    return QString::fromStdString(composition.resolveFormation(_team->preferredFormation).id);
}

QStringList TeamEditorModel::formationIds() const {
    QStringList ids;
    for (const sports::TeamFormation& formation :
         sports::SportRegistry::require(sportId()).composition().formations) {
        ids.push_back(QString::fromStdString(formation.id));
    }
    return ids;
}

QList<TeamFormationEntryValue> TeamEditorModel::formations() const {
    QList<TeamFormationEntryValue> entries;
    const AppLocalizations* l = _texts.localizations();
    for (const sports::TeamFormation& formation :
         sports::SportRegistry::require(sportId()).composition().formations) {
        entries.push_back(
            {QString::fromStdString(formation.id), QString::fromStdString(formation.name),
             QString::fromStdString(l != nullptr ? CatalogLabels::formationSummary(*l, formation.id)
                                                 : formation.id)});
    }
    return entries;
}

bool TeamEditorModel::hasGoalkeeperKit() const {
    return sports::SportRegistry::require(sportId()).kit().hasGoalkeeperKit;
}

QString TeamEditorModel::mainColor() const {
    return _team ? editorHex(mainKitOf(*_team).primary) : QString();
}

QString TeamEditorModel::goalkeeperColor() const {
    return _team ? editorHex(goalkeeperKitOf(*_team).primary) : QString();
}

QString TeamEditorModel::oppositionColor() const {
    return _team ? editorHex(oppositionKitOf(*_team).primary) : QString();
}

QStringList TeamEditorModel::swatches() const {
    QStringList colors;
    for (const KitArgb color : kitSwatches()) {
        colors.push_back(editorHex(color));
    }
    return colors;
}

// Watches a write and reports its outcome on the model. The watcher is a child of the model and
// deletes itself once finished.
void TeamEditorModel::report(QFuture<void> write, bool closeOnSuccess) {
    auto* watcher = new QFutureWatcher<void>(this);
    const std::weak_ptr<bool> alive = _alive;
    // Connected before setFuture, so that the finished signal of an already completed write is not
    // missed.
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, alive, closeOnSuccess] {
        watcher->deleteLater();
        if (auto still = alive.lock(); !still || !*still) {
            return;
        }
        try {
            // The future has finished, so this does not block; it is called because it rethrows an
            // exception stored by the write, which the catch below turns into a message.
            watcher->future().waitForFinished();
            if (closeOnSuccess) {
                Q_EMIT closeRequested();
            }
        } catch (...) {
            Q_EMIT failed(QString::fromStdString(
                CatalogLabels::uiError(*_texts.localizations(), std::current_exception())));
        }
    });
    watcher->setFuture(write);
}

void TeamEditorModel::save() {
    // With no team loaded, or nothing to write, the sheet closes at once; otherwise it closes only
    // after the write succeeds.
    if (!_team || _draft.saveAction(*_team) == TeamEditorDraft::SaveAction::close) {
        Q_EMIT closeRequested();
        return;
    }
    report(
        _container.read(teamRepositoryProvider)->updateIdentity(_team->id, _draft.name(), _draft.shortCode()),
        true);
}

void TeamEditorModel::chooseFormation(const QString& formationId) {
    if (_team) {
        report(_container.read(teamRepositoryProvider)
                   ->setPreferredFormation(formationId.toStdString(), _team->id),
               false);
    }
}

void TeamEditorModel::chooseKitColor(const QString& kit, const QString& color) {
    chooseKitChannel(kit, QStringLiteral("primary"), color);
}

void TeamEditorModel::chooseKitChannel(const QString& kit, const QString& channel, const QString& color) {
    // Text that does not parse as a colour is dropped without a message.
    const auto parsed = KitPalette::tryParseHex(color.toStdString());
    if (!parsed) {
        return;
    }
    if (channel == QLatin1String("secondary")) {
        changeKit(kit, {.secondary = *parsed});
    } else if (channel == QLatin1String("number")) {
        changeKit(kit, {.onShirtNumberArgb = *parsed});
    } else if (channel == QLatin1String("outside")) {
        changeKit(kit, {.outsideNumberArgb = *parsed});
    } else {
        // Any channel name other than the three above changes the primary colour; chooseKitColor
        // uses this branch with "primary".
        changeKit(kit, {.primary = *parsed});
    }
}

void TeamEditorModel::chooseKitStyle(const QString& kit, int style) {
    // Checked before the cast, as QML passes a plain int. The range ends at sash, so a style
    // placed after it in the enum needs this bound moved.
    if (style < 0 || style > static_cast<int>(KitStyle::sash)) {
        return;
    }
    changeKit(kit, {.style = static_cast<KitStyle>(style)});
}

// Lays one change over the kit's current look and writes the whole look back. Any kit name other
// than "goalkeeper" or "opposition" means the main kit.
void TeamEditorModel::changeKit(const QString& kit, const KitLookChanges& changes) {
    if (!_team) {
        return;
    }
    const std::shared_ptr<TeamRepository> repository = _container.read(teamRepositoryProvider);
    if (kit == QLatin1String("goalkeeper")) {
        report(repository->updateGkKit(*_team, goalkeeperKitOf(*_team).copyWith(changes)), false);
    } else if (kit == QLatin1String("opposition")) {
        report(repository->updateOppositionKit(*_team, oppositionKitOf(*_team).copyWith(changes)),
               false);
    } else {
        report(repository->updateMainKit(*_team, mainKitOf(*_team).copyWith(changes)), false);
    }
}

QString TeamEditorModel::logoSource() const {
    return _team ? teamImageSource(_team->localLogoPath, _team->logoPath) : QString();
}

QString TeamEditorModel::initials() const {
    return _team ? QString::fromStdString(TeamLibrary::initials(_team->name)) : QString();
}

void TeamEditorModel::changeLogo() {
    if (!_team) {
        return;
    }
    // The steps below run later, when the list may have changed or lost the team, so they work on
    // copies of the ids and not on _team.
    const std::string teamId = _team->id;
    const std::string folder = "team-logos/" + _team->workspaceId;
    const std::shared_ptr<const PhotoProcessor> processor = _processor;
    ProviderContainer* container = &_container;
    QFuture<void> done =
        _picker->pickImage()
            .then(this,
                  [teamId, folder, processor, container](const std::optional<std::string>& picked) {
                      if (!picked) {
                          // A cancelled pick ends as a successful empty write: nothing is stored
                          // and no message appears.
                          return QtFuture::makeReadyFuture();
                      }
                      // Too large is refused before the bytes are read.
                      QFile file(QString::fromStdString(*picked));
                      if (file.size() > PhotoProcessor::kMaxInputBytes) {
                          throw PhotoProcessingError(ImageRefusal::FileTooLarge);
                      }
                      // A missing file has size 0, passes the check above and is refused here as
                      // unsupported.
                      if (!file.open(QIODevice::ReadOnly)) {
                          throw PhotoProcessingError(ImageRefusal::Unsupported);
                      }
                      // The random part gives each pick its own file name, so a new logo does not
                      // reuse the name of the current one.
                      const std::string name =
                          teamId + "_" + QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
                      return processor->processBytesAsync(name, file.readAll(), kLogoMaxSide, folder)
                          .then(QCoreApplication::instance(),
                                [teamId, container](const ProcessedImage& image) {
                                    return container->read(teamRepositoryProvider)
                                        ->updateLogo(teamId, image.path.toStdString());
                                })
                          .unwrap();
                  })
            .unwrap();
    report(done, false);
}

void TeamEditorModel::answerLogoPick(const QUrl& file) {
    if (!_dialogPicker) {
        return;
    }
    // A local URL becomes a plain path, which QFile can open; any other URL is passed on as its
    // text.
    const QString local = file.isLocalFile() ? file.toLocalFile() : file.toString();
    _dialogPicker->answer(local.isEmpty() ? std::nullopt : std::optional<std::string>(local.toStdString()));
}

CustomColorModel* TeamEditorModel::customColor(const QString& initial) {
    // Starts at opaque white when the text is not a colour. The object has no parent, and
    // JavaScript ownership leaves its deletion to the QML engine's garbage collector.
    auto* model = new CustomColorModel(KitPalette::tryParseHex(initial.toStdString()).value_or(0xFFFFFFFF));
    QQmlEngine::setObjectOwnership(model, QQmlEngine::JavaScriptOwnership);
    return model;
}

QStringList TeamEditorModel::extraSwatches() const {
    QStringList colors;
    for (const KitArgb color : kitExtraSwatches()) {
        colors.push_back(editorHex(color));
    }
    return colors;
}

TeamKitLookValue TeamEditorModel::mainLook() const {
    return _team ? TeamKitLookValue(mainKitOf(*_team)) : TeamKitLookValue();
}

TeamKitLookValue TeamEditorModel::goalkeeperLook() const {
    return _team ? TeamKitLookValue(goalkeeperKitOf(*_team)) : TeamKitLookValue();
}

TeamKitLookValue TeamEditorModel::oppositionLook() const {
    return _team ? TeamKitLookValue(oppositionKitOf(*_team)) : TeamKitLookValue();
}

// Defined here to share editorHex, so a look's colours have the same eight-digit form as the
// swatches.
QString TeamKitLookValue::hexOf(KitArgb color) {
    return editorHex(color);
}

}  // namespace corvane::teams

#include "moc_team_editor_model.cpp"
