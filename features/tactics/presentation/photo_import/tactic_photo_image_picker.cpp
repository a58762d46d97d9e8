/*
 * Builds the file dialog's filter from the accepted types: "png" and "jpg" would give "Images
 * (*.png *.jpg)".
 */
#include "features/tactics/presentation/photo_import/tactic_photo_image_picker.h"

namespace corvane::tactics {

std::string tacticPhotoNameFilter() {
    std::string filter = "Images (";
    bool first = true;
    for (const char* type : kTacticPhotoImageTypes) {
        filter += first ? "*." : " *.";
        filter += type;
        first = false;
    }
    return filter + ")";
}

}  // namespace corvane::tactics
