#pragma once

#include <string>

#include "core/sync_codec/sync_root.h"

namespace corvane {

/// Something a synchronisation step noticed and worked around without failing, named by root; the
/// engine decides where it shows.
struct SyncDiagnostic {
    SyncRoot root;
    /// Stable snake_case code, e.g. "foreign_child_row".
    std::string code;
    std::string message;

    bool operator==(const SyncDiagnostic&) const = default;
};

}  // namespace corvane
