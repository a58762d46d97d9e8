#pragma once

// The texts and colours of the sport choice cards and of the first-run continue button, from the
// catalog. Kept out of the view model's translation unit: the sport labels reach the composition
// header, whose `slots` Qt's keywords would rewrite.
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "l10n/app_localizations.h"

namespace corvane {

struct SportChoice {
    std::string id;
    std::string name;
    /// "11-a-side".
    std::string detail;
    std::uint32_t iconColor = 0;
    std::uint32_t railColor = 0;
};

/// A sport's colour (ARGB) from the sport visuals.
std::uint32_t sportColorOf(const std::string& sportId);

/// The registry's sports in its order.
std::vector<SportChoice> sportChoices(const AppLocalizations& l);

/// "Creating…" while busy; "Continue" without a sport; else "Continue with " and the sport's name.
std::string firstRunContinueText(const AppLocalizations& l, const std::optional<std::string>& selectedSportId,
                                 bool busy);

/// The text of a failure, as every error line shows it.
std::string failureText(const AppLocalizations& l, const std::exception_ptr& error);

}  // namespace corvane
