/*
 * Turns a caught error into text by rethrowing it, since an exception_ptr does not reveal its type
 * otherwise.
 */
#include "core/errors/error_text.h"

namespace corvane {

std::string describeError(const std::exception_ptr& error) {
    if (!error) {
        return "Unknown error";
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (const std::string& text) {
        return text;
    } catch (const char* text) {
        // Building a std::string from a null pointer is undefined.
        return text != nullptr ? text : "Unknown error";
    } catch (...) {
        return "Unknown error";
    }
}

}  // namespace corvane
