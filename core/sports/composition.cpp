/*
 * Answers questions about a sport's positions and formations from the lists held in
 * `CompositionSpec`. Position codes typed or stored in different ways first go through
 * `canonicalCode`, and the default, picker, group and kit lookups build on that form. Formation
 * ids are only trimmed, and `slotsFor` takes its slots from whatever `resolveFormation` settles
 * on. Nothing here changes the spec.
 */
#include "core/sports/composition.h"

#include <algorithm>

#include "core/sports/internal/code_text.h"
#include "core/text/utf16.h"

namespace corvane::sports {

std::vector<SportPosition> CompositionSpec::positionCatalog() const {
    std::vector<SportPosition> catalog;
    catalog.reserve(positions.size());
    for (const SportPositionEntry& entry : positions) {
        catalog.push_back(entry.position);
    }
    return catalog;
}

std::string CompositionSpec::canonicalCode(std::string_view code) const {
    // Trimming and upper-casing come first because the alias keys are upper case. If `aliases`
    // maps "G" to "GK", then " g " becomes "G" and then "GK".
    std::string upper = internal::upperAscii(text::trim(code));
    if (upper.empty()) {
        return upper;
    }
    const auto alias = aliases.find(upper);
    return alias == aliases.end() ? upper : alias->second;
}

std::string CompositionSpec::resolvePositionCode(std::optional<std::string_view> code) const {
    std::string canonical = canonicalCode(code.value_or(std::string_view{}));
    // Only an empty code gets the default. An unknown code such as "XYZ" is kept, so a foreign
    // position is not silently replaced.
    return canonical.empty() ? defaultPositionCode() : canonical;
}

std::string CompositionSpec::defaultPositionCode() const {
    for (const SportPositionEntry& entry : positions) {
        if (entry.position.code == "CM") {
            return entry.position.code;
        }
    }
    for (const SportPositionEntry& entry : positions) {
        // Without a specialist code the first entry is taken. With specialist "GK" and a catalog
        // of "GK", "PV", the result is "PV".
        if (!specialistCode || entry.position.code != *specialistCode) {
            return entry.position.code;
        }
    }
    // Reached only when the catalog is empty or holds nothing but the specialist's position.
    return positions.empty() ? std::string() : positions.front().position.code;
}

std::vector<SportPosition> CompositionSpec::pickerPositions(std::string_view currentCode) const {
    std::vector<SportPosition> picker = positionCatalog();
    const std::string canonical = canonicalCode(currentCode);
    const bool listed = std::any_of(picker.begin(), picker.end(), [&](const SportPosition& position) {
        return position.code == canonical;
    });
    if (!canonical.empty() && !listed) {
        // The text serves as both code and label, since the catalog has no label for it.
        picker.push_back({canonical, canonical});
    }
    return picker;
}

std::optional<std::string> CompositionSpec::groupIdFor(std::string_view code) const {
    const std::string canonical = canonicalCode(code);
    if (canonical.empty()) {
        return std::nullopt;
    }
    for (const SportPositionEntry& entry : positions) {
        // The catalog code is upper-cased for the comparison only, so an entry written in mixed
        // case can still match.
        if (internal::upperAscii(entry.position.code) == canonical) {
            return entry.groupId;
        }
    }
    return std::nullopt;
}

// The reference points into `formations`, so it must not be used after that list changes or the
// spec is gone.
const TeamFormation& CompositionSpec::resolveFormation(std::optional<std::string_view> formationId) const {
    const std::string id = text::trim(formationId.value_or(std::string_view{}));
    const auto byId = [&](std::string_view wanted) {
        return std::find_if(formations.begin(), formations.end(),
                            [&](const TeamFormation& formation) { return formation.id == wanted; });
    };
    if (!id.empty()) {
        if (const auto found = byId(id); found != formations.end()) {
            return *found;
        }
    }
    // The default always names a formation of the list.
    return *byId(defaultFormationId);
}

bool CompositionSpec::isKnownFormation(std::string_view formationId) const {
    return std::any_of(formations.begin(), formations.end(),
                       [&](const TeamFormation& formation) { return formation.id == formationId; });
}

std::vector<TeamFormationSlot> CompositionSpec::slotsFor(std::optional<std::string_view> formationId,
                                                         int count) const {
    const std::vector<TeamFormationSlot>& slots = resolveFormation(formationId).slots;
    // The count is raised to 1 before the cast, since a negative number would turn into a huge
    // unsigned one. A count of -3 gives one slot; a count of 11 on a formation with 5 slots gives
    // 5.
    const std::size_t wanted = static_cast<std::size_t>(std::max(count, 1));
    return {slots.begin(), slots.begin() + static_cast<std::ptrdiff_t>(std::min(wanted, slots.size()))};
}

bool CompositionSpec::wearsSpecialistKit(std::optional<std::string_view> roleCode,
                                         std::optional<std::string_view> positionCode) const {
    if (!specialistCode) {
        return false;
    }
    const std::string specialist = internal::upperAscii(*specialistCode);
    // Either code is enough: with specialist "GK", a player whose position is "gk" wears the kit
    // even when the role code is "CM".
    if (canonicalCode(positionCode.value_or(std::string_view{})) == specialist) {
        return true;
    }
    return canonicalCode(roleCode.value_or(std::string_view{})) == specialist;
}

}  // namespace corvane::sports
