#pragma once

// Named channels from the application to native code. The native side registers a handler per
// channel; a call on a channel without a handler fails asynchronously with
// `MissingPluginException`, as it does on a runner that does not implement that channel.
#include <QFuture>
#include <QVariant>
#include <functional>
#include <stdexcept>
#include <string>

namespace corvane {

class MissingPluginException : public std::runtime_error {
public:
    MissingPluginException(const std::string& method, const std::string& channel)
        : std::runtime_error("No implementation found for method " + method + " on channel " + channel) {}
};

/// An error reply of a channel's native side: a stable code for programs and a message for people.
class PlatformException : public std::runtime_error {
public:
    PlatformException(std::string code, const std::string& message)
        : std::runtime_error(message), _code(std::move(code)) {}

    const std::string& code() const { return _code; }

private:
    std::string _code;
};

class MethodChannel {
public:
    using Handler = std::function<QFuture<QVariant>(const std::string& method, const QVariant& argument)>;

    explicit MethodChannel(std::string name) : _name(std::move(name)) {}

    const std::string& name() const { return _name; }
    /// Calls `method` on the native side. Fails with `MissingPluginException` in a later turn of the
    /// event loop when nothing handles the channel.
    QFuture<QVariant> invokeMethod(const std::string& method, const QVariant& argument = {}) const;

    /// Installs (or, with an empty handler, removes) the native side of channel `name`. Process-wide;
    /// UI thread only.
    static void setHandler(const std::string& name, Handler handler);

private:
    std::string _name;
};

}  // namespace corvane
