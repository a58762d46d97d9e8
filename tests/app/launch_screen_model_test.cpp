/*
 * Checks that the launch screen model notifies precisely: a property's signal fires once when its
 * value changes and stays silent otherwise. Both tests drive the model through a shared progress
 * notifier and walk one table that pairs property names with signals.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <memory>
#include <vector>

#include "app/shell/shell_model.h"

namespace corvane {
namespace {

/// Each property with its own change signal.
struct Watched {
    // Looked up at run time: a misspelt name reads as an invalid QVariant before and after, so the
    // test would expect no signal for it.
    const char* name;
    void (LaunchScreenModel::*signal)();
};

const std::vector<Watched> kWatched = {
    {"phase", &LaunchScreenModel::phaseChanged},
    {"eyebrow", &LaunchScreenModel::eyebrowChanged},
    {"title", &LaunchScreenModel::titleChanged},
    {"detail", &LaunchScreenModel::detailChanged},
    {"progressLabel", &LaunchScreenModel::progressLabelChanged},
    {"progressValue", &LaunchScreenModel::progressValueChanged},
    {"fraction", &LaunchScreenModel::fractionChanged},
};

TEST(LaunchScreenModel, EachPropertySignalsOnlyWhenItsOwnValueChanges) {
    auto progress = std::make_shared<LaunchProgressNotifier>();
    LaunchScreenModel model(progress, nullptr);
    // The repeated phase covers the case where nothing changes between two calls.
    for (const LaunchPhase phase : {LaunchPhase::restoringSession, LaunchPhase::restoringSession,
                                    LaunchPhase::openingWorkspace, LaunchPhase::ready}) {
        std::vector<QVariant> before;
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        // Values and fresh spies are taken before the phase is shown, so each round counts from
        // zero.
        for (const Watched& watched : kWatched) {
            before.push_back(model.property(watched.name));
            spies.push_back(std::make_unique<QSignalSpy>(&model, watched.signal));
        }
        progress->show(phase);
        for (std::size_t i = 0; i < kWatched.size(); ++i) {
            SCOPED_TRACE(kWatched[i].name);
            const bool changed = model.property(kWatched[i].name) != before[i];
            // Exactly one: a signal sent twice for a single change fails too.
            EXPECT_EQ(spies[i]->count(), changed ? 1 : 0);
        }
    }
    EXPECT_EQ(model.phase(), static_cast<int>(LaunchPhase::ready));
    EXPECT_DOUBLE_EQ(model.fraction(), 1.0);
}

TEST(LaunchScreenModel, TheSameProgressAgainSignalsNothing) {
    auto progress = std::make_shared<LaunchProgressNotifier>();
    LaunchScreenModel model(progress, nullptr);
    progress->show(LaunchPhase::openingWorkspace, true);
    // Attached after the first show, so the signals of that change are not counted.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (const Watched& watched : kWatched) {
        spies.push_back(std::make_unique<QSignalSpy>(&model, watched.signal));
    }
    // A different notification with the same copy (the local row again) changes nothing shown.
    progress->set(LaunchProgress::openingWorkspace(true));
    progress->show(LaunchPhase::openingWorkspace, true);
    for (std::size_t i = 0; i < kWatched.size(); ++i) {
        SCOPED_TRACE(kWatched[i].name);
        EXPECT_EQ(spies[i]->count(), 0);
    }
}

}  // namespace
}  // namespace corvane
