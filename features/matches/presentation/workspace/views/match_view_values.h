#pragma once

// The values the workspace hands its views through QML: the shown tactic's place, the match's board
// index with its play-type lookup and taxonomy, and the export request. Each wraps the domain value
// it carries; QML reads the few fields a layout needs.
#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>
#include <memory>
#include <optional>

#include "core/database/tables/players_table.h"
#include "core/sports/tactic_taxonomy.h"
#include "features/matches/domain/match_presentation.h"
#include "features/matches/presentation/workspace/views/match_export_request.h"

namespace corvane::matches {

/// `MatchPresentationPosition` or none (`present` false: the match has no tactic on show).
class MatchPositionValue {
    Q_GADGET
    QML_VALUE_TYPE(matchPosition)
    Q_PROPERTY(bool present READ present)
    Q_PROPERTY(QString categoryId READ categoryId)
    Q_PROPERTY(QString title READ title)
    Q_PROPERTY(QString playType READ playType)
    Q_PROPERTY(int index READ index)
    Q_PROPERTY(int total READ total)

public:
    MatchPositionValue() = default;
    explicit MatchPositionValue(std::optional<MatchPresentationPosition> position)
        : _position(std::move(position)) {}

    const std::optional<MatchPresentationPosition>& position() const { return _position; }
    bool present() const { return _position.has_value(); }
    QString categoryId() const;
    QString title() const;
    /// "attack" without a position.
    QString playType() const;
    int index() const { return _position ? _position->index : 0; }
    int total() const { return _position ? _position->total : 0; }

    bool operator==(const MatchPositionValue&) const = default;

private:
    std::optional<MatchPresentationPosition> _position;
};

/// A roster player as the drawer and the replace overlay show them.
class MatchPlayerValue {
    Q_GADGET
    QML_VALUE_TYPE(matchPlayer)
    Q_PROPERTY(QString id READ id)
    Q_PROPERTY(QString displayName READ displayName)
    Q_PROPERTY(bool numbered READ numbered)
    Q_PROPERTY(int shirtNumber READ shirtNumber)
    Q_PROPERTY(QString positionCode READ positionCode)
    Q_PROPERTY(QString photoPath READ photoPath)
    Q_PROPERTY(QString initial READ initial)

public:
    MatchPlayerValue() = default;
    explicit MatchPlayerValue(db::Player player) : _player(std::move(player)) {}

    const db::Player& player() const { return _player; }
    QString id() const { return QString::fromStdString(_player.id); }
    QString displayName() const { return QString::fromStdString(_player.displayName); }
    bool numbered() const { return _player.shirtNumber.has_value(); }
    int shirtNumber() const { return _player.shirtNumber ? static_cast<int>(*_player.shirtNumber) : 0; }
    QString positionCode() const { return QString::fromStdString(_player.primaryPositionCode); }
    /// The copy on this device when there is one, else the synchronised one; empty for none.
    QString photoPath() const;
    /// The first character of the name, for the avatar without a photo.
    QString initial() const;

    bool operator==(const MatchPlayerValue& other) const { return _player == other._player; }

private:
    db::Player _player{};
};

/// The match's board index as the overview walks it: the index, the play type of each tactic and the
/// sport's taxonomy (all its categories, also those without tactics). Shared, never changed.
class MatchBoardListing {
    Q_GADGET
    QML_VALUE_TYPE(matchBoardListing)
    Q_PROPERTY(int tacticCount READ tacticCount)
    Q_PROPERTY(int categoryCount READ categoryCount)

public:
    MatchBoardListing() = default;
    MatchBoardListing(MatchTacticIndex index, PlayTypeOf playTypeOf, sports::TacticTaxonomy taxonomy);

    const MatchTacticIndex& index() const;
    const PlayTypeOf& playTypeOf() const;
    const sports::TacticTaxonomy& taxonomy() const;
    int tacticCount() const { return index().tacticCount(); }
    int categoryCount() const { return static_cast<int>(index().categories().size()); }

    /// The same listing: one made by the same build.
    bool operator==(const MatchBoardListing& other) const { return _data == other._data; }

private:
    struct Data {
        MatchTacticIndex index;
        PlayTypeOf playTypeOf;
        sports::TacticTaxonomy taxonomy;
    };
    std::shared_ptr<const Data> _data;
};

/// `MatchExportRequest` for QML: the overlay reads it and reports changed copies.
class MatchExportRequestValue {
    Q_GADGET
    QML_VALUE_TYPE(matchExportRequest)
    Q_PROPERTY(QString scope READ scope)
    Q_PROPERTY(QString format READ format)
    Q_PROPERTY(bool landscape READ landscape)
    Q_PROPERTY(bool title READ title)
    Q_PROPERTY(bool category READ category)
    Q_PROPERTY(bool playerNames READ playerNames)
    Q_PROPERTY(bool shirtNumbers READ shirtNumbers)
    Q_PROPERTY(bool navigationHints READ navigationHints)
    Q_PROPERTY(bool phaseSheets READ phaseSheets)

public:
    MatchExportRequestValue() = default;
    explicit MatchExportRequestValue(MatchExportRequest request) : _request(request) {}

    const MatchExportRequest& request() const { return _request; }
    QString scope() const;
    QString format() const;
    bool landscape() const { return _request.landscape; }
    bool title() const { return _request.includes.title; }
    bool category() const { return _request.includes.category; }
    bool playerNames() const { return _request.includes.playerNames; }
    bool shirtNumbers() const { return _request.includes.shirtNumbers; }
    bool navigationHints() const { return _request.includes.navigationHints; }
    bool phaseSheets() const { return _request.includes.phaseSheets; }

    /// "current" or "all"; another text keeps the scope.
    Q_INVOKABLE corvane::matches::MatchExportRequestValue withScope(const QString& scope) const;
    /// "png", "pdf" or "mp4"; another text keeps the format.
    Q_INVOKABLE corvane::matches::MatchExportRequestValue withFormat(const QString& format) const;
    Q_INVOKABLE corvane::matches::MatchExportRequestValue withLandscape(bool landscape) const;
    /// One of the six include names ("title", …, "phaseSheets"); another name changes nothing.
    Q_INVOKABLE corvane::matches::MatchExportRequestValue withInclude(const QString& name, bool on) const;

    bool operator==(const MatchExportRequestValue&) const = default;

private:
    MatchExportRequest _request;
};

}  // namespace corvane::matches
