/*
 * Turns stored text into a marker appearance and back, and works out the room that captions take
 * below a marker. Decoding parses the text, retries once with overflowing numbers replaced by
 * null, then reads the keys one by one with a default for each. Decoding and copyWith clamp the
 * scales to the same bounds, while encoding writes the fields as they stand.
 */
#include "shared/models/marker_appearance.h"

#include <algorithm>
#include <cmath>

#include "core/json/json.h"
#include "core/json/json_read.h"

namespace corvane::models {

namespace {

constexpr double kMinScale = 0.5;
constexpr double kMaxScale = 1.8;
// The jersey scale pairs this minimum with kMaxScale, so a new value for that maximum moves the
// number, name and jersey ranges together. A narrower range also changes what already stored
// values decode to.
constexpr double kMinJerseyScale = 0.3;
constexpr double kMinIndicatorScale = 0.3;
constexpr double kMaxIndicatorScale = 1.5;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

/// Whether the text is exactly one JSON number.
bool isJsonNumber(std::string_view text) {
    std::size_t at = 0;
    // Consumes a run of digits and tells whether there was at least one; the whole part, the
    // fraction and the exponent all need one.
    const auto digits = [&] {
        const std::size_t start = at;
        while (at < text.size() && isDigit(text[at])) {
            ++at;
        }
        return at > start;
    };
    if (at < text.size() && text[at] == '-') {
        ++at;
    }
    // A leading zero stands alone: in "01" the scan stops at the 1, and the end check then returns
    // false.
    if (at < text.size() && text[at] == '0') {
        ++at;
    } else if (!digits()) {
        return false;
    }
    if (at < text.size() && text[at] == '.') {
        ++at;
        if (!digits()) {
            return false;
        }
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
            ++at;
        }
        if (!digits()) {
            return false;
        }
    }
    return at == text.size();
}

/// The parser refuses a whole text for one number beyond the range of a double; such a number
/// reads as its key's default, which is what null reads as, so it is replaced by null outside
/// strings and the other keys are still read.
std::string withOverflowingNumbersAsNull(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const char c = text[at];
        if (c == '"') {
            const std::size_t start = at++;
            while (at < text.size() && text[at] != '"') {
                // A backslash takes the next character with it, so an escaped quote does not end
                // the string. When a backslash is the last character, the step goes past the end,
                // and the min below brings the index back.
                at += text[at] == '\\' ? 2 : 1;
            }
            at = std::min(at + 1, text.size());
            out.append(text.substr(start, at - start));
        } else if (c == '-' || isDigit(c)) {
            const std::size_t start = at;
            // Takes the longest run of number characters, well formed or not: "1-2" is one token,
            // fails isJsonNumber and is copied unchanged.
            while (at < text.size() && (isDigit(text[at]) || std::string_view("+-.eE").find(text[at]) != std::string_view::npos)) {
                ++at;
            }
            const std::string_view token = text.substr(start, at - start);
            // The grammar check comes first because the parser also refuses malformed tokens, and
            // those must stay so that the whole text is still refused. For example,
            // {"name_scale":1e999} becomes {"name_scale":null}, but {"name_scale":1-2} is left as
            // it is.
            const bool overflows = isJsonNumber(token) && !json::parseOrdered(token).ok();
            out.append(overflows ? std::string_view("null") : token);
        } else {
            out.push_back(c);
            ++at;
        }
    }
    return out;
}

/// A finite number clamped into `min`..`max`; anything else 1.0.
double readScale(const OrderedJson* value, double min, double max) {
    // With the bounds 0.5 and 1.8, a stored 2.4 reads as 1.8 and 0.1 as 0.5, while a missing key,
    // null or the text "1.2" reads as 1.0.
    if (value == nullptr || !value->is_number()) {
        return 1.0;
    }
    const double number = value->get<double>();
    return std::isfinite(number) ? geometry::clampReal(number, min, max) : 1.0;
}

/// Clamped into `min`..`max`; NaN, which no clamp can place, becomes 1.0.
double clampScale(double value, double min, double max) {
    // Infinity goes on to the clamp here, whereas readScale turns it into 1.0.
    return std::isnan(value) ? 1.0 : geometry::clampReal(value, min, max);
}

}  // namespace

std::string_view nameOf(PlayerDisplay display) { return display == PlayerDisplay::photo ? "photo" : "jersey"; }

std::string_view nameOf(NumberPlacement placement) {
    return placement == NumberPlacement::outside ? "outside" : "inside";
}

NumberPlacement numberPlacementFromStored(std::string_view text) {
    return text == "outside" ? NumberPlacement::outside : NumberPlacement::inside;
}

