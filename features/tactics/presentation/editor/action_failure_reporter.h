#pragma once

// The one place where a failure that an editor action did not catch ends: a log line and an error
// toast with the failure's user text in the coach's language. Never lets the failure leave the
// event loop.
#include <exception>
#include <functional>
#include <string>

namespace corvane {
class AppLocalizations;
}

namespace corvane::tactics {

class ActionFailureReporter {
public:
    ActionFailureReporter() = default;
    explicit ActionFailureReporter(std::function<void(const std::string& text)> toast) : _toast(std::move(toast)) {}

    /// Where the toasts go (the screen's toast host); none shows only the log line.
    void setToast(std::function<void(const std::string& text)> toast) { _toast = std::move(toast); }
    /// Logs the failure and shows `CatalogLabels::actionError` of it: an error's own text is for the
    /// log only.
    void report(const std::exception_ptr& error, const AppLocalizations& l) const;

private:
    std::function<void(const std::string&)> _toast;
};

}  // namespace corvane::tactics
