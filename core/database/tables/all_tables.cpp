// The members of every table, row and companion class, generated from the declarations.
#include "core/database/tables/all_tables.h"
#include "core/database/tables/row_codec.h"

namespace corvane::db {

CORVANE_DB_DEFINE_TABLE(Profiles, Profile)
CORVANE_DB_DEFINE_TABLE(Sports, Sport)
CORVANE_DB_DEFINE_TABLE(SportLandmarks, SportLandmark)
CORVANE_DB_DEFINE_TABLE(Workspaces, Workspace)
CORVANE_DB_DEFINE_TABLE(WorkspaceMembers, WorkspaceMember)
CORVANE_DB_DEFINE_TABLE_WITHOUT_COMPANION(WorkspaceInvites, WorkspaceInvite)
CORVANE_DB_DEFINE_TABLE(Teams, Team)
CORVANE_DB_DEFINE_TABLE(Players, Player)
CORVANE_DB_DEFINE_TABLE(FieldViews, FieldView)
CORVANE_DB_DEFINE_TABLE(FieldViewReferencePoints, FieldViewReferencePoint)
CORVANE_DB_DEFINE_TABLE(Tactics, Tactic)
CORVANE_DB_DEFINE_TABLE(TacticPlacements, TacticPlacement)
CORVANE_DB_DEFINE_TABLE(TacticActions, TacticAction)
CORVANE_DB_DEFINE_TABLE(TacticNotes, TacticNote)
CORVANE_DB_DEFINE_TABLE(TacticFrames, TacticFrame)
CORVANE_DB_DEFINE_TABLE(TacticFramePoses, TacticFramePose)
CORVANE_DB_DEFINE_TABLE(Matches, Matche)
CORVANE_DB_DEFINE_TABLE(MatchTactics, MatchTactic)
CORVANE_DB_DEFINE_TABLE(MatchSlots, MatchSlot)
CORVANE_DB_DEFINE_TABLE(MatchAssignments, MatchAssignment)
CORVANE_DB_DEFINE_TABLE(ContentShares, ContentShare)
CORVANE_DB_DEFINE_TABLE(ContentComments, ContentComment)
CORVANE_DB_DEFINE_TABLE(ContentThreadReads, ContentThreadRead)
CORVANE_DB_DEFINE_TABLE(ContentNotifications, ContentNotification)
CORVANE_DB_DEFINE_TABLE(SyncOutbox, SyncOutboxData)
CORVANE_DB_DEFINE_TABLE(SyncState, SyncStateData)
CORVANE_DB_DEFINE_TABLE_WITHOUT_COMPANION(LocalDrafts, LocalDraft)
CORVANE_DB_DEFINE_TABLE(AppSettings, AppSetting)

// The operations that only some tables have.
CORVANE_DB_DEFINE_ROW_COPY_WITH(TacticPlacements, TacticPlacement)
CORVANE_DB_DEFINE_ROW_COPY_WITH(TacticActions, TacticAction)
CORVANE_DB_DEFINE_ROW_COPY_WITH(TacticNotes, TacticNote)
CORVANE_DB_DEFINE_ROW_COPY_WITH(Players, Player)
CORVANE_DB_DEFINE_ROW_COPY_WITH(Matches, Matche)
CORVANE_DB_DEFINE_COMPANION_COPY_WITH(MatchTactics)

TacticsCompanion TacticsCompanion::copyWith(std::string newId, std::string newName, std::string sourceTacticId,
                                            Timestamp newCreatedAt, Timestamp newUpdatedAt) const {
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
    copy.rowid = {};
    return copy;
}

}  // namespace corvane::db
