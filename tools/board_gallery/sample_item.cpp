/*
 * Draws one sample of a player marker, a note or a ball with the board's painters. The kind and
 * index properties pick an entry from one of three fixed lists, and caption() and paint() look it
 * up in the same list by the same index, so a label matches its picture. Changing a property
 * requests a repaint. The order of the lists is therefore part of the contract with whoever sets
 * the index: moving an entry changes what an index shows.
 */
#include "tools/board_gallery/sample_item.h"

#include <QPainter>

#include "core/sports/sport_registry.h"
#include "shared/widgets/board/ball_painters.h"
#include "shared/widgets/board/note_marker_painter.h"
#include "shared/widgets/board/player_marker_painter.h"

namespace corvane::board {

namespace {

struct MarkerSample {
    const char* caption;
    PlayerMarkerLook look;
};

// The list is built anew on each call. Its indexes run from 0 for "jersey" to 8 for "circle", so a
// new sample belongs at the end unless the indexes already in use are meant to shift.
std::vector<MarkerSample> markerSamples() {
    const teams::KitLook stripes{teams::KitStyle::stripes, 0xFF2563EB, 0xFFF5F5F5, 0, 0};
    const teams::KitLook sash{teams::KitStyle::sash, 0xFFF5F5F5, 0xFFDC2626, 0, 0};
    const teams::KitLook keeper = teams::KitLook::plainOf(0xFFFACC15);
    // Used by the "outside no." and "portrait" samples, which also set heightLabel, so that
    // showHeights has a text to show.
    const models::MarkerAppearance outside = models::MarkerAppearance{}.copyWith(
        {.showHeights = true, .numberPlacement = models::NumberPlacement::outside});
    const QString height = QStringLiteral("185 cm");
    return {
        {"jersey", {.name = "Ada Kane", .shirtNumber = 9, .kitLook = stripes, .size = 56.0}},
        {"selected",
         {.name = "Ada Kane", .shirtNumber = 9, .kitLook = stripes, .selected = true, .size = 56.0}},
        {"focused", {.name = "Lena Ortiz", .shirtNumber = 4, .kitLook = sash, .focused = true, .size = 56.0}},
        {"lifted",
         {.name = "Lena Ortiz",
          .shirtNumber = 4,
          .kitLook = sash,
          .lifted = true,
          .showShadow = true,
          .size = 56.0}},
        {"keeper",
         {.name = "Tom Berg", .shirtNumber = 1, .kitLook = keeper, .size = 56.0, .longSleeves = true}},
        {"outside no.",
         {.name = "Mia Sato",
          .shirtNumber = 23,
          .kitLook = sash,
          .heightLabel = height,
          .size = 56.0,
          .appearance = outside}},
        {"archived", {.name = "Old Timer", .shirtNumber = 7, .archived = true, .size = 56.0}},
        {"portrait",
         {.name = "Noor Haddad",
          .shirtNumber = 10,
          .kitLook = stripes,
          .heightLabel = height,
          .shape = PlayerMarkerShape::portrait,
          .size = 56.0,
          .appearance = outside}},
        {"circle",
         {.name = "Noor Haddad",
          .shirtNumber = 10,
          .kitLook = stripes,
          .showShadow = true,
          .showName = false,
          .shape = PlayerMarkerShape::circle,
          .size = 56.0}},
    };
}

struct NoteSample {
    const char* caption;
    BoardNoteLook look;
};

// Starts from the preset of the kind and overwrites its body, font and size. The font is replaced
// even when the caller names none, so a font set by the preset does not survive: such a note gets
// sans.
tactics::BoardNoteStyle noteStyle(tactics::BoardNoteKind kind, const char* body,
                                  tactics::BoardNoteFont font = tactics::BoardNoteFont::sans) {
    tactics::BoardNoteStyle style = tactics::BoardNoteStyle::presetFor(kind);
    style.body = body;
    style.font = font;
    style.size = {1.0};
    return style;
}

std::vector<NoteSample> noteSamples() {
    using tactics::BoardNoteFont;
    using tactics::BoardNoteKind;
    tactics::BoardNoteStyle turned =
        noteStyle(BoardNoteKind::sticky, "Switch play fast", BoardNoteFont::marker);
    turned.orientation = tactics::BoardNoteOrientation::right;
    return {
        {"sticky",
         {.style = noteStyle(BoardNoteKind::sticky, "Press their full back on the throw"),
          .width = 130.0,
          .referenceExtent = 600.0}},
        {"serif",
         {.style = noteStyle(BoardNoteKind::sticky, "Hold the shape", BoardNoteFont::serif),
          .width = 120.0,
          .referenceExtent = 600.0,
          .selected = true}},
        {"marker",
         {.style = noteStyle(BoardNoteKind::sticky, "Overload left!", BoardNoteFont::marker),
          .width = 120.0,
          .referenceExtent = 700.0}},
        {"turned", {.style = turned, .width = 110.0, .referenceExtent = 600.0}},
        {"callout",
         {.style = noteStyle(BoardNoteKind::callout, "Second ball: be first to it, every time, all of you"),
          .width = 150.0,
          .height = 60.0,
          .referenceExtent = 600.0}},
        {"headline",
         {.style = noteStyle(BoardNoteKind::headline, "HIGH PRESS"),
          .width = 170.0,
          .height = 50.0,
          .referenceExtent = 500.0,
          .selected = true}},
        {"crest",
         {.style = noteStyle(BoardNoteKind::crest, ""),
          .width = 64.0,
          .selected = true,
          .kindLabel = "Crest"}},
        {"compact",
         {.style = noteStyle(BoardNoteKind::sticky, "Long instructions that do not fit a thumbnail at all"),
          .compact = true}},
    };
}

// The last two entries repeat the football and basketball drawings to show states, not other
// balls. paint() ties index 4 to selected and index 5 to dragged, so these positions must stay in
// step with it.
const std::array<std::pair<const char*, std::string_view>, 6> kBalls{{{"football", BallAssets::football},
                                                                      {"handball", BallAssets::handball},
                                                                      {"basketball", BallAssets::basketball},
                                                                      {"rugby", BallAssets::rugby},
                                                                      {"selected", BallAssets::football},
                                                                      {"dragged", BallAssets::basketball}}};

}  // namespace

SampleItem::SampleItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    // A property declared with MEMBER writes its field and emits changed when the value differs,
    // so this connection is what gets the new sample drawn. The lambda is needed because update()
    // has a rectangle parameter that the signal does not supply.
    connect(this, &SampleItem::changed, this, [this] { update(); });
}

