#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/json.h"
#include "core/json/json_read.h"
#include "features/tactics/domain/simulation/baked_timeline.h"

namespace corvane::tactics {

/// Stored by name; the bake raises only `capability` and `possession`.
enum class DiagnosticCategory { timing, capability, possession, geometry, action };

std::string_view name(DiagnosticCategory category);
std::optional<DiagnosticCategory> diagnosticCategoryNamed(std::string_view name);

/// What an editor can do about a finding.
struct SuggestedFix {
    /// A short English imperative ("Stretch this frame").
    std::string label;
    /// The duration the frame should have, ms.
    int stretchMs = 0;

    friend bool operator==(const SuggestedFix&, const SuggestedFix&) = default;
};

/// A finding about a tactic that the simulation could not play as drawn.
struct TacticDiagnostic {
    /// Unique within one bake result.
    std::string id;
    DiagnosticCategory category = DiagnosticCategory::timing;
    /// The diagnostic's code ("two-ball-actions", "over-profile").
    std::string messageKey;
    std::optional<std::string> actorId;
    std::optional<std::string> intentId;
    std::optional<std::string> phaseId;
    /// Seconds on the timeline.
    double timeS = 0.0;
    /// The finding's numbers, an object in the order they were raised.
    OrderedJson data = OrderedJson::object();
    std::optional<SuggestedFix> suggestedFix;

    OrderedJson toJson() const;
    static json::ReadResult<TacticDiagnostic> fromJson(const OrderedJson& value);
    friend bool operator==(const TacticDiagnostic&, const TacticDiagnostic&) = default;
};

/// What a bake returns: the timeline and the findings, in the order raised. A value shared read-only.
struct BakeResult {
    BakedTimeline timeline;
    std::vector<TacticDiagnostic> diagnostics;

    friend bool operator==(const BakeResult&, const BakeResult&) = default;
};

namespace BakeResultJson {

/// {"timeline", "diagnostics"}.
OrderedJson toJson(const BakeResult& result);
/// `timeline` required, `diagnostics` optional; fails as a whole on any bad diagnostic.
json::ReadResult<BakeResult> fromJson(const OrderedJson& value);

}  // namespace BakeResultJson

}  // namespace corvane::tactics
