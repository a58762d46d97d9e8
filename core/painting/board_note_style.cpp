/*
 * Converts board notes between their stored row form and a typed style, and answers the layout and
 * palette questions that depend on the note's kind. `BoardNoteStyle::fromStored` parses a row
 * leniently, replacing unknown names with defaults, and `writtenTo` puts the canonical names back.
 * Optional sizes stay unset in the style; the `resolved…` methods supply fallbacks and limits only
 * when a value is needed, so reading and writing a row does not fill them in.
 */
#include "core/painting/board_note_style.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "core/json/json_number.h"

namespace corvane::tactics {
namespace {

// `noteKindFromStored` searches this list, so a kind left out of it would be written by name but
// read back as sticky.
constexpr std::array<BoardNoteKind, 7> kKinds = {BoardNoteKind::sticky,   BoardNoteKind::callout, BoardNoteKind::headline,
                                                 BoardNoteKind::space,    BoardNoteKind::blocked, BoardNoteKind::focus,
                                                 BoardNoteKind::crest};

// The whole text must be a number: "1.5x", " 1.5" and "+1.5" all give nullopt, as does an
// out-of-range value. "inf" and "nan" do parse, so callers that need a finite value must check for
// it.
std::optional<double> parseDecimal(std::string_view text) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// The fallback is clamped too, so a fallback below `lo` comes out as `lo`.
double resolved(std::optional<double> value, double fallback, double lo, double hi) {
    return std::clamp(value.value_or(fallback), lo, hi);
}

bool isZone(BoardNoteKind kind) { return kind == BoardNoteKind::space || kind == BoardNoteKind::blocked; }

}  // namespace

// These names are the storage format as well as the suffix of "note:" roles; renaming one makes
// existing rows fall back to sticky.
std::string_view nameOf(BoardNoteKind kind) {
    switch (kind) {
        case BoardNoteKind::sticky: return "sticky";
        case BoardNoteKind::callout: return "callout";
        case BoardNoteKind::headline: return "headline";
        case BoardNoteKind::space: return "space";
        case BoardNoteKind::blocked: return "blocked";
        case BoardNoteKind::focus: return "focus";
        case BoardNoteKind::crest: return "crest";
    }
    return "sticky";
}

std::string_view nameOf(BoardNoteFont font) {
    switch (font) {
        case BoardNoteFont::sans: return "sans";
        case BoardNoteFont::serif: return "serif";
        case BoardNoteFont::marker: return "marker";
    }
    return "sans";
}

std::string_view nameOf(BoardNoteOrientation orientation) {
    switch (orientation) {
        case BoardNoteOrientation::upright: return "upright";
        case BoardNoteOrientation::right: return "right";
        case BoardNoteOrientation::down: return "down";
        case BoardNoteOrientation::left: return "left";
    }
    return "upright";
}

BoardNoteKind noteKindFromStored(std::optional<std::string_view> text) {
    if (!text) {
        return BoardNoteKind::sticky;
    }
    // An alias accepted only on reading: `writtenTo` stores such a note as "crest".
    if (*text == "logo") {
        return BoardNoteKind::crest;
    }
    for (const auto kind : kKinds) {
        if (*text == nameOf(kind)) {
            return kind;
        }
    }
    return BoardNoteKind::sticky;
}

// An empty optional compares unequal to every literal, so a null column falls through to the
// default without a separate test. The literals must stay in step with `nameOf`.
BoardNoteFont noteFontFromStored(std::optional<std::string_view> text) {
    if (text == "serif") return BoardNoteFont::serif;
    if (text == "marker") return BoardNoteFont::marker;
    return BoardNoteFont::sans;
}

BoardNoteOrientation noteOrientationFromStored(std::optional<std::string_view> text) {
    if (text == "right") return BoardNoteOrientation::right;
    if (text == "down") return BoardNoteOrientation::down;
    if (text == "left") return BoardNoteOrientation::left;
    return BoardNoteOrientation::upright;
}

// The null case is settled before `*text` is used below. "1.37" becomes 27 steps of 0.05, so 1.35;
// "7" is clamped to 3.0; "inf" parses but fails the finite test and gives 1.0.
BoardNoteSize BoardNoteSize::fromStored(std::optional<std::string_view> text) {
    if (text == "sm") return {0.8};
    if (text == "lg") return {1.25};
    if (text == "md" || !text) return {1.0};
    if (const auto number = parseDecimal(*text); number && std::isfinite(*number)) {
        return normalized(*number);
    }
    return {1.0};
}

double BoardNoteSize::normalize(double factor) {
    const double steps = std::round(std::clamp(factor, 0.5, 3.0) / 0.05);
    // A step count times 0.05 can carry a binary rounding error. Going through two-decimal text
    // yields the double nearest to the written decimal, which the exact comparisons in `stored`
    // and `operator==` rely on. The parse cannot fail for a finite factor.
    return *parseDecimal(json::formatFixedHalfAwayFromZero(steps * 0.05, 2));
}

std::string BoardNoteSize::stored() const {
    // Exact comparison works because `fromStored` and `normalize` both produce the same doubles as
    // these literals.
    if (factor == 0.8) return "sm";
    if (factor == 1.25) return "lg";
    if (factor == 1.0) return "md";
    std::array<char, 64> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), factor);
    std::string text(buffer.data(), error == std::errc() ? end : buffer.data());
    // `to_chars` writes 2.0 as "2", which becomes "2.0" here. Text that already has a point or an
    // exponent, or that spells inf or nan, is left alone.
    if (text.find_first_of(".eEn") == std::string::npos) {
        text += ".0";
    }
    return text;
}

