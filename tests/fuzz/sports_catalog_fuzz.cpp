// A sports-data reply: decoded into rows as the proxy client does, then read as each level's rows.
#include "features/import/data/sports_proxy_client.h"
#include "features/import/domain/sports_catalog.h"
#include "tests/fuzz/fuzz_input.h"

using namespace corvane;

// Decodes one parsed reply into rows, then gives those rows to the catalog readers twice, once as
// football and once as basketball.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parsed = json::parseOrdered(fuzz::textOf(data, size));
    if (!parsed) {
        return 0;
    }
    // One boundary covers the whole pass: the first std::exception ends it, leaving the remaining
    // rows and the other sport unread for this input.
    fuzz::asTheCallerDoes([&] {
        const auto decoded = import::SportsProxyClient::decode(*parsed);
        for (const char* sport : {"football", "basketball"}) {
            import::SportsCatalog::playersFromAnyRows(decoded.rows, sport);
            // The list reader above takes all rows at once, while these three take them singly.
            for (const OrderedJson& row : decoded.rows) {
                import::SportsCatalog::teamFromResponse(row, sport);
                import::SportsCatalog::playersFromSquadResponse(row, sport);
                import::SportsCatalog::profileFromResponse(row, sport);
            }
        }
    });
    return 0;
}
