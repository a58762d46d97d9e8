// /functions/v1: the edge functions, answering from fixtures of our own.
#include "tools/backend/server/gateway.h"

namespace corvane::standin {

HttpReply Gateway::handleFunction(const HttpRequest&, const Caller&, const std::string& name) {
    return HttpReply::json(404, nlohmann::json{{"error", "function_not_found"}, {"name", name}}.dump());
}

}  // namespace corvane::standin
