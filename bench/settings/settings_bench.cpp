// CPU time of the settings' work. Targets: one keystroke of the search under 50 µs in every
// language; the diagnostics view's summary read, grouping and list model over 1,000 outbox rows
// under 30 ms.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QString>
#include <QTemporaryDir>
#include <array>

#include "bench/support/bench_values.h"
#include "core/database/app_database.h"
#include "core/database/tables/all_tables.h"
#include "features/settings/domain/settings_panes.h"
#include "features/settings/domain/settings_texts.h"
#include "features/settings/presentation/sync_diagnostics_model.h"
#include "l10n/app_localizations.h"
#include "tests/support/qt_wait.h"

namespace {

using namespace corvane;
using namespace corvane::settings;

// Two groups of benchmarks that share nothing with each other. The search pair runs once per
// language, takes its text from cached catalogs and sets a full search beside plain substring
// tests. The diagnostics group works on one database file, filled on first use: the model reads it
// through the app's database, the baseline through a connection of its own, and the clipboard
// report from a summary read beforehand. Catalogs and file are kept in static storage because the
// library may call a benchmark function several times, and setup stays outside the timed loops.
constexpr std::array<const char*, 10> kLanguages{"en", "de", "es", "fr", "it", "pl", "pt", "pt_BR", "ru", "zh"};

// Loads a catalog on the first request and keeps it until the process ends, so the returned
// reference stays valid. The index is not checked: it must be 0 to 9.
const AppLocalizations& catalogOf(int index) {
    // The size has to follow `kLanguages` and the upper bound of both `DenseRange` calls.
    static std::array<std::unique_ptr<AppLocalizations>, 10> catalogs;
    auto& catalog = catalogs[static_cast<std::size_t>(index)];
    if (!catalog) {
        catalog = lookupAppLocalizations(Locale::fromTag(kLanguages[static_cast<std::size_t>(index)]));
    }
    return *catalog;
}

/// What a coach types: the first two characters of the board pane's title, upper-cased.
QString keystrokeOf(const AppLocalizations& l) {
    // The cut is made on a QString, in UTF-16 units. Two bytes of UTF-8 would be a single Cyrillic
    // letter, or part of a Chinese character.
    return QString::fromUtf8(settingsPaneTitle(l, SettingsPane::board).data()).left(2).toUpper();
}

void SettingsSearchKeystroke(benchmark::State& state) {
    const AppLocalizations& l = catalogOf(static_cast<int>(state.range(0)));
    const std::string query = keystrokeOf(l).toStdString();
    std::size_t panes = 0;
    for (auto _ : state) {
        const std::vector<SettingsPaneGroup> groups = settingsPaneGroupsMatching(l, query);
        // Both calls belong to one keystroke, so both are timed.
        const SettingsPane next = settingsPaneAfterSearch(l, query, SettingsPane::appearance);
        benchmark::DoNotOptimize(next);
        // Reset in each iteration, so that the label shows the matches of one search and not a
        // running sum.
        panes = 0;
        for (const SettingsPaneGroup& group : groups) {
            panes += group.panes.size();
        }
    }
    state.SetLabel(std::string(kLanguages[static_cast<std::size_t>(state.range(0))]) + ", " +
                   std::to_string(panes) + " panes match");
}

// The texts are lowered before the clock starts; only trimming and lowering the query and the
// substring tests are timed.
void SettingsSearchBaselineQStringContains(benchmark::State& state) {
    const AppLocalizations& l = catalogOf(static_cast<int>(state.range(0)));
    std::vector<QString> lowered;
    for (const SettingsPane pane : kSettingsPanes) {
        // Title and description go in as a pair: pane k has its title at 2k and its description at
        // 2k + 1, which the loop's step of 2 relies on.
        lowered.push_back(QString::fromUtf8(settingsPaneTitle(l, pane).data()).toLower());
        lowered.push_back(QString::fromUtf8(settingsPaneDescription(l, pane).data()).toLower());
    }
    const QString query = keystrokeOf(l);
    for (auto _ : state) {
        const QString key = query.trimmed().toLower();
        int matches = 0;
        for (std::size_t i = 0; i < lowered.size(); i += 2) {
            // The condition covers both tests, so a pane that matches in title and description
            // still counts once.
            matches += lowered[i].contains(key) || lowered[i + 1].contains(key) ? 1 : 0;
        }
        benchmark::DoNotOptimize(matches);
    }
    state.SetLabel(kLanguages[static_cast<std::size_t>(state.range(0))]);
}

// `DenseRange` includes both ends: ten runs, one for each entry of `kLanguages`.
BENCHMARK(SettingsSearchKeystroke)->DenseRange(0, 9)->Unit(benchmark::kMicrosecond);
BENCHMARK(SettingsSearchBaselineQStringContains)->DenseRange(0, 9)->Unit(benchmark::kMicrosecond);

/// A database file whose outbox holds 1,000 rows: tactics and teams, a tenth rejected, a tenth
/// failed with an error, the rest pending.
struct OutboxFixture {
    // Declared before the database so that it is destroyed after it: the folder is deleted once
    // the fixture has let go of the database.
    QTemporaryDir folder;
    std::shared_ptr<AppDatabase> database;

