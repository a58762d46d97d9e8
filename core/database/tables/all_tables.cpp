// The members of every table, row and companion class, generated from the declarations.
#include "core/database/tables/all_tables.h"
#include "core/database/tables/row_codec.h"

namespace corvane::db {

// WorkspaceInvites and LocalDrafts go to the second macro, because they have no companion class to
// define members for.
CORVANE_DB_ALL_TABLES(CORVANE_DB_DEFINE_TABLE, CORVANE_DB_DEFINE_TABLE_WITHOUT_COMPANION)

// The operations that only some tables have.
CORVANE_DB_DEFINE_ROW_COPY_WITH(TacticPlacements, TacticPlacement)
CORVANE_DB_DEFINE_ROW_COPY_WITH(TacticActions, TacticAction)
CORVANE_DB_DEFINE_ROW_COPY_WITH(TacticNotes, TacticNote)
CORVANE_DB_DEFINE_ROW_COPY_WITH(Players, Player)
CORVANE_DB_DEFINE_ROW_COPY_WITH(Matches, Matche)
CORVANE_DB_DEFINE_COMPANION_COPY_WITH(MatchTactics)

TacticsCompanion TacticsCompanion::copyWith(std::string newId, std::string newName, std::string sourceTacticId,
                                            Timestamp newCreatedAt, Timestamp newUpdatedAt) const {
    // Starts from every field of the source companion, then replaces what must differ in a clone.
    // A source at version 7 gives a clone at version 1, marked dirty, without the source's
    // document text and hash.
    TacticsCompanion copy = *this;
    copy.id = std::move(newId);
    copy.name = std::move(newName);
    copy.clonedFromTacticId = std::optional<std::string>(std::move(sourceTacticId));
    copy.createdAt = newCreatedAt;
    copy.updatedAt = newUpdatedAt;
    copy.version = std::int64_t{1};
    copy.documentJson = std::optional<std::string>();
    copy.documentHash = std::optional<std::string>();
    copy.isDirty = true;
    // A rowid is unique within its table, so the source's must not be carried over.
    copy.rowid = {};
    return copy;
}

}  // namespace corvane::db
