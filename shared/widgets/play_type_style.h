#pragma once

// What the kit shows of a tactic's play type (the identity card's mark, the play-type tabs). The rule
// belongs to the tactics feature, which installs it; the kit only asks.
#include <QColor>
#include <QString>
#include <memory>

namespace corvane::widgets {

class PlayTypeStyle {
public:
    virtual ~PlayTypeStyle() = default;

    /// The play type a stored or typed value stands for ("attack" or "defense").
    virtual QString normalizeType(const QString& type) const = 0;
    /// The play type's colour in the light or dark theme: the first (accent) or second colour.
    virtual QColor color(bool dark, const QString& type, bool second) const = 0;

    /// The style the kit uses: the installed one, or a neutral one that shows every type alike in the
    /// theme's primary colour.
    static const PlayTypeStyle& current();
    /// Installs the style of the running program; null restores the neutral one.
    static void install(std::shared_ptr<const PlayTypeStyle> style);
};

}  // namespace corvane::widgets
