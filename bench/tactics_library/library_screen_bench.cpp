// The library page's work after one edit (snapshot, rails, counts, selectable ids) over 1,000 tactics,
// against the bare library build of the same input, and the filter sheet's count of one draft. Then
// scrolling those cards (the cells a frame brings into view, built by index; the snapshot is never
// rebuilt) and one card preview painted against the bare pitch of the same size.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <chrono>

#include "bench/tactics_library/library_rows.h"
#include "core/sports/sport_registry.h"
#include "features/tactics/presentation/library/tactic_library_preview.h"
#include "features/tactics/presentation/library/tactic_library_rails_model.h"
#include "features/tactics/presentation/library/tactic_library_screen.h"
#include "l10n/catalog/localizations_base.h"
#include "shared/widgets/board/pitch_painter.h"
#include "shared/widgets/board/plan/letterboxed_pitch.h"

namespace {

using namespace corvane;
using namespace corvane::tactics;
using namespace std::chrono_literals;

const Timestamp kBenchNow = time::fromEpochMilliseconds(1'700'000'000'000);

TacticLibraryScreenInput workspaceOf1000() {
    TacticLibraryScreenInput input;
    input.library.taxonomy = sports::SportRegistry::require("football").taxonomy();
    bench::LibraryRows rows = bench::libraryRows(1000, kBenchNow);
    for (std::size_t i = 0; i < rows.tactics.size(); ++i) {
        if (i % 3 == 0) {
            input.library.usageCounts[rows.tactics[i].id] = 1 + static_cast<std::int64_t>(i % 4);
        }
    }
    input.library.tactics = std::move(rows.tactics);
    return input;
}

void BM_LibraryBuildOf1000(benchmark::State& state) {
    const TacticLibraryScreenInput input = workspaceOf1000();
    const TacticLibraryQuery query = TacticLibraryQuery{}.copyWith({.clearPlayType = true});
    for (auto _ : state) {
        auto snapshot = TacticLibrary::build(input.library, query, kBenchNow);
        benchmark::DoNotOptimize(snapshot);
    }
}
BENCHMARK(BM_LibraryBuildOf1000)->Unit(benchmark::kMillisecond);

void BM_LibraryScreenAfterOneEditOf1000(benchmark::State& state) {
    TacticLibraryScreenInput input = workspaceOf1000();
    std::vector<TacticLibraryRow> tactics = input.library.tactics;
    const TacticLibraryScreenState screen;
    int edit = 0;
    for (auto _ : state) {
        // The stream's new value after the edit.
        tactics[static_cast<std::size_t>(edit++ % 1000)].updatedAt = kBenchNow;
        input.library.tactics = tactics;
        auto view = screen.build(input, TacticLibraryLayoutClass{}, kBenchNow);
        benchmark::DoNotOptimize(view);
    }
}
BENCHMARK(BM_LibraryScreenAfterOneEditOf1000)->Unit(benchmark::kMillisecond);

void BM_LibraryFilterSheetCountOf1000(benchmark::State& state) {
    const TacticLibraryScreenInput input = workspaceOf1000();
    const TacticLibraryScreenState screen;
    TacticLibraryQuery draft = screen.query();
    draft.styleId = "direct";
    draft.usedIn = TacticLibraryUsedFilter::used;
    for (auto _ : state) {
        benchmark::DoNotOptimize(screen.resultCountOf(draft, input, TacticLibraryLayoutClass{}, kBenchNow));
    }
}
BENCHMARK(BM_LibraryFilterSheetCountOf1000)->Unit(benchmark::kMillisecond);

/// Scrolls the cards of the current tab: each frame brings `cellsPerFrame` new cards into view and
/// their delegates read every role once. The page's snapshot is built once, before scrolling.
void scrollCards(benchmark::State& state, const TacticLibraryLayoutClass& layout,
                 TacticLibraryLayout arrangement, int cellsPerFrame) {
    const TacticLibraryScreenInput input = workspaceOf1000();
    TacticLibraryScreenState screen;
    TacticLibraryQuery query = screen.query();
    query.layout = arrangement;
    screen.applyQuery(query, "attack");
    int snapshotBuilds = 0;
    const TacticLibraryScreenView view = screen.build(input, layout, kBenchNow);
    ++snapshotBuilds;
    const int buildsBeforeScrolling = snapshotBuilds;
    std::shared_ptr<const AppLocalizations> l(lookupAppLocalizations(Locale("en")));
    TacticLibraryRailsModel rails(l);
    TacticLibraryCardContext context;
    context.layout = arrangement;
    context.phone = layout.phone();
    context.canEdit = true;
    rails.setRails(view.rails, context, {}, kBenchNow);
    std::vector<std::pair<TacticLibraryCardModel*, int>> cells;
    for (int r = 0; r < rails.count(); ++r) {
        for (int row = 0; row < rails.cardsAt(r)->count(); ++row) {
            cells.emplace_back(rails.cardsAt(r), row);
        }
    }
    const QList<int> roles = rails.cardsAt(0)->roleNames().keys();
    std::size_t next = 0;
    for (auto _ : state) {
        for (int i = 0; i < cellsPerFrame; ++i) {
            const auto& [cards, row] = cells[next++ % cells.size()];
            const QModelIndex index = cards->index(row);
            for (int role : roles) {
                benchmark::DoNotOptimize(cards->data(index, role));
            }
        }
    }
    state.counters["cards"] = static_cast<double>(cells.size());
    state.counters["snapshotRebuilds"] = snapshotBuilds - buildsBeforeScrolling;
}

void BM_LibraryScrollDesktopGridFrame(benchmark::State& state) {
    // A row of three 420-wide cells enters the view per frame.
    scrollCards(state, TacticLibraryLayoutClass{}, TacticLibraryLayout::grid, 3);
}
BENCHMARK(BM_LibraryScrollDesktopGridFrame)->Unit(benchmark::kMicrosecond);

void BM_LibraryScrollPhoneListFrame(benchmark::State& state) {
    // Fast flicks bring up to two list rows into view per frame.
    scrollCards(state, TacticLibraryLayoutClass{.phonePortrait = true}, TacticLibraryLayout::list, 2);
}
BENCHMARK(BM_LibraryScrollPhoneListFrame)->Unit(benchmark::kMicrosecond);

/// A desktop grid card's preview box.
constexpr int kPreviewWidth = 408;
constexpr int kPreviewHeight = 148;

/// A card's item and the board its picture draws.
struct PreviewCard {
    TacticLibraryItem item;
    TacticLibraryBoard board;
};

PreviewCard previewOf11() {
    PreviewCard card;
    card.item.tactic.id = "preview";
    card.item.sportId = "football";
    std::vector<db::TacticPlacement> placements;
    for (int p = 0; p < 11; ++p) {
        db::TacticPlacement placement{};
        placement.id = "p" + std::to_string(p);
        placement.tacticId = "preview";
        placement.side = p % 2 == 0 ? "own" : "opposition";
        placement.roleCode = p == 0 ? std::optional<std::string>("GK") : std::nullopt;
        placement.canonicalX = 0.15 + 0.07 * p;
        placement.canonicalY = 0.2 + 0.06 * p;
        placements.push_back(std::move(placement));
    }
    card.board.placements = std::move(placements);
    return card;
}

void BM_LibraryCardPreviewPaint(benchmark::State& state) {
    const PreviewCard card = previewOf11();
    QImage image(kPreviewWidth, kPreviewHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        TacticLibraryPreview::paint(painter, QSizeF(kPreviewWidth, kPreviewHeight),
                                    TacticLibraryPreview::plan(card.item, card.board, {}, {kPreviewWidth, kPreviewHeight}));
    }
    state.counters["markers"] = static_cast<double>(
        TacticLibraryPreview::plan(card.item, card.board, {}, {kPreviewWidth, kPreviewHeight}).markers.size());
}
BENCHMARK(BM_LibraryCardPreviewPaint)->Unit(benchmark::kMicrosecond);

/// The baseline: the same camera's bare pitch over the same box.
void BM_LibraryBarePitchPaint(benchmark::State& state) {
    const PreviewCard card = previewOf11();
    const TacticPreviewPlan plan = TacticLibraryPreview::plan(card.item, card.board, {}, {kPreviewWidth, kPreviewHeight});
    QImage image(kPreviewWidth, kPreviewHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(plan.pitchRect.left, plan.pitchRect.top);
        board::PitchPainter(*plan.pitchCamera, "football")
            .paint(painter, QSizeF(plan.pitchRect.width, plan.pitchRect.height));
    }
}
BENCHMARK(BM_LibraryBarePitchPaint)->Unit(benchmark::kMicrosecond);

}  // namespace