MarkerAppearance MarkerAppearance::decode(const std::optional<std::string>& text) {
    if (!text || text->empty()) {
        return {};
    }
    auto parsed = json::parseOrdered(*text);
    // The rewrite runs only after a failed parse, so text that parses is read as it stands. If the
    // second parse fails too, the defaults are returned.
    if (!parsed) {
        parsed = json::parseOrdered(withOverflowingNumbersAsNull(*text));
    }
    if (!parsed || !parsed->is_object()) {
        return {};
    }
    const OrderedJson& object = *parsed;
    const auto display = json::textMember(object, "player_display");
    const auto placement = json::textMember(object, "number_placement");
    return MarkerAppearance{
        .playerDisplay = display == "photo" ? PlayerDisplay::photo : PlayerDisplay::jersey,
        .numberScale = readScale(json::member(object, "number_scale"), kMinScale, kMaxScale),
        .nameScale = readScale(json::member(object, "name_scale"), kMinScale, kMaxScale),
        .jerseyScale = readScale(json::member(object, "jersey_scale"), kMinJerseyScale, kMaxScale),
        .showNames = json::boolMember(object, "show_names").value_or(true),
        .showHeights = json::boolMember(object, "show_heights").value_or(false),
        .showDirectionIndicator = json::boolMember(object, "show_direction_indicator").value_or(true),
        .directionIndicatorScale =
            readScale(json::member(object, "direction_indicator_scale"), kMinIndicatorScale, kMaxIndicatorScale),
        .numberPlacement = placement ? numberPlacementFromStored(*placement) : NumberPlacement::inside,
    };
}

OrderedJson MarkerAppearance::toJson() const {
    // The order of these assignments is the key order of the stored text, so moving a line changes
    // the encoded form of the same appearance.
    OrderedJson object = OrderedJson::object();
    object["player_display"] = std::string(nameOf(playerDisplay));
    object["number_scale"] = numberScale;
    object["name_scale"] = nameScale;
    object["jersey_scale"] = jerseyScale;
    object["show_names"] = showNames;
    object["show_heights"] = showHeights;
    object["show_direction_indicator"] = showDirectionIndicator;
    object["direction_indicator_scale"] = directionIndicatorScale;
    object["number_placement"] = std::string(nameOf(numberPlacement));
    return object;
}

std::string MarkerAppearance::encode() const { return json::compact(toJson()); }

MarkerAppearance MarkerAppearance::copyWith(const MarkerAppearanceChanges& changes) const {
    // Taken out first because this scale has its own rule: infinity as well as NaN gives 1.0,
    // while the other three go through clampScale.
    const double indicator = changes.directionIndicatorScale.value_or(directionIndicatorScale);
    return MarkerAppearance{
        .playerDisplay = changes.playerDisplay.value_or(playerDisplay),
        .numberScale = clampScale(changes.numberScale.value_or(numberScale), kMinScale, kMaxScale),
        .nameScale = clampScale(changes.nameScale.value_or(nameScale), kMinScale, kMaxScale),
        .jerseyScale = clampScale(changes.jerseyScale.value_or(jerseyScale), kMinJerseyScale, kMaxScale),
        .showNames = changes.showNames.value_or(showNames),
        .showHeights = changes.showHeights.value_or(showHeights),
        .showDirectionIndicator = changes.showDirectionIndicator.value_or(showDirectionIndicator),
        .directionIndicatorScale = std::isfinite(indicator)
                                       ? geometry::clampReal(indicator, kMinIndicatorScale, kMaxIndicatorScale)
                                       : 1.0,
        .numberPlacement = changes.numberPlacement.value_or(numberPlacement),
    };
}

double MarkerAppearance::captionReserve(bool hasNumber, bool showHeight, bool showName, double markerSize) const {
    // Only a jersey with inside placement carries its number on the marker; with a photo the
    // number takes a row below, whatever the placement says.
    const bool numberOutside =
        hasNumber && !(playerDisplay == PlayerDisplay::jersey && numberPlacement == NumberPlacement::inside);
    double reserve = 0;
    if (showName) {
        reserve += nameTagHeight() + 1;
    }
    if (showHeight) {
        reserve += nameTagHeight() + 1;
    }
    if (numberOutside) {
        reserve += numberHeight() + 1;
    }
    // The rows may overlap the marker's lower edge by this share of its size. With default scales
    // and only the name shown, the row is 13 + 1 = 14; a jersey marker of size 40 takes off 8 and
    // leaves 6, and one of size 80 takes off 16, which the next line raises from -2 to 0.
    reserve -= markerSize * (playerDisplay == PlayerDisplay::photo ? 0.16 : 0.2);
    return reserve < 0 ? 0 : reserve;
}

}  // namespace corvane::models
