#pragma once

// The short texts the settings screen, its sidebar and the sync diagnostics show: a theme mode's
// name, whether the board defaults are untouched, an outbox row's title and explanation, the age of
// the last sync and the plain report the diagnostics copy. They read only their arguments.
#include <optional>
#include <string>
#include <string_view>

#include "core/database/tables/outbox_diagnostics.h"
#include "core/sync_codec/board_layer_visibility.h"
#include "core/time/timestamp.h"
#include "l10n/app_localizations.h"
#include "shared/l10n/labels/theme_mode.h"
#include "shared/models/marker_appearance.h"

namespace corvane::settings {

/// The version and build the diagnostics report and the system card name.
inline constexpr std::string_view kAppVersionLabel = "1.0.0 (12)";

std::string settingsThemeSubtitle(const AppLocalizations& l, ThemeMode mode);
/// "Defaults" while both equal the built-in defaults, else "Custom".
std::string settingsBoardDefaultsSubtitle(const AppLocalizations& l,
                                          const models::MarkerAppearance& appearance,
                                          const BoardLayerVisibility& visibility);
/// "Not yet" without a time; "Earlier" from five whole minutes before `now` on, else "A few moments
/// ago" (a time after `now` included).
std::string lastSyncedLabel(const AppLocalizations& l, std::optional<Timestamp> at, Timestamp now);
/// The label of a root table's wire name; an unknown name is returned as it is.
std::string syncRootLabel(const AppLocalizations& l, std::string_view wireName);
std::string syncChangeTitle(const AppLocalizations& l, const db::SyncOutboxData& row);
std::string syncChangeSummary(const AppLocalizations& l, const db::SyncOutboxData& row);
/// The report's five header lines, then one block per row, oldest first; not localised.
std::string diagnosticsClipboard(const OutboxDiagnostics& diagnostics, std::int64_t incoming,
                                 int schemaVersion = 38);

}  // namespace corvane::settings
