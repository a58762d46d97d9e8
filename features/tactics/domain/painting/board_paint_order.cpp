/*
 * Cuts a run of lifted points into index ranges that meet at shared points.
 */
#include "features/tactics/domain/painting/board_paint_order.h"

namespace corvane::tactics {

std::vector<PaintSpan> loftedPaintSpans(std::size_t pointCount) {
    std::vector<PaintSpan> spans;
    if (pointCount < 2) {
        return spans;
    }
    const std::size_t segments = pointCount - 1;
    spans.reserve(segments / 4 + 1);
    for (std::size_t first = 0; first < segments;) {
        std::size_t last = std::min(first + 4, segments);
        // Nine segments become 0 to 4 and 4 to 9, since 4 to 8 would strand one.
        if (segments - last == 1) {
            last = segments;
        }
        spans.push_back({first, last});
        first = last;
    }
    return spans;
}

}  // namespace corvane::tactics
