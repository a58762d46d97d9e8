#pragma once

// The field-view repository in the provider container, and the stream providers built on it. A raise
// of the sync revision, another signed-in user or another workspace context builds a new repository,
// and with it every provider below starts its query again.
#include <optional>
#include <string>
#include <vector>

#include "core/async/stream_value.h"
#include "core/providers/provider_container.h"
#include "features/field_views/data/field_view_repository.h"

namespace corvane::field_views {

extern const Provider<FieldViewRepository> fieldViewRepositoryProvider;

extern const Provider<StreamValue<std::vector<db::FieldView>>> allFieldViewsProvider;
extern const Provider<StreamValue<std::vector<db::FieldView>>> selectableFieldViewsProvider;
/// Keyed by view id.
extern const ProviderFamily<StreamValue<std::optional<db::FieldView>>, std::string> fieldViewByIdProvider;
/// Keyed by a `fieldViewIdsKey`.
extern const ProviderFamily<StreamValue<std::vector<db::FieldView>>, std::string> fieldViewsByIdsProvider;

}  // namespace corvane::field_views
