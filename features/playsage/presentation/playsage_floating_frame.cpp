/*
 * Computes the panel's rectangle from the sizes passed in alone, keeping no state between calls.
 */
#include "features/playsage/presentation/playsage_floating_frame.h"

#include <algorithm>

namespace corvane::playsage {

PlaysageFloatingFrame PlaysageFloatingFrame::layout(double dialogWidth, double dialogHeight,
                                                    double keyboardHeight, bool collapsed,
                                                    std::optional<geometry::Point2> position) {
    const double areaWidth = std::max(0.0, dialogWidth - 2.0 * kInset);
    const double areaHeight = std::max(0.0, dialogHeight - keyboardHeight - 2.0 * kInset);
    PlaysageFloatingFrame frame;
    frame.width = std::min(kMaxWidth, areaWidth);
    frame.height = std::min(collapsed ? kCollapsedHeight : kExpandedHeight, areaHeight);
    // A 1000 by 800 dialog without keyboard leaves an area of 976 by 776. The expanded panel is
    // then 420 by 760, the free space 556 by 16, and the default position (556, 8).
    const double freeX = areaWidth - frame.width;
    const double freeY = areaHeight - frame.height;
    const geometry::Point2 wanted = position.value_or(geometry::Point2{freeX, freeY / 2.0});
    frame.x = std::clamp(wanted.x, 0.0, std::max(freeX, 0.0));
    frame.y = std::clamp(wanted.y, 0.0, std::max(freeY, 0.0));
    return frame;
}

}  // namespace corvane::playsage
