#pragma once

// The team editor sheet's view model: the team followed in the team list, its name and
// abbreviation seeded once, the formation choice and the kits written at once, the identity written
// on Save (or the sheet closed unwritten).
#include <QtQml/qqmlregistration.h>

#include <QFuture>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <memory>
#include <optional>

#include "core/async/observable.h"
#include "core/async/stream_value.h"
#include "core/database/tables/teams_table.h"
#include "core/painting/kit_look.h"
#include "core/photo/photo_processor.h"
#include "core/providers/provider_container.h"
#include "features/teams/presentation/custom_color_model.h"
#include "features/teams/presentation/team_editor_draft.h"
#include "features/teams/presentation/team_formation_entry_value.h"
#include "features/teams/presentation/team_image_picker.h"
#include "features/teams/presentation/team_kit_look_value.h"
#include "l10n/catalog/localizations_base.h"

namespace corvane::teams {

class TeamEditorModel : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(TeamEditorModel)
    QML_UNCREATABLE("Made by TeamsScreens.editor()")
    /// The team is in the list: until then the sheet shows a progress indicator.
    Q_PROPERTY(bool found READ found NOTIFY changed)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY fieldsChanged)
    Q_PROPERTY(QString shortCode READ shortCode NOTIFY fieldsChanged)
    Q_PROPERTY(QString suggestedCode READ suggestedCode NOTIFY fieldsChanged)
    Q_PROPERTY(QString formation READ formation NOTIFY changed)
    Q_PROPERTY(QStringList formationIds READ formationIds NOTIFY changed)
    /// The sport's formations for the dialog, in the composition's order.
    Q_PROPERTY(QList<corvane::teams::TeamFormationEntryValue> formations READ formations NOTIFY changed)
    Q_PROPERTY(bool hasGoalkeeperKit READ hasGoalkeeperKit NOTIFY changed)
    Q_PROPERTY(bool isClub READ isClub NOTIFY changed)
    /// The team's name as stored (the field may hold an unsaved edit).
    Q_PROPERTY(QString storedName READ storedName NOTIFY changed)
    /// "#RRGGBB" of each kit's primary colour as stored.
    Q_PROPERTY(QString mainColor READ mainColor NOTIFY changed)
    Q_PROPERTY(QString goalkeeperColor READ goalkeeperColor NOTIFY changed)
    Q_PROPERTY(QString oppositionColor READ oppositionColor NOTIFY changed)
    /// The kit palette's swatches and those behind "More colours", as "#RRGGBB".
    Q_PROPERTY(QStringList swatches READ swatches CONSTANT)
    Q_PROPERTY(QStringList extraSwatches READ extraSwatches CONSTANT)
    /// The logo to show: the local file while it exists, else the stored path; empty without one.
    Q_PROPERTY(QString logoSource READ logoSource NOTIFY changed)
    Q_PROPERTY(QString initials READ initials NOTIFY changed)
    /// Each kit's whole look: pattern, colours and number colours.
    Q_PROPERTY(corvane::teams::TeamKitLookValue mainLook READ mainLook NOTIFY changed)
    Q_PROPERTY(corvane::teams::TeamKitLookValue goalkeeperLook READ goalkeeperLook NOTIFY changed)
    Q_PROPERTY(corvane::teams::TeamKitLookValue oppositionLook READ oppositionLook NOTIFY changed)

public:
    /// Without a picker the sheet's file dialog answers (`logoPickRequested`, `answerLogoPick`);
    /// without a processor logos go to the application's support folder.
    TeamEditorModel(ProviderContainer& container, const LocalizationScope& texts, QString teamId,
                    QObject* parent = nullptr, std::shared_ptr<TeamImagePicker> picker = nullptr,
                    std::shared_ptr<const PhotoProcessor> processor = nullptr);
    ~TeamEditorModel() override;

    bool found() const { return _team.has_value(); }
    QString name() const { return QString::fromStdString(_draft.name()); }
    void setName(const QString& name);
    QString shortCode() const { return QString::fromStdString(_draft.shortCode()); }
    /// The typed abbreviation upper-cased; false (and the field keeps its text) past eight.
    Q_INVOKABLE bool editShortCode(const QString& typed);
    QString suggestedCode() const;
    QString formation() const;
    QStringList formationIds() const;
    QList<TeamFormationEntryValue> formations() const;
    bool hasGoalkeeperKit() const;
    bool isClub() const { return _team && _team->kind == "club"; }
    QString storedName() const { return _team ? QString::fromStdString(_team->name) : QString(); }
    QString mainColor() const;
    QString goalkeeperColor() const;
    QString oppositionColor() const;
    QStringList swatches() const;
    QStringList extraSwatches() const;
    QString logoSource() const;
    QString initials() const;
    TeamKitLookValue mainLook() const;
    TeamKitLookValue goalkeeperLook() const;
    TeamKitLookValue oppositionLook() const;

    /// Save: true when the sheet may close now (nothing to write, or written); a refused write
    /// reports through `failed` and the sheet stays.
    Q_INVOKABLE void save();
    Q_INVOKABLE void chooseFormation(const QString& formationId);
    /// kit: "main", "goalkeeper" or "opposition"; the colour as "#RRGGBB".
    Q_INVOKABLE void chooseKitColor(const QString& kit, const QString& color);
    /// channel: "primary", "secondary", "number" (on the shirt) or "outside" (below it); the
    /// chosen number colour is fixed from then on.
    Q_INVOKABLE void chooseKitChannel(const QString& kit, const QString& channel, const QString& color);
    /// A `KitStyle` value; back to plain keeps the second colour.
    Q_INVOKABLE void chooseKitStyle(const QString& kit, int style);
    /// "Change logo": pick, process (at most 512 px) into "team-logos/<workspace>", then store. A
    /// refused image or write reports through `failed` and the logo stays.
    Q_INVOKABLE void changeLogo();
    /// The sheet's file dialog answers a `logoPickRequested`; an empty file means cancelled.
    Q_INVOKABLE void answerLogoPick(const QUrl& file);
    /// The custom colour dialog's state, starting at the colour, owned by the QML that asked.
    Q_INVOKABLE corvane::teams::CustomColorModel* customColor(const QString& initial);

Q_SIGNALS:
    void changed();
    void fieldsChanged();
    void failed(const QString& message);
    /// Save is done: close the sheet.
    void closeRequested();
    /// Open the file dialog for the logo.
    void logoPickRequested();

private:
    class DialogPicker;

    void refresh();
    void changeKit(const QString& kit, const KitLookChanges& changes);
    void report(QFuture<void> write, bool closeOnSuccess);
    std::string sportId() const;

    ProviderContainer& _container;
    const LocalizationScope& _texts;
    std::string _teamId;
    TeamEditorDraft _draft;
    std::optional<db::Team> _team;
    ProviderSubscription _teamsProvider;
    std::shared_ptr<StreamValue<std::vector<db::Team>>> _teams;
    Subscription _listening;
    std::shared_ptr<DialogPicker> _dialogPicker;
    std::shared_ptr<TeamImagePicker> _picker;
    std::shared_ptr<const PhotoProcessor> _processor;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace corvane::teams
