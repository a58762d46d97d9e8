/*
 * Pins the dialog's name filter as exact text, so the order and spacing of the patterns count too.
 */
#include "features/field_views/presentation/image_picker.h"

#include <gtest/gtest.h>

namespace corvane::field_views {
namespace {

TEST(FieldViewImagePicker, TheDialogFilterOffersTheNineImageTypes) {
    EXPECT_EQ(imageNameFilter(), "Images (*.jpg *.jpeg *.png *.bmp *.webp *.gif *.tif *.tiff *.apng)");
}

}  // namespace
}  // namespace corvane::field_views