QString SampleItem::caption() const {
    // A kind other than "marker" and "note" counts as a ball, here and in paint(), so an item
    // whose kind is not set yet shows the football at index 0.
    if (_kind == QLatin1String("marker")) {
        // A negative index turns into a huge size_t, so at() throws std::out_of_range for it just
        // as for one past the end.
        return QString::fromLatin1(markerSamples().at(static_cast<std::size_t>(_index)).caption);
    }
    if (_kind == QLatin1String("note")) {
        return QString::fromLatin1(noteSamples().at(static_cast<std::size_t>(_index)).caption);
    }
    return QString::fromLatin1(kBalls.at(static_cast<std::size_t>(_index)).first);
}

void SampleItem::paint(QPainter* painter) {
    const QColor accent = QColor::fromRgba(_dark ? 0xFFFFB547 : 0xFFD97706);
    const QSizeF box(width(), height());
    if (_kind == QLatin1String("marker")) {
        MarkerColors colors;
        colors.accent = accent;
        const PlayerMarkerPainter marker(markerSamples().at(static_cast<std::size_t>(_index)).look, colors);
        const QSizeF size = marker.preferredSize();
        // The marker paints from the origin, so the painter is moved instead. It is centred across
        // the item but hangs 8 units below the top edge: a marker 80 wide in an item 120 wide
        // moves right by (120 - 80) / 2 = 20.
        painter->translate((box.width() - size.width()) / 2, 8);
        marker.paint(*painter, size);
    } else if (_kind == QLatin1String("note")) {
        NoteColors colors;
        colors.accent = accent;
        const BoardNoteMarkerPainter note(noteSamples().at(static_cast<std::size_t>(_index)).look, colors);
        const QSizeF size = note.preferredSize();
        // Notes are centred both ways. One larger than the item gets a negative shift and so stays
        // centred.
        painter->translate((box.width() - size.width()) / 2, (box.height() - size.height()) / 2);
        note.paint(*painter, size);
    } else {
        const auto& [caption, asset] = kBalls.at(static_cast<std::size_t>(_index));
        const sports::FieldObject object{"ball", "Ball", std::string(asset), 0.62};
        const BallMarkerPainter ball(object, tactics::billboardFootballBall(24, {}, 0.4), _index == 4,
                                     _index == 5, 0.6, accent);
        painter->translate((box.width() - ball.diameter()) / 2, (box.height() - ball.diameter()) / 2);
        ball.paint(*painter, QSizeF(ball.diameter(), ball.diameter()));
    }
}

}  // namespace corvane::board

#include "moc_sample_item.cpp"
