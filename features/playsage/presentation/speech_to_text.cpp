/*
 * Refuses dictation with a future that already holds the exception, so the call itself does not
 * throw.
 */
#include "features/playsage/presentation/speech_to_text.h"

#include <stdexcept>

namespace corvane::playsage {

QFuture<void> DesktopSpeechToText::listen(Results, int) {
    return QtFuture::makeExceptionalFuture(
        std::make_exception_ptr(std::runtime_error("Dictation is not offered on this platform.")));
}

}  // namespace corvane::playsage
