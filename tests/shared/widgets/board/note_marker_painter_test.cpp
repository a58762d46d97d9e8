/*
 * Builds board notes from a look and checks the card worked out for them: its text, size, padding,
 * font size, text scale, tilt and turns. Two helpers supply a preset style with a body and a
 * painter with default colours and a fixed kind label. Most tests read only the card or the broken
 * text lines; the crest and headline tests also paint an image and probe its pixels. Expected
 * widths separate compact thumbnails, which hug their words, from notes on the board, which take
 * the given width.
 */
#include "shared/widgets/board/note_marker_painter.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/painted_image.h"

namespace corvane::board {
namespace {

using tactics::BoardNoteFont;
using tactics::BoardNoteKind;
using tactics::BoardNoteOrientation;
using tactics::BoardNoteStyle;

// The body is set after the preset, so it replaces any text the preset brings, and leaving it out
// gives an empty note.
BoardNoteStyle styleOf(BoardNoteKind kind, std::string body = {}) {
    BoardNoteStyle style = BoardNoteStyle::presetFor(kind);
    style.body = std::move(body);
    return style;
}

// The label is \"Callout\" whatever the kind, so a headline or a crest that falls back to its kind
// label shows \"Callout\" too.
BoardNoteMarkerPainter note(BoardNoteLook look) {
    look.kindLabel = QStringLiteral("Callout");
    return BoardNoteMarkerPainter(std::move(look), NoteColors{});
}

TEST(BoardNoteMarker, EmptyBodiesReadNoteOrTheKindsLabel) {
    // A body of spaces counts as empty. A sticky note then reads \"Note\", while callouts and
    // headlines take the kind label.
    EXPECT_EQ(note({.style = styleOf(BoardNoteKind::sticky, "  ")}).card().body, QStringLiteral("Note"));
    EXPECT_EQ(note({.style = styleOf(BoardNoteKind::callout)}).card().body, QStringLiteral("Callout"));
    EXPECT_EQ(note({.style = styleOf(BoardNoteKind::headline, " ")}).card().body, QStringLiteral("Callout"));
    EXPECT_EQ(note({.style = styleOf(BoardNoteKind::space, "Press")}).card().look, NoteCard::Look::sticky)
        << "zones, focus notes and the rest draw as sticky notes";
}

TEST(BoardNoteMarker, TheCompactStickyIsASmallFixedThumbnail) {
    // The given width of 200 is ignored in compact form; a short text gets the 36 px minimum.
    EXPECT_DOUBLE_EQ(note({.style = styleOf(BoardNoteKind::sticky, "Go on"), .width = 200.0, .compact = true})
                         .card()
                         .size.width(),
                     36.0);
    const BoardNoteMarkerPainter compact =
        note({.style = styleOf(BoardNoteKind::sticky,
                               "A long line of instructions for the back four about the press and "
                               "the cover when the ball goes wide to the far side"),
              .width = 200.0,
              .compact = true});
    const NoteCard card = compact.card();
    // As wide as its widest word, "instructions", never the board's 200.
    EXPECT_GT(card.size.width(), 36.0);
    EXPECT_LT(card.size.width(), 100.0);
    EXPECT_EQ(card.padding, QMarginsF(4, 4, 4, 4));
    EXPECT_DOUBLE_EQ(card.fontSize, 11.0);
    EXPECT_EQ(card.maxLines, 4);
    EXPECT_DOUBLE_EQ(card.textScale, 1.0);
    // The text needs more than the four lines allowed, so the last one kept must end in an
    // ellipsis (U+2026).
    const QStringList lines = compact.textLines();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines.back().endsWith(QChar(0x2026))) << lines.back().toStdString();
}

TEST(BoardNoteMarker, CompactCardsKeepTheirWordsWhole) {
    const struct {
        BoardNoteKind kind;
        const char* body;
        bool wider;  // than the 36-px thumbnail
    } cases[] = {
        {BoardNoteKind::sticky, "Go", false},        {BoardNoteKind::sticky, "Note", false},
        {BoardNoteKind::sticky, "Blocked", true},    {BoardNoteKind::callout, "Observation", true},
        {BoardNoteKind::headline, "Headline", true}, {BoardNoteKind::sticky, "Press high now", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        const BoardNoteMarkerPainter compact = note({.style = styleOf(c.kind, c.body), .compact = true});
        const QStringList lines = compact.textLines();
        // Every line is whole words of the body, in order: nothing broken, nothing cut.
        EXPECT_EQ(lines.join(' '), QString::fromLatin1(c.body));
        EXPECT_FALSE(lines.join(QString()).contains(QChar(0x2026)));
        const double width = compact.card().size.width();
        // \"Go\" and \"Note\" fit the minimum width; the others contain a word too wide for it, so
        // the card grows instead of breaking that word.
        if (c.wider) {
            EXPECT_GT(width, 36.0);
        } else {
            EXPECT_DOUBLE_EQ(width, 36.0);
        }
    }
    // On the board a word wider than its card still breaks over lines, nothing cut.
    const QStringList board = note({.style = styleOf(BoardNoteKind::sticky, "Overlapping"), .width = 40.0}).textLines();
    // Here the width of 40 is binding, so the word is split. Joining without a separator must
    // restore it, which shows that no letter was lost and no hyphen or ellipsis added.
    EXPECT_GT(board.size(), 1);
    EXPECT_EQ(board.join(QString()), QStringLiteral("Overlapping"));
}

TEST(BoardNoteMarker, TextSizesFollowTheBoard) {
    BoardNoteStyle large = styleOf(BoardNoteKind::sticky, "Go");
    large.size = {1.25};
    // The size is the board extent times a share for the kind times the style's own factor: 600 *
    // 0.02 * 1.25 = 15.
    EXPECT_DOUBLE_EQ(note({.style = large, .referenceExtent = 600.0}).card().fontSize, 600 * 0.02 * 1.25);
    BoardNoteStyle headline = styleOf(BoardNoteKind::headline, "Go");
    headline.size = {1.0};
    // No extent is given, so the default of 800 applies, and the headline's larger share makes 800
    // * 0.035 = 28.
    EXPECT_DOUBLE_EQ(note({.style = headline}).card().fontSize, 800 * 0.035);
    EXPECT_DOUBLE_EQ(note({.style = styleOf(BoardNoteKind::sticky, "Go")}).card().size.width(), 88.0);
}

TEST(BoardNoteMarker, FixedHeightCardsScaleTheirTextDownToFit) {
    // The same text goes through a height that is too small, one with room to spare and none at
    // all; only the first may shrink the text.
    const BoardNoteStyle wordy =
        styleOf(BoardNoteKind::callout, "Hold the line, then step up together when the ball goes back");
    EXPECT_LT(note({.style = wordy, .width = 120.0, .height = 40.0}).card().textScale, 1.0);
    EXPECT_DOUBLE_EQ(note({.style = wordy, .width = 120.0, .height = 400.0}).card().textScale, 1.0)
        << "never up";
    EXPECT_DOUBLE_EQ(note({.style = wordy, .width = 120.0}).card().textScale, 1.0)
        << "height follows the text";
    // The card keeps the height it was given; it is the text that gives way.
    EXPECT_DOUBLE_EQ(note({.style = wordy, .width = 120.0, .height = 40.0}).card().size.height(), 40.0);
}

TEST(BoardNoteMarker, MarkerNotesTiltAndStickyNotesTurn) {
    BoardNoteStyle tilted = styleOf(BoardNoteKind::sticky, "Run");
    tilted.font = BoardNoteFont::marker;
    tilted.orientation = BoardNoteOrientation::left;
    const BoardNoteMarkerPainter painter = note({.style = tilted, .width = 120.0});
    EXPECT_DOUBLE_EQ(painter.card().tilt, 0.035);
    // Turning left is held as three quarter turns. An odd number of turns swaps the sides, so the
    // preferred size is the card's size transposed.
    EXPECT_EQ(painter.card().quarterTurns, 3);
    EXPECT_EQ(painter.preferredSize(), painter.card().size.transposed());
    // The copy keeps the marker font and the left orientation, so the zero turn and tilt below
    // come from the kind alone.
    BoardNoteStyle callout = tilted;
    callout.kind = BoardNoteKind::callout;
    EXPECT_EQ(note({.style = callout}).card().quarterTurns, 0) << "callouts never turn";
    EXPECT_DOUBLE_EQ(note({.style = callout}).card().tilt, 0.0);
}

TEST(BoardNoteMarker, CrestsShowTheTeamTheBodyAsksFor) {
    const NoteTeam own{QStringLiteral("Rovers"), std::nullopt};
    const NoteTeam other{QStringLiteral("United"), std::nullopt};
    struct Case {
        const char* body;
        std::optional<NoteTeam> team, opponent;
        QString label;
    };
    // The body picks the side: \"opposition\" takes the opponent if there is one and otherwise
    // falls back to the own team. The label is the team's name before the kind label, or the kind
    // label alone when neither team is set.
    const Case cases[] = {
        {"opposition", own, other, QStringLiteral("United Callout")},
        {"opposition", own, std::nullopt, QStringLiteral("Rovers Callout")},
        {"own", own, other, QStringLiteral("Rovers Callout")},
        {"opposition", std::nullopt, std::nullopt, QStringLiteral("Callout")},
    };
    for (const Case& c : cases) {
        const BoardNoteMarkerPainter crest =
            note({.style = styleOf(BoardNoteKind::crest, c.body), .team = c.team, .opponent = c.opponent});
        EXPECT_EQ(crest.accessibleLabel(), c.label);
    }
    // Without a team the shield outline shows in the middle of the square.
    const BoardNoteMarkerPainter shield = note({.style = styleOf(BoardNoteKind::crest), .width = 60.0});
    EXPECT_EQ(shield.preferredSize(), QSizeF(60, 60));
    const QImage image = testing::paintedImage(shield, {60, 60});
    // Row 30 runs through the middle of the 60 px square, so an outline standing there must cross
    // it, wherever its sides fall.
    bool inked = false;
    for (int x = 0; x < 60; ++x) {
        inked = inked || qAlpha(image.pixel(x, 30)) > 0;
    }
    EXPECT_TRUE(inked);
    EXPECT_EQ(qAlpha(image.pixel(1, 1)), 0) << "no border unless selected, lifted or a peer's";
}

TEST(BoardNoteMarker, HeadlineBorders) {
    const QColor peer = QColor::fromRgba(0xFF22CC88);
    struct Case {
        const char* name;
        bool selected;
        std::optional<QColor> peerColor;
        int alpha;  // at the left edge's middle
    };
    // The last case is both selected and a peer's, and the peer colour must win over the selection
    // border.
    const Case cases[] = {
        {"plain: none", false, std::nullopt, 0},
        {"selected: light, 1 px", true, std::nullopt, 115},
        {"peer: 2 px in the peer colour", true, peer, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BoardNoteMarkerPainter headline = note({.style = styleOf(BoardNoteKind::headline, "Press"),
                                                      .width = 160.0,
                                                      .height = 60.0,
                                                      .selected = c.selected,
                                                      .peerColor = c.peerColor});
        const QSize size = headline.preferredSize().toSize();
        const QImage image = testing::paintedImage(headline, size);
        const QColor edge = image.pixelColor(0, size.height() / 2);
        // The tolerance of 40 absorbs blending at the edge: the plain headline may reach 40, the
        // selected one must lie between 75 and 155, and the peer's must be at least 215.
        EXPECT_NEAR(edge.alpha(), c.alpha, 40);
        if (c.peerColor) {
            // The second column must hold the exact peer colour, which a border of 1 px would not
            // reach.
            EXPECT_EQ(image.pixelColor(1, size.height() / 2).rgba(), peer.rgba());
        }
    }
    // The compact headline never shows the selection border.
    const auto compact = [](bool selected) {
        const BoardNoteMarkerPainter painter =
            note({.style = styleOf(BoardNoteKind::headline, "Press"), .selected = selected, .compact = true});
        // The image is 2 px larger than the card each way, so a border spilling past the right or
        // bottom edge would still show in the comparison.
        return testing::paintedImage(painter, painter.preferredSize().toSize() + QSize(2, 2));
    };
    EXPECT_EQ(compact(true), compact(false));
}

}  // namespace
}  // namespace corvane::board
