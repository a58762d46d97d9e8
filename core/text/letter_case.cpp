/*
 * Upper-cases the leading code point of a UTF-8 text with ICU: decodes one sequence, maps it, then
 * encodes it again into a four-byte buffer that is cut to the bytes written.
 */
#include "core/text/letter_case.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace corvane::text {

std::string upperFirstCharacter(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    std::int32_t offset = 0;
    UChar32 codePoint = 0;
    U8_NEXT(bytes, offset, length, codePoint);
    if (codePoint < 0) {
        return std::string(text.substr(0, 1));
    }
    // The simple mapping gives one code point for one, so ß stays ß rather than becoming SS.
    const UChar32 upper = u_toupper(codePoint);
    std::string out(4, '\0');
    std::int32_t written = 0;
    UBool failed = false;
    U8_APPEND(reinterpret_cast<std::uint8_t*>(out.data()), written, 4, upper, failed);
    if (failed) {
        return std::string(text.substr(0, static_cast<std::size_t>(offset)));
    }
    out.resize(static_cast<std::size_t>(written));
    return out;
}

}  // namespace corvane::text
