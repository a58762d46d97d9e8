#pragma once

#include "core/providers/provider_container.h"
#include "l10n/catalog/localizations_base.h"

class QObject;
class QQmlEngine;

namespace corvane {

/// Registers "Corvane.Profiles" and provides `ProfileScreens` over the container's cloud-feature
/// condition, own profile and profile repository; the settings screen places the nickname tile.
void installProfileScreens(QQmlEngine& engine, ProviderContainer& container, const LocalizationScope& texts,
                           QObject* textSource);

}  // namespace corvane
