// The handles of the selected note: a callout's tail, a card's width and height, a crest's size and
// a zone's extent. Each drag shows a changed copy of the note and hands its style to the host once.
#include <algorithm>
#include <cmath>

#include "features/tactics/domain/notes/board_note_zone.h"
#include "features/tactics/presentation/canvas/field_canvas.h"
#include "shared/widgets/board/note_marker_painter.h"

namespace corvane::tactics {

using geometry::Point2;

namespace {

// A handle is a 20 px circle centred on its point.
constexpr double kNoteHandleHalf = 10.0;

}  // namespace

const FieldCanvas::NoteView* FieldCanvas::noteViewOf(std::string_view id) const {
    // The pointer reaches into _noteViews, which layOut clears and refills, so it must not be kept
    // across a rebuild. Null also stands for a note that the current frame or layer hides.
    for (const NoteView& view : _noteViews) {
        if (view.note.id == id) {
            return &view;
        }
    }
    return nullptr;
}

std::set<std::string> FieldCanvas::focusedPlacementIds() const {
    std::set<std::string> ids;
    for (const NoteView& view : _noteViews) {
        if (view.style.kind != BoardNoteKind::focus || !view.style.targetPlacementId) {
            continue;
        }
        // Aliases are resolved because the ids are compared with those of the markers. The source
        // of a blocked-lane draft goes in as it stands.
        const auto alias = _inputs.placementAliases.find(*view.style.targetPlacementId);
        ids.insert(alias != _inputs.placementAliases.end() ? alias->second : *view.style.targetPlacementId);
    }
    if (_blockedDraft && _blockedDraftSourceId) {
        ids.insert(*_blockedDraftSourceId);
    }
    return ids;
}

QRectF FieldCanvas::noteCardBox(const NoteView& view) const {
    if (!view.screen) {
        return {};
    }
    // Style, width, height and reference extent must be set as buildScene sets them for the
    // painted card; the handles and the tail are placed on this box and would otherwise stand off
    // the card's edge.
    board::BoardNoteLook look;
    look.style = view.style;
    look.width = view.pixelWidth;
    if (view.style.kind == BoardNoteKind::callout || view.style.kind == BoardNoteKind::headline) {
        look.height = view.pixelHeight;
    }
    look.referenceExtent = std::min(_pitchBox.width, _pitchBox.height);
    const QSizeF size = board::BoardNoteMarkerPainter(look, {}).preferredSize();
    return {view.screen->x - size.width() / 2.0, view.screen->y - size.height() / 2.0, size.width(),
            size.height()};
}

std::optional<Point2> FieldCanvas::calloutTip(const NoteView& view) const {
    // The player wins over a free tail: first his marker's grab point, then his projected stand,
    // then the pitch centre. A target that is not among the placements falls through to the free
    // tail.
    if (view.style.targetPlacementId) {
        const auto alias = _inputs.placementAliases.find(*view.style.targetPlacementId);
        const std::string id =
            alias != _inputs.placementAliases.end() ? alias->second : *view.style.targetPlacementId;
        if (const db::TacticPlacement* target = placementById(id)) {
            const MarkerView* marker = markerOf(id);
            if (marker != nullptr && marker->grab) {
                return marker->grab;
            }
            return _anchors->screenOf(standOf(*target)).value_or(_anchors->pitchCentre());
        }
    }
    if (!view.screen) {
        return std::nullopt;
    }
    if (!view.style.extentX && !view.style.extentY) {
        // A tail that was never placed hangs 16 px under the card: with the centre at y 100 and a
        // card 60 px high the tip lies at 146.
        return Point2{view.screen->x, view.screen->y + noteCardBox(view).height() / 2.0 + 16.0};
    }
    // A free tail keeps its offset from the card in fractions of the pitch rectangle.
    return Point2{
        _pitchBox.left + (view.note.canonicalX + view.style.extentX.value_or(0.0)) * _pitchBox.width,
        _pitchBox.top + (view.note.canonicalY + view.style.extentY.value_or(0.0)) * _pitchBox.height};
}

std::vector<FieldCanvas::NoteHandleSeat> FieldCanvas::noteHandleSeats() const {
    const bool editing = !_inputs.presentation && !_inputs.posed && !_inputs.selectPlayersMode &&
                         (_inputs.tool == FieldTool::players || _inputs.tool == FieldTool::arrows);
    const NoteView* view = editing && _inputs.selectedNoteId ? noteViewOf(*_inputs.selectedNoteId) : nullptr;
    if (view == nullptr) {
        return {};
    }
    // The order matters: grabNoteHandle searches from the back, so where two handles overlap the
    // one added later is taken.
    std::vector<NoteHandleSeat> seats;
    const BoardNoteKind kind = view->style.kind;
    if (kind == BoardNoteKind::callout) {
        if (const auto tip = calloutTip(*view)) {
            seats.push_back({"callout-tail-handle", NoteHandle::tail, *tip});
        }
    }
    if ((kind == BoardNoteKind::callout || kind == BoardNoteKind::headline || kind == BoardNoteKind::crest) &&
        view->screen) {
        const QRectF card = noteCardBox(*view);
        // All four corners carry the same handle kind, since the drag measures the distance from
        // the card's centre and needs no corner of its own.
        if (kind == BoardNoteKind::crest) {
            seats.push_back({"crest-size-handle-top-left", NoteHandle::crestSize, {card.left(), card.top()}});
            seats.push_back(
                {"crest-size-handle-top-right", NoteHandle::crestSize, {card.right(), card.top()}});
            seats.push_back({"crest-size-handle", NoteHandle::crestSize, {card.right(), card.bottom()}});
            seats.push_back(
                {"crest-size-handle-bottom-left", NoteHandle::crestSize, {card.left(), card.bottom()}});
        } else {
            const std::string name(nameOf(kind));
            seats.push_back(
                {name + "-width-handle", NoteHandle::cardWidth, {card.right(), card.center().y()}});
            seats.push_back(
                {name + "-height-handle", NoteHandle::cardHeight, {card.center().x(), card.bottom()}});
        }
    }
    const Point2 anchor{view->note.canonicalX, view->note.canonicalY};
    if (kind == BoardNoteKind::space) {
        if (const auto screen = _anchors->screenOf(SpaceZone::handle(view->style, anchor))) {
            seats.push_back({"zone-extent-handle", NoteHandle::zoneExtent, *screen});
        }
    }
    if (kind == BoardNoteKind::blocked) {
        const auto source = noteStand(view->style.sourcePlacementId);
        const auto target = noteStand(view->style.targetPlacementId);
        // A lane exists between two players, so it has no handle while either of them has no
        // stand.
        if (source && target) {
            const auto wedge = BlockedLane::wedge(*source, *target, view->style.resolvedCoverRadius());
            const auto handle = BlockedLane::coverHandle({wedge.begin(), wedge.end()});
            if (const auto screen = _anchors->screenOf(handle)) {
                seats.push_back({"blocked-cover-handle", NoteHandle::zoneExtent, *screen});
            }
        }
    }
    return seats;
}

bool FieldCanvas::grabNoteHandle(Point2 local) {
    const std::vector<NoteHandleSeat> seats = noteHandleSeats();
    // The handle drawn last lies on top.
    for (auto seat = seats.rbegin(); seat != seats.rend(); ++seat) {
        // The test is a square, not the drawn circle: 9 px off on both axes still hits, 11 px off
        // on one axis does not.
        if (std::abs(local.x - seat->screen.x) > kNoteHandleHalf ||
            std::abs(local.y - seat->screen.y) > kNoteHandleHalf) {
            continue;
        }
        const NoteView* view = noteViewOf(*_inputs.selectedNoteId);
        // A copy, because the host's callback below may bring new inputs and with them new note
        // views.
        const db::TacticNote note = view->note;
        _noteEdit = NoteEdit{note, seat->handle};
        if (_inputs.onSelectNote) {
            _inputs.onSelectNote(note);
        }
        markDirty();
        return true;
    }
    return false;
}

void FieldCanvas::moveNoteEdit(Point2 local) {
    // A note edit must be running. The changes go into the draft alone; layOut shows the draft in
    // place of the stored note, and commitNoteEdit hands it to the host.
    NoteEdit& edit = *_noteEdit;
    db::TacticNote& draft = edit.draft;
    const BoardNoteStyle style = BoardNoteStyle::fromStored(draft);
    switch (edit.handle) {
        case NoteHandle::tail: {
            if (const auto under = hitPlacementAt(local)) {
                const std::string& id = _inputs.placements[*under].id;
                // Still over the same player, so nothing changed and no rebuild is asked for.
                if (draft.targetPlacementId == id) {
                    return;
                }
                draft.targetPlacementId = id;
            } else if (const auto fraction = pitchFromLocal(local)) {
                // Off the player the tail is free again and its tip is stored relative to the
                // note: with the note at 0.40 and the pointer at 0.55, extentX becomes 0.15.
                draft.targetPlacementId.reset();
                draft.extentX = fraction->x - draft.canonicalX;
                draft.extentY = fraction->y - draft.canonicalY;
            } else {
                return;
            }
            break;
        }
        case NoteHandle::cardWidth:
        case NoteHandle::cardHeight:
        case NoteHandle::crestSize: {
            const NoteView* view = noteViewOf(draft.id);
            // Without a pitch rectangle the divisions below have no meaning, and without a shown
            // card there is no centre to measure from.
            if (_pitchBox.width <= 0 || _pitchBox.height <= 0 || view == nullptr || !view->screen) {
                return;
            }
            // Measured from the card's centre, so a handle works alike on either side.
            const double dx = std::abs(local.x - view->screen->x);
            const double dy = std::abs(local.y - view->screen->y);
            if (edit.handle == NoteHandle::crestSize) {
                // The pointer marks half the width, hence the factor 2: 40 px from the centre on a
                // shorter side of 800 px gives 0.1. Vertical movement does not count for a crest,
                // as one value sets its size.
                draft.width = std::clamp(2.0 * dx / std::min(_pitchBox.width, _pitchBox.height), 0.05, 0.32);
            } else if (edit.handle == NoteHandle::cardWidth) {
                draft.width = BoardNoteStyle::normalizeWidth(style.kind, 2.0 * dx / _pitchBox.width);
            } else {
                // With a pitch rectangle 600 px high, 60 px from the centre gives 0.2; the clamp
                // holds the card between 0.06 and 0.35.
                draft.height = std::clamp(2.0 * dy / _pitchBox.height, 0.06, 0.35);
            }
            break;
        }
        case NoteHandle::zoneExtent: {
            const auto canonical = canonicalFromLocal(local);
            if (!canonical) {
                return;
            }
            if (style.kind == BoardNoteKind::space) {
                // The aspect is read from the style and passed in, so the one handle sets size and
                // rotation together.
                const SpaceZoneShape shape = SpaceZone::fromHandle({draft.canonicalX, draft.canonicalY},
                                                                   *canonical, SpaceZone::aspectOf(style));
                draft.extentX = shape.radiusX;
                draft.extentY = shape.radiusY;
                draft.rotationDegrees = shape.rotationDegrees;
            } else {
                const auto source = noteStand(style.sourcePlacementId);
                const auto target = noteStand(style.targetPlacementId);
                if (!source || !target) {
                    return;
                }
                draft.extentX = BlockedLane::coverFromHandle(*source, *target, *canonical);
            }
            break;
        }
    }
    markDirty();
}

void FieldCanvas::commitNoteEdit(std::optional<Point2> local) {
    NoteEdit edit = *_noteEdit;
    // The edit ends before the host is called, so a call back into the canvas finds no edit
    // running. The copy above carries the draft on.
    _noteEdit.reset();
    db::TacticNote& draft = edit.draft;
    // The release point is looked up once more, as it may differ from the last move. Released off
    // the pitch and off any player, the tail becomes free and keeps the offset it had.
    if (edit.handle == NoteHandle::tail && local) {
        if (const auto under = hitPlacementAt(*local)) {
            draft.targetPlacementId = _inputs.placements[*under].id;
        } else {
            draft.targetPlacementId.reset();
            if (const auto fraction = pitchFromLocal(*local)) {
                draft.extentX = fraction->x - draft.canonicalX;
                draft.extentY = fraction->y - draft.canonicalY;
            }
        }
    }
    if (!_inputs.onNoteStyleChanged) {
        // Nobody takes the change: the note shows as stored again.
        markDirty();
        return;
    }
    // The draft stays drawn until the host's new notes arrive.
    setCommitPending(true);
    // finishCommit runs after a failed write as well; otherwise the commit would stay pending.
    awaitHostWrite(_inputs.onNoteStyleChanged(draft, BoardNoteStyle::fromStored(draft)), [this](bool failed) {
        finishCommit();
        if (failed) {
            markDirty();  // the note shows as stored again
        }
    });
}

}  // namespace corvane::tactics