    OutboxFixture() {
        database = std::make_shared<AppDatabase>(AppDatabase::Options{path()});
        const Timestamp at = time::fromDatabaseSeconds(1'750'000'000);
        testing::await(database->run([at](db::DatabaseSession& session) {
            // One transaction for all the rows, so that SQLite commits once and not 1,000 times.
            session.transaction([&](db::DatabaseSession& s) {
                for (int i = 0; i < 1000; ++i) {
                    db::SyncOutboxData row{};
                    row.rootTable = i % 4 == 0 ? "teams" : "tactics";
                    row.rootId = bench::numbered("root-", i);
                    row.kind = i % 25 == 0 ? "upload" : "upsert";
                    row.status = i % 10 == 0 ? "rejected" : "pending";
                    // A failed row keeps the status "pending" and differs only by its error. Row
                    // 20 is rejected with an error, row 21 is pending with one, row 22 is pending
                    // without: 100, 100 and 800 rows in all.
                    if (i % 10 == 0 || i % 10 == 1) {
                        row.lastError = "HTTP 403: new row violates row-level security policy";
                    }
                    row.nextAttemptAt = at;
                    // One second apart, so that ordering by creation time has no ties.
                    row.createdAt = at + std::chrono::seconds(i);
                    row.updatedAt = row.createdAt;
                    s.insertRow(row);
                }
            });
        }));
    }
    std::string path() const { return folder.filePath("bench.sqlite").toStdString(); }
};

OutboxFixture& outboxFixture() {
    static OutboxFixture fixture;
    return fixture;
}

void DiagnosticsViewOver1000OutboxRows(benchmark::State& state) {
    OutboxFixture& fixture = outboxFixture();
    struct NoTexts : LocalizationScope {
        // Owned here, while the model gets only the scope; `texts` is declared before the model
        // and so outlives it.
        std::unique_ptr<AppLocalizations> en = lookupAppLocalizations(Locale("en"));
        const AppLocalizations* localizations() const override { return en.get(); }
    } texts;
    SyncDiagnosticsModel::Ports ports;
    ports.readDiagnostics = [&fixture] { return fixture.database->outboxDiagnostics(); };
    // The remote side is answered at once with zero and the cloud reported as unavailable, so no
    // network time enters the figure.
    ports.inspectRemote = [] { return QtFuture::makeReadyFuture(std::int64_t{0}); };
    ports.cloudAvailable = [] { return false; };
    SyncDiagnosticsModel model(texts, ports);
    for (auto _ : state) {
        testing::await(model.reloadFlow());
        benchmark::DoNotOptimize(model.rejected()->count() + model.failed()->count() + model.pending()->count());
    }
    state.SetLabel(std::to_string(model.rejected()->count()) + " rejected, " + std::to_string(model.failed()->count()) +
                   " failed, " + std::to_string(model.pending()->count()) + " pending");
}

void DiagnosticsBaselineRawSqliteSelect(benchmark::State& state) {
    // Has to come before the open: it creates and fills the file, which a read-only connection
    // would not create.
    OutboxFixture& fixture = outboxFixture();
    sqlite3* connection = nullptr;
    sqlite3_open_v2(fixture.path().c_str(), &connection, SQLITE_OPEN_READONLY, nullptr);
    for (auto _ : state) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(connection, "SELECT * FROM sync_outbox ORDER BY created_at", -1, &statement, nullptr);
        std::vector<db::SyncOutboxData> rows;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            db::SyncOutboxData row{};
            const auto text = [statement](int column) {
                // SQLite's pointer is valid only until the next step or finalize, hence the copy.
                const unsigned char* value = sqlite3_column_text(statement, column);
                return value ? std::string(reinterpret_cast<const char*>(value)) : std::string();
            };
            // With `SELECT *` these numbers follow the table's column order; a column added or
            // moved before them shifts what is read.
            row.rootTable = text(0);
            row.rootId = text(1);
            row.kind = text(2);
            row.status = text(3);
            // `text` turns NULL into an empty string; this test leaves `lastError` at its default
            // instead.
            if (sqlite3_column_type(statement, 8) != SQLITE_NULL) {
                row.lastError = text(8);
            }
            rows.push_back(std::move(row));
        }
        sqlite3_finalize(statement);
        benchmark::DoNotOptimize(rows.size());
    }
    sqlite3_close(connection);
}

void DiagnosticsClipboardReportOf1000Rows(benchmark::State& state) {
    // Read once before the loop, so only the building of the text is timed.
    const OutboxDiagnostics summary = testing::await(outboxFixture().database->outboxDiagnostics());
    std::size_t size = 0;
    for (auto _ : state) {
        const std::string report = diagnosticsClipboard(summary, 3);
        size = report.size();
        benchmark::DoNotOptimize(report.data());
    }
    state.SetLabel(std::to_string(size) + " bytes");
}

BENCHMARK(DiagnosticsViewOver1000OutboxRows)->Unit(benchmark::kMillisecond);
BENCHMARK(DiagnosticsBaselineRawSqliteSelect)->Unit(benchmark::kMillisecond);
BENCHMARK(DiagnosticsClipboardReportOf1000Rows)->Unit(benchmark::kMicrosecond);

}  // namespace
