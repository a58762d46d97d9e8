/*
 * Turns outside text into JSON values and reads typed members from them without exceptions for bad
 * input. Both parse functions share one template, which checks nesting first and then wraps the
 * parser's outcome in a `ReadResult`. The typed readers all look up through `member` and then
 * check the stored type, so they convert nothing from text.
 */
#include "core/json/json_read.h"

#include "core/json/json.h"
#include "core/json/json_depth.h"

namespace corvane::json {

namespace {

template <typename J>
ReadResult<J> parseAs(std::string_view text) {
    if (nestsDeeperThan(text, kMaxNesting)) {
        return ReadResult<J>::failure("JSON text nests deeper than " + std::to_string(kMaxNesting) +
                                      " levels");
    }
    J value = J::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    // With exceptions off, a syntax error comes back as a discarded value. That is distinct from
    // JSON null, so the text "null" succeeds while empty text fails.
    if (value.is_discarded()) {
        return ReadResult<J>::failure("invalid JSON text");
    }
    return ReadResult<J>::success(std::move(value));
}

}  // namespace

ReadResult<OrderedJson> parseOrdered(std::string_view text) {
    return parseAs<OrderedJson>(text);
}

ReadResult<Json> parse(std::string_view text) {
    return parseAs<Json>(text);
}

// The pointer refers into `object` and is good only while that object lives unchanged. A member
// holding null still gives a pointer.
const OrderedJson* member(const OrderedJson& object, std::string_view key) {
    if (!object.is_object()) {
        return nullptr;
    }
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

std::optional<std::string> textMember(const OrderedJson& object, std::string_view key) {
    const OrderedJson* value = member(object, key);
    if (value == nullptr || !value->is_string()) {
        return std::nullopt;
    }
    return value->get<std::string>();
}

std::optional<std::int64_t> integerMember(const OrderedJson& object, std::string_view key) {
    const OrderedJson* value = member(object, key);
    if (value == nullptr || !value->is_number_integer()) {
        return std::nullopt;
    }
    // The parser stores non-negative integers as unsigned; 9223372036854775808 would turn negative
    // in the conversion below.
    if (value->is_number_unsigned() && value->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) {
        return std::nullopt;
    }
    return value->get<std::int64_t>();
}

std::optional<double> realMember(const OrderedJson& object, std::string_view key) {
    const OrderedJson* value = member(object, key);
    if (value == nullptr || !value->is_number()) {
        return std::nullopt;
    }
    return value->get<double>();
}

std::optional<bool> boolMember(const OrderedJson& object, std::string_view key) {
    const OrderedJson* value = member(object, key);
    if (value == nullptr || !value->is_boolean()) {
        return std::nullopt;
    }
    return value->get<bool>();
}

std::string compact(const OrderedJson& value) {
    return value.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace);
}

}  // namespace corvane::json
