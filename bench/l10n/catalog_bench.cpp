// Formatting catalog messages across the ten languages, against joining the same texts by hand,
// and reading plain texts, which must not allocate.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "l10n/app_localizations.h"

namespace {

// Times three loops of 100,000 texts an iteration: catalog messages formatted with arguments,
// similar English texts joined by hand, and catalog texts read without arguments. The replaced
// global operator new below bumps this counter, and the reading loop takes its value before and
// after each pass to report how many allocations fell in between. The counter is process-wide, so
// an allocation on another thread would be counted too. Catalogs are built before the timed loops
// start, and the text lengths are summed so that the work has a result the optimizer must keep.
std::atomic<std::size_t> allocations{0};

}  // namespace

// The default array and nothrow forms of new end up here, so their allocations are counted as
// well.
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc may return null for zero bytes, so a request for 0 asks for 1 and null can only mean
    // failure.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
// Memory from malloc has to go back through free, so the delete forms are replaced together with
// new.
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace {

using corvane::AppLocalizations;
using corvane::Locale;

// A multiple of ten, so each of the ten catalogs serves 10,000 messages per iteration.
constexpr int kMessages = 100'000;

std::vector<std::unique_ptr<AppLocalizations>> tenLanguages() {
    std::vector<std::unique_ptr<AppLocalizations>> catalogs;
    for (const char* tag : {"de", "en", "es", "fr", "it", "pl", "pt", "pt_BR", "ru", "zh"}) {
        catalogs.push_back(corvane::lookupAppLocalizations(Locale::fromTag(tag)));
    }
    return catalogs;
}

// A mix of plural choices (exact forms, categories up to few and many) and placeholder joins, with
// counts that reach past the small ones.
std::size_t formatOne(const AppLocalizations& l, int i) {
    // Spreads n over 0 to 1499: i = 1 gives 419, i = 2 gives 838. The largest product, 99,999 *
    // 7919 = 791,892,081, still fits a 32-bit int.
    const std::int64_t n = (i * 7919) % 1500;
    switch (i % 6) {
        case 0:
            return l.fieldViewsViewCount(n).size();
        case 1:
            return l.matchesCatalogWillAdd(n).size();
        case 2:
            return l.rosterAgeYears(n).size();
        case 3:
            return l.fieldViewsShowResults(n).size();
        case 4:
            return l.sharingNeedSportWorkspaceMatch("Futsal").size();
        default:
            return l.fieldViewsRequiredMapped(n, 1500).size();
    }
}

void FormatMessages(benchmark::State& state) {
    const auto catalogs = tenLanguages();
    for (auto _ : state) {
        std::size_t length = 0;
        for (int i = 0; i < kMessages; ++i) {
            length += formatOne(*catalogs[static_cast<std::size_t>(i) % catalogs.size()], i);
        }
        benchmark::DoNotOptimize(length);
    }
    state.counters["messages"] = kMessages;
    // The rate is messages per second and the invert flag turns it into seconds per message:
    // 5,000,000 messages in one second give 2e-7, which the console prints with a nano suffix.
    state.counters["ns_per_message"] =
        benchmark::Counter(static_cast<double>(kMessages) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(FormatMessages)->Unit(benchmark::kMillisecond);

// The baseline: the English forms of the same messages joined by hand, without plural rules.
void JoinByHand(benchmark::State& state) {
    for (auto _ : state) {
        std::size_t length = 0;
        for (int i = 0; i < kMessages; ++i) {
            // The same formula as in formatOne, so both loops see the same n for the same i;
            // change the two together.
            const std::int64_t n = (i * 7919) % 1500;
            std::string text;
            switch (i % 6) {
                case 0:
                    text = n == 1 ? std::string("1 view") : std::to_string(n) + " views";
                    break;
                case 1:
                    text = n == 1 ? std::string("1 tactic will be added to this match.")
                                  : std::to_string(n) + " tactics will be added to this match.";
                    break;
                case 2:
                    text = n == 1 ? std::string("1 year") : std::to_string(n) + " years";
                    break;
                case 3:
                    text = n == 0 ? std::string("Show 0 views") : "Show " + std::to_string(n) + " views";
                    break;
                case 4:
                    text = std::string("This match is for ") + "Futsal" + ". Create a " + "Futsal" +
                           " workspace to open it.";
                    break;
                default:
                    text = std::to_string(n) + " of " + std::to_string(1500) + " required";
            }
            length += text.size();
        }
        benchmark::DoNotOptimize(length);
    }
    state.counters["messages"] = kMessages;
}
BENCHMARK(JoinByHand)->Unit(benchmark::kMillisecond);

void ReadPlainTexts(benchmark::State& state) {
    const auto catalogs = tenLanguages();
    std::size_t allocated = 0;
    for (auto _ : state) {
        const std::size_t before = allocations.load();
        std::size_t length = 0;
        for (int i = 0; i < kMessages; ++i) {
            const AppLocalizations& l = *catalogs[static_cast<std::size_t>(i) % catalogs.size()];
            // The index picks both catalog and text: i = 3 reads the second text from the fr
            // catalog.
            length += (i % 2 == 0 ? l.commonCancel() : l.fieldViewsNothingToCalibrateMessage()).size();
        }
        benchmark::DoNotOptimize(length);
        // Adds up over all iterations, so a single allocation inside any pass leaves the reported
        // counter above zero.
        allocated += allocations.load() - before;
    }
    state.counters["allocations"] = static_cast<double>(allocated);
}
BENCHMARK(ReadPlainTexts)->Unit(benchmark::kMillisecond);

}  // namespace
