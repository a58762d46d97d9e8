#pragma once

// The calibration panels list landmarks by where they lie on the pitch: one group per non-empty cell
// of a 3 × 3 division of the canonical pitch, end A first and, within a band, left to right.
#include <span>
#include <string>
#include <vector>

#include "core/sports/pitch.h"
#include "l10n/app_localizations.h"

namespace corvane::field_views {

/// The band of a canonical coordinate: 0 below 0.499999, 2 above 0.500001, else 1, so a point on
/// the halfway line or the long axis is in the middle.
int fieldReferenceBand(double canonical);

struct FieldReferenceGroup {
    /// 0 the end-A band, 1 the middle, 2 the end-B band (canonical y).
    int along = 0;
    /// 0 left, 1 centre, 2 right (canonical x).
    int across = 0;
    /// In input order.
    std::vector<sports::SportLandmark> landmarks;

    /// "End A · Left" and the like.
    std::string label(const AppLocalizations& l) const;
};

/// The non-empty cells, at most nine.
std::vector<FieldReferenceGroup> groupFieldReferences(std::span<const sports::SportLandmark> landmarks);

}  // namespace corvane::field_views
