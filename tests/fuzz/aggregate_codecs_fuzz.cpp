// The aggregate codecs and the root rows of a pull, each given the same value.
#include "core/sync_codec/field_view_points_codec.h"
#include "core/sync_codec/match_lineup_codec.h"
#include "core/sync_codec/root_row_codec.h"
#include "core/sync_codec/tactic_board_codec.h"
#include "tests/fuzz/fuzz_input.h"

using namespace corvane;

// Parses the fuzz bytes as JSON once and hands that one value to nine decoders in turn: three
// aggregate codecs, then six readers of cloud rows. Each call has its own exception boundary, so a
// std::exception thrown by one decoder does not keep the later ones from seeing the same value.
// Bytes that do not parse as JSON end the run early.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parsed = json::parseOrdered(fuzz::textOf(data, size));
    if (!parsed) {
        return 0;
    }
    const OrderedJson& value = *parsed;
    // A fixed time in place of the clock keeps a crash repeatable, since the same bytes meet the
    // same now.
    const Timestamp now{std::chrono::seconds(1'740'000'000)};
    fuzz::asTheCallerDoes([&] { TacticBoardCodec::decode("t", value, now); });
    fuzz::asTheCallerDoes([&] { MatchLineupCodec::decode("mt", value, now); });
    fuzz::asTheCallerDoes([&] { FieldViewPointsCodec::decode("fv", value, now); });
    fuzz::asTheCallerDoes([&] { RootRowCodec::teamFromCloud(value, now); });
    fuzz::asTheCallerDoes([&] { RootRowCodec::playerFromCloud(value, now); });
    fuzz::asTheCallerDoes([&] { RootRowCodec::fieldViewFromCloud(value, now); });
    fuzz::asTheCallerDoes([&] { RootRowCodec::tacticFromCloud(value, now); });
    fuzz::asTheCallerDoes([&] { RootRowCodec::matchFromCloud(value, now); });
    fuzz::asTheCallerDoes([&] { RootRowCodec::matchTacticFromCloud(value, now); });
    return 0;
}
