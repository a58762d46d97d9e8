/*
 * Builds the edge-function failure; the base class copies `reason` before the last initializer
 * moves it, so both hold the text.
 */
#include "core/backend/backend_errors.h"

#include "core/json/json.h"

namespace corvane {

EdgeFunctionError::EdgeFunctionError(int status, OrderedJson details, std::string reason)
    : std::runtime_error(reason)
    , _status(status)
    , _details(std::make_shared<const OrderedJson>(std::move(details)))
    , _reason(std::move(reason)) {}

}  // namespace corvane
