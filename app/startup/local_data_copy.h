#pragma once

// What the local data's error page and the kept-aside notice say, in the coach's language.
#include <string>

#include "app/startup/session_bootstrap.h"

namespace corvane {

class AppLocalizations;

struct LocalDataCopy {
    /// The error page: shown while the database could not be opened, read or written.
    bool failed = false;
    std::string failureTitle;
    /// The cause and what the coach can do about it.
    std::string failureMessage;
    std::string fileLabel;
    std::string retryLabel;
    /// The notice that a rebuild kept the old file aside, with its path.
    bool keptAside = false;
    std::string keptAsideTitle;
    std::string keptAsideMessage;
    std::string keptAsidePath;
    std::string okLabel;

    bool operator==(const LocalDataCopy&) const = default;
};

/// The catalog's texts for `data`; without a catalog, the English ones.
LocalDataCopy localDataCopy(const StartupData& data, const AppLocalizations* catalog);

}  // namespace corvane
