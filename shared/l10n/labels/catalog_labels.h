#pragma once

// The texts of stored codes and enumerations in the current language. Rows and preferences hold
// codes (sport ids, position codes, category ids, enumeration names), never display texts; screens
// turn them into text with these operations when they build. Every operation is a pure function of
// its arguments and the catalog; none caches and none fails.
//
// Enumerations of other modules are passed by the names of their values as the system stores or
// names them ("runWithBall", "inPreparation", "mostUsed"); a name outside an operation's list is
// returned unchanged, like an unknown id.
#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/errors/app_exception.h"
#include "core/sports/built_in_field_views.h"
#include "core/sports/composition.h"
#include "core/time/timestamp.h"
#include "l10n/app_localizations.h"

namespace corvane {

class CatalogLabels {
public:
    CatalogLabels() = delete;

    // Sports and players.

    /// The nine sport ids of the catalog; any other id unchanged.
    static std::string sport(const AppLocalizations& l, std::string_view sportId);
    /// The label of a player's preferred side: foot, hand or side by sport.
    static std::string preferredSide(const AppLocalizations& l, std::string_view sportId);
    /// The full name of a position code for a sport (or none).
    static std::string position(const AppLocalizations& l, std::string_view code,
                                std::optional<std::string_view> sportId = std::nullopt);
    /// The short label of a position: a shirt number in rugby, a short code elsewhere.
    static std::string positionAbbreviation(const AppLocalizations& l, std::string_view code,
                                            std::string_view sportId);
    static std::string footballLine(const AppLocalizations& l, sports::FootballLine line);
    /// A position group of a sport's composition; the football lines are localized.
    static std::string positionGroup(const AppLocalizations& l, std::string_view groupId,
                                     std::string_view sportId);
    static std::string rosterEmptyTitle(const AppLocalizations& l);
    /// The message of a roster position filter that finds nobody.
    static std::string rosterEmptyMessage(const AppLocalizations& l,
                                          const std::optional<std::string>& groupId,
                                          const std::optional<std::string>& positionCode,
                                          std::string_view sportId);
    static std::string formationSummary(const AppLocalizations& l, std::string_view formation);

    // Teams.

    /// plain, stripes, hoops, halves, sash.
    static std::string kitStyle(const AppLocalizations& l, std::string_view style);
    static std::string teamKind(const AppLocalizations& l, bool isClub);
    static std::string teamBadge(const AppLocalizations& l, bool isClub);
    /// A teams-library alert: "gaps" and "numbers" have catalog texts, others show their own text.
    static std::string teamAlert(const AppLocalizations& l, std::string_view alertId,
                                 std::string_view alertText, std::int64_t count);
    /// A completion fraction 0..1 as a rounded percentage.
    static std::string teamCompletion(const AppLocalizations& l, double fraction);
    static std::string teamPlayerCount(const AppLocalizations& l, std::int64_t count);
    /// The library's clubs and opponents: "Your club • 2 opponents".
    static std::string teamKindBreakdown(const AppLocalizations& l, std::int64_t clubs, std::int64_t opponents);
    static std::string teamUpdated(const AppLocalizations& l, Timestamp updated, Timestamp now);
    /// "<team> needs another <position> before the next match." for a squad's first unmet need: a
    /// football need's own words, in other sports the position of the need's code.
    static std::string teamCoverageBanner(const AppLocalizations& l, std::string_view teamName,
                                          std::string_view needId, std::string_view sportId);
    /// "<Title> depth needs attention": the football titles by the need's id in every sport, else
    /// the position of the need's code.
    static std::string teamCoverageHeadline(const AppLocalizations& l, std::string_view needId,
                                            std::string_view sportId);

    // Tactic classification and the library.

    static std::string tacticCategory(const AppLocalizations& l, std::string_view categoryId);
    /// attack, defense; other ids unchanged.
    static std::string tacticType(const AppLocalizations& l, std::string_view type);
    /// possession, direct, mixed; other ids unchanged.
    static std::string tacticStyle(const AppLocalizations& l, std::string_view style);
    /// own, opposition, centre; other ids unchanged.
    static std::string tacticPhase(const AppLocalizations& l, std::string_view phase);
    static std::string tacticBadge(const AppLocalizations& l, std::string_view categoryId);
    /// The play type's label in upper case, as a card's type badge shows it; other ids upper-cased.
    static std::string tacticTypeBadge(const AppLocalizations& l, std::string_view type);

    struct TacticTag {
        std::string key;
        std::string value;
    };
    /// The facets of a library item: its side, its style, then one chip per tag.
    static std::vector<std::string> tacticFacets(const AppLocalizations& l, std::string_view sideId,
                                                 std::string_view styleId,
                                                 const std::vector<TacticTag>& tags);
    /// recent, name, mostUsed.
    static std::string tacticSort(const AppLocalizations& l, std::string_view sort);
    static std::string tacticUsage(const AppLocalizations& l, std::int64_t matchCount);

    /// What an active library filter chip shows, from the chip and the library query.
    struct LibraryChip {
        /// playType, phaseSide, style, tag, usedIn, updated.
        std::string kind;
        std::string value;
    };
    struct LibraryQuery {
        std::optional<std::string> sideId;
        std::optional<std::string> styleId;
        /// any, used, unused.
        std::string usedIn = "any";
        /// any, thisWeek, thisMonth.
        std::string updated = "any";
    };
    static std::string tacticLibraryChip(const AppLocalizations& l, const LibraryChip& chip,
                                         const LibraryQuery& query);

