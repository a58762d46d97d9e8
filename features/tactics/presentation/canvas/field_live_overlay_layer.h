#pragma once

// What the board draws of the other participants: a ring round each entity a peer holds or has
// selected, then each peer's cursor (a dot in their colour and a name chip). A cursor already shown
// glides to its new place over 120 ms with an ease-out; a new one appears at its place at once.
#include <QPainter>
#include <QPointF>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "features/tactics/domain/canvas/field_live_overlay.h"
#include "shared/theme/app_theme.h"

namespace corvane::tactics {

struct FieldLiveCursorPlacement {
    FieldLiveCursor cursor;
    /// On the board, in logical pixels.
    QPointF offset;
};

struct FieldLiveRingPlacement {
    QPointF center;
    double radius = 0.0;
    FieldLiveRing ring;
    /// The entity ringed, for the shift of a marker that glides; empty for none.
    std::string entityId{};
};

class FieldLiveOverlayLayer {
public:
    static constexpr std::int64_t kGlideMs = 120;

    /// The next placements at `nowMs`: a cursor whose offset changed glides from where it is drawn now.
    void place(std::vector<FieldLiveCursorPlacement> cursors, std::vector<FieldLiveRingPlacement> rings,
               std::int64_t nowMs);
    /// Where the cursor of that user is drawn at `nowMs`; the origin when it is not shown.
    QPointF cursorAt(const std::string& userId, std::int64_t nowMs) const;
    bool gliding(std::int64_t nowMs) const;
    bool empty() const { return _cursors.empty() && _rings.empty(); }
    /// Rings first, then cursors, unclipped. `ringShift` gives how far a ringed entity's marker is
    /// drawn from its place at this moment.
    void paint(QPainter& painter, const AppTheme& theme, std::int64_t nowMs,
               const std::function<QPointF(const std::string& entityId)>& ringShift = {}) const;

private:
    struct Shown {
        FieldLiveCursor cursor;
        QPointF from;
        QPointF to;
        std::int64_t startedMs = 0;
    };

    std::map<std::string, Shown> _cursors;
    std::vector<std::string> _order;
    std::vector<FieldLiveRingPlacement> _rings;
};

}  // namespace corvane::tactics
