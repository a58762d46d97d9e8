// Typing in the tactics library's search over 2,000 and 10,000 tactics, through the page's model and
// its QML screen over a real database, as a coach does: each keystroke to its results on the rails
// (the screen's delegates updated and a frame drawn) and on to the cards' pictures shown (each
// card's board read on the database's worker, then painted on a worker); the UI thread's own CPU
// time per key (the pictures' frame included) and the most CPU time one pass of its event loop
// took, beside the bare query of the same text (the library build alone) timed in turn with each
// key. Also the resident memory and the heap of the loaded screen beside the bare query's, the size
// of the row the library keeps per tactic, the screen's items, and the UI thread's cost of the same
// keystroke built in place on the UI thread, as the page did before its search left it. The same
// figures for the other changes a coach makes: a tab switch, a filter chosen and cleared, a
// favourite toggled, one card ticked, all ticked, and a draft changed in the filter sheet to its
// count on the show button.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QQuickWindow>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/paired_ratios.h"
#include "bench/support/peak_memory.h"
#include "bench/tactics_library/library_page.h"
#include "bench/tactics_library/library_rows.h"
#include "core/sports/sport_registry.h"
#include "features/tactics/presentation/library/tactic_library_screen_model.h"
#include "features/tactics/presentation/library/tactic_library_screens.h"
#include "l10n/catalog/localizations_base.h"