    // The board and the live session.

    /// run, pass, shoot, dribble, runWithBall; rugby names its shots kicks and its dribbles carries.
    static std::string lineKind(const AppLocalizations& l, std::string_view kind, std::string_view sportId);
    /// sticky, callout, headline, space, blocked, focus, crest.
    static std::string boardNoteKind(const AppLocalizations& l, std::string_view kind);
    /// The phrase for what a remote edit touched: its kind (player, ball, fieldObject, arrow, note,
    /// frame, board), the line kind of an arrow and how many entities.
    static std::string liveEntity(const AppLocalizations& l, std::string_view kind,
                                  std::optional<std::string_view> lineKind, std::int64_t count);
    /// The feed line of a remote edit: moved, drewPass, addedNote, deleted, edited.
    static std::string liveOp(const AppLocalizations& l, std::string_view actorName, std::string_view entity,
                              std::string_view verb);

    // Field views and landmarks.

    /// The name of a built-in view by its id, else the stored name.
    static std::string fieldView(const AppLocalizations& l, std::string_view viewId,
                                 std::string_view storedName);
    /// As `fieldView` for a built-in view; a custom view keeps its stored name whatever its id.
    static std::string fieldViewItem(const AppLocalizations& l, bool isBuiltIn, std::string_view viewId,
                                     std::string_view storedName);
    /// all, goalA, goalB, fullField, topDown, perspective.
    static std::string fieldViewChip(const AppLocalizations& l, std::string_view chip);
    static std::string fieldViewCoverageLabel(const AppLocalizations& l, sports::FieldViewCoverage coverage);
    /// top, perspective.
    static std::string fieldViewModeFilter(const AppLocalizations& l, std::string_view mode);
    static std::string fieldViewModeBadge(const AppLocalizations& l, std::string_view mode);
    static std::string fieldViewSource(const AppLocalizations& l, bool isBuiltIn);
    /// broadcast, sideline, endA, endB, top.
    static std::string cameraPreset(const AppLocalizations& l, std::string_view preset);
    static std::string fieldViewMetadata(const AppLocalizations& l, std::string_view mode,
                                         sports::FieldViewCoverage coverage);
    static std::string fieldViewPhoneMetadata(const AppLocalizations& l, std::string_view mode,
                                              sports::FieldViewCoverage coverage);
    /// The name of a landmark code; an unknown code gives `fallback` when there is one, else itself.
    static std::string landmark(const AppLocalizations& l, std::string_view code,
                                std::optional<std::string_view> fallback = std::nullopt);

    // Matches.

    /// all, inPreparation, ready, completed, archived; `compact` for the phone header.
    static std::string matchTab(const AppLocalizations& l, std::string_view tab, bool compact = false);
    /// draft, inPreparation, ready, completed, archived.
    static std::string matchStatus(const AppLocalizations& l, std::string_view status);
    /// available, current, inAnotherRole.
    static std::string matchPlayerStatus(const AppLocalizations& l, std::string_view status);
    static std::string matchEdited(const AppLocalizations& l, Timestamp edited, Timestamp now);
    /// png, pdf, mp4.
    static std::string exportAction(const AppLocalizations& l, std::string_view format);
    static std::string exportOrientation(const AppLocalizations& l, bool landscape);
    /// The count of exported tactics (scope all or current), the format and, for images and PDF,
    /// the orientation.
    static std::string exportSummary(const AppLocalizations& l, std::string_view scope,
                                     std::string_view format, bool landscape, std::int64_t matchTacticCount);
    /// The result of a substitution: `changes` rewritten tactics, `conflicts` skipped ones.
    static std::string substitutionSummary(const AppLocalizations& l, std::size_t changes,
                                           std::size_t conflicts);
    /// The result of a position change: `changes` swaps, `skipped` players left out.
    static std::string positionChangeSummary(const AppLocalizations& l, std::size_t changes,
                                             std::size_t skipped);

    // Workspaces, people and notifications.

    /// owner, editor, viewer.
    static std::string workspaceRole(const AppLocalizations& l, std::string_view role);
    /// empty, format, reserved.
    static std::string nicknameError(const AppLocalizations& l, std::string_view error);
    /// The workspace-name rule for a proposed name that breaks it.
    static std::string workspaceNameError(const AppLocalizations& l, std::string_view proposedName);
    static std::string notificationAge(const AppLocalizations& l, Timestamp created, Timestamp now);

    // Errors.

    /// The localized text of an error's code, else its English message unchanged.
    static std::string exception(const AppLocalizations& l, const AppException& error);
    /// The one way screens turn a caught error into text: an `AppException` through `exception`,
    /// anything else by its text form.
    static std::string uiError(const AppLocalizations& l, const std::exception_ptr& error);
    static std::string uiError(const AppLocalizations& l, const std::exception& error);
    /// The toast of an action that failed: like `uiError` for an `AppException` with a text, and
    /// `errorActionFailed` for any other error, whose text is for the log only.
    static std::string actionError(const AppLocalizations& l, const std::exception_ptr& error);
    static std::string actionError(const AppLocalizations& l, const std::exception& error);
};

}  // namespace corvane
