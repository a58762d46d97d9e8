#include "core/sync/sync_transport.h"

namespace corvane {

OrderedJson pushOperation(const std::string& opId, const SyncRoot& root, std::int64_t baseVersion,
                          OrderedJson row) {
    return OrderedJson{{"op_id", opId},
                       {"table", std::string(wireName(root.table))},
                       {"id", root.id},
                       {"base_version", baseVersion},
                       {"row", std::move(row)}};
}

}  // namespace corvane
