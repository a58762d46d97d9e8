/*
 * Turns settings and sync state into the short texts shown to the user, plus a plain-text
 * diagnostics report. For an outbox row, syncChangeTitle builds on syncRootLabel, while
 * syncChangeSummary picks an explanation from the row's status and last error. The current time is
 * passed in rather than read from a clock.
 */
#include "features/settings/domain/settings_texts.h"

#include <chrono>

#include "core/sync_codec/sync_root.h"

namespace corvane::settings {

std::string settingsThemeSubtitle(const AppLocalizations& l, ThemeMode mode) {
    switch (mode) {
        case ThemeMode::light:
            return std::string(l.settingsThemeLight());
        case ThemeMode::dark:
            return std::string(l.settingsThemeDark());
        case ThemeMode::system:
            break;
    }
    return std::string(l.settingsThemeSystem());
}

std::string settingsBoardDefaultsSubtitle(const AppLocalizations& l,
                                          const models::MarkerAppearance& appearance,
                                          const BoardLayerVisibility& visibility) {
    // Both values are compared with freshly default-constructed ones, so a changed default in
    // either type also changes what counts as untouched.
    const bool untouched = appearance == models::MarkerAppearance{} && visibility == BoardLayerVisibility{};
    return std::string(untouched ? l.settingsMarkerDefaults() : l.settingsMarkerCustom());
}

std::string lastSyncedLabel(const AppLocalizations& l, std::optional<Timestamp> at, Timestamp now) {
    if (!at) {
        return std::string(l.settingsLastSyncedNever());
    }
    // The cast drops the part-minute: 4 min 59 s counts as 4 and is still just now, while 5 min 0
    // s counts as 5 and is earlier. A time after now gives zero or less.
    const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(now - *at).count();
    return std::string(minutes >= 5 ? l.settingsLastSyncedEarlier() : l.settingsLastSyncedJustNow());
}

std::string syncRootLabel(const AppLocalizations& l, std::string_view wireName) {
    const std::optional<SyncRootTable> table = syncRootTableFromWireName(wireName);
    if (!table) {
        return std::string(wireName);
    }
    switch (*table) {
        case SyncRootTable::teams:
            return std::string(l.settingsSyncRootTeam());
        case SyncRootTable::players:
            return std::string(l.settingsSyncRootPlayer());
        case SyncRootTable::fieldViews:
            return std::string(l.settingsSyncRootFieldView());
        case SyncRootTable::tactics:
            return std::string(l.settingsSyncRootTactic());
        case SyncRootTable::matches:
            return std::string(l.settingsSyncRootMatch());
        case SyncRootTable::matchTactics:
            return std::string(l.settingsSyncRootMatchTactic());
    }
    // Reached only if the table holds a value without a case above; it then falls back to the raw
    // name, as for an unknown one.
    return std::string(wireName);
}

std::string syncChangeTitle(const AppLocalizations& l, const db::SyncOutboxData& row) {
    const std::string label = syncRootLabel(l, row.rootTable);
    return row.kind == "upload" ? l.settingsSyncImageUpload(label) : label;
}

std::string syncChangeSummary(const AppLocalizations& l, const db::SyncOutboxData& row) {
    // Rejection is tested first, so a rejected row shows its hint even when it also has an error
    // text.
    if (row.status == "rejected") {
        return std::string(l.settingsRejectedChangeHint());
    }
    if (!row.lastError) {
        return std::string(l.settingsPendingChangeHint());
    }
    const std::string& error = *row.lastError;
    // Either fragment, anywhere in the text, selects the missing-function message; other errors
    // are shown unchanged.
    if (error.find("42883") != std::string::npos || error.find("does not exist") != std::string::npos) {
        return std::string(l.settingsMissingFunctionError());
    }
    return error;
}

std::string diagnosticsClipboard(const OutboxDiagnostics& diagnostics, std::int64_t incoming,
                                 int schemaVersion) {
    std::string report;
    // Every line ends with a newline, the last one included.
    const auto line = [&report](std::string_view text) {
        report += text;
        report += '\n';
    };
    line("App " + std::string(kAppVersionLabel));
    line("Schema " + std::to_string(schemaVersion));
    line("Pending " + std::to_string(diagnostics.pendingCount));
    line("Incoming " + std::to_string(incoming));
    line("Failed " + std::to_string(diagnostics.failedCount));
    for (const db::SyncOutboxData& row : diagnostics.rows) {
        // The blank line sets each row apart from the header or the row before it. A row then
        // reads, for instance, "teams upload t1 rejected", with its error on the next line.
        line("");
        line(row.rootTable + ' ' + row.kind + ' ' + row.rootId + ' ' + row.status);
        // A row without a stored error gets the word "pending" here.
        line(row.lastError.value_or("pending"));
    }
    return report;
}

}  // namespace corvane::settings
