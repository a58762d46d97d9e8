#pragma once

// The launch phases the session bootstrap reports, and the copy the launch screen shows for them.
#include <string>

#include "core/async/observable.h"
#include "core/providers/provider_container.h"

namespace corvane {

class AppLocalizations;

enum class LaunchPhase { preparing, restoringSession, openingWorkspace, syncingLibrary, ready };

struct LaunchProgress {
    LaunchPhase phase = LaunchPhase::preparing;
    std::string eyebrow;
    std::string title;
    std::string detail;
    /// 0 to 1.
    double value = 0;

    /// The built-in (English) value of a phase; `localOnly` picks the local row of
    /// `openingWorkspace` and is ignored otherwise.
    static LaunchProgress forPhase(LaunchPhase phase, bool localOnly = false);
    static LaunchProgress openingWorkspace(bool localOnly);

    bool operator==(const LaunchProgress&) const = default;
};

std::size_t hashValue(const LaunchProgress& progress);

class LaunchProgressNotifier : public Observable<LaunchProgress> {
public:
    LaunchProgressNotifier() : Observable(LaunchProgress::forPhase(LaunchPhase::preparing)) {}
    void show(LaunchPhase phase, bool localOnly = false) { set(LaunchProgress::forPhase(phase, localOnly)); }
};

/// Lives for the whole run; starts at `preparing`.
extern const Provider<LaunchProgressNotifier> launchProgressProvider;

/// What the launch screen shows for a progress value: the catalog's texts when there is a catalog,
/// else the progress's own.
struct LaunchCopy {
    std::string eyebrow;
    std::string title;
    std::string detail;
    /// The progress bar's accessibility label and value.
    std::string progressLabel;
    std::string progressValue;
    /// The fill, clamped to 0 to 1.
    double fraction = 0;

    bool operator==(const LaunchCopy&) const = default;
};

LaunchCopy launchCopy(const LaunchProgress& progress, const AppLocalizations* catalog);

}  // namespace corvane
