/*
 * Maps each launch phase to a fixed row of English texts with a fraction, and turns such a row
 * into the copy the launch screen shows. `forPhase` feeds the notifier's `show`, and `launchCopy`
 * later takes the notifier's value and either keeps its texts or swaps them for the catalog's. The
 * two halves are tied together by the built-in title of the local workspace row, which
 * `launchCopy` compares to tell it from the cloud one.
 */
#include "app/startup/launch_progress.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "l10n/app_localizations.h"

namespace corvane {

// The fractions rise in the order of the enum, from 0.18 to 1.0, so the bar moves forward as long
// as phases are shown in that order. `ready` leaves the switch for the return below it, which also
// gives every path a value.
LaunchProgress LaunchProgress::forPhase(LaunchPhase phase, bool localOnly) {
    switch (phase) {
        case LaunchPhase::preparing:
            return {phase, "Starting up", "Preparing Corvane", "Warming the board and local store", 0.18};
        case LaunchPhase::restoringSession:
            return {phase, "Session", "Restoring your session", "Confirming the signed-in account", 0.34};
        case LaunchPhase::openingWorkspace:
            return openingWorkspace(localOnly);
        case LaunchPhase::syncingLibrary:
            return {phase, "Library", "Syncing your library", "Bringing boards and rosters up to date", 0.82};
        case LaunchPhase::ready:
            break;
    }
    return {LaunchPhase::ready, "Ready", "Workspace ready", "Opening the board", 1.0};
}

// Both rows carry the same phase and 0.58, so title and detail are the only sign of which was
// chosen. The two titles must stay different, or `launchCopy` would take a cloud row for the local
// one.
LaunchProgress LaunchProgress::openingWorkspace(bool localOnly) {
    if (localOnly) {
        return {LaunchPhase::openingWorkspace, "Workspace", "Opening your workspace",
                "Reading the local tactical library", 0.58};
    }
    return {LaunchPhase::openingWorkspace, "Workspace", "Loading your workspace",
            "Restoring teams, tactics, and match boards", 0.58};
}

// Covers the same five fields as the defaulted `==`, so equal values hash alike; a field added to
// the struct belongs here too.
std::size_t hashValue(const LaunchProgress& progress) {
    std::size_t seed = std::hash<int>()(static_cast<int>(progress.phase));
    for (const std::string* text : {&progress.eyebrow, &progress.title, &progress.detail}) {
        // The shifts of the running seed make the order count: the same text as title or as detail
        // normally leads to another hash.
        seed ^= std::hash<std::string>()(*text) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    }
    seed ^= std::hash<double>()(progress.value) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    return seed;
}

const Provider<LaunchProgressNotifier> launchProgressProvider("launchProgressProvider",
                                                              [](ProviderRef&) { return LaunchProgressNotifier(); });

LaunchCopy launchCopy(const LaunchProgress& progress, const AppLocalizations* catalog) {
    LaunchCopy copy;
    copy.fraction = std::clamp(progress.value, 0.0, 1.0);
    // Rounding matters here: 0.58 * 100 comes out just under 58 as a double, and a plain cast
    // would cut it to 57.
    const auto percent = static_cast<std::int64_t>(std::round(progress.value * 100));
    if (catalog == nullptr) {
        copy.eyebrow = progress.eyebrow;
        copy.title = progress.title;
        copy.detail = progress.detail;
        copy.progressLabel = "Loading progress";
        copy.progressValue = std::to_string(percent) + " percent";
        return copy;
    }
    const AppLocalizations& l = *catalog;
    // Assigning the views copies their characters, so the result does not depend on the catalog's
    // lifetime.
    const auto set = [&copy](std::string_view eyebrow, std::string_view title, std::string_view detail) {
        copy.eyebrow = eyebrow;
        copy.title = title;
        copy.detail = detail;
    };
    switch (progress.phase) {
        case LaunchPhase::preparing:
            set(l.launchEyebrowPreparing(), l.launchTitlePreparing(), l.launchDetailPreparing());
            break;
        case LaunchPhase::restoringSession:
            set(l.launchEyebrowSession(), l.launchTitleSession(), l.launchDetailSession());
            break;
        case LaunchPhase::openingWorkspace:
            // The local row is told apart by its built-in title.
            if (progress.title == LaunchProgress::openingWorkspace(true).title) {
                set(l.launchEyebrowWorkspace(), l.launchTitleWorkspaceLocal(), l.launchDetailWorkspaceLocal());
            } else {
                set(l.launchEyebrowWorkspace(), l.launchTitleWorkspaceCloud(), l.launchDetailWorkspaceCloud());
            }
            break;
        case LaunchPhase::syncingLibrary:
            set(l.launchEyebrowLibrary(), l.launchTitleLibrary(), l.launchDetailLibrary());
            break;
        case LaunchPhase::ready:
            set(l.launchEyebrowReady(), l.launchTitleReady(), l.launchDetailReady());
            break;
    }
    copy.progressLabel = l.launchLoadingProgress();
    copy.progressValue = l.launchLoadingPercent(percent);
    return copy;
}

}  // namespace corvane
