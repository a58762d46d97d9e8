#pragma once

#include <string>

#include "core/sports/ball.h"
#include "core/sports/composition.h"
#include "core/sports/kit.h"
#include "core/sports/object_catalog.h"
#include "core/sports/pitch.h"
#include "core/sports/tactic_taxonomy.h"

namespace corvane::sports {

/// Everything sport-dependent is read from a sport's profile (through `SportRegistry::require`)
/// rather than kept in tables of its own. Profiles are constant; the derived values (motion,
/// anchors, carry style) are in `SportProfileAdvanced`.
class SportProfile {
public:
    virtual ~SportProfile() = default;

    /// "football", "futsal", "handball", "basketball" or "rugby".
    virtual const std::string& id() const = 0;
    /// English display name ("Football").
    virtual const std::string& name() const = 0;
    virtual const PitchSpec& pitch() const = 0;
    virtual const CompositionSpec& composition() const = 0;
    virtual const BallSpec& ball() const = 0;
    /// The field objects; every built-in sport offers the ball only.
    virtual const ObjectCatalog& objects() const = 0;
    virtual const TacticTaxonomy& taxonomy() const = 0;
    virtual const KitSpec& kit() const = 0;

protected:
    SportProfile() = default;
    SportProfile(const SportProfile&) = default;
    SportProfile& operator=(const SportProfile&) = default;
};

}  // namespace corvane::sports
