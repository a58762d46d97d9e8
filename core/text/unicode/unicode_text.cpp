/*
 * Changes the case of UTF-8 text and cuts out its first grapheme. ASCII input is answered without
 * ICU; other text becomes a UTF-16 UnicodeString, is worked on there and is converted back, so
 * offsets in between count UTF-16 units, not bytes. The root locale keeps results independent of
 * the device's language.
 */
#include "core/text/unicode/unicode_text.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>

#include "core/text/utf16.h"

namespace corvane::text {

namespace {

bool isAsciiText(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string toUtf8String(const icu::UnicodeString& value) {
    std::string out;
    value.toUTF8String(out);
    return out;
}

icu::UnicodeString fromUtf8Text(std::string_view text) {
    return icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
}

}  // namespace

std::string lowerUnicode(std::string_view text) {
    if (isAsciiText(text)) {
        return lowerAscii(text);
    }
    icu::UnicodeString value = fromUtf8Text(text);
    // Full mapping looks at context: a capital sigma ending a word becomes ς, elsewhere σ.
    value.toLower(icu::Locale::getRoot());
    return toUtf8String(value);
}

std::string upperUnicode(std::string_view text) {
    if (isAsciiText(text)) {
        return upperAscii(text);
    }
    icu::UnicodeString value = fromUtf8Text(text);
    // The text can grow here: ß becomes SS.
    value.toUpper(icu::Locale::getRoot());
    return toUtf8String(value);
}

std::string firstGrapheme(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    // Two bytes decide it: an "e" followed by a non-ASCII byte may carry a combining accent, so it
    // goes on to ICU.
    if (isAsciiText(text.substr(0, 2))) {
        // Two ASCII characters never join, except CR LF.
        return text.size() > 1 && text[0] == '\r' && text[1] == '\n' ? std::string(text.substr(0, 2))
                                                                     : std::string(text.substr(0, 1));
    }
    const icu::UnicodeString value = fromUtf8Text(text);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> breaks(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status) || !breaks) {
        // Without break rules, at least a whole code point.
        return toUtf8String(value.tempSubString(0, value.moveIndex32(0, 1)));
    }
    breaks->setText(value);
    // The first boundary after 0 ends the first cluster; for a lone U+1F600 it is 2.
    const std::int32_t end = breaks->following(0);
    return toUtf8String(value.tempSubString(0, end == icu::BreakIterator::DONE ? value.length() : end));
}

}  // namespace corvane::text
