/*
 * Turns a push payload into an application path, where any type but match falls through to
 * /tactics/.
 */
#include "core/push/push_payload.h"

#include "core/uri/percent_encoding.h"

namespace corvane {

std::string PushPayload::location() const {
    std::string path = entityType == ContentEntityType::match ? "/matches/" : "/tactics/";
    path += encodePathSegment(entityId);
    if (kind == "comment") {
        path += "?comments=1";
    }
    return path;
}

}  // namespace corvane