namespace {

using namespace corvane;
using namespace corvane::tactics;
using namespace std::chrono_literals;
using bench::kBenchNow;
using bench::LibraryPage;
using bench::runUntil;
using bench::runUntilDrawn;

/// The texts a coach types into the search, one per key, then erases key by key.
std::vector<std::string> keystrokes() {
    const std::string word = "overload 1";
    std::vector<std::string> texts;
    for (std::size_t n = 1; n <= word.size(); ++n) {
        texts.push_back(word.substr(0, n));
    }
    for (std::size_t n = word.size(); n-- > 0;) {
        texts.push_back(word.substr(0, n));
    }
    return texts;
}

/// The bare query's input: the same rows, made after the page's memory was read.
TacticLibraryInput bareInput(int size) {
    bench::LibraryRows library = bench::libraryRows(size, kBenchNow);
    TacticLibraryInput bare;
    bare.taxonomy = sports::SportRegistry::require("football").taxonomy();
    bare.tactics = library.tactics;
    return bare;
}

/// The process's resident memory is the library's only for the first case of a run; the heap the
/// screen holds counts whatever ran before.
void reportMemory(benchmark::State& state, const LibraryPage& page) {
    state.counters["screen_resident_mb"] = page.residentAfterMb - page.residentBeforeMb;
    state.counters["resident_mb"] = page.residentAfterMb;
    state.counters["screen_heap_mb"] = page.heapAfterMb - page.heapBeforeMb;
    state.counters["screen_items"] = page.items;
}

/// The page over the case's number of tactics; none when it did not load (the case is skipped).
std::unique_ptr<LibraryPage> openPage(benchmark::State& state) {
    auto page = std::make_unique<LibraryPage>(static_cast<int>(state.range(0)));
    if (!page->loaded) {
        state.SkipWithError("the library screen did not load");
        return nullptr;
    }
    return page;
}

/// What a run of changes (keystrokes or others) measured. The UI thread's part splits at the moment
/// the page's model shows the change (its own work: taking the build in, the rows' signals) from the
/// frame that then lays out, makes and paints the cards (the view's work).
struct ChangeFigures {
    bench::PairedRatios toResults;
    std::vector<double> uiCpu;
    std::vector<double> modelCpu;
    /// From the change until every card shown has its picture.
    std::vector<double> toPictures;
    double longestPass = 0;
    double longestModelPass = 0;
};

/// Makes one change through `make`, runs the loop until `shown` holds and a frame is drawn, and
/// times that beside the bare query of the page's query then. False when its results never came.
bool measureChange(LibraryPage& page, const TacticLibraryInput& bare, ChangeFigures& figures,
                   const std::function<void()>& make, const std::function<bool()>& shown) {
    const double cpuBefore = bench::threadCpuMs();
    QElapsedTimer clock;
    clock.start();
    make();
    figures.longestModelPass = std::max(figures.longestModelPass, bench::threadCpuMs() - cpuBefore);
    const bool came = runUntil(shown, &figures.longestModelPass);
    figures.modelCpu.push_back(bench::threadCpuMs() - cpuBefore);
    double longestDrawingPass = 0;
    const bool drawn = came && runUntilDrawn(page.qml.window(), &longestDrawingPass);
    const double changeMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    // The cards' previews are painted on workers and shown once ready: the frame that shows them is
    // the change's work too, and its time is the pictures' own figure.
    // Each card shown reads its board first, then asks for its picture.
    TacticLibraryScreens& screens = *engineSingleton<TacticLibraryScreens>(&page.qml.engine());
    const auto busy = [&] { return screens.previewBoards().busy() || screens.previewCache().busy(); };
    const bool pictured = drawn && (!busy() || (runUntil([&] { return !busy(); }, &longestDrawingPass) &&
                                                runUntilDrawn(page.qml.window(), &longestDrawingPass)));
    figures.toPictures.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    figures.longestPass = std::max({figures.longestPass, figures.longestModelPass, longestDrawingPass});
    figures.uiCpu.push_back(bench::threadCpuMs() - cpuBefore);
    if (!pictured) {
        return false;
    }
    const TacticLibraryQuery query = page.model()->state().query();
    const double bareMs = bench::timedMs([&] {
        auto snapshot = TacticLibrary::build(bare, query, kBenchNow);
        benchmark::DoNotOptimize(snapshot);
    });
    figures.toResults.add(changeMs, bareMs);
    return true;
}

/// `<what>_to_results` against the bare query, and until the cards' pictures were in; the UI thread's
/// CPU per change, in all and until the model showed it; its longest pass, in all and until the
/// model showed the change.
void reportChanges(benchmark::State& state, const ChangeFigures& figures, const std::string& what) {
    figures.toResults.report(state, what + "_to_results", "bare_query");
    state.counters["ui_cpu_per_" + what + "_ms"] = bench::PairedRatios::median(figures.uiCpu);
    state.counters["ui_cpu_per_" + what + "_max_ms"] =
        *std::max_element(figures.uiCpu.begin(), figures.uiCpu.end());
    state.counters["model_ui_cpu_per_" + what + "_ms"] = bench::PairedRatios::median(figures.modelCpu);
    state.counters["model_ui_cpu_per_" + what + "_max_ms"] =
        *std::max_element(figures.modelCpu.begin(), figures.modelCpu.end());
    state.counters[what + "_to_pictures_ms"] = bench::PairedRatios::median(figures.toPictures);
    state.counters["ui_longest_pass_ms"] = figures.longestPass;
    state.counters["model_ui_longest_pass_ms"] = figures.longestModelPass;
}

void BM_LibrarySearchKeystroke(benchmark::State& state) {
    const std::unique_ptr<LibraryPage> opened = openPage(state);
    if (!opened) {
        return;
    }
    LibraryPage& page = *opened;
    const TacticLibraryInput bare = bareInput(static_cast<int>(state.range(0)));
    TacticLibraryScreenModel& model = *page.model();
    ChangeFigures figures;
    int keys = 0;
    for (auto _ : state) {
        for (const std::string& text : keystrokes()) {
            const QString typed = QString::fromStdString(text);
            // What the search field's edit calls.
            if (!measureChange(
                    page, bare, figures, [&] { model.setSearch(typed); },
                    [&] { return model.search() == typed; })) {
                state.SkipWithError("a keystroke's results never came");
                return;
            }
            ++keys;
        }
    }
    reportChanges(state, figures, "key");
    reportMemory(state, page);
    state.counters["keys"] = keys;

    // The same keystrokes built in place on the UI thread (the page's rebuild), for comparison.
    std::vector<double> inPlace;
    for (const std::string& text : keystrokes()) {
        const double cpuBefore = bench::threadCpuMs();
        model.setSearch(QString::fromStdString(text));
        model.flushRebuild();
        inPlace.push_back(bench::threadCpuMs() - cpuBefore);
        runUntil([] { return true; });
    }
    state.counters["in_place_ui_cpu_per_key_ms"] = bench::PairedRatios::median(inPlace);

    // The model's own share of a key: the same keystrokes through a page model that no view shows,
    // so its taking in of each build (the rails' rows, the texts) is timed without the QML that a
    // shown page runs on every signal. The page's figures less these are the view's.
    TacticLibraryScreenModel::Dependencies deps{*page.container};
    deps.localizations = std::shared_ptr<const AppLocalizations>(lookupAppLocalizations(Locale("en")));
    TacticLibraryScreenModel alone(std::move(deps));
    if (!runUntil([&] { return alone.view().typeCounts.attack + alone.view().typeCounts.defense == state.range(0); }) ||
        !runUntil([&] { return !alone.building(); })) {
        state.SkipWithError("the model alone did not load");
        return;
    }
    std::vector<double> aloneCpu;
    double aloneLongest = 0;
    for (const std::string& text : keystrokes()) {
        const QString typed = QString::fromStdString(text);
        const double cpuBefore = bench::threadCpuMs();
        alone.setSearch(typed);
        if (!runUntil([&] { return alone.search() == typed; }, &aloneLongest)) {
            state.SkipWithError("a keystroke's results never came to the model alone");
            return;
        }
        aloneCpu.push_back(bench::threadCpuMs() - cpuBefore);
    }
    state.counters["model_alone_cpu_per_key_ms"] = bench::PairedRatios::median(aloneCpu);
    state.counters["model_alone_cpu_per_key_max_ms"] = *std::max_element(aloneCpu.begin(), aloneCpu.end());
    state.counters["model_alone_longest_pass_ms"] = aloneLongest;
}
BENCHMARK(BM_LibrarySearchKeystroke)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(2);

/// The memory of the library screen over `size` tactics and nothing else: run each size on its own
/// (`--benchmark_filter=LibraryMemory/10000`) for its resident figure. The baseline is the bare
/// query's snapshot of the same library, held as the heap it takes.
void BM_LibraryMemory(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const std::unique_ptr<LibraryPage> page = openPage(state);
        if (!page) {
            return;
        }
        reportMemory(state, *page);
    }
    const double screenHeap = state.counters["screen_heap_mb"];
    const double heapBefore = bench::heapInUseMb();
    {
        const TacticLibraryInput bare = bareInput(size);
        const TacticLibrarySnapshot snapshot =
            TacticLibrary::build(bare, TacticLibraryQuery{}.copyWith({.clearPlayType = true}), kBenchNow);
        const double bareHeap = bench::heapInUseMb() - heapBefore;
        state.counters["bare_query_heap_mb"] = bareHeap;
        state.counters["x_bare_query_heap"] = bareHeap > 0 ? screenHeap / bareHeap : 0.0;
        benchmark::DoNotOptimize(snapshot);
    }
    state.counters["tactics"] = size;
    // What the library holds of one tactic: its compact row, with the text it keeps on the heap.
    const double rowsBefore = bench::heapInUseMb();
    {
        const SharedRows<TacticLibraryRow> rows(bench::libraryRows(size, kBenchNow).tactics);
        state.counters["row_bytes"] = (bench::heapInUseMb() - rowsBefore) * 1024.0 * 1024.0 / size;
        state.counters["row_sizeof"] = static_cast<double>(sizeof(TacticLibraryRow));
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_LibraryMemory)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

/// One change a coach makes and the one that takes it back, each shown once `shown` holds.
struct Change {
    std::function<void(TacticLibraryScreenModel&)> make;
    std::function<bool(TacticLibraryScreenModel&)> shown;
};

/// Makes each change in turn, `rounds` times over, each to its results on the rails and a drawn
/// frame, timed beside the bare query of the page's query then.
void measureChanges(benchmark::State& state, const std::vector<Change>& changes, int rounds = 8) {
    const std::unique_ptr<LibraryPage> opened = openPage(state);
    if (!opened) {
        return;
    }
    LibraryPage& page = *opened;
    const TacticLibraryInput bare = bareInput(static_cast<int>(state.range(0)));
    TacticLibraryScreenModel& model = *page.model();
    ChangeFigures figures;
    for (auto _ : state) {
        for (int round = 0; round < rounds; ++round) {
            for (const Change& change : changes) {
                if (!measureChange(
                        page, bare, figures, [&] { change.make(model); },
                        [&] { return change.shown(model); })) {
                    state.SkipWithError("a change's results never came");
                    return;
                }
                // What follows the change (a stream's second value) is over before the next.
                page.settle();
            }
        }
    }
    reportChanges(state, figures, "change");
    state.counters["changes"] = static_cast<double>(figures.uiCpu.size());
    reportMemory(state, page);
}

void BM_LibraryTabSwitch(benchmark::State& state) {
    const auto tab = [](const char* type) {
        return Change{[type](TacticLibraryScreenModel& m) { m.setPlayType(QString::fromLatin1(type)); },
                      [type](TacticLibraryScreenModel& m) {
                          return m.content().currentType == QLatin1String(type);
                      }};
    };
    measureChanges(state, {tab("defense"), tab("attack")});
}
BENCHMARK(BM_LibraryTabSwitch)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_LibraryFilterChoice(benchmark::State& state) {
    // Style "direct" (half the library), then the same again, which clears it.
    const auto style = [](const char* label) {
        return Change{[](TacticLibraryScreenModel& m) { m.chooseStyle(2); },
                      [label](TacticLibraryScreenModel& m) {
                          return m.filters().styleLabel == QLatin1String(label);
                      }};
    };
    measureChanges(state, {style("Direct"), style("Style")});
}
BENCHMARK(BM_LibraryFilterChoice)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

/// Whether the first card of the first rail shows as a favourite.
bool firstIsFavorite(TacticLibraryScreenModel& m) {
    TacticLibraryCardModel* cards = m.railsModel().cardsAt(0);
    return cards != nullptr && cards->count() > 0 &&
           cards->data(cards->index(0), TacticLibraryCardModel::FavoriteRole).toBool();
}

void BM_LibraryFavoriteToggle(benchmark::State& state) {
    const auto toggle = [](bool favorite) {
        return Change{
            [](TacticLibraryScreenModel& m) {
                TacticLibraryCardModel* cards = m.railsModel().cardsAt(0);
                m.toggleFavorite(cards->data(cards->index(0), TacticLibraryCardModel::IdRole).toString());
            },
            [favorite](TacticLibraryScreenModel& m) {
                return firstIsFavorite(m) == favorite;
            }};
    };
    measureChanges(state, {toggle(true), toggle(false)});
}
BENCHMARK(BM_LibraryFavoriteToggle)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_LibrarySelectOne(benchmark::State& state) {
    const auto tick = [](bool selected) {
        return Change{[selected](TacticLibraryScreenModel& m) {
                          TacticLibraryCardModel* cards = m.railsModel().cardsAt(0);
                          m.select(cards->data(cards->index(0), TacticLibraryCardModel::IdRole).toString(),
                                   selected);
                      },
                      [selected](TacticLibraryScreenModel& m) {
                          return m.header().selectionMode && m.header().selectedCount == (selected ? 1 : 0);
                      }};
    };
    measureChanges(state, {tick(true), tick(false)});
}
BENCHMARK(BM_LibrarySelectOne)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_LibrarySelectAll(benchmark::State& state) {
    const auto all = [](bool selected) {
        return Change{[](TacticLibraryScreenModel& m) {
                          if (!m.header().selectionMode) {
                              m.startSelection();
                          }
                          m.toggleSelectAll();
                      },
                      [selected](TacticLibraryScreenModel& m) {
                          return m.header().allSelected == selected;
                      }};
    };
    measureChanges(state, {all(true), all(false)});
}
BENCHMARK(BM_LibrarySelectAll)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

/// The filter sheet's draft changed in turn to three styles, each to its count on the show button
/// and a drawn frame: the UI thread's CPU per change and its longest pass, beside the bare query of
/// the draft (the count's whole work) timed in turn with each change.
void BM_LibraryFilterSheetDraft(benchmark::State& state) {
    const std::unique_ptr<LibraryPage> opened = openPage(state);
    if (!opened) {
        return;
    }
    LibraryPage& page = *opened;
    const TacticLibraryInput bare = bareInput(static_cast<int>(state.range(0)));
    TacticLibraryScreenModel& model = *page.model();
    const auto en = lookupAppLocalizations(Locale("en"));
    double openCpu = bench::threadCpuMs();
    const std::unique_ptr<TacticLibraryFilterSheetModel> sheet(model.openFilterSheet());
    const QString openedLabel =
        QString::fromStdString(en->tacticsShowResults(model.view().typeCounts.of(model.view().currentType)));
    if (!runUntil([&] { return sheet->sheet().showLabel == openedLabel; })) {
        state.SkipWithError("the sheet's first count never came");
        return;
    }
    openCpu = bench::threadCpuMs() - openCpu;
    // Direct (a quarter of the attack tab's share), mixed (half), any (three quarters): each count
    // differs from the one before it.
    struct Draft {
        int style;
        QString label;
        TacticLibraryQuery query;
    };
    std::vector<Draft> drafts;
    for (int style : {2, 3, 0}) {
        TacticLibraryFilterDraft draft(model.state().query());
        draft.setStyle(style == 2 ? "direct" : style == 3 ? "mixed" : "");
        const TacticLibraryQuery across = draft.draft().copyWith({.clearPlayType = true});
        const std::int64_t count =
            TacticLibrary::typeCounts(TacticLibrary::build(bare, across, kBenchNow).items).attack;
        drafts.push_back({style, QString::fromStdString(en->tacticsShowResults(count)), across});
    }
    bench::PairedRatios toCount;
    std::vector<double> uiCpu;
    double longestPass = 0;
    for (auto _ : state) {
        for (int round = 0; round < 8; ++round) {
            for (const Draft& draft : drafts) {
                const double cpuBefore = bench::threadCpuMs();
                QElapsedTimer clock;
                clock.start();
                sheet->chooseStyle(draft.style);
                longestPass = std::max(longestPass, bench::threadCpuMs() - cpuBefore);
                if (!runUntil([&] { return sheet->sheet().showLabel == draft.label; }, &longestPass) ||
                    !runUntilDrawn(page.qml.window(), &longestPass)) {
                    state.SkipWithError("a draft's count never came");
                    return;
                }
                const double changeMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
                uiCpu.push_back(bench::threadCpuMs() - cpuBefore);
                const double bareMs = bench::timedMs([&] {
                    auto snapshot = TacticLibrary::build(bare, draft.query, kBenchNow);
                    benchmark::DoNotOptimize(snapshot);
                });
                toCount.add(changeMs, bareMs);
            }
        }
    }
    toCount.report(state, "draft_to_count", "bare_query");
    state.counters["ui_cpu_per_draft_ms"] = bench::PairedRatios::median(uiCpu);
    state.counters["ui_cpu_per_draft_max_ms"] = *std::max_element(uiCpu.begin(), uiCpu.end());
    state.counters["ui_longest_pass_ms"] = longestPass;
    state.counters["sheet_open_ui_cpu_ms"] = openCpu;
    state.counters["drafts"] = static_cast<double>(uiCpu.size());
}
BENCHMARK(BM_LibraryFilterSheetDraft)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
