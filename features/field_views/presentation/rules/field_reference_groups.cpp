/*
 * Sorts landmarks into a three by three grid by banding both canonical coordinates, and words a
 * label for each cell. The grouping scans the whole input once per cell, which keeps input order
 * inside a group; the outer loop runs along the pitch, so the end A cells come first.
 */
#include "features/field_views/presentation/rules/field_reference_groups.h"

namespace corvane::field_views {

int fieldReferenceBand(double canonical) {
    if (canonical < 0.499999) {
        return 0;
    }
    return canonical > 0.500001 ? 2 : 1;
}

std::string FieldReferenceGroup::label(const AppLocalizations& l) const {
    const std::string_view alongText = along == 0
                                           ? l.fieldViewsPresetEndA()
                                           : (along == 2 ? l.fieldViewsPresetEndB() : l.tacticPhaseCentre());
    const std::string_view acrossText =
        across == 0 ? l.noteOrientLeft() : (across == 2 ? l.noteOrientRight() : l.tacticPhaseCentre());
    return std::string(alongText) + " · " + std::string(acrossText);
}

std::vector<FieldReferenceGroup> groupFieldReferences(std::span<const sports::SportLandmark> landmarks) {
    std::vector<FieldReferenceGroup> groups;
    for (int along = 0; along < 3; ++along) {
        for (int across = 0; across < 3; ++across) {
            FieldReferenceGroup group{along, across, {}};
            for (const sports::SportLandmark& landmark : landmarks) {
                if (fieldReferenceBand(landmark.point.y) == along &&
                    fieldReferenceBand(landmark.point.x) == across) {
                    group.landmarks.push_back(landmark);
                }
            }
            if (!group.landmarks.empty()) {
                // The move is fine because the next pass builds a fresh group.
                groups.push_back(std::move(group));
            }
        }
    }
    return groups;
}

}  // namespace corvane::field_views
