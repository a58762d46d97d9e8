/*
 * Covers the state that the team screens hold while someone edits: the name and code fields, the
 * custom colour picker, the swatch choice and the library's filter sheet. A draft is filled from a
 * stored value, changed through its setters and read back. The tests look at which edits are
 * refused, which count as a real change and what clearing leaves in place. The filter labels are
 * checked in English, and the squad band in each supported locale.
 */
#include <gtest/gtest.h>

#include "features/teams/domain/kit_palette.h"
#include "features/teams/presentation/kit_color_choice.h"
#include "features/teams/presentation/team_editor_draft.h"
#include "features/teams/presentation/team_library_filters.h"

namespace corvane::teams {
namespace {

// The code is in lower case, so the tests can tell a stored code that is shown unchanged from a
// typed one that was upper-cased. Each call gives a fresh row.
db::Team storedTeam() {
    db::Team team{};
    team.id = "t1";
    team.name = "North Shore";
    team.shortCode = "nsr";
    return team;
}

TEST(TeamEditorDraft, FieldsAreSeededOnceAndTheCodeIsUpperCasedAsTyped) {
    TeamEditorDraft draft;
    db::Team team = storedTeam();
    draft.seed(team);
    EXPECT_EQ(draft.name(), "North Shore");
    EXPECT_EQ(draft.shortCode(), "nsr");
    team.name = "Renamed elsewhere";
    draft.seed(team);  // a later row never overwrites the fields
    EXPECT_EQ(draft.name(), "North Shore");

    EXPECT_TRUE(draft.setShortCode("abcdefgh"));
    EXPECT_EQ(draft.shortCode(), "ABCDEFGH");
    EXPECT_FALSE(draft.setShortCode("abcdefghi"));  // a ninth character is refused
    EXPECT_EQ(draft.shortCode(), "ABCDEFGH");

    draft.setName("  ");
    EXPECT_EQ(draft.suggestedCode(team), "RE");  // the stored name's code while the field is blank
    draft.setName("Forest Green Rovers");
    // Now the typed name decides, although the row passed in still holds the other one.
    EXPECT_EQ(draft.suggestedCode(team), "FGR");
}

TEST(TeamEditorDraft, SaveWritesOnlyARealChange) {
    struct Case {
        const char* name;
        const char* code;
        TeamEditorDraft::SaveAction action;
    };
    // Name and code are trimmed, and the code is compared without regard to case. A blank name
    // wins over a changed code, so XYZ is not written, while emptying the code is a change of its
    // own.
    const Case cases[] = {
        {"North Shore", "NSR", TeamEditorDraft::SaveAction::close},  // the code differs only in case
        {" North Shore ", " nsr ", TeamEditorDraft::SaveAction::close},
        {"   ", "XYZ", TeamEditorDraft::SaveAction::close},  // a blank name closes unwritten
        {"North Shore", "", TeamEditorDraft::SaveAction::write},
        {"North Shore FC", "NSR", TeamEditorDraft::SaveAction::write},
        {"North Shore", "NSF", TeamEditorDraft::SaveAction::write},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "/" + c.code);
        TeamEditorDraft draft;
        draft.seed(storedTeam());
        draft.setName(c.name);
        draft.setShortCode(c.code);
        EXPECT_EQ(draft.saveAction(storedTeam()), c.action);
    }
}

// Going to hue, saturation and value and back must give the very same 32 bits, alpha included.
// Greys, white and black are among the cases because they have no hue of their own.
TEST(KitHsv, ConversionsKeepEightBitColours) {
    for (const KitArgb color :
         {0xFFDC2626u, 0xFF172554u, 0xFF9CA3AFu, 0x80FFFFFFu, 0xFF000000u, 0xFF14532Du}) {
        SCOPED_TRACE(KitPalette::hexRgb(color));
        EXPECT_EQ(KitHsv::of(color).toArgb(), color);
    }
    EXPECT_EQ(KitHsv::of(0xFF00FF00), (KitHsv{120, 1, 1, 1}));
    // Red and blue at full strength give 300 degrees; the hue is not reported as the equal angle
    // -60.
    EXPECT_EQ(KitHsv::of(0xFFFF00FF).hue, 300);
}

TEST(CustomColorDraft, SlidersAndHexStayInStep) {
    CustomColorDraft grey(0x80808080);
    EXPECT_EQ(grey.hsv().saturation, 0);
    EXPECT_EQ(grey.hexText(), "808080");
    // The value stays at 128 of 255, so full saturation keeps red at 80 and takes green and blue
    // to 0.
    grey.setSaturation(1);
    EXPECT_EQ(grey.color() & 0x00FFFFFFu, 0x800000u);  // towards red, hue 0
    EXPECT_EQ(grey.color() >> 24, 0x80u);              // sliders keep the alpha
    EXPECT_EQ(grey.hexText(), "800000");

    CustomColorDraft typed(0xFF2563EB);
    typed.setHexText("f0a");
    EXPECT_EQ(typed.color(), 0xFFFF00AAu);
    EXPECT_EQ(typed.hexText(), "f0a");  // as typed
    typed.setHexText("F0A1");           // four digits change nothing but the text
    EXPECT_EQ(typed.color(), 0xFFFF00AAu);
    typed.setHexText("#12-34zz56789");  // filtered to hex digits, cut at six
    EXPECT_EQ(typed.hexText(), "123456");
    EXPECT_EQ(typed.color(), 0xFF123456u);
    // Moving a slider replaces the typed text with the new colour's own hex digits.
    typed.setValue(1);
    EXPECT_EQ(typed.hexText(), KitPalette::hexRgb(typed.color()));
    EXPECT_EQ(typed.brightnessTrack().first, 0xFF000000u);
    // With the value at 1, the end without saturation is white; at a lower value it would be a
    // grey.
    EXPECT_EQ(typed.saturationTrack().first & 0x00FFFFFFu, 0xFFFFFFu);
}

TEST(KitColorChoice, CustomAndExtraGroupFollowTheSelectedColour) {
    EXPECT_EQ(kitSwatches().size(), 12U);
    EXPECT_EQ(kitExtraSwatches().size(), 6U);
    const KitColorChoice palette = KitColorChoice::of(0xFFDC2626, kitSwatches(), kitExtraSwatches());
    EXPECT_FALSE(palette.custom);
    EXPECT_FALSE(palette.moreOpenAtStart);
    // This colour is one of the extra swatches, so that group starts open and the selection can be
    // seen.
    const KitColorChoice extra = KitColorChoice::of(0xFF0D9488, kitSwatches(), kitExtraSwatches());
    EXPECT_FALSE(extra.custom);
    EXPECT_TRUE(extra.moreOpenAtStart);
    // The same RGB as a swatch with another alpha is a custom colour.
    EXPECT_TRUE(KitColorChoice::of(0x80DC2626, kitSwatches(), kitExtraSwatches()).custom);
    // The key uses the six RGB digits and leaves the alpha out.
    EXPECT_EQ(kitSwatchKey(0xFFDC2626), "kit-swatch-DC2626");
}

TEST(TeamLibraryFilterDraft, ClearingKeepsSearchTabAndLayoutButResetsTheSort) {
    const TeamLibraryQuery opened{.search = "rov",
                                  .tab = TeamLibraryTab::clubs,
                                  .ownOnly = true,
                                  .squadSize = TeamLibrarySquadSize::deep,
                                  .sort = TeamLibrarySort::name,
                                  .layout = TeamLibraryLayout::list};
    TeamLibraryFilterDraft draft(opened, [](const TeamLibraryQuery& q) {
        return q.coverage == TeamLibraryCoverageFilter::gaps ? 0 : 1;
    });
    draft.setCoverage(TeamLibraryCoverageFilter::gaps);
    const auto en = lookupAppLocalizations(Locale("en"));
    EXPECT_EQ(draft.showLabel(*en), "Show 0 teams");
    // Returns to defaults rather than to the opened query: own-only, squad size and sort are lost
    // although the sheet was opened with them.
    draft.reset();
    EXPECT_EQ(
        draft.draft(),
        (TeamLibraryQuery{.search = "rov", .tab = TeamLibraryTab::clubs, .layout = TeamLibraryLayout::list}));
    EXPECT_EQ(draft.showLabel(*en), "Show 1 team");
    // The bar's own clearing keeps the sort.
    EXPECT_EQ(opened.withoutFilters().sort, TeamLibrarySort::name);
}

TEST(TeamLibraryFilterLabels, ChipsAndTheStandardBand) {
    const auto en = lookupAppLocalizations(Locale("en"));
    // A search alone is an active filter but makes no chip.
    EXPECT_TRUE(TeamLibraryFilterLabels::activeChips(*en, {.search = "x"}).empty());
    const TeamLibraryQuery busy{.ownOnly = true,
                                .squadSize = TeamLibrarySquadSize::standard,
                                .onboarding = TeamLibraryOnboardingFilter::incomplete};
    const auto chips = TeamLibraryFilterLabels::activeChips(*en, busy);
    // One chip per filter set in busy; the check comes first because the chips are then read by
    // index.
    ASSERT_EQ(chips.size(), 3U);
    EXPECT_EQ(chips[0].label, "Your team");
    // Each chip carries the query to use once it is removed, with its own filter back at the
    // default.
    EXPECT_FALSE(chips[0].without.ownOnly);
    EXPECT_EQ(chips[1].without.squadSize, TeamLibrarySquadSize::any);
    EXPECT_EQ(chips[2].label, "Incomplete");
    EXPECT_EQ(TeamLibraryFilterLabels::squadChip(*en, TeamLibrarySquadSize::any), "");
    for (const Locale& locale : l10n::LocalizationsBase::supportedLocales()) {
        SCOPED_TRACE(locale.toString());
        // The text has to match the band's limits of 18 and 25, with an en dash and the same
        // digits in each locale.
        EXPECT_EQ(TeamLibraryFilterLabels::squadSize(*lookupAppLocalizations(locale),
                                                     TeamLibrarySquadSize::standard),
                  "18\u201325");
    }
}

}  // namespace
}  // namespace corvane::teams