BoardNoteStyle BoardNoteStyle::fromStored(const db::TacticNote& row) {
    const BoardNoteKind kind = noteKindFromStored(row.kind);
    return {
        .kind = kind,
        .body = row.body,
        .font = noteFontFromStored(row.font),
        .size = BoardNoteSize::fromStored(row.fontSize),
        .orientation = noteOrientationFromStored(row.orientation),
        .inkColor = static_cast<std::uint32_t>(row.inkColor),
        .paperColor = static_cast<std::uint32_t>(row.paperColor),
        .width = kind == BoardNoteKind::crest ? std::clamp(row.width, 0.05, 0.32) : normalizeWidth(kind, row.width),
        .height = row.height,
        .sourcePlacementId = row.sourcePlacementId,
        .targetPlacementId = row.targetPlacementId,
        .frameId = row.frameId,
        .zoneVertices = row.zoneVertices,
        .extentX = row.extentX,
        .extentY = row.extentY,
        .rotationDegrees = row.rotationDegrees,
        .showOnFirstFrame = row.showOnFirstFrame,
    };
}

// Starts from the member defaults, which already are the sticky preset, and changes only what
// differs. The extents of space and blocked equal the fallbacks in `resolvedRadius`,
// `resolvedRadiusY` and `resolvedCoverRadius`, so change them together.
BoardNoteStyle BoardNoteStyle::presetFor(BoardNoteKind kind) {
    BoardNoteStyle style{.kind = kind};
    switch (kind) {
        case BoardNoteKind::sticky: break;
        case BoardNoteKind::callout: style.paperColor = 0xFFFFF8C8; break;
        case BoardNoteKind::headline:
            style.size = {1.25};
            style.inkColor = 0xFFF8FAFC;
            style.paperColor = 0x00000000;
            style.width = 0.32;
            break;
        case BoardNoteKind::space:
            style.inkColor = 0xFFF8FAFC;
            style.paperColor = 0x6622C55E;
            style.extentX = 0.08;
            style.extentY = 0.08 * 0.65;
            break;
        case BoardNoteKind::blocked:
            style.body = "Blocked";
            style.inkColor = 0xFFF8FAFC;
            style.paperColor = 0x99525252;
            style.extentX = 0.045;
            style.extentY = 0.045;
            break;
        case BoardNoteKind::focus: style.paperColor = 0x00000000; break;
        case BoardNoteKind::crest:
            style.paperColor = 0x00000000;
            style.width = 0.14;
            break;
    }
    return style;
}

// The crest range is not known here; `fromStored` applies it separately.
double BoardNoteStyle::normalizeWidth(BoardNoteKind kind, double width) {
    return std::clamp(width, 0.08, kind == BoardNoteKind::headline ? 0.92 : 0.4);
}

// The first swatch equals the ink that `presetFor` gives the kind, so a new note's ink is among
// the choices.
std::vector<std::uint32_t> BoardNoteStyle::inkSwatchesFor(BoardNoteKind kind) {
    if (kind == BoardNoteKind::headline || isZone(kind)) {
        return {0xFFF8FAFC, 0xFFFFF3B0, 0xFF1A1A1A, 0xFFB42318};
    }
    return {0xFF1A1A1A, 0xFF4A4A4A, 0xFFB42318, 0xFF1D4ED8};
}

// Zone fills have a partial alpha so that the board shows through, and the first two are the space
// and blocked presets. Card fills are opaque; a callout gets its own preset paper in front of the
// shared list.
std::vector<std::uint32_t> BoardNoteStyle::fillSwatchesFor(BoardNoteKind kind) {
    if (isZone(kind)) {
        return {0x6622C55E, 0x99525252, 0x66E10600, 0x66176BFF, 0x66F5C400, 0x66EA580C, 0x666D28D9, 0x66EC4899};
    }
    std::vector<std::uint32_t> cards{0xFFFFF3B0, 0xFFFFD6E0, 0xFFD6E8FF, 0xFFD8F5D0, 0xFFFFFFF8, 0xFF176BFF,
                                     0xFFE10600, 0xFF111111, 0xFFF5C400, 0xFF16794A, 0xFF6D28D9};
    if (kind == BoardNoteKind::callout) {
        cards.insert(cards.begin(), 0xFFFFF8C8);
    }
    return cards;
}

