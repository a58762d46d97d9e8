#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/painting/board_note_style.h"

namespace corvane::board {

/// A team as a crest note shows it.
struct NoteTeam {
    QString name;
    /// The decoded crest; a shield outline stands in without one.
    std::optional<QImage> crest;
};

/// Everything one note card shows.
struct BoardNoteLook {
    tactics::BoardNoteStyle style{};
    /// Logical pixels; 88 when absent.
    std::optional<double> width{};
    /// Callouts and headlines; the content's height when absent.
    std::optional<double> height{};
    /// The board's shorter side, which text sizes follow; 800 when absent.
    std::optional<double> referenceExtent{};
    bool selected = false;
    /// A live-session member's colour, shown as a 2-px border.
    std::optional<QColor> peerColor{};
    bool lifted = false;
    /// The catalog's thumbnail: 36 px wide, or as wide as its widest word; small fixed text, no fitting.
    bool compact = false;
    std::optional<NoteTeam> team{};
    std::optional<NoteTeam> opponent{};
    /// The localized name of the note's kind: the body of an empty callout or headline, and the
    /// crest's label.
    QString kindLabel{};
};

/// The theme's colours a note uses.
struct NoteColors {
    QColor accent = QColor::fromRgba(0xFFFFB547);
    QColor labelText = QColor::fromRgba(0xFFF5F8FC);
    QColor onSurface = QColor::fromRgba(0xFFE6EAF0);
};

/// How a card is laid out before it is painted, in its own upright frame.
struct NoteCard {
    enum class Look { sticky, callout, headline, crest };
    Look look = Look::sticky;
    QString body;
    /// The card's upright size.
    QSizeF size;
    /// Left, top, right, bottom.
    QMarginsF padding;
    QString family;
    double fontSize = 0.0;
    int weight = 500;
    double lineHeight = 1.35;
    std::optional<int> maxLines;
    /// Words kept whole, the card as wide as its widest word (the catalog's thumbnails, too small to
    /// read a word broken over two lines); otherwise a word wider than the card breaks.
    bool wholeWords = false;
    /// The uniform factor that fits the text into a card of fixed height (1 when it fits or when the
    /// height follows the text).
    double textScale = 1.0;
    /// Radians about the card's centre, then clockwise quarter turns.
    double tilt = 0.0;
    int quarterTurns = 0;
};

/// A board note as a card by its kind: sticky note, callout, headline or team crest.
class BoardNoteMarkerPainter {
public:
    BoardNoteMarkerPainter(BoardNoteLook look, NoteColors colors) : _look(std::move(look)), _colors(colors) {}

    NoteCard card() const;
    /// The box the card takes, its quarter turns applied.
    QSizeF preferredSize() const;
    void paint(QPainter& canvas, QSizeF box) const;
    QString accessibleLabel() const;
    /// The lines the card's text is set in (an ellipsis ends a cut last line).
    QStringList textLines() const;

    /// The crest shown: the opponent's for a body of exactly "opposition" when there is one, else the
    /// own team's (which may be absent).
    const std::optional<NoteTeam>& shownTeam() const;

private:
    void paintCard(QPainter& canvas, const NoteCard& card) const;
    void paintCrest(QPainter& canvas, const NoteCard& card) const;

    BoardNoteLook _look;
    NoteColors _colors;
};

/// The family of a note font: "Inter", "Source Serif 4" or "Caveat".
QString noteFontFamily(tactics::BoardNoteFont font);

/// Loads the bundled note fonts once; false when they are not bundled.
bool loadBoardNoteFonts();

}  // namespace corvane::board
