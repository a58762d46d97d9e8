/*
 * Serves the built-in sports as constant profiles that hold nothing but an index. Each getter uses
 * that index to pick its sport's row from a table, so the numbers passed by the profile
 * constructors, the name list and the tables must all keep the same order. Lookups by text go
 * through `maybe`, on which both `require` and `isImplemented` rest.
 */
#include "core/sports/sport_registry.h"

#include "core/sports/internal/sport_tables.h"
#include "core/text/utf16.h"

namespace corvane::sports {

namespace {

struct SportName {
    std::string id;
    std::string name;
};

// Registry order; the index of a sport in every table.
const std::array<SportName, internal::kSportCount>& sportNames() {
    // Built on the first call and kept until the program ends, so the references handed out by
    // `id` and `name` stay valid.
    static const std::array<SportName, internal::kSportCount> names = {{
        {"football", "Football"},
        {"futsal", "Futsal"},
        {"handball", "Handball"},
        {"basketball", "Basketball"},
        {"rugby", "Rugby"},
    }};
    return names;
}

// Only converts the type. The name lookups index without a range check, so the index has to be one
// of the registered sports, 0 to 4.
std::size_t at(int index) {
    return static_cast<std::size_t>(index);
}

}  // namespace

const std::string& BuiltInSportProfile::id() const {
    return sportNames()[at(_index)].id;
}
const std::string& BuiltInSportProfile::name() const {
    return sportNames()[at(_index)].name;
}
const PitchSpec& BuiltInSportProfile::pitch() const {
    return internal::pitchTable(_index);
}
const CompositionSpec& BuiltInSportProfile::composition() const {
    return internal::compositionTable(_index);
}
const BallSpec& BuiltInSportProfile::ball() const {
    return internal::ballTable(_index);
}
const ObjectCatalog& BuiltInSportProfile::objects() const {
    return internal::objectTable(_index);
}
const TacticTaxonomy& BuiltInSportProfile::taxonomy() const {
    return internal::taxonomyTable(_index);
}
const KitSpec& BuiltInSportProfile::kit() const {
    return internal::kitTable(_index);
}

const std::array<const SportProfile*, 5>& SportRegistry::profiles() {
    // The array below holds pointers to these function-local statics, so callers may keep a
    // profile pointer for the rest of the run.
    static const FootballProfile football;
    static const FutsalProfile futsal;
    static const HandballProfile handball;
    static const BasketballProfile basketball;
    static const RugbyProfile rugby;
    // The position here must match each profile's index, and the first entry doubles as the
    // fallback of `require`.
    static const std::array<const SportProfile*, 5> all = {&football, &futsal, &handball, &basketball,
                                                           &rugby};
    return all;
}

const SportProfile* SportRegistry::maybe(std::string_view sportId) {
    // Only the surrounding space is forgiven: " rugby " finds rugby, while "Rugby" finds nothing.
    const std::string id = text::trim(sportId);
    if (id.empty()) {
        return nullptr;
    }
    for (const SportProfile* profile : profiles()) {
        if (profile->id() == id) {
            return profile;
        }
    }
    return nullptr;
}

const SportProfile& SportRegistry::require(std::string_view sportId) {
    const SportProfile* profile = maybe(sportId);
    // Putting another sport first in `profiles` would change what unknown ids resolve to.
    return profile != nullptr ? *profile : *profiles().front();
}

bool SportRegistry::isImplemented(std::string_view sportId) {
    return maybe(sportId) != nullptr;
}

}  // namespace corvane::sports
