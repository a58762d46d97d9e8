/*
 * Exposes the note and field object painters as QML items. Property changes end in one changed
 * signal, which runs relayout to set the implicit size and request a repaint. Painters are built
 * afresh from the current properties for each measure and paint, so none has to be kept in step;
 * the decoded crests are held between paints.
 */
#include "shared/widgets/board/board_marker_items.h"

#include <QImageReader>
#include <QPainter>

#include "core/json/json.h"
#include "core/sports/sport_registry.h"

namespace corvane::board {

namespace {

// A blank name gives no team even when a crest is decoded.
std::optional<NoteTeam> noteTeam(const QString& name, const std::optional<QImage>& crest) {
    if (name.trimmed().isEmpty()) {
        return std::nullopt;
    }
    return NoteTeam{name, crest};
}

}  // namespace

// Clears the old picture first, so a missing or undecodable file leaves none rather than the
// previous path's crest.
void BoardNoteMarkerItem::Crest::decode() {
    image.reset();
    if (file.file()) {
        QImage decoded = QImageReader(*file.file()).read();
        if (!decoded.isNull()) {
            image = std::move(decoded);
        }
    }
}

// The crest callbacks run for downloads that end after setPath returned; they decode before the
// signal, so the relayout it triggers sees the new picture. The constructor emits no signal
// itself, hence the direct relayout at the end.
BoardNoteMarkerItem::BoardNoteMarkerItem(QQuickItem* parent)
    : QQuickPaintedItem(parent)
    , _teamCrest{BoardImageFile([this] {
                     _teamCrest.decode();
                     Q_EMIT changed();
                 }),
                 std::nullopt}
    , _opponentCrest{BoardImageFile([this] {
                         _opponentCrest.decode();
                         Q_EMIT changed();
                     }),
                     std::nullopt} {
    setAntialiasing(true);
    connect(this, &BoardNoteMarkerItem::changed, this, &BoardNoteMarkerItem::relayout);
    relayout();
}

BoardNoteMarkerPainter BoardNoteMarkerItem::painter() const {
    BoardNoteLook look;
    look.style.kind = tactics::noteKindFromStored(_kind.toStdString());
    look.style.body = _body.toStdString();
    look.style.font = tactics::noteFontFromStored(_font.toStdString());
    look.style.size = tactics::BoardNoteSize::fromStored(_noteSize.toStdString());
    look.style.orientation = tactics::noteOrientationFromStored(_orientation.toStdString());
    look.style.inkColor = _inkColor.rgba();
    look.style.paperColor = _paperColor.rgba();
    // Sizes of 0 or less leave the look's own defaults in place.
    if (_cardWidth > 0) {
        look.width = _cardWidth;
    }
    if (_cardHeight > 0) {
        look.height = _cardHeight;
    }
    if (_referenceExtent > 0) {
        look.referenceExtent = _referenceExtent;
    }
    look.selected = _selected;
    if (_peerColor.alpha() > 0) {
        look.peerColor = _peerColor;
    }
    look.lifted = _lifted;
    look.compact = _compact;
    look.team = noteTeam(_teamName, _teamCrest.image);
    look.opponent = noteTeam(_opponentName, _opponentCrest.image);
    look.kindLabel = _kindLabel;
    return BoardNoteMarkerPainter(std::move(look), NoteColors{_accent, _labelText, _onSurface});
}

// BoardImageFile does not call back for a file it has at once, so the decode and the signal happen
// here. An unchanged path returns early, which keeps the loaded crest and avoids a relayout.
void BoardNoteMarkerItem::setCrest(Crest& crest, const QString& path) {
    if (!crest.file.setPath(path)) {
        return;
    }
    crest.decode();
    Q_EMIT changed();
}

void BoardNoteMarkerItem::setTeamCrest(const QString& crest) {
    setCrest(_teamCrest, crest);
}

void BoardNoteMarkerItem::setOpponentCrest(const QString& crest) {
    setCrest(_opponentCrest, crest);
}

void BoardNoteMarkerItem::relayout() {
    const QSizeF size = painter().preferredSize();
    setImplicitSize(size.width(), size.height());
    update();
}

void BoardNoteMarkerItem::paint(QPainter* canvas) {
    painter().paint(*canvas, QSizeF(width(), height()));
}

FieldObjectMarkerItem::FieldObjectMarkerItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    connect(this, &FieldObjectMarkerItem::changed, this, &FieldObjectMarkerItem::relayout);
    relayout();
}

// Looks up the sport, then its objects by id; the first match wins. An unknown sport or id gives
// no painter, which known() reports and paint() skips.
std::optional<FieldObjectMarkerPainter> FieldObjectMarkerItem::painter() const {
    const sports::SportProfile* profile = sports::SportRegistry::maybe(_sportId.toStdString());
    if (profile == nullptr) {
        return std::nullopt;
    }
    for (const sports::FieldObject& object : profile->objects().objects) {
        if (object.id == _objectId.toStdString()) {
            return FieldObjectMarkerPainter(
                object, _markerSize > 0 ? std::optional(_markerSize) : std::nullopt, _highlighted);
        }
    }
    return std::nullopt;
}

void FieldObjectMarkerItem::relayout() {
    // Room for the highlighted size is reserved at all times, 43.2 for the default 40, so
    // highlighting does not change the implicit size.
    const double side = _markerSize > 0 ? _markerSize : 40.0;
    setImplicitSize(side * 1.08, side * 1.08);
    update();
}

void FieldObjectMarkerItem::paint(QPainter* canvas) {
    if (const auto marker = painter()) {
        marker->paint(*canvas, QSizeF(width(), height()));
    }
}

}  // namespace corvane::board

#include "moc_board_marker_items.cpp"
