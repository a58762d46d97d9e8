/*
 * Converts diagnostics and whole bake results to and from JSON. Writing builds ordered objects, so
 * the order of the assignments is the order of the keys in the text. Reading goes from the outside
 * in: the result's shape is checked first, then the timeline, then each diagnostic, and an error
 * found in a nested part becomes the failure of the whole.
 */
#include "features/tactics/domain/simulation/bake_result.h"

#include <array>

#include "features/tactics/domain/simulation/json_fields.h"

namespace corvane::tactics {

using detail::nullable;

namespace {

// Must stay in the order of the enumerators: `name` uses the enum's value as an index here, so
// `possession`, value 2, finds the third text.
constexpr std::array<std::string_view, 5> kCategoryNames{"timing", "capability", "possession", "geometry", "action"};

}  // namespace

std::string_view name(DiagnosticCategory category) {
    return kCategoryNames[static_cast<std::size_t>(category)];
}

std::optional<DiagnosticCategory> diagnosticCategoryNamed(std::string_view text) {
    return detail::named<DiagnosticCategory>(kCategoryNames, text);
}

OrderedJson TacticDiagnostic::toJson() const {
    OrderedJson json = OrderedJson::object();
    json["id"] = id;
    json["category"] = name(category);
    json["messageKey"] = messageKey;
    json["actorId"] = nullable(actorId);
    json["intentId"] = nullable(intentId);
    json["phaseId"] = nullable(phaseId);
    json["timeS"] = timeS;
    // Data that is not an object is written as {}, because `fromJson` rejects any other non-null
    // type.
    json["data"] = data.is_object() ? data : OrderedJson::object();
    // The key is left out when there is no fix, and `fromJson` takes a missing or null one as no
    // fix.
    if (suggestedFix) {
        json["suggestedFix"] = {{"label", suggestedFix->label}, {"stretchMs", suggestedFix->stretchMs}};
    }
    return json;
}

json::ReadResult<TacticDiagnostic> TacticDiagnostic::fromJson(const OrderedJson& value) {
    detail::Fields fields(value, "diagnostic");
    TacticDiagnostic diagnostic;
    diagnostic.id = fields.text("id");
    diagnostic.category = fields.enumeration<DiagnosticCategory>("category", kCategoryNames);
    diagnostic.messageKey = fields.text("messageKey");
    diagnostic.actorId = fields.nullableText("actorId");
    diagnostic.intentId = fields.nullableText("intentId");
    diagnostic.phaseId = fields.nullableText("phaseId");
    diagnostic.timeS = fields.optionalReal("timeS", 0.0);
    const OrderedJson* data = json::member(value, "data");
    // Missing or null data keeps the empty object the struct starts with; another type fails the
    // diagnostic.
    if (data != nullptr && !data->is_null()) {
        if (data->is_object()) {
            diagnostic.data = *data;
        } else {
            fields.fail("data", "must be an object");
        }
    }
    const OrderedJson* fix = json::member(value, "suggestedFix");
    if (fix != nullptr && !fix->is_null()) {
        // The fix has its own field reader, so its error is gathered apart and then reported under
        // the parent's "suggestedFix". The fix is stored only when both of its fields were read.
        detail::Fields fixFields(*fix, "suggestedFix");
        SuggestedFix read{fixFields.text("label"), fixFields.integer("stretchMs")};
        if (fixFields.ok()) {
            diagnostic.suggestedFix = std::move(read);
        } else {
            fields.fail("suggestedFix", fixFields.error());
        }
    }
    return fields.result(std::move(diagnostic));
}

namespace BakeResultJson {

OrderedJson toJson(const BakeResult& result) {
    OrderedJson json = OrderedJson::object();
    json["timeline"] = result.timeline.toJson();
    OrderedJson diagnostics = OrderedJson::array();
    for (const TacticDiagnostic& diagnostic : result.diagnostics) {
        diagnostics.push_back(diagnostic.toJson());
    }
    json["diagnostics"] = std::move(diagnostics);
    return json;
}

json::ReadResult<BakeResult> fromJson(const OrderedJson& value) {
    if (!value.is_object()) {
        return json::ReadResult<BakeResult>::failure("bake result must be an object");
    }
    const OrderedJson* timeline = json::member(value, "timeline");
    if (timeline == nullptr) {
        return json::ReadResult<BakeResult>::failure("bake result: \"timeline\" is required");
    }
    json::ReadResult<BakedTimeline> readTimeline = BakedTimeline::fromJson(*timeline);
    if (!readTimeline) {
        return json::ReadResult<BakeResult>::failure(readTimeline.error());
    }
    // Starts with no diagnostics, which is also the outcome when the key is missing or null.
    BakeResult result{std::move(readTimeline).value(), {}};
    const OrderedJson* diagnostics = json::member(value, "diagnostics");
    if (diagnostics != nullptr && !diagnostics->is_null()) {
        if (!diagnostics->is_array()) {
            return json::ReadResult<BakeResult>::failure("bake result: \"diagnostics\" must be an array");
        }
        for (const OrderedJson& item : *diagnostics) {
            json::ReadResult<TacticDiagnostic> diagnostic = TacticDiagnostic::fromJson(item);
            // The first bad diagnostic ends the read, and those already read are dropped with the
            // local result.
            if (!diagnostic) {
                return json::ReadResult<BakeResult>::failure(diagnostic.error());
            }
            result.diagnostics.push_back(std::move(diagnostic).value());
        }
    }
    return json::ReadResult<BakeResult>::success(std::move(result));
}

}  // namespace BakeResultJson

}  // namespace corvane::tactics
