// Scrolling the tactics library's screen from its top to its end over 2,002 and 10,000 tactics, as
// a coach flicks through it: each frame moves the rails' list on by the distance its fastest flick
// covers in a frame at 60 Hz and is drawn, with the cards' boards read on the database's worker and
// their pictures painted on workers as they come.
// States the longest frame (from the step to the frame drawn) and the longest of those that bring a
// rail into view, the median frame, the most CPU time the UI thread spent on one frame, and the
// peak and final resident memory beside what the loaded screen held, and the most cards the screen
// held at once beside the cells its rails' models built. Run each size on its own
// (`--benchmark_filter=ScrollToEnd/10000`) for its memory: a case's resident memory counts what an
// earlier one left.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "bench/support/paired_ratios.h"
#include "bench/support/peak_memory.h"
#include "bench/tactics_library/library_page.h"

namespace {

using namespace corvane;
using namespace corvane::tactics;

/// The rails' list of the page, or null.
QQuickItem* railsList(const bench::LibraryPage& page) {
    return page.root != nullptr ? page.root->findChild<QQuickItem*>(QStringLiteral("tactics-browse")) : nullptr;
}

/// The rails the list has made a delegate for (those in view and about to be).
int madeRails(QQuickItem* list) {
    QQuickItem* content = list->property("contentItem").value<QQuickItem*>();
    if (content == nullptr) {
        return 0;
    }
    int rails = 0;
    for (QQuickItem* child : content->childItems()) {
        if (child->isVisible() && child->property("railId").isValid()) {
            ++rails;
        }
    }
    return rails;
}

/// The cards the screen has made and shows a tactic in (a card kept for reuse has no name).
int madeCards(const bench::LibraryPage& page) {
    int cards = 0;
    const std::function<void(const QQuickItem*)> visit = [&](const QQuickItem* at) {
        if (at->objectName().startsWith(QLatin1String("tactic-card-")) && at->property("tacticId").isValid()) {
            ++cards;
        }
        for (const QQuickItem* child : at->childItems()) {
            visit(child);
        }
    };
    visit(page.root);
    return cards;
}

void BM_LibraryScrollToEnd(benchmark::State& state) {
    const auto page = std::make_unique<bench::LibraryPage>(static_cast<int>(state.range(0)));
    if (!page->loaded) {
        state.SkipWithError("the library screen did not load");
        return;
    }
    QQuickItem* list = railsList(*page);
    if (list == nullptr) {
        state.SkipWithError("the library shows no rails");
        return;
    }
    QQuickWindow& window = page->qml.window();
    // As fast as the list flicks on its own, a frame at 60 Hz apart.
    const double step = list->property("maximumFlickVelocity").toDouble() / 60.0;
    const double loadedMb = bench::residentMemoryMb();
    bench::resetPeakMemory();
    std::vector<double> frames;
    std::vector<double> railFrames;
    double longestCpu = 0;
    int mostCards = madeCards(*page);
    int railsSeen = madeRails(list);
    for (auto _ : state) {
        bool atEnd = false;
        while (!atEnd) {
            const double top = list->property("contentY").toDouble();
            const double end = list->property("contentHeight").toDouble() + list->property("originY").toDouble() -
                               list->height();
            const double cpuBefore = bench::threadCpuMs();
            QElapsedTimer clock;
            clock.start();
            list->setProperty("contentY", std::min(top + step, std::max(top, end)));
            if (!bench::runUntilDrawn(window, nullptr)) {
                state.SkipWithError("a frame was never drawn");
                return;
            }
            const double frameMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
            frames.push_back(frameMs);
            longestCpu = std::max(longestCpu, bench::threadCpuMs() - cpuBefore);
            const int rails = madeRails(list);
            if (rails > railsSeen) {
                railFrames.push_back(frameMs);
            }
            railsSeen = rails;
            mostCards = std::max(mostCards, madeCards(*page));
            atEnd = list->property("atYEnd").toBool() &&
                    std::abs(list->property("contentY").toDouble() - top) < 0.5;
        }
    }
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["step_px"] = step;
    state.counters["longest_frame_ms"] = *std::max_element(frames.begin(), frames.end());
    state.counters["median_frame_ms"] = bench::PairedRatios::median(frames);
    state.counters["frames_over_33ms"] =
        static_cast<double>(std::count_if(frames.begin(), frames.end(), [](double ms) { return ms > 33.0; }));
    state.counters["longest_rail_entry_frame_ms"] =
        railFrames.empty() ? 0.0 : *std::max_element(railFrames.begin(), railFrames.end());
    state.counters["rail_entries"] = static_cast<double>(railFrames.size());
    state.counters["ui_cpu_longest_frame_ms"] = longestCpu;
    state.counters["most_cards_made"] = mostCards;
    int cells = 0;
    for (int r = 0; r < page->model()->railsModel().count(); ++r) {
        cells += page->model()->railsModel().cardsAt(r)->builtCells();
    }
    state.counters["card_cells_built"] = cells;
    state.counters["cards"] = page->cards();
    state.counters["loaded_resident_mb"] = loadedMb;
    state.counters["peak_resident_mb"] = bench::peakMemoryMb();
    state.counters["end_resident_mb"] = bench::residentMemoryMb();
}
BENCHMARK(BM_LibraryScrollToEnd)->Arg(2002)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
