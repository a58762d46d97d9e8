/*
 * Resolves a note's style into a card and paints it as a sticky, callout, headline or crest.
 * card() is where the look, font, padding, size and text scale are decided, and the size, the
 * painting, the text lines and the accessible label start from its result. Nothing is cached, so
 * these calls work the card out anew. paint() places the card in the middle of the box and passes
 * it to paintCrest or paintCard, which draw from (0, 0). Text is wrapped by NoteLines and filled
 * as glyph outlines, so it turns and scales with the canvas like any other shape.
 */
#include "shared/widgets/board/note_marker_painter.h"

#include <QDir>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "shared/widgets/board/board_text.h"
#include "shared/widgets/board/box_shadow.h"
#include "shared/widgets/board/jersey_painter.h"
#include "shared/widgets/board/painting/image_blur.h"

namespace corvane::board {

namespace {

using tactics::BoardNoteFont;
using tactics::BoardNoteKind;

constexpr double kNoteLayoutPixels = 100.0;
constexpr QRgb kNoteInk = 0xFF0A1524;

// A negative alpha keeps the colour's own; 0 is a real value and gives full transparency.
QColor noteColor(std::uint32_t argb, double alpha = -1) {
    QColor color = QColor::fromRgba(argb);
    if (alpha >= 0) {
        color.setAlphaF(static_cast<float>(alpha));
    }
    return color;
}

// Wrapped lines of note text, laid out at a fixed size and scaled, so fractional sizes stay exact.
struct NoteLines {
    QFont font;
    double scale = 1.0;
    double lineAdvance = 0.0;
    std::vector<QString> lines;

    static NoteLines of(const QString& text, const NoteCard& card, double width) {
        NoteLines result;
        result.font = boardFont(card.family, card.fontSize, card.weight);
        result.scale = card.fontSize / kNoteLayoutPixels;
        result.lineAdvance = card.fontSize * card.lineHeight;
        const double layoutWidth = std::max(1.0, width / result.scale);
        QTextLayout layout(text, result.font);
        QTextOption option;
        option.setWrapMode(card.wholeWords ? QTextOption::WordWrap : QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        std::vector<std::pair<int, int>> ranges;
        // The width must be set before the range is read, because it decides how much text the
        // line takes. An invalid line marks the end of the text.
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(layoutWidth);
            ranges.emplace_back(line.textStart(), line.textLength());
        }
        layout.endLayout();
        const QFontMetricsF metrics(result.font);
        for (std::size_t i = 0; i < ranges.size(); ++i) {
            // Applies only when text is left over: with a limit of four, a text of exactly four
            // lines stays whole, while one of six keeps three lines and squeezes the rest into the
            // fourth. simplified() turns line breaks in that rest into spaces, so that it stays
            // one line.
            if (card.maxLines && static_cast<int>(i) + 1 == *card.maxLines && i + 1 < ranges.size()) {
                // The last line allowed takes the rest of the text and ends in an ellipsis.
                result.lines.push_back(
                    metrics.elidedText(text.mid(ranges[i].first).simplified(), Qt::ElideRight, layoutWidth));
                break;
            }
            // Drops the space at the wrap, which would push a centred line off the middle.
            result.lines.push_back(text.mid(ranges[i].first, ranges[i].second).trimmed());
        }
        return result;
    }

    double height() const { return lineAdvance * static_cast<double>(lines.size()); }
    double width() const {
        const QFontMetricsF metrics(font);
        double widest = 0.0;
        for (const QString& line : lines) {
            widest = std::max(widest, metrics.horizontalAdvance(line) * scale);
        }
        return widest;
    }

