/*
 * Copies the process arguments into strings, checking each one's bytes as UTF-8 on the way. An
 * argument that fails keeps its slot, so those after it do not shift.
 */
#include "runner/command_line.h"

#include <cstdint>
#include <string_view>

namespace corvane::runner {

namespace {

// Decodes each sequence in full, because a correct bit pattern alone does not make a valid code
// point. The bytes E2 82 AC give 0x2, then 0x82, then 0x20AC, which is above the three-byte
// minimum of 0x800 and passes.
bool isValidUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        std::size_t length = 0;
        std::uint32_t codePoint = 0;
        std::uint32_t minimum = 0;
        if (lead < 0x80) {
            ++at;
            continue;
        }
        if ((lead & 0xE0) == 0xC0) {
            length = 2, codePoint = lead & 0x1Fu, minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, codePoint = lead & 0x0Fu, minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, codePoint = lead & 0x07u, minimum = 0x10000;
        } else {
            // A continuation byte in lead position, or a lead of 0xF8 and above.
            return false;
        }
        // Checked before the continuation bytes are read, so a sequence cut off at the end never
        // reads past the text.
        if (at + length > text.size()) {
            return false;
        }
        for (std::size_t i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[at + i]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            codePoint = (codePoint << 6) | (next & 0x3Fu);
        }
        // Rejects overlong forms (C0 80 decodes to 0, below 0x80), values beyond Unicode's last
        // code point, and UTF-16 surrogates.
        if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
            return false;
        }
        at += length;
    }
    return true;
}

}  // namespace

std::vector<std::string> GetCommandLineArguments(int argc, const char* const* argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        // A string_view must not be built from a null pointer, hence the test first.
        const std::string_view argument = argv[i] != nullptr ? argv[i] : "";
        arguments.emplace_back(isValidUtf8(argument) ? std::string(argument) : std::string());
    }
    return arguments;
}

}  // namespace corvane::runner
