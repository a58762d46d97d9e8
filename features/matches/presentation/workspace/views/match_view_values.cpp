/*
 * Converts the domain values carried by the QML gadgets into the texts a layout reads, and builds
 * changed copies of the export request. The getters replace a missing value with a fixed fallback,
 * so QML never has to deal with an empty optional or a null pointer. A board listing shares one
 * immutable block between its copies, while the export request is a small value that each `with…`
 * method copies and leaves untouched.
 */
#include "features/matches/presentation/workspace/views/match_view_values.h"

namespace corvane::matches {

QString MatchPlayerValue::photoPath() const {
    // An empty local path counts as no local copy. With "" locally and "a.jpg" synchronised, the
    // result is "a.jpg".
    if (_player.localPhotoPath && !_player.localPhotoPath->empty()) {
        return QString::fromStdString(*_player.localPhotoPath);
    }
    return _player.photoPath ? QString::fromStdString(*_player.photoPath) : QString();
}

// A blank name gives "?". Otherwise " ana" is trimmed and gives "A", and a name starting with an
// emoji outside the basic plane keeps both of its UTF-16 units. Upper-casing may lengthen the
// result: "ß" becomes "SS".
QString MatchPlayerValue::initial() const {
    const QString name = displayName().trimmed();
    if (name.isEmpty()) {
        return QStringLiteral("?");
    }
    // A whole character, never half of a surrogate pair.
    return name.left(name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1).toUpper();
}

QString MatchPositionValue::categoryId() const {
    return _position ? QString::fromStdString(_position->categoryId) : QString();
}

QString MatchPositionValue::title() const {
    return _position ? QString::fromStdString(_position->title) : QString();
}

QString MatchPositionValue::playType() const {
    // Only the defense constant maps to "defense". A missing position and any other stored play
    // type both read as "attack".
    return _position && _position->playType == MatchPresentation::kDefense ? QStringLiteral("defense")
                                                                           : QStringLiteral("attack");
}

// The three parts move into one constant block. Copies of the listing share that pointer and
// equality compares it, so two listings built separately from equal parts are not equal.
MatchBoardListing::MatchBoardListing(MatchTacticIndex index, PlayTypeOf playTypeOf,
                                     sports::TacticTaxonomy taxonomy)
    : _data(
          std::make_shared<const Data>(Data{std::move(index), std::move(playTypeOf), std::move(taxonomy)})) {}

const MatchTacticIndex& MatchBoardListing::index() const {
    // A default-made listing has no block. The static gives the returned reference something that
    // outlives the call; otherwise the reference stays valid only while some copy of the listing
    // holds the block.
    static const MatchTacticIndex empty;
    return _data ? _data->index : empty;
}

const PlayTypeOf& MatchBoardListing::playTypeOf() const {
    static const PlayTypeOf none = [](const db::MatchTactic&) {
        return std::optional<std::string>();
    };
    // Covers both a listing without data and one made with an empty function, so callers may call
    // the result without testing it.
    return _data && _data->playTypeOf ? _data->playTypeOf : none;
}

const sports::TacticTaxonomy& MatchBoardListing::taxonomy() const {
    static const sports::TacticTaxonomy empty;
    return _data ? _data->taxonomy : empty;
}

QString MatchExportRequestValue::scope() const {
    return QString::fromLatin1(nameOf(_request.scope));
}

QString MatchExportRequestValue::format() const {
    return QString::fromLatin1(nameOf(_request.format));
}

MatchExportRequestValue MatchExportRequestValue::withScope(const QString& scope) const {
    // The parse result goes in as it is: an empty optional in the changes means "leave this field
    // alone".
    return MatchExportRequestValue(_request.copyWith({.scope = parseExportScope(scope.toStdString())}));
}

MatchExportRequestValue MatchExportRequestValue::withFormat(const QString& format) const {
    return MatchExportRequestValue(_request.copyWith({.format = parseExportFormat(format.toStdString())}));
}

MatchExportRequestValue MatchExportRequestValue::withLandscape(bool landscape) const {
    return MatchExportRequestValue(_request.copyWith({.landscape = landscape}));
}

MatchExportRequestValue MatchExportRequestValue::withInclude(const QString& name, bool on) const {
    // Starts with no change set, and at most one is filled in below. The new includes are copied
    // from the current ones, so the other five flags keep their values.
    MatchExportIncludes::Changes changes;
    if (name == QLatin1String("title")) {
        changes.title = on;
    } else if (name == QLatin1String("category")) {
        changes.category = on;
    } else if (name == QLatin1String("playerNames")) {
        changes.playerNames = on;
    } else if (name == QLatin1String("shirtNumbers")) {
        changes.shirtNumbers = on;
    } else if (name == QLatin1String("navigationHints")) {
        changes.navigationHints = on;
    } else if (name == QLatin1String("phaseSheets")) {
        changes.phaseSheets = on;
    }
    return MatchExportRequestValue(_request.copyWith({.includes = _request.includes.copyWith(changes)}));
}

}  // namespace corvane::matches

#include "moc_match_view_values.cpp"
