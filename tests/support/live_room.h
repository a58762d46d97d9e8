#pragma once

// Three members of one workspace (owner, editor, viewer) in the run's stand-in, and a tactic of
// that workspace whose live channel they share.
#include <gtest/gtest.h>

#include <QUuid>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/standin_client.h"

namespace corvane::testing {

inline std::string freshLiveRoomId() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
}

struct LiveRoom {
    StandInUser owner;
    StandInUser editor;
    StandInUser viewer;
    std::string tacticId = freshLiveRoomId();
    std::string workspaceId;

    LiveRoom() {
        StandInClient& standIn = StandInClient::shared();
        owner = standIn.createUser("owner");
        editor = standIn.createUser("editor");
        viewer = standIn.createUser("viewer");
        workspaceId =
            standIn.createWorkspace(owner, {{&editor, "editor", "active"}, {&viewer, "viewer", "active"}});
        const std::string& workspace = workspaceId;
        const nlohmann::json op{{"op_id", freshLiveRoomId()},
                                {"table", "tactics"},
                                {"id", tacticId},
                                {"base_version", 0},
                                {"row", {{"id", tacticId}, {"workspace_id", workspace}}}};
        const auto reply = standIn.rpc(owner, "sync_push", {{"p_ops", nlohmann::json::array({op})}});
        // A refused push marks the test as failed but does not stop it, so the test body still
        // runs.
        EXPECT_EQ(reply.status, 200) << reply.body.toStdString();
    }
};

}  // namespace corvane::testing
