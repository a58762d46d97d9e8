#pragma once

// The 24 built-in field views are one table, kept with the sport profiles because their sport
// camera frames by the full views; mapping code reaches them here, with the coverage rules.
#include "core/mapping/field_view_coverage.h"
#include "core/sports/built_in_field_views.h"

namespace corvane::mapping {

using sports::BuiltInFieldView;
namespace BuiltInFieldViews = sports::BuiltInFieldViews;

}  // namespace corvane::mapping
