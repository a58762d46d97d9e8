#pragma once

#include <QFuture>
#include <memory>
#include <optional>
#include <string>

#include "core/database/app_database.h"
#include "features/playsage/data/playsage_context.h"

namespace corvane::playsage {

/// Captures the open tactic as the coach's context, over the local database.
class PlaysageContextStore {
public:
    explicit PlaysageContextStore(std::shared_ptr<AppDatabase> database) : _database(std::move(database)) {}

    /// All reads in one transaction. Fails with "workspace_denied" when the workspace is revoked on
    /// this device or deleted, or the tactic deleted.
    QFuture<PlaysageContext> capture(std::string tacticId, std::string language,
                                     std::optional<std::string> fallbackTeamId, OrderedJson view) const;
    /// The same reads on a session already inside a transaction (a write's, when applying).
    static PlaysageContext captureIn(db::DatabaseSession& session, const std::string& tacticId,
                                     const std::string& language,
                                     const std::optional<std::string>& fallbackTeamId,
                                     const OrderedJson& view);

private:
    std::shared_ptr<AppDatabase> _database;
};

}  // namespace corvane::playsage
