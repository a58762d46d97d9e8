/*
 * Copies an SVG byte by byte in a single pass, sending each whole six-digit hex colour through
 * substitute and writing it back at the same length.
 */
#include "shared/widgets/logo_color_mapper.h"

namespace corvane::widgets {

namespace {

// Gives -1 for anything but a hex digit, which apply uses both to check the digits and to find
// where they end.
int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

QByteArray LogoColorMapper::apply(const QByteArray& svg) const {
    QByteArray out;
    out.reserve(svg.size());
    const qsizetype n = svg.size();
    for (qsizetype i = 0; i < n; ++i) {
        // Only whole six-digit colours: "#abcdef1" is left alone.
        const bool colour = svg[i] == '#' && i + 6 < n &&
                            [&] {
                                for (int k = 1; k <= 6; ++k) {
                                    if (hexValue(svg[i + k]) < 0) {
                                        return false;
                                    }
                                }
                                // A seventh hex digit rules the match out, so eight-digit colours
                                // are copied untouched too.
                                return i + 7 >= n || hexValue(svg[i + 7]) < 0;
                            }();
        if (!colour) {
            out.append(svg[i]);
            continue;
        }
        QRgb rgb = 0;
        for (int k = 1; k <= 6; ++k) {
            rgb = (rgb << 4) | static_cast<QRgb>(hexValue(svg[i + k]));
        }
        // The SVG colour carries no alpha: the ink's opacity is the item's to apply.
        const QRgb mapped = substitute(0xFF000000u | rgb) & 0xFFFFFFu;
        out.append('#');
        // Padding restores leading zeros: 0x091524 prints as "91524" and becomes "091524". Digits
        // come out in lower case, even for a colour that was not substituted.
        out.append(QByteArray::number(mapped, 16).rightJustified(6, '0'));
        // Skips the six digits; the loop's own step passes the '#'.
        i += 6;
    }
    return out;
}

}  // namespace corvane::widgets
