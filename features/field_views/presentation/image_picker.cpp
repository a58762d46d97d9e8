/*
 * Joins the image extensions into one file dialog filter, with a space before each pattern except
 * the first.
 */
#include "features/field_views/presentation/image_picker.h"

namespace corvane::field_views {

std::string imageNameFilter() {
    std::string filter = "Images (";
    bool first = true;
    for (const char* type : kFieldViewImageTypes) {
        filter += first ? "*." : " *.";
        filter += type;
        first = false;
    }
    return filter + ")";
}

}  // namespace corvane::field_views
