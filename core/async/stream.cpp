#include "core/async/stream.h"

#include <QDebug>

#include "core/errors/error_text.h"

namespace corvane::stream_detail {

void reportCallbackFailure(const std::exception_ptr& error) {
    qWarning().noquote() << "A stream listener failed:" << QString::fromStdString(describeError(error));
}

}  // namespace corvane::stream_detail
