// Labels of field views, landmarks, matches, exports, workspaces and relative ages.
#include <array>

#include "shared/l10n/labels/catalog_labels.h"
#include "shared/l10n/labels/label_tables.h"
#include "core/text/utf16.h"

namespace corvane {

using labels::KeyEntry;
using labels::keyFor;
using labels::textFor;
using labels::textOf;
using L = AppLocalizations;

namespace {

// These 33 characters plus a three-digit suffix make 36, the length of a UUID in text form. The
// rows of kBuiltInViews hold only the suffix, so the split between prefix and suffix must stay the
// same in both places.
constexpr std::string_view kBuiltInViewPrefix = "00000000-0000-4000-8000-000000000";

// By the last three hex digits of a built-in view's id.
constexpr std::array kBuiltInViews = std::to_array<KeyEntry>({
    {"001", &L::fieldViewsChipFullField}, {"002", &L::fieldViewTrainingHalf},
    {"003", &L::fieldViewEagleEye},       {"004", &L::fieldViewCornerFocused},
    {"005", &L::fieldViewPenaltyArea},    {"006", &L::fieldViewBroadcast},
    {"007", &L::fieldViewCornerGoalB},    {"008", &L::fieldViewPenaltyAreaGoalB},
    {"009", &L::fieldViewGoalAClose},     {"00a", &L::fieldViewGoalBClose},
    {"00b", &L::fieldViewWideSideline},   {"00c", &L::fieldViewHalfway},
    {"101", &L::fieldViewFullCourt},      {"201", &L::fieldViewFullCourt},
    {"301", &L::fieldViewFullCourt},      {"401", &L::fieldViewsChipFullField},
    {"102", &L::fieldViewAttackingHalf},  {"202", &L::fieldViewAttackingHalf},
    {"302", &L::fieldViewAttackingHalf},  {"402", &L::fieldViewAttackingHalf},
    {"103", &L::fieldViewBroadcast},      {"203", &L::fieldViewBroadcast},
    {"303", &L::fieldViewBroadcast},      {"403", &L::fieldViewBroadcast},
});

// The part before the dot is the sport, so football.corner_sw and futsal.corner_sw can have
// different texts. keyFor compares the whole code and takes the first match, so a second row with
// the same code would never be reached.
constexpr std::array kLandmarks = std::to_array<KeyEntry>({
    {"football.corner_sw", &L::landmarkFootballCornerSw},
    {"football.corner_se", &L::landmarkFootballCornerSe},
    {"football.corner_nw", &L::landmarkFootballCornerNw},
    {"football.corner_ne", &L::landmarkFootballCornerNe},
    {"football.centre_spot", &L::landmarkFootballCentreSpot},
    {"football.touchline_mid_left", &L::landmarkFootballTouchlineMidLeft},
    {"football.touchline_mid_right", &L::landmarkFootballTouchlineMidRight},
    {"football.goal_line_mid_a", &L::landmarkFootballGoalLineMidA},
    {"football.goal_line_mid_b", &L::landmarkFootballGoalLineMidB},
    {"football.penalty_sw", &L::landmarkFootballPenaltySw},
    {"football.penalty_se", &L::landmarkFootballPenaltySe},
    {"football.penalty_nw", &L::landmarkFootballPenaltyNw},
    {"football.penalty_ne", &L::landmarkFootballPenaltyNe},
    {"football.goal_area_sw", &L::landmarkFootballGoalAreaSw},
    {"football.goal_area_se", &L::landmarkFootballGoalAreaSe},
    {"football.goal_area_nw", &L::landmarkFootballGoalAreaNw},
    {"football.goal_area_ne", &L::landmarkFootballGoalAreaNe},
    {"football.penalty_spot_a", &L::landmarkFootballPenaltySpotA},
    {"football.penalty_spot_b", &L::landmarkFootballPenaltySpotB},
    {"football.goalpost_a_left", &L::landmarkFootballGoalpostALeft},
    {"football.goalpost_a_right", &L::landmarkFootballGoalpostARight},
    {"football.goalpost_b_left", &L::landmarkFootballGoalpostBLeft},
    {"football.goalpost_b_right", &L::landmarkFootballGoalpostBRight},
    {"futsal.corner_sw", &L::landmarkFutsalCornerSw},
    {"futsal.corner_se", &L::landmarkFutsalCornerSe},
    {"futsal.corner_nw", &L::landmarkFutsalCornerNw},
    {"futsal.corner_ne", &L::landmarkFutsalCornerNe},
    {"futsal.centre_spot", &L::landmarkFutsalCentreSpot},
    {"futsal.touchline_mid_left", &L::landmarkFutsalTouchlineMidLeft},
    {"futsal.touchline_mid_right", &L::landmarkFutsalTouchlineMidRight},
    {"futsal.goal_line_mid_a", &L::landmarkFutsalGoalLineMidA},
    {"futsal.goal_line_mid_b", &L::landmarkFutsalGoalLineMidB},
    {"futsal.penalty_a", &L::landmarkFutsalPenaltyA},
    {"futsal.penalty_b", &L::landmarkFutsalPenaltyB},
    {"futsal.second_penalty_a", &L::landmarkFutsalSecondPenaltyA},
    {"futsal.second_penalty_b", &L::landmarkFutsalSecondPenaltyB},
    {"futsal.gk_restraint_a", &L::landmarkFutsalGkRestraintA},
    {"futsal.gk_restraint_b", &L::landmarkFutsalGkRestraintB},
    {"futsal.post_a_left", &L::landmarkFutsalPostALeft},
    {"futsal.post_a_right", &L::landmarkFutsalPostARight},
    {"futsal.post_b_left", &L::landmarkFutsalPostBLeft},
    {"futsal.post_b_right", &L::landmarkFutsalPostBRight},
    {"handball.corner_sw", &L::landmarkHandballCornerSw},
    {"handball.corner_se", &L::landmarkHandballCornerSe},
    {"handball.corner_nw", &L::landmarkHandballCornerNw},
    {"handball.corner_ne", &L::landmarkHandballCornerNe},
    {"handball.centre_spot", &L::landmarkHandballCentreSpot},
    {"handball.sideline_mid_left", &L::landmarkHandballSidelineMidLeft},
    {"handball.sideline_mid_right", &L::landmarkHandballSidelineMidRight},
    {"handball.goal_line_mid_a", &L::landmarkHandballGoalLineMidA},
    {"handball.goal_line_mid_b", &L::landmarkHandballGoalLineMidB},
    {"handball.seven_metre_a", &L::landmarkHandballSevenMetreA},
    {"handball.seven_metre_b", &L::landmarkHandballSevenMetreB},
    {"handball.four_metre_a", &L::landmarkHandballFourMetreA},
    {"handball.four_metre_b", &L::landmarkHandballFourMetreB},
    {"handball.post_a_left", &L::landmarkHandballPostALeft},
    {"handball.post_a_right", &L::landmarkHandballPostARight},
    {"handball.post_b_left", &L::landmarkHandballPostBLeft},
    {"handball.post_b_right", &L::landmarkHandballPostBRight},
    {"basketball.corner_sw", &L::landmarkBasketballCornerSw},
    {"basketball.corner_se", &L::landmarkBasketballCornerSe},
    {"basketball.corner_nw", &L::landmarkBasketballCornerNw},
    {"basketball.corner_ne", &L::landmarkBasketballCornerNe},
    {"basketball.centre_spot", &L::landmarkBasketballCentreSpot},
    {"basketball.sideline_mid_left", &L::landmarkBasketballSidelineMidLeft},
    {"basketball.sideline_mid_right", &L::landmarkBasketballSidelineMidRight},
    {"basketball.endline_mid_a", &L::landmarkBasketballEndlineMidA},
    {"basketball.endline_mid_b", &L::landmarkBasketballEndlineMidB},
    {"basketball.basket_a", &L::landmarkBasketballBasketA},
    {"basketball.basket_b", &L::landmarkBasketballBasketB},
    {"basketball.free_throw_a", &L::landmarkBasketballFreeThrowA},
    {"basketball.free_throw_b", &L::landmarkBasketballFreeThrowB},
    {"basketball.key_left_a", &L::landmarkBasketballKeyLeftA},
    {"basketball.key_right_a", &L::landmarkBasketballKeyRightA},
    {"rugby.try_sw", &L::landmarkRugbyTrySw},
    {"rugby.try_se", &L::landmarkRugbyTrySe},
    {"rugby.try_nw", &L::landmarkRugbyTryNw},
    {"rugby.try_ne", &L::landmarkRugbyTryNe},
    {"rugby.halfway", &L::landmarkRugbyHalfway},
    {"rugby.touch_mid_left", &L::landmarkRugbyTouchMidLeft},
    {"rugby.touch_mid_right", &L::landmarkRugbyTouchMidRight},
    {"rugby.try_mid_a", &L::landmarkRugbyTryMidA},
    {"rugby.try_mid_b", &L::landmarkRugbyTryMidB},
    {"rugby.twenty_two_a", &L::landmarkRugbyTwentyTwoA},
    {"rugby.twenty_two_b", &L::landmarkRugbyTwentyTwoB},
    {"rugby.ten_a", &L::landmarkRugbyTenA},
    {"rugby.ten_b", &L::landmarkRugbyTenB},
    {"rugby.post_a_left", &L::landmarkRugbyPostALeft},
    {"rugby.post_a_right", &L::landmarkRugbyPostARight},
    {"rugby.post_b_left", &L::landmarkRugbyPostBLeft},
    {"rugby.post_b_right", &L::landmarkRugbyPostBRight},
});
// Fails the build when a row is added or dropped without changing the number here. It counts rows
// only, so a mistyped code still compiles.
static_assert(kLandmarks.size() == 91);

// The perspective chip has no row because fieldViewChip answers it before the lookup. goalA and
// goalB borrow the end texts of the camera presets, so rewording those changes the chips too.
constexpr std::array kChips = std::to_array<KeyEntry>({
    {"all", &L::fieldViewsChipAll},
    {"goalA", &L::fieldViewsPresetEndA},
    {"goalB", &L::fieldViewsPresetEndB},
    {"fullField", &L::fieldViewsChipFullField},
    {"topDown", &L::fieldViewsChipTopDown},
});
constexpr std::array kPresets = std::to_array<KeyEntry>({
    {"broadcast", &L::fieldViewsPresetBroadcast},
    {"sideline", &L::fieldViewsPresetSideline},
    {"endA", &L::fieldViewsPresetEndA},
    {"endB", &L::fieldViewsPresetEndB},
    {"top", &L::fieldViewsTop},
});
// Serves both matchStatus and matchTab. Except for draft, the rows use the texts of the tabs, so a
// status reads the same as its tab in the non-compact form.
constexpr std::array kMatchStatuses = std::to_array<KeyEntry>({
    {"draft", &L::matchesStatusDraft},
    {"inPreparation", &L::matchesTabInPreparation},
    {"ready", &L::matchesTabReady},
    {"completed", &L::matchesTabCompleted},
    {"archived", &L::matchesTabArchived},
});
constexpr std::array kPlayerStatuses = std::to_array<KeyEntry>({
    {"available", &L::matchesPlayerAvailable},
    {"current", &L::matchesPlayerCurrent},
    {"inAnotherRole", &L::matchesPlayerInAnotherRole},
});
constexpr std::array kExportActions = std::to_array<KeyEntry>({
    {"png", &L::matchesExportPngAction},
    {"pdf", &L::matchesExportPdfAction},
    {"mp4", &L::matchesExportMp4Action},
});
constexpr std::array kRoles = std::to_array<KeyEntry>({
    {"owner", &L::peopleOwner},
    {"editor", &L::peopleEditor},
    {"viewer", &L::peopleViewer},
});
constexpr std::array kNicknameErrors = std::to_array<KeyEntry>({
    {"empty", &L::nicknameErrorEmpty},
    {"format", &L::nicknameErrorFormat},
    {"reserved", &L::nicknameErrorReserved},
});

// Camera modes and formats that read the same in every language are not looked up.
constexpr std::string_view kPerspective = "3D";
constexpr std::string_view kTopDownShort = "2D";

}  // namespace

// Example: an id made of the prefix plus 00a gives the text of fieldViewGoalBClose, whatever name
// is stored. An id of another length, with another prefix or with a suffix that has no row gives
// the stored name.
std::string CatalogLabels::fieldView(const L& l, std::string_view viewId, std::string_view storedName) {
    // The length test makes sure that exactly three characters remain after the prefix, which is
    // what the table rows are compared with.
    if (viewId.size() == kBuiltInViewPrefix.size() + 3 &&
        viewId.substr(0, kBuiltInViewPrefix.size()) == kBuiltInViewPrefix) {
        // Hex letters must be lower case: 00a matches, 00A does not.
        if (const auto key = keyFor(kBuiltInViews, viewId.substr(kBuiltInViewPrefix.size()))) {
            return textOf(l, *key);
        }
    }
    return std::string(storedName);
}

// The flag decides before the id is looked at: an item not marked built-in keeps its stored name
// even if its id matches a row. A marked one can still end up with the stored name through
// fieldView.
std::string CatalogLabels::fieldViewItem(const L& l, bool isBuiltIn, std::string_view viewId,
                                         std::string_view storedName) {
    return isBuiltIn ? fieldView(l, viewId, storedName) : std::string(storedName);
}

std::string CatalogLabels::fieldViewChip(const L& l, std::string_view chip) {
    return chip == "perspective" ? std::string(kPerspective) : textFor(l, kChips, chip);
}

std::string CatalogLabels::fieldViewCoverageLabel(const L& l, sports::FieldViewCoverage coverage) {
    switch (coverage) {
        case sports::FieldViewCoverage::full:
            return textOf(l, &L::fieldViewsCoverageFull);
        case sports::FieldViewCoverage::goalA:
            return textOf(l, &L::fieldViewsCoverageEndA);
        case sports::FieldViewCoverage::goalB:
            return textOf(l, &L::fieldViewsCoverageEndB);
    }
    // Reached only for a value outside the cases above, which then reads as full coverage. Without
    // a return here such a value would run off the end of a non-void function, which is undefined
    // behaviour.
    return textOf(l, &L::fieldViewsCoverageFull);
}

// Differs from fieldViewModeBadge only in the text for top: the filter uses the chip text, the
// badge the mode text. An unknown mode is shown as its id in both.
std::string CatalogLabels::fieldViewModeFilter(const L& l, std::string_view mode) {
    if (mode == "top") {
        return textOf(l, &L::fieldViewsChipTopDown);
    }
    return mode == "perspective" ? std::string(kPerspective) : std::string(mode);
}

std::string CatalogLabels::fieldViewModeBadge(const L& l, std::string_view mode) {
    if (mode == "top") {
        return textOf(l, &L::fieldViewsModeTop);
    }
    return mode == "perspective" ? std::string(kPerspective) : std::string(mode);
}

std::string CatalogLabels::fieldViewSource(const L& l, bool isBuiltIn) {
    return textOf(l, isBuiltIn ? &L::fieldViewsSourceBuiltIn : &L::fieldViewsSourceCustom);
}

// The table knows the ends as endA and endB; the chip ids goalA and goalB have no row here and
// would come back unchanged.
std::string CatalogLabels::cameraPreset(const L& l, std::string_view preset) {
    return textFor(l, kPresets, preset);
}

std::string CatalogLabels::fieldViewMetadata(const L& l, std::string_view mode,
                                             sports::FieldViewCoverage coverage) {
    return l.fieldViewsMetadata(fieldViewModeBadge(l, mode), fieldViewCoverageLabel(l, coverage));
}

// Differs from fieldViewMetadata in both arguments: the mode becomes 2D or 3D, and full coverage
// takes the chip text. Example: top with goalA gives 2D and the end A coverage text.
std::string CatalogLabels::fieldViewPhoneMetadata(const L& l, std::string_view mode,
                                                  sports::FieldViewCoverage coverage) {
    const std::string coverageText = coverage == sports::FieldViewCoverage::full
                                         ? textOf(l, &L::fieldViewsChipFullField)
                                         : fieldViewCoverageLabel(l, coverage);
    // Every mode except top counts as 3D here, even an unknown one, where fieldViewModeBadge would
    // return the id.
    return l.fieldViewsMetadata(mode == "top" ? kTopDownShort : kPerspective, coverageText);
}

std::string CatalogLabels::landmark(const L& l, std::string_view code,
                                    std::optional<std::string_view> fallback) {
    const auto key = keyFor(kLandmarks, code);
    if (key) {
        return textOf(l, *key);
    }
    // A fallback that is given but empty still counts as given, so the result is then an empty
    // string; only a missing fallback brings back the code.
    return std::string(fallback.value_or(code));
}

// The compact flag matters for two tabs only. Example: completed gives the compact text when the
// flag is set and the table text otherwise, while ready reads the same both ways.
std::string CatalogLabels::matchTab(const L& l, std::string_view tab, bool compact) {
    if (tab == "all") {
        return textOf(l, &L::matchesTabAll);
    }
    if (compact && tab == "inPreparation") {
        return textOf(l, &L::matchesTabInPreparationCompact);
    }
    if (compact && tab == "completed") {
        return textOf(l, &L::matchesTabCompletedCompact);
    }
    // The table does hold a row for draft, so it has to be taken out before the lookup; the tab
    // label is then the id itself, while matchStatus gives the catalog text.
    return tab == "draft" ? std::string(tab) : textFor(l, kMatchStatuses, tab);
}

std::string CatalogLabels::matchStatus(const L& l, std::string_view status) {
    return textFor(l, kMatchStatuses, status);
}

std::string CatalogLabels::matchPlayerStatus(const L& l, std::string_view status) {
    return textFor(l, kPlayerStatuses, status);
}

std::string CatalogLabels::matchEdited(const L& l, Timestamp edited, Timestamp now) {
    // The initialisers follow the field order of AgeTexts. Plain and counted keys have different
    // types, so mixing those fails to compile, but swapping two plain keys, such as just now and
    // yesterday, would compile and show the wrong text.
    static constexpr labels::AgeTexts texts{&L::matchesEditedJustNow,    &L::matchesEditedMinutesAgo,
                                            &L::matchesEditedOneHourAgo, &L::matchesEditedHoursAgo,
                                            &L::matchesEditedYesterday,  &L::matchesEditedDaysAgo};
    return labels::relativeAge(l, texts, edited, now);
}

std::string CatalogLabels::exportAction(const L& l, std::string_view format) {
    return textFor(l, kExportActions, format);
}

std::string CatalogLabels::exportOrientation(const L& l, bool landscape) {
    return textOf(l, landscape ? &L::matchesLandscape : &L::matchesPortrait);
}

// Example: scope all, png, landscape and 5 tactics gives the count text for 5, then PNG, then the
// landscape text, joined by middle dots; with mp4 the last part is absent.
std::string CatalogLabels::exportSummary(const L& l, std::string_view scope, std::string_view format,
                                         bool landscape, std::int64_t matchTacticCount) {
    // Any scope other than all stands for a single tactic, but a match without tactics gives 0
    // rather than 1.
    const std::int64_t exported = scope == "all" ? matchTacticCount : (matchTacticCount > 0 ? 1 : 0);
    std::string summary = l.tacticsCount(exported) + " · " + labels::upperCode(format);
    // The comparison uses the format as passed in, not the upper-case form shown, so it must be
    // lower case for the orientation to appear.
    if (format == "png" || format == "pdf") {
        summary += " · " + exportOrientation(l, landscape);
    }
    return summary;
}

// The changes are judged first. With 0 changes and 3 conflicts the conflict text appears without a
// number; with 2 changes and 1 conflict the text for 2 saved changes is built first and then
// handed to the skipped text together with the 1.
std::string CatalogLabels::substitutionSummary(const L& l, std::size_t changes, std::size_t conflicts) {
    if (changes == 0) {
        return textOf(l, conflicts > 0 ? &L::matchesSubstitutionConflict : &L::matchesSubstitutionEmpty);
    }
    const std::string saved = changes == 1
                                  ? textOf(l, &L::matchesSubstitutionSaved)
                                  : l.matchesSubstitutionSavedMany(static_cast<std::int64_t>(changes));
    return conflicts > 0 ? l.matchesSubstitutionSkipped(saved, static_cast<std::int64_t>(conflicts)) : saved;
}

// Built like substitutionSummary except when nothing changed: 0 changes with 2 skipped gives the
// same empty text as 0 and 0, so the skipped count is then not reported.
std::string CatalogLabels::positionChangeSummary(const L& l, std::size_t changes, std::size_t skipped) {
    if (changes == 0) {
        return textOf(l, &L::matchesPositionsEmpty);
    }
    const std::string swapped = changes == 1
                                    ? textOf(l, &L::matchesPositionsSwapped)
                                    : l.matchesPositionsSwappedMany(static_cast<std::int64_t>(changes));
    return skipped > 0 ? l.matchesPositionsSkipped(swapped, static_cast<std::int64_t>(skipped)) : swapped;
}

std::string CatalogLabels::workspaceRole(const L& l, std::string_view role) {
    return textFor(l, kRoles, role);
}

std::string CatalogLabels::nicknameError(const L& l, std::string_view error) {
    return textFor(l, kNicknameErrors, error);
}

// Expects a name already known to be invalid, because it returns an error text for every input.
// Example: three spaces trim to length 0 and give the length message, while a name of 5 letters
// gives the general one.
std::string CatalogLabels::workspaceNameError(const L& l, std::string_view proposedName) {
    // Length is counted in UTF-16 units after trimming, so a character outside the Basic
    // Multilingual Plane counts as two: 11 such emoji make 22 and are too long.
    const std::size_t length = text::utf16Length(text::trim(proposedName));
    if (length < 1 || length > 20) {
        // The limits in the message are written out separately from the condition above and must
        // change together with it.
        return l.errorWorkspaceNameLength(1, 20);
    }
    return textOf(l, &L::errorInvalidWorkspaceName);
}

// Has the same thresholds as matchEdited, since both go through relativeAge; only the texts
// differ. Example: created 90 minutes before now gives the one-hour text, and 25 hours before
// gives yesterday.
std::string CatalogLabels::notificationAge(const L& l, Timestamp created, Timestamp now) {
    static constexpr labels::AgeTexts texts{&L::notificationsTimeJustNow,    &L::notificationsTimeMinutesAgo,
                                            &L::notificationsTimeOneHourAgo, &L::notificationsTimeHoursAgo,
                                            &L::notificationsTimeYesterday,  &L::notificationsTimeDaysAgo};
    return labels::relativeAge(l, texts, created, now);
}

}  // namespace corvane
