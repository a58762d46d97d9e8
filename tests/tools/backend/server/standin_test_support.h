#pragma once

// Shared steps of the stand-in's tests: push operations as the client writes them, and a
// workspace whose members have each role.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QUuid>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "tests/support/standin_client.h"
#include "tools/backend/server/pg_cluster.h"
#include "tools/backend/server/pg_connection.h"

namespace corvane::standin_tests {

using testing::StandInClient;
using testing::StandInReply;
using testing::StandInUser;

inline std::string freshId() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
}

/// The run's cluster, as the database owner: the fixture keeps it beside the info file.
inline standin::PgConnection clusterOwner() {
    const QString folder = QFileInfo(qEnvironmentVariable("CORVANE_STANDIN_INFO")).absolutePath();
    return standin::PgConnection("host=" + (folder + "/data/cluster").toStdString() +
                                 " user=postgres dbname=" + standin::PgCluster::kDatabase);
}

/// One operation of `sync_push`'s `p_ops`.
inline nlohmann::json pushOp(const std::string& opId, const std::string& table, const std::string& id,
                             std::int64_t baseVersion, nlohmann::json row) {
    row["id"] = id;
    return {{"op_id", opId}, {"table", table}, {"id", id}, {"base_version", baseVersion}, {"row", row}};
}

/// The results of one `sync_push` call keyed by op_id; fails the test when the call itself fails.
inline std::map<std::string, nlohmann::json> pushResults(const StandInUser& user, const nlohmann::json& ops) {
    const StandInReply reply = StandInClient::shared().rpc(user, "sync_push", {{"p_ops", ops}});
    EXPECT_EQ(reply.status, 200) << reply.body.toStdString();
    std::map<std::string, nlohmann::json> results;
    const nlohmann::json body = reply.json();
    if (body.is_object() && body.contains("results")) {
        for (const nlohmann::json& result : body["results"]) {
            results[result.value("op_id", std::string())] = result;
        }
    }
    return results;
}

/// A workspace with an owner, an editor, a viewer, a revoked editor and a stranger outside it.
struct RoleWorkspace {
    StandInUser owner;
    StandInUser editor;
    StandInUser viewer;
    StandInUser revoked;
    StandInUser stranger;
    std::string id;

    static RoleWorkspace make() {
        StandInClient& standIn = StandInClient::shared();
        RoleWorkspace w{standIn.createUser("owner"),    standIn.createUser("editor"),
                        standIn.createUser("viewer"),   standIn.createUser("revoked"),
                        standIn.createUser("stranger"), {}};
        w.id = standIn.createWorkspace(w.owner, {{&w.editor, "editor", "active"},
                                                 {&w.viewer, "viewer", "active"},
                                                 {&w.revoked, "editor", "revoked"}});
        return w;
    }
};

}  // namespace corvane::standin_tests