    QPainterPath path(QPointF topLeft, double boxWidth, bool centred) const {
        const QFontMetricsF metrics(font);
        const double glyphs = metrics.ascent() + metrics.descent();
        // Shares the line advance between ascent and descent in the font's own proportion. With an
        // ascent of 80, a descent of 20 and an advance of 20, the baseline lies 16 below the
        // line's top. A font without metrics puts it at the bottom.
        const double baseline = glyphs > 0 ? metrics.ascent() / glyphs * lineAdvance : lineAdvance;
        QPainterPath path;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            QPainterPath line;
            line.addText(QPointF(0, 0), font, lines[i]);
            const double width = metrics.horizontalAdvance(lines[i]) * scale;
            const double x = topLeft.x() + (centred ? (boxWidth - width) / 2 : 0.0);
            const double y = topLeft.y() + static_cast<double>(i) * lineAdvance + baseline;
            // The glyphs are scaled first and moved second, so x and y are not scaled themselves.
            path.addPath(QTransform::fromTranslate(x, y).scale(scale, scale).map(line));
        }
        return path;
    }
};

// The side of a compact crest and the least width of a compact sticky or callout, which a long
// word can widen. A compact headline takes the width of its lines instead.
constexpr double kCompactWidth = 36.0;

// The text width of a compact card: its 36 px, less the padding, grown to its widest word, so a
// thumbnail never cuts or breaks a word (the preview scales the card down to its box instead).
std::optional<double> compactTextWidth(const NoteCard& card) {
    // Full-size cards get no value and keep the width set by the look.
    if (!card.wholeWords) {
        return std::nullopt;
    }
    const QFontMetricsF metrics(boardFont(card.family, kNoteLayoutPixels, card.weight));
    double widest = 0.0;
    for (const QString& word : card.body.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        // A word that measures 400 at the layout size is 44 px wide at font size 11. The result is
        // then 45, more than the 28 px that 36 less two paddings of 4 would leave.
        widest = std::max(widest, metrics.horizontalAdvance(word) * card.fontSize / kNoteLayoutPixels);
    }
    // A hair more than the word itself, so rounding never wraps it.
    return std::max(kCompactWidth - card.padding.left() - card.padding.right(), std::ceil(widest) + 1.0);
}

QString trimmedBody(const tactics::BoardNoteStyle& style) {
    return QString::fromStdString(style.body).trimmed();
}

// A 24-unit shield outline.
QPainterPath shieldOutline(QRectF box) {
    QPainterPath shield;
    shield.moveTo(12, 2);
    shield.lineTo(20, 5);
    shield.lineTo(20, 11);
    shield.cubicTo(20, 16.5, 16.5, 20.5, 12, 22);
    shield.cubicTo(7.5, 20.5, 4, 16.5, 4, 11);
    shield.lineTo(4, 5);
    shield.closeSubpath();
    // Scaled first, then moved to the box. In a box 48 px wide and high a unit is 2 px, so the tip
    // at (12, 2) lands 24 px right of and 4 px below its corner.
    return QTransform::fromTranslate(box.left(), box.top())
        .scale(box.width() / 24, box.height() / 24)
        .map(shield);
}

}  // namespace

QString noteFontFamily(BoardNoteFont font) {
    switch (font) {
        case BoardNoteFont::serif:
            return QStringLiteral("Source Serif 4");
        case BoardNoteFont::marker:
            return QStringLiteral("Caveat");
        case BoardNoteFont::sans:
            break;
    }
    return QStringLiteral("Inter");
}

// Runs once per process and keeps its result, so a first call that fails is not repeated; the
// application object has to exist by then, as Qt's font database needs it. True means that at
// least one font was registered, not that all were.
bool loadBoardNoteFonts() {
    static const bool loaded = [] {
        const QDir folder(QStringLiteral(":/corvane/fonts/notes"));
        bool any = false;
        for (const QString& file : folder.entryList({QStringLiteral("*.woff")}, QDir::Files)) {
            // The load stands before `|| any` on purpose: the other way round, the first success
            // would skip the files after it.
            any = QFontDatabase::addApplicationFont(folder.filePath(file)) >= 0 || any;
        }
        return any;
    }();
    return loaded;
}

// An opposition note without an opponent falls back to the own team, and the result can be empty.
// The reference points into _look, so it lives no longer than the painter.
const std::optional<NoteTeam>& BoardNoteMarkerPainter::shownTeam() const {
    const bool opposition = tactics::ClubLogoNote::isOpposition(_look.style.body);
    return opposition && _look.opponent ? _look.opponent : _look.team;
}