// An empty optional means "keep", so height and extents can be replaced but not unset this way;
// only the target and the frame have clear flags. Values are taken unchecked, so a width should be
// normalised before it is passed in.
BoardNoteStyle BoardNoteStyle::copyWith(const BoardNoteStyleChanges& c) const {
    BoardNoteStyle s = *this;
    if (c.body) s.body = *c.body;
    if (c.font) s.font = *c.font;
    if (c.size) s.size = *c.size;
    if (c.orientation) s.orientation = *c.orientation;
    if (c.inkColor) s.inkColor = *c.inkColor;
    if (c.paperColor) s.paperColor = *c.paperColor;
    if (c.width) s.width = *c.width;
    if (c.height) s.height = c.height;
    if (c.sourcePlacementId) s.sourcePlacementId = c.sourcePlacementId;
    if (c.targetPlacementId) s.targetPlacementId = c.targetPlacementId;
    if (c.frameId) s.frameId = c.frameId;
    if (c.extentX) s.extentX = c.extentX;
    if (c.extentY) s.extentY = c.extentY;
    if (c.showOnFirstFrame) s.showOnFirstFrame = *c.showOnFirstFrame;
    // Clearing runs after the assignments, which is what lets the flag beat a new id given in the
    // same change.
    if (c.clearTarget) s.targetPlacementId.reset();
    if (c.clearFrame) s.frameId.reset();
    return s;
}

// The row is taken by value and returned, so columns that the style does not hold, such as the
// note's point, keep what the caller passed.
db::TacticNote BoardNoteStyle::writtenTo(db::TacticNote row) const {
    row.kind = std::string(nameOf(kind));
    row.body = body;
    row.font = std::string(nameOf(font));
    row.fontSize = size.stored();
    row.orientation = std::string(nameOf(orientation));
    row.inkColor = inkColor;
    row.paperColor = paperColor;
    row.width = width;
    row.height = height;
    row.sourcePlacementId = sourcePlacementId;
    row.targetPlacementId = targetPlacementId;
    row.frameId = frameId;
    row.zoneVertices = zoneVertices;
    row.extentX = extentX;
    row.extentY = extentY;
    row.rotationDegrees = rotationDegrees;
    row.showOnFirstFrame = showOnFirstFrame;
    return row;
}

double BoardNoteStyle::resolvedHeight() const { return resolved(height, 0.12, 0.06, 0.35); }
// `extentX` is read under three different limits, depending on the shape: 0.2 stays 0.2 as a
// radius and as an extent but becomes 0.16 as a cover radius.
double BoardNoteStyle::resolvedRadius() const { return resolved(extentX, 0.08, 0.03, 0.28); }
double BoardNoteStyle::resolvedRadiusY() const { return resolved(extentY, 0.08 * 0.65, 0.03, 0.28); }
// Without a stored extent a zone gets 0.16, while other kinds start from 0.0 and are raised to
// 0.05 by the clamp.
double BoardNoteStyle::resolvedExtentX() const { return resolved(extentX, isZone(kind) ? 0.16 : 0.0, 0.05, 0.45); }
double BoardNoteStyle::resolvedExtentY() const { return resolved(extentY, isZone(kind) ? 0.16 : 0.0, 0.05, 0.45); }
double BoardNoteStyle::resolvedCoverRadius() const { return resolved(extentX, 0.045, 0.02, 0.16); }

// A crest is square, so both pixel methods use width × shorter side: on a 1000 × 600 board a width
// of 0.14 gives 84 by 84. A sticky with width 0.2 and no height gives 200 by 72. The two methods
// take the shorter side in different argument positions.
double BoardNoteStyle::pixelWidth(double shorterSide, double boardWidth) const {
    return kind == BoardNoteKind::crest ? width * shorterSide : width * boardWidth;
}

double BoardNoteStyle::pixelHeight(double boardHeight, double shorterSide) const {
    return kind == BoardNoteKind::crest ? width * shorterSide : resolvedHeight() * boardHeight;
}

bool BoardNotes::isNoteRole(std::optional<std::string_view> role) { return role && role->starts_with("note:"); }

// Skips the five characters of "note:". An unknown suffix and a role that is no note both give
// sticky, so use `isNoteRole` to tell them apart.
BoardNoteKind BoardNotes::kindOf(std::optional<std::string_view> role) {
    return isNoteRole(role) ? noteKindFromStored(role->substr(5)) : BoardNoteKind::sticky;
}

}  // namespace corvane::tactics
