/*
 * Holds the one installed play-type style of the process and falls back to a neutral style while
 * none is installed.
 */
#include "shared/widgets/play_type_style.h"

#include "shared/theme/app_theme.h"
#include "shared/theme/theme_object.h"

namespace corvane::widgets {

namespace {

class NeutralPlayTypes final : public PlayTypeStyle {
public:
    QString normalizeType(const QString& type) const override { return type; }
    QColor color(bool dark, const QString&, bool) const override {
        return toQColor((dark ? AppTheme::dark() : AppTheme::light()).scheme.primary);
    }
};

std::shared_ptr<const PlayTypeStyle>& installedPlayTypeStyle() {
    static std::shared_ptr<const PlayTypeStyle> style;
    return style;
}

}  // namespace

const PlayTypeStyle& PlayTypeStyle::current() {
    static const NeutralPlayTypes neutral;
    const auto& installed = installedPlayTypeStyle();
    return installed ? *installed : neutral;
}

void PlayTypeStyle::install(std::shared_ptr<const PlayTypeStyle> style) {
    // Releases the former style: a reference taken from `current()` stays valid past this only if
    // someone else still shares ownership of that style.
    installedPlayTypeStyle() = std::move(style);
}

}  // namespace corvane::widgets
