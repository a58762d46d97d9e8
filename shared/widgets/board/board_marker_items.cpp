#include "shared/widgets/board/board_marker_items.h"

#include <QImageReader>
#include <QPainter>

#include "core/sports/sport_registry.h"
#include "shared/widgets/board/player_marker_item.h"

namespace corvane::board {

namespace {

std::optional<NoteTeam> noteTeam(const QString& name, const QString& crest) {
    if (name.trimmed().isEmpty()) {
        return std::nullopt;
    }
    NoteTeam team{name, std::nullopt};
    if (const std::optional<QString> file = localPhotoFile(crest)) {
        QImage image = QImageReader(*file).read();
        if (!image.isNull()) {
            team.crest = std::move(image);
        }
    }
    return team;
}

}  // namespace

BoardNoteMarkerItem::BoardNoteMarkerItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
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
    look.team = noteTeam(_teamName, _teamCrest);
    look.opponent = noteTeam(_opponentName, _opponentCrest);
    look.kindLabel = _kindLabel;
    return BoardNoteMarkerPainter(std::move(look), NoteColors{_accent, _labelText, _onSurface});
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
