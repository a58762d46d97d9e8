#pragma once

// The system share sheet: one request hands a list of files to whatever the platform offers. The
// app installs the platform's sheet at start-up; tests install one that records the requests.
#include <QFuture>
#include <QStringList>
#include <memory>
#include <stdexcept>

namespace corvane::matches {

/// No share sheet is installed: the files stay where they were written.
class ShareSheetUnavailable : public std::runtime_error {
public:
    ShareSheetUnavailable() : std::runtime_error("Sharing files is not available on this platform") {}
};

class ShareSheet {
public:
    virtual ~ShareSheet() = default;

    /// Offers `paths` (absolute, in order) in one request; completes when the sheet is done with
    /// them, whether the user shared or dismissed them.
    virtual QFuture<void> shareFiles(const QStringList& paths) = 0;

    /// The process-wide sheet (UI thread only); null until one is installed.
    static std::shared_ptr<ShareSheet> installed();
    /// Replaces the process-wide sheet; an empty pointer removes it.
    static void install(std::shared_ptr<ShareSheet> sheet);
};

}  // namespace corvane::matches
