/*
 * Checks the texts that the settings area derives from plain values: theme and board subtitles,
 * the age of the last sync, the title and summary of an outbox row, and the diagnostics report for
 * the clipboard. The functions get their inputs as arguments, including the current time, so the
 * cases need no database or clock. Rows come from one helper that sets just the fields these texts
 * depend on.
 */
#include "features/settings/domain/settings_texts.h"

#include <gtest/gtest.h>

#include <chrono>

namespace corvane::settings {
namespace {

using namespace std::chrono_literals;

// Fields not set here keep the defaults of the row type. The id has a default because only the
// clipboard report prints it.
db::SyncOutboxData outboxRow(std::string table, std::string kind, std::string status,
                             std::optional<std::string> error, std::string id = "r1") {
    db::SyncOutboxData row;
    row.rootTable = std::move(table);
    row.rootId = std::move(id);
    row.kind = std::move(kind);
    row.status = std::move(status);
    row.lastError = std::move(error);
    return row;
}

class SettingsTextsTest : public ::testing::Test {
protected:
    std::unique_ptr<AppLocalizations> en = lookupAppLocalizations(Locale("en"));
    // Refers to the catalog owned by en, so it has to be declared after it.
    const AppLocalizations& l = *en;
};

TEST_F(SettingsTextsTest, ThemeModesAreNamed) {
    EXPECT_EQ(settingsThemeSubtitle(l, ThemeMode::system), "System");
    EXPECT_EQ(settingsThemeSubtitle(l, ThemeMode::light), "Light");
    EXPECT_EQ(settingsThemeSubtitle(l, ThemeMode::dark), "Dark");
}

TEST_F(SettingsTextsTest, BoardDefaultsAreCustomAsSoonAsOneValueDiffers) {
    // Default-constructed values are the built-in defaults, so each check below differs from them
    // in exactly one field.
    const models::MarkerAppearance appearance;
    const BoardLayerVisibility visibility;
    EXPECT_EQ(settingsBoardDefaultsSubtitle(l, appearance, visibility), "Defaults");
    EXPECT_EQ(settingsBoardDefaultsSubtitle(l, appearance, visibility.copyWith({.showNotes = false})),
              "Custom");
    EXPECT_EQ(settingsBoardDefaultsSubtitle(l, appearance.copyWith({.showHeights = true}), visibility),
              "Custom");
    EXPECT_EQ(settingsBoardDefaultsSubtitle(l, appearance.copyWith({.jerseyScale = 1.1}), visibility),
              "Custom");
}

TEST_F(SettingsTextsTest, LastSyncTurnsEarlierAtFiveWholeMinutes) {
    // A fixed time well after the epoch keeps the results independent of the real clock and leaves
    // room to subtract the ages below.
    const Timestamp now = Timestamp{} + 1000h;
    EXPECT_EQ(lastSyncedLabel(l, std::nullopt, now), "Not yet");
    // The limit itself already counts as earlier: 4 min 59 s is still "A few moments ago", 5 min
    // is not. The age of -10 min puts the sync after now, as a clock that was set back would, and
    // it reads as recent.
    const struct {
        std::chrono::microseconds ago;
        const char* label;
    } cases[] = {
        {0s, "A few moments ago"}, {4min + 59s, "A few moments ago"}, {5min, "Earlier"},
        {3h, "Earlier"},           {-10min, "A few moments ago"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ago.count());
        EXPECT_EQ(lastSyncedLabel(l, now - c.ago, now), c.label);
    }
}

TEST_F(SettingsTextsTest, RowTitlesNameTheRootAndUploads) {
    // The kind changes the title for an upload: "teams" gives "Team" as an upsert but "Team image
    // upload" as an upload. A table without a title of its own is shown under its raw name.
    const struct {
        const char* table;
        const char* kind;
        const char* title;
    } cases[] = {
        {"teams", "upsert", "Team"},
        {"teams", "upload", "Team image upload"},
        {"players", "upsert", "Player"},
        {"field_views", "upsert", "Field view"},
        {"tactics", "upsert", "Tactic"},
        {"matches", "upsert", "Match"},
        {"match_tactics", "upsert", "Match lineup"},
        {"legacy_things", "upsert", "legacy_things"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        EXPECT_EQ(syncChangeTitle(l, outboxRow(c.table, c.kind, "pending", std::nullopt)), c.title);
    }
}

TEST_F(SettingsTextsTest, RowSummaryTakesTheFirstRuleThatHolds) {
    const std::string rejected =
        "The cloud refused this change. Retry, or discard the local copy to take the cloud version.";
    const std::string waiting = "Waiting to upload. Retry sync if this stays here.";
    const std::string missing =
        "This change could not be uploaded because the server is missing a required database function.";
    // The order of the rules matters. A rejected row gets the refusal text even when its error
    // names a missing function; after that, no error means waiting, a missing function gets its
    // own text, and other errors such as "HTTP 503" are shown as they are.
    const struct {
        const char* status;
        std::optional<std::string> error;
        std::string summary;
    } cases[] = {
        {"rejected", "function sync_push does not exist", rejected},
        {"rejected", std::nullopt, rejected},
        {"pending", std::nullopt, waiting},
        {"pending", "function sync_push does not exist", missing},
        {"pending", "code 42883", missing},
        {"pending", "HTTP 503", "HTTP 503"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.summary);
        EXPECT_EQ(syncChangeSummary(l, outboxRow("tactics", "upsert", c.status, c.error)), c.summary);
    }
}

TEST_F(SettingsTextsTest, ClipboardReportHasHeaderLinesThenOneBlockPerRow) {
    OutboxDiagnostics empty;
    // Incoming is the second argument, while the pending and failed counts come from the
    // diagnostics object. Without rows the report ends after the header lines.
    EXPECT_EQ(diagnosticsClipboard(empty, 0), "App 1.0.0 (12)\nSchema 38\nPending 0\nIncoming 0\nFailed 0\n");

    OutboxDiagnostics some;
    // The counts are set by hand because the report prints these fields and a plain struct does
    // not derive them from the rows.
    some.pendingCount = 1;
    some.failedCount = 1;
    some.rows = {outboxRow("tactics", "upsert", "rejected", "denied", "t1"),
                 outboxRow("teams", "upload", "pending", std::nullopt, "k2")};
    // Each block opens with an empty line. Its last line is the row's error or, without one, the
    // status again, which is why "pending" appears twice for k2.
    EXPECT_EQ(diagnosticsClipboard(some, 2),
              "App 1.0.0 (12)\nSchema 38\nPending 1\nIncoming 2\nFailed 1\n"
              "\ntactics upsert t1 rejected\ndenied\n"
              "\nteams upload k2 pending\npending\n");
}

}  // namespace
}  // namespace corvane::settings
