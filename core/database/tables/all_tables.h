#pragma once

// Every table of the local database.
#include "core/database/tables/profiles_table.h"
#include "core/database/tables/sports_table.h"
#include "core/database/tables/sport_landmarks_table.h"
#include "core/database/tables/workspaces_table.h"
#include "core/database/tables/workspace_members_table.h"
#include "core/database/tables/workspace_invites_table.h"
#include "core/database/tables/teams_table.h"
#include "core/database/tables/players_table.h"
#include "core/database/tables/field_views_table.h"
#include "core/database/tables/field_view_reference_points_table.h"
#include "core/database/tables/tactics_table.h"
#include "core/database/tables/tactic_placements_table.h"
#include "core/database/tables/tactic_actions_table.h"
#include "core/database/tables/tactic_notes_table.h"
#include "core/database/tables/tactic_frames_table.h"
#include "core/database/tables/tactic_frame_poses_table.h"
#include "core/database/tables/matches_table.h"
#include "core/database/tables/match_tactics_table.h"
#include "core/database/tables/match_slots_table.h"
#include "core/database/tables/match_assignments_table.h"
#include "core/database/tables/content_shares_table.h"
#include "core/database/tables/content_comments_table.h"
#include "core/database/tables/content_thread_reads_table.h"
#include "core/database/tables/content_notifications_table.h"
#include "core/database/tables/sync_outbox_table.h"
#include "core/database/tables/sync_state_table.h"
#include "core/database/tables/local_drafts_table.h"
#include "core/database/tables/app_settings_table.h"

// Every table as (Name, Row), given to `Table` or, for a table without a companion class, to
// `WithoutCompanion`.
#define CORVANE_DB_ALL_TABLES(Table, WithoutCompanion) \
    Table(Profiles, Profile) \
    Table(Sports, Sport) \
    Table(SportLandmarks, SportLandmark) \
    Table(Workspaces, Workspace) \
    Table(WorkspaceMembers, WorkspaceMember) \
    WithoutCompanion(WorkspaceInvites, WorkspaceInvite) \
    Table(Teams, Team) \
    Table(Players, Player) \
    Table(FieldViews, FieldView) \
    Table(FieldViewReferencePoints, FieldViewReferencePoint) \
    Table(Tactics, Tactic) \
    Table(TacticPlacements, TacticPlacement) \
    Table(TacticActions, TacticAction) \
    Table(TacticNotes, TacticNote) \
    Table(TacticFrames, TacticFrame) \
    Table(TacticFramePoses, TacticFramePose) \
    Table(Matches, Matche) \
    Table(MatchTactics, MatchTactic) \
    Table(MatchSlots, MatchSlot) \
    Table(MatchAssignments, MatchAssignment) \
    Table(ContentShares, ContentShare) \
    Table(ContentComments, ContentComment) \
    Table(ContentThreadReads, ContentThreadRead) \
    Table(ContentNotifications, ContentNotification) \
    Table(SyncOutbox, SyncOutboxData) \
    Table(SyncState, SyncStateData) \
    WithoutCompanion(LocalDrafts, LocalDraft) \
    Table(AppSettings, AppSetting)
