// /storage/v1: objects in buckets, their rows in storage.objects under the caller's policies and
// their bytes in the stand-in's folder.
#include "tools/backend/server/gateway.h"

namespace corvane::standin {

HttpReply Gateway::handleStorage(const HttpRequest&, const Caller&, const std::string& route) {
    return HttpReply::json(404, nlohmann::json{{"statusCode", "404"},
                                               {"error", "not_found"},
                                               {"message", "no storage route " + route}}
                                    .dump());
}

}  // namespace corvane::standin
