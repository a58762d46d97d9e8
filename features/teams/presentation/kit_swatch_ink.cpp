/*
 * Passes the swatch's 32-bit ARGB value to the palette and wraps its answer.
 */
#include "features/teams/presentation/kit_swatch_ink.h"

#include "features/teams/domain/kit_palette.h"

namespace corvane::teams {

QColor KitSwatchInk::on(const QColor& swatch) const {
    return QColor::fromRgba(KitPalette::inkOn(swatch.rgba()));
}

}  // namespace corvane::teams
