#pragma once

#include <memory>

#include "core/providers/provider_container.h"
#include "features/import/data/sports_proxy_client.h"

namespace corvane::import {

/// The proxy client over the backend client's function call and the key store's `hasKey`; none
/// (a null pointer) in local mode and while the device is offline (unknown counts as online).
/// Built anew when the backend client, the online state or the key store changes.
extern const Provider<std::shared_ptr<SportsProxyClient>> sportsProxyClientProvider;

}  // namespace corvane::import
