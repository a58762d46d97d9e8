#pragma once

// The catalog picker sheet's view model: the picker's state turned into what the sheet shows
// (title, field texts, the body's case and its lists, the selection's buttons) and the sheet's
// closing actions, which hand the chosen items to the caller once.
#include <QtQml/qqmlregistration.h>

#include <QAbstractListModel>
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "features/import/presentation/sports_catalog_picker_state.h"

namespace corvane::import {

/// The listed items of the picker.
class SportsCatalogResultsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS

public:
    struct Row {
        QString externalId;
        QString name;
        QString subtitle;
        /// A player's photo, else a crest (a team's, or a player's team's); empty for none.
        QString image;
        bool photo = false;
        bool selected = false;
        bool operator==(const Row&) const = default;
    };
    enum Role {
        ExternalIdRole = Qt::UserRole + 1,
        NameRole,
        SubtitleRole,
        ImageRole,
        PhotoRole,
        SelectedRole
    };

    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(_rows.size());
    }
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    void setRows(std::vector<Row> rows);

private:
    std::vector<Row> _rows;
};

class SportsCatalogPickerModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the picker's caller")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString teamName READ teamName CONSTANT)
    Q_PROPERTY(bool multiple READ multiple CONSTANT)
    Q_PROPERTY(bool isTeamLevel READ isTeamLevel CONSTANT)
    /// Browsing is offered for clubs with a sport.
    Q_PROPERTY(bool canBrowse READ canBrowse CONSTANT)
    Q_PROPERTY(bool hasSport READ hasSport CONSTANT)
    Q_PROPERTY(QString fieldLabel READ fieldLabel CONSTANT)
    Q_PROPERTY(QString fieldHint READ fieldHint CONSTANT)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    /// "noSport", "countries", "leagues", "results", "noSquad" or "prompt".
    Q_PROPERTY(QString body READ body NOTIFY changed)
    Q_PROPERTY(QString prompt READ prompt NOTIFY changed)
    Q_PROPERTY(QStringList countries READ countries NOTIFY changed)
    Q_PROPERTY(QStringList leagues READ leagues NOTIFY changed)
    Q_PROPERTY(QStringList leagueSeasons READ leagueSeasons NOTIFY changed)
    Q_PROPERTY(corvane::import::SportsCatalogResultsModel* results READ results CONSTANT)
    Q_PROPERTY(QString selectAllLabel READ selectAllLabel NOTIFY changed)
    Q_PROPERTY(QString selectedCountLabel READ selectedCountLabel NOTIFY changed)
    Q_PROPERTY(QString addListedLabel READ addListedLabel NOTIFY changed)
    Q_PROPERTY(QString addSelectedLabel READ addSelectedLabel NOTIFY changed)
    Q_PROPERTY(bool canAddListed READ canAddListed NOTIFY changed)
    Q_PROPERTY(bool canAddSelected READ canAddSelected NOTIFY changed)

public:
    /// The chosen items, or none when the sheet was dismissed.
    using Closed = std::function<void(std::optional<std::vector<SportsCatalogItem>>)>;

    SportsCatalogPickerModel(SportsCatalogPickerState::Options options, Closed closed,
                             QObject* parent = nullptr);
    /// A sheet gone without a choice counts as dismissed.
    ~SportsCatalogPickerModel() override;

    QString title() const;
    QString teamName() const;
    bool multiple() const { return _options.allowMultiple; }
    bool isTeamLevel() const { return _options.level == SportsCatalogLevel::team; }
    bool canBrowse() const { return isTeamLevel() && hasSport(); }
    bool hasSport() const;
    QString fieldLabel() const;
    QString fieldHint() const;
    QString query() const { return QString::fromStdString(_state->query()); }
    void setQuery(const QString& query) { _state->setQuery(query.toStdString()); }
    bool loading() const { return _state->loading(); }
    QString error() const { return QString::fromStdString(_state->error().value_or("")); }
    QString body() const;
    QString prompt() const;
    QStringList countries() const;
    QStringList leagues() const;
    QStringList leagueSeasons() const;
    SportsCatalogResultsModel* results() { return &_results; }
    QString selectAllLabel() const;
    QString selectedCountLabel() const;
    QString addListedLabel() const;
    QString addSelectedLabel() const;
    bool canAddListed() const { return !_state->results().empty() && !_state->loading(); }
    bool canAddSelected() const { return !_state->selected().empty() && !_state->loading(); }

    /// After the sheet's first frame.
    Q_INVOKABLE void opened();
    Q_INVOKABLE void search();
    Q_INVOKABLE void browseCountries();
    Q_INVOKABLE void selectCountry(int index);
    Q_INVOKABLE void selectLeague(int index);
    /// Multiple choice: toggles the listed item.
    Q_INVOKABLE void toggle(int row);
    /// "Select all" or "Clear visible", whichever the label says.
    Q_INVOKABLE void toggleSelectAll();
    /// Single choice: closes with the listed item.
    Q_INVOKABLE void pick(int row);
    Q_INVOKABLE void addListed() { close(_state->listedItems()); }
    Q_INVOKABLE void addSelected() { close(_state->selectedItems()); }
    Q_INVOKABLE void dismiss() { close(std::nullopt); }

Q_SIGNALS:
    void changed();
    /// The sheet is done, with items or without.
    void finished();

private:
    void refresh();
    void close(std::optional<std::vector<SportsCatalogItem>> items);

    SportsCatalogPickerState::Options _options;
    std::shared_ptr<SportsCatalogPickerState> _state;
    Closed _closed;
    SportsCatalogResultsModel _results;
};

}  // namespace corvane::import
