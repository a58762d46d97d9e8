#include "features/field_views/presentation/image_picker.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "features/field_views/presentation/screens/image_folder_model.h"

namespace corvane::field_views {
namespace {

TEST(FieldViewImagePicker, OnlyTheImageTypesInAnyCase) {
    const struct {
        const char* name;
        bool image;
    } cases[] = {{"pitch.jpg", true}, {"pitch.JPEG", true}, {"a.png", true},      {"a.bmp", true},
                 {"a.webp", true},    {"a.gif", true},      {"a.tif", true},      {"a.TIFF", true},
                 {"a.apng", true},    {"a.heic", false},    {"notes.txt", false}, {"jpg", false},
                 {".png", false},     {"a.png.zip", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isFieldViewImageName(c.name), c.image);
    }
}

TEST(FieldViewImagePicker, AFolderListsItsFoldersFirstThenItsImages) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QDir(dir.path()).mkdir("photos");
    for (const char* name : {"b.png", "A.jpg", "readme.md"}) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ImageFolderModel model;
    model.setFolder(dir.path());
    ASSERT_EQ(model.count(), 3);
    const auto nameAt = [&model](int row) {
        return model.data(model.index(row), ImageFolderModel::NameRole).toString();
    };
    EXPECT_EQ(nameAt(0), "photos");
    EXPECT_TRUE(model.data(model.index(0), ImageFolderModel::IsFolderRole).toBool());
    EXPECT_EQ(nameAt(1), "A.jpg");
    EXPECT_EQ(nameAt(2), "b.png");
    model.setFolder(dir.filePath("photos"));
    EXPECT_EQ(model.count(), 0);
    model.up();
    EXPECT_EQ(model.folder(), QDir::cleanPath(dir.path()));
}

}  // namespace
}  // namespace corvane::field_views
