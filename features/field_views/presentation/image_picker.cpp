#include "features/field_views/presentation/image_picker.h"

#include "core/text/utf16.h"

namespace corvane::field_views {

bool isFieldViewImageName(const std::string& fileName) {
    const std::size_t dot = fileName.rfind('.');
    if (dot == std::string::npos || dot == 0) {
        return false;
    }
    const std::string extension = text::lowerAscii(fileName.substr(dot + 1));
    for (const char* type : kFieldViewImageTypes) {
        if (extension == type) {
            return true;
        }
    }
    return false;
}

}  // namespace corvane::field_views