// The order of steps matters. The kind picks the look, the look sets font and padding, these give
// the text width, and only then can the lines be measured for the height.
NoteCard BoardNoteMarkerPainter::card() const {
    const tactics::BoardNoteStyle& style = _look.style;
    NoteCard card;
    double w = _look.compact ? kCompactWidth : _look.width.value_or(88.0);
    const double reference = _look.referenceExtent.value_or(800.0);
    card.family = noteFontFamily(style.font);
    const QString body = trimmedBody(style);
    switch (style.kind) {
        case BoardNoteKind::headline:
            card.look = NoteCard::Look::headline;
            break;
        case BoardNoteKind::callout:
            card.look = NoteCard::Look::callout;
            break;
        case BoardNoteKind::crest:
            card.look = NoteCard::Look::crest;
            // A crest is a square and returns here without body, font or padding, so users of the
            // card have to check for it before they touch the text.
            card.size = QSizeF(w, w);
            return card;
        // Any other kind is shown as a sticky.
        default:
            card.look = NoteCard::Look::sticky;
            break;
    }
    // The trimmed text only decides whether the note is empty; what is shown keeps its own
    // spacing.
    card.body = body.isEmpty()
                    ? (card.look == NoteCard::Look::sticky ? QStringLiteral("Note") : _look.kindLabel)
                    : QString::fromStdString(style.body);
    if (_look.compact) {
        card.maxLines = 4;
        card.wholeWords = true;
    }
    switch (card.look) {
        case NoteCard::Look::sticky:
            card.padding = _look.compact ? QMarginsF(4, 4, 4, 4) : QMarginsF(8, 8, 8, 8);
            // Full-size text grows with the reference extent: the default 800 gives 800 * 0.02 =
            // 16 px at a size factor of 1, and 28 px for a headline at 0.035.
            card.fontSize = _look.compact ? 11.0 : reference * 0.02 * style.size.factor;
            card.weight = 500;
            card.lineHeight = 1.35;
            // In radians, about 2 degrees; paint() converts it.
            card.tilt = style.font == BoardNoteFont::marker ? 0.035 : 0.0;
            // Uses the enum's number as the count of 90-degree turns, so the order of its values
            // matters.
            card.quarterTurns = static_cast<int>(style.orientation);
            break;
        case NoteCard::Look::callout:
            card.padding = _look.compact ? QMarginsF(4, 4, 4, 4) : QMarginsF(12, 8, 12, 8);
            card.fontSize = _look.compact ? 11.0 : reference * 0.02 * style.size.factor;
            card.weight = 600;
            card.lineHeight = 1.35;
            break;
        case NoteCard::Look::headline:
            card.fontSize = _look.compact ? 12.0 : reference * 0.035 * style.size.factor;
            card.weight = 800;
            card.lineHeight = 1.1;
            break;
        case NoteCard::Look::crest:
            break;
    }
    // Has to follow the switch, since it reads the font size and padding set there.
    const std::optional<double> compactText = compactTextWidth(card);
    if (compactText) {
        w = *compactText + card.padding.left() + card.padding.right();
    }
    // At least 1 px, so padding wider than the card cannot produce a width of zero or less.
    const double textWidth = compactText.value_or(std::max(1.0, w - card.padding.left() - card.padding.right()));
    const NoteLines lines = NoteLines::of(card.body, card, textWidth);
    const double contentHeight = lines.height() + card.padding.top() + card.padding.bottom();
    // Shrinks to its measured text and returns before a stored height could apply.
    if (card.look == NoteCard::Look::headline && _look.compact) {
        card.size = QSizeF(lines.width(), lines.height());
        return card;
    }
    // A stickies' height follows its text, and a compact card ignores the stored one, so this
    // holds for full-size callouts and headlines.
    const bool fixedHeight = card.look != NoteCard::Look::sticky && _look.height && !_look.compact;
    card.size = QSizeF(w, fixedHeight ? *_look.height : contentHeight);
    if (fixedHeight) {
        // Scaled down, never up, until the text fits the room of the fixed card.
        const double room = card.size.height() - card.padding.top() - card.padding.bottom();
        if (lines.height() > room && lines.height() > 0) {
            card.textScale = std::max(0.0, room) / lines.height();
        }
    }
    return card;
}

// An odd number of quarter turns swaps the sides: a card of 88 x 40 asks for 40 x 88. The slight
// tilt is not counted.
QSizeF BoardNoteMarkerPainter::preferredSize() const {
    const NoteCard c = card();
    return c.quarterTurns % 2 == 1 ? c.size.transposed() : c.size;
}

// The box only gives the centre to turn about. The card keeps its own size, so a caller with a
// smaller box has to scale the canvas first.
void BoardNoteMarkerPainter::paint(QPainter& canvas, QSizeF box) const {
    const NoteCard c = card();
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing, true);
    canvas.translate(box.width() / 2, box.height() / 2);
    canvas.rotate(90.0 * c.quarterTurns);
    canvas.rotate(c.tilt * 180.0 / std::numbers::pi);
    // Comes after the rotations, so the card turns about its middle and its top left corner
    // becomes the origin.
    canvas.translate(-c.size.width() / 2, -c.size.height() / 2);
    if (c.look == NoteCard::Look::crest) {
        paintCrest(canvas, c);
    } else {
        paintCard(canvas, c);
    }
    canvas.restore();
}

