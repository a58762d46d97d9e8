/*
 * Answers the UI kit's play-type questions from the tactics domain: type names go through
 * TacticCatalog, colours through PlayTypeLook.
 */
#include "features/tactics/presentation/library/tactic_play_type_style.h"

#include "features/tactics/domain/library/tactic_catalog.h"
#include "shared/theme/app_theme.h"
#include "shared/theme/theme_object.h"

namespace corvane::tactics {

QString TacticPlayTypeStyle::normalizeType(const QString& type) const {
    return QString::fromStdString(TacticCatalog::normalizeType(type.toStdString()));
}

QColor TacticPlayTypeStyle::color(bool dark, const QString& type, bool second) const {
    const ColorScheme& scheme = (dark ? AppTheme::dark() : AppTheme::light()).scheme;
    // The leading flag is true for the light theme, hence the negated `dark`; the three colours
    // come from that same theme's scheme.
    const PlayTypeColorScheme colours{!dark, scheme.primary, scheme.secondary, scheme.tertiary};
    const PlayTypeLook look = PlayTypeLook::of(colours, type.toStdString());
    return toQColor(second ? look.highlight : look.accent);
}

}  // namespace corvane::tactics
