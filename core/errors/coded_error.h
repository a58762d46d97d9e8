#pragma once

#include <stdexcept>
#include <string>

namespace corvane {

/// A failure whose message is a stable code ("invalid_proposal", "image_too_large"): the AI coach and
/// the photo import raise these, and their screens map the code to a message.
class CodedError : public std::runtime_error {
public:
    explicit CodedError(const std::string& code) : std::runtime_error(code) {}

    std::string code() const { return what(); }
};

}  // namespace corvane
