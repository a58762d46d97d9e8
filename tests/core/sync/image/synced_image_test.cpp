#include "core/sync/image/synced_image.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/json/json.h"

namespace corvane {
namespace {

TEST(SyncedImage, TellsStorageObjectPathsFromUrlsAndLocalFiles) {
    struct Case {
        std::optional<std::string> text;
        bool objectPath;
        bool remote;
    };
    const Case cases[] = {
        {"ws1/team1/logo_v3.png", true, false},
        {"ws1/view1/field_v2.jpg", true, false},
        {"ws1/team1/p1/profile_v1.jpg", true, false},
        {"  ws1/view1/field_v12.png \n", true, false},
        {"ws1/team1/logo_v3.jpeg", false, false},
        {"ws1/team1/logo_v3.PNG", false, false},
        {"/ws1/team1/logo_v3.png", false, false},
        {"ws1/view1/field_v.jpg", false, false},
        {"ws1/a/b/view1/field_v2.jpg", false, false},
        {"https://cdn.example.org/ws1/team1/logo_v3.png", false, true},
        {" http://host/x.jpg", false, true},
        {"/home/coach/field-images/pitch.png", false, false},
        {"", false, false},
        {std::nullopt, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.value_or("(null)"));
        EXPECT_EQ(SyncedImage::isStorageObjectPath(c.text), c.objectPath);
        EXPECT_EQ(SyncedImage::isRemoteUrl(c.text), c.remote);
    }
}

TEST(SyncedImage, FieldViewPayloadNamesTheVersionedObject) {
    EXPECT_EQ(SyncedImage::extensionFor(" /photos/Pitch.PNG "), ".png");
    EXPECT_EQ(SyncedImage::extensionFor("/photos/pitch.webp"), ".jpg");
    EXPECT_EQ(SyncedImage::extensionFor("pitch"), ".jpg");

    const OrderedJson payload = SyncedImage::fieldViewUploadPayload(2, "/photos/Pitch.PNG", "view-1", "ws-1");
    EXPECT_EQ(payload.dump(), R"({"id":"view-1","workspace_id":"ws-1","local_path":"/photos/Pitch.PNG",)"
                              R"("object_path":"ws-1/view-1/field_v2.png","asset_version":2})");
    EXPECT_TRUE(SyncedImage::isStorageObjectPath(payload["object_path"].get<std::string>()));
}

}  // namespace
}  // namespace corvane