void BoardNoteMarkerPainter::paintCard(QPainter& canvas, const NoteCard& c) const {
    const tactics::BoardNoteStyle& style = _look.style;
    const QRectF rect(QPointF(0, 0), c.size);
    const double radius = c.look == NoteCard::Look::headline ? 6.0 : 8.0;
    const auto shape = roundedRectShape(rect, radius);
    // A headline has no paper: it skips the shadows and the fill and stands directly on the board.
    if (c.look != NoteCard::Look::headline) {
        QColor ink = QColor::fromRgba(kNoteInk);
        ink.setAlphaF(_look.lifted ? 0.35f : 0.28f);
        paintBoxShadow(canvas, _look.lifted ? BoxShadow{ink, {0, 6}, 12, 0} : BoxShadow{ink, {0, 1}, 2, 0},
                       shape);
        if (_look.selected) {
            paintSelectedShadows(canvas, _colors.accent, shape);
        }
        // Filled after the shadows, which it covers wherever they reach under the card.
        canvas.fillPath(shape(0), noteColor(style.paperColor));
    }
    std::optional<std::pair<QColor, double>> border;
    // A peer's colour wins over the other borders. Without one, a headline is framed only while
    // selected at full size, and the other cards keep a faint line in their ink colour.
    if (_look.peerColor) {
        border = std::pair(*_look.peerColor, 2.0);
    } else if (c.look == NoteCard::Look::headline) {
        if (_look.selected && !_look.compact) {
            QColor light = _colors.labelText;
            light.setAlphaF(0.45f);
            border = std::pair(light, 1.0);
        }
    } else {
        border = std::pair(noteColor(style.inkColor, c.look == NoteCard::Look::sticky ? 0.14 : 0.18), 1.0);
    }
    if (border) {
        // Half the pen's width inwards, so the stroke stays inside the card: a 2-px border moves
        // in by 1 and its radius drops from 8 to 7.
        const double inset = border->second / 2;
        canvas.strokePath(roundedRectShape(rect.adjusted(inset, inset, -inset, -inset), radius - inset)(0),
                          QPen(border->first, border->second));
    }
    const QRectF room = rect.marginsRemoved(c.padding);
    const NoteLines lines = NoteLines::of(c.body, c, std::max(1.0, room.width()));
    const bool centred = c.look == NoteCard::Look::headline;
    canvas.save();
    // Set before the canvas is moved to the text, since rect is in the card's coordinates. It cuts
    // text that runs over the edge.
    canvas.setClipRect(rect, Qt::IntersectClip);
    QPointF origin = room.topLeft();
    if (centred) {
        // Lines taller than the room start at its top instead of above it.
        origin.ry() += std::max(0.0, (room.height() - lines.height() * c.textScale) / 2);
    }
    canvas.translate(origin);
    canvas.scale(c.textScale, c.textScale);
    // The canvas is already scaled, so the width is divided by the scale to centre correctly: 100
    // px at scale 0.5 is 200 units.
    const QPainterPath text = lines.path(QPointF(0, 0), room.width() / c.textScale, centred);
    if (centred) {
        // One unit below the text and painted before it, to keep the letters readable on the
        // pitch.
        const QPainterPath shadow = text.translated(0, 1);
        tactics::paintBlurred(canvas, shadow.boundingRect(), blurSigmaOfRadius(6),
                              [&](QPainter& layer) { layer.fillPath(shadow, QColor::fromRgba(0xCC000000)); });
    }
    canvas.fillPath(text, noteColor(style.inkColor));
    canvas.restore();
}

void BoardNoteMarkerPainter::paintCrest(QPainter& canvas, const NoteCard& c) const {
    const QRectF rect(QPointF(0, 0), c.size);
    const std::optional<NoteTeam>& team = shownTeam();
    if (team && team->crest) {
        // Stretches the image to the square, whatever its own proportions.
        canvas.drawImage(rect, *team->crest);
    } else {
        const double icon = 0.62 * rect.width();
        QColor ink = _colors.onSurface;
        ink.setAlphaF(0.72f);
        canvas.strokePath(
            shieldOutline(QRectF(rect.center() - QPointF(icon / 2, icon / 2), QSizeF(icon, icon))),
            QPen(ink, std::max(1.0, icon / 12), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
    // Peer, selected and lifted share one frame, and the peer's colour takes precedence over the
    // accent.
    if (_look.peerColor || _look.selected || _look.lifted) {
        canvas.strokePath(roundedRectShape(rect.adjusted(1, 1, -1, -1), 0)(0),
                          QPen(_look.peerColor.value_or(_colors.accent), 2));
    }
}

QStringList BoardNoteMarkerPainter::textLines() const {
    const NoteCard c = card();
    if (c.look == NoteCard::Look::crest) {
        return {};
    }
    // Recomputes the compact width from the words; other cards use their width less the padding.
    const double width =
        compactTextWidth(c).value_or(c.size.width() - c.padding.left() - c.padding.right());
    const NoteLines lines = NoteLines::of(c.body, c, std::max(1.0, width));
    return QStringList(lines.lines.begin(), lines.lines.end());
}

// A text card reads out its body, placeholder included. A crest names the team picked by the same
// rule as the painted one, or just its kind when there is no team.
QString BoardNoteMarkerPainter::accessibleLabel() const {
    const NoteCard c = card();
    if (c.look != NoteCard::Look::crest) {
        return c.body;
    }
    const std::optional<NoteTeam>& team = shownTeam();
    return team ? team->name + QLatin1Char(' ') + _look.kindLabel : _look.kindLabel;
}

}  // namespace corvane::board
