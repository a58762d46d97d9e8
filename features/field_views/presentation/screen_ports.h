#pragma once

// What the field views screens need from the app around them, as plain calls: navigation, the
// toast and the texts. The view layer binds them to the router, the kit's toast and the catalog;
// tests record them.
#include <any>
#include <functional>
#include <string>

#include "l10n/app_localizations.h"

namespace corvane::field_views {

struct FieldViewsToast {
    std::string text;
    bool error = false;

    friend bool operator==(const FieldViewsToast&, const FieldViewsToast&) = default;
};

struct FieldViewsScreenPorts {
    /// Replaces the location (the router's `go`), with an optional extra value.
    std::function<void(const std::string& location, std::any extra)> go;
    std::function<void(FieldViewsToast)> toast;
    /// The texts of the current language.
    std::function<const AppLocalizations&()> texts;
};

}  // namespace corvane::field_views
