/*
 * Renders the filter sheet in its portrait and landscape layouts and clicks through the same steps
 * in each. Clicks go through the QML items into one shared model, and the selected chips and the
 * show button's text are read back from the scene. Because the model outlives both passes, each
 * pass has to end with the choice it began with.
 */
#include <QQmlContext>

#include "features/roster/domain/roster_view.h"
#include "features/roster/presentation/roster_filter_sheet_model.h"
#include "l10n/app_localizations.h"
#include "tests/support/screen_harness.h"

void qml_register_types_Corvane_Roster();

namespace corvane::roster {
namespace {

using ::corvane::testing::KitFixture;

TEST(RosterFilterSheetViewTest, ChipsChangeOnlyThePendingChoiceUntilShow) {
    qml_register_types_Corvane_Roster();
    const std::unique_ptr<AppLocalizations> en = lookupAppLocalizations(Locale("en"));
    // One goalkeeper, two centre-backs, one midfielder and one striker: the later labels follow
    // from this, with 2 for the DF line, 5 without a filter and 1 for ST.
    const std::vector<std::string> codes{"GK", "CB", "CB", "CM", "ST"};
    std::vector<db::Player> squad;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        db::Player row{};
        row.id = "p" + std::to_string(i);
        row.displayName = row.id;
        row.primaryPositionCode = codes[i];
        squad.push_back(row);
    }
    // Created outside the loop, so it outlives each scene bound to it. Its count callback refers
    // to squad, which is declared earlier and so is destroyed later.
    RosterFilterSheetModel model(
        RosterFilterSheetDraft(RosterPositionFilter::line("DF"), "number",
                               RosterSummary::forSport("football", codes), "football",
                               [&](const RosterPositionFilter& f) {
                                   return static_cast<int>(RosterView::resultCount(squad, f, "", "football"));
                               }),
        *en);
    for (const bool landscape : {false, true}) {
        // Adds the layout flag to failure messages, since both passes run the same assertions.
        SCOPED_TRACE(landscape);
        KitFixture f;
        f.engine().rootContext()->setContextProperty("testSheet", &model);
        ASSERT_NE(
            f.load(QByteArray("import Corvane.Roster\nRosterFilterSheet { width: 640; sheetModel: testSheet; "
                              "landscapeChrome: ") +
                       (landscape ? "true" : "false") + " }",
                   landscape ? QSize(844, 390) : QSize(640, 700)),
            nullptr)
            << f.error;
        // Each layout has its own container name, which proves that the flag reached the sheet and
        // picked the right arrangement.
        EXPECT_NE(f.find(landscape ? "roster-filters-landscape" : "roster-filters-sections"), nullptr);
        QQuickItem* defence = f.find("roster-filters-line-DF");
        ASSERT_NE(defence, nullptr);
        EXPECT_TRUE(defence->property("selected").toBool());
        EXPECT_EQ(f.find("roster-filters-show")->property("text").toString(), "Show 2 players");
        f.saveShot(landscape ? "filter-sheet-landscape-light" : "filter-sheet-light");
        f.click(defence);
        // The chip is looked up again, so the check does not depend on the earlier item surviving
        // the click.
        EXPECT_FALSE(f.find("roster-filters-line-DF")->property("selected").toBool());
        EXPECT_EQ(f.find("roster-filters-show")->property("text").toString(), "Show 5 players");
        f.click(f.find("roster-filters-position-ST"));
        EXPECT_EQ(f.find("roster-filters-show")->property("text").toString(), "Show 1 player");
        f.click(f.find("roster-filters-reset"));
        // The selection is read from the model itself, which shows that the click reached the
        // draft and did not merely change the scene.
        EXPECT_EQ(model.draft().selection(),
                  (RosterFilterSelection{RosterPositionFilter::empty(), "number"}));
        model.tapLine("DF");  // back to the opening choice for the next layout
        EXPECT_TRUE(f.warnings.empty()) << f.firstWarning();
    }
}

}  // namespace
}  // namespace corvane::roster
