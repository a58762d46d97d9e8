#include "core/platform_channel/method_channel.h"

#include <QPromise>
#include <QTimer>
#include <map>
#include <memory>

namespace corvane {

namespace {

std::map<std::string, MethodChannel::Handler>& handlers() {
    static std::map<std::string, MethodChannel::Handler> table;
    return table;
}

}  // namespace

QFuture<QVariant> MethodChannel::invokeMethod(const std::string& method, const QVariant& argument) const {
    const auto found = handlers().find(_name);
    if (found != handlers().end()) {
        return found->second(method, argument);
    }
    auto promise = std::make_shared<QPromise<QVariant>>();
    promise->start();
    QFuture<QVariant> future = promise->future();
    QTimer::singleShot(0, [promise, error = MissingPluginException(method, _name)] {
        promise->setException(std::make_exception_ptr(error));
        promise->finish();
    });
    return future;
}

void MethodChannel::setHandler(const std::string& name, Handler handler) {
    if (handler) {
        handlers()[name] = std::move(handler);
    } else {
        handlers().erase(name);
    }
}

}  // namespace corvane
