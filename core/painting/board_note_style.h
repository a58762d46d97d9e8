#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/database/tables/tactic_notes_table.h"

namespace corvane::tactics {

/// The kinds of board note, in index order; space and blocked are the instruction zones.
enum class BoardNoteKind { sticky, callout, headline, space, blocked, focus, crest };
enum class BoardNoteFont { sans, serif, marker };
/// A card turns clockwise by as many quarter turns as its orientation's index.
enum class BoardNoteOrientation { upright, right, down, left };

std::string_view nameOf(BoardNoteKind kind);
std::string_view nameOf(BoardNoteFont font);
std::string_view nameOf(BoardNoteOrientation orientation);
/// Exact stored names, "logo" as crest; anything else is sticky.
BoardNoteKind noteKindFromStored(std::optional<std::string_view> text);
BoardNoteFont noteFontFromStored(std::optional<std::string_view> text);
BoardNoteOrientation noteOrientationFromStored(std::optional<std::string_view> text);

/// The text size of a card as a factor of 16 px.
struct BoardNoteSize {
    double factor = 1.0;

    /// "sm", "md", "lg", or a decimal factor (normalised); anything else is 1.0.
    static BoardNoteSize fromStored(std::optional<std::string_view> text);
    /// Clamped to 0.5..3.0 and snapped to steps of 0.05.
    static double normalize(double factor);
    static BoardNoteSize normalized(double factor) { return {normalize(factor)}; }
    /// "sm", "md", "lg" for their factors, else the shortest decimal with a fraction part ("1.5").
    std::string stored() const;
    double fontSize() const { return factor * 16.0; }

    friend bool operator==(BoardNoteSize a, BoardNoteSize b) { return a.factor == b.factor; }
};

struct BoardNoteStyleChanges;

/// The typed view of one note row; the note's point is not part of it.
struct BoardNoteStyle {
    BoardNoteKind kind = BoardNoteKind::sticky;
    std::string body{};
    BoardNoteFont font = BoardNoteFont::sans;
    BoardNoteSize size{};
    BoardNoteOrientation orientation = BoardNoteOrientation::upright;
    std::uint32_t inkColor = 0xFF1A1A1A;
    std::uint32_t paperColor = 0xFFFFF3B0;
    /// Fraction of the board width; for a crest of the board's shorter side.
    double width = 0.2;
    std::optional<double> height{};
    std::optional<std::string> sourcePlacementId{};
    std::optional<std::string> targetPlacementId{};
    std::optional<std::string> frameId{};
    std::optional<std::string> zoneVertices{};
    std::optional<double> extentX{};
    std::optional<double> extentY{};
    double rotationDegrees = 0.0;
    bool showOnFirstFrame = false;

    /// The style of a row, the width clamped for its kind.
    static BoardNoteStyle fromStored(const db::TacticNote& row);
    static BoardNoteStyle presetFor(BoardNoteKind kind);
    static double normalizeWidth(BoardNoteKind kind, double width);
    static std::vector<std::uint32_t> inkSwatchesFor(BoardNoteKind kind);
    static std::vector<std::uint32_t> fillSwatchesFor(BoardNoteKind kind);

    /// A copy with the given fields; the clear flags win; kind, zone vertices and rotation are kept.
    BoardNoteStyle copyWith(const BoardNoteStyleChanges& changes) const;
    /// The row with the style's columns written back.
    db::TacticNote writtenTo(db::TacticNote row) const;

    double resolvedHeight() const;
    double resolvedRadius() const;
    double resolvedRadiusY() const;
    double resolvedExtentX() const;
    double resolvedExtentY() const;
    double resolvedCoverRadius() const;
    double pixelWidth(double shorterSide, double boardWidth) const;
    double pixelHeight(double boardHeight, double shorterSide) const;

    friend bool operator==(const BoardNoteStyle&, const BoardNoteStyle&) = default;
};

struct BoardNoteStyleChanges {
    std::optional<std::string> body{};
    std::optional<BoardNoteFont> font{};
    std::optional<BoardNoteSize> size{};
    std::optional<BoardNoteOrientation> orientation{};
    std::optional<std::uint32_t> inkColor{};
    std::optional<std::uint32_t> paperColor{};
    std::optional<double> width{};
    std::optional<double> height{};
    std::optional<std::string> sourcePlacementId{};
    std::optional<std::string> targetPlacementId{};
    std::optional<std::string> frameId{};
    std::optional<double> extentX{};
    std::optional<double> extentY{};
    std::optional<bool> showOnFirstFrame{};
    bool clearTarget = false;
    bool clearFrame = false;
};

/// The catalogue addresses a note kind as "note:" and its stored name.
namespace BoardNotes {

bool isNoteRole(std::optional<std::string_view> role);
BoardNoteKind kindOf(std::optional<std::string_view> role);

}  // namespace BoardNotes

namespace ClubLogoNote {

/// Exactly "opposition": an opposition side, or a crest asking for the opponent's crest.
inline bool isOpposition(std::optional<std::string_view> text) {
    return text && *text == "opposition";
}

}  // namespace ClubLogoNote

}  // namespace corvane::tactics
