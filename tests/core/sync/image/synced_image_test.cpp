/*
 * Covers the rules by which SyncedImage classifies an image reference and decides whether a file
 * has to be uploaded. References are sorted by their text alone into storage object paths, remote
 * URLs and everything else; the upload decision combines that result with the bucket folder of the
 * image kind. The payload tests then check that the object paths being built are ones the
 * classifying functions recognise again.
 */
#include "core/sync/image/synced_image.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/json/json.h"

namespace corvane {
namespace {

TEST(SyncedImage, TellsStorageObjectPathsFromUrlsAndLocalFiles) {
    // The two answers are never both true. A local file, an empty text and no text at all get
    // false for both.
    struct Case {
        std::optional<std::string> text;
        bool objectPath;
        bool remote;
    };
    // An object path needs two or three folders, no leading slash, a file name such as logo_v3
    // with digits after the v, and a lower-case .png or .jpg ending. Surrounding blanks and line
    // breaks are ignored. One folder too many, as in ws1/a/b/view1/field_v2.jpg, is enough to be
    // rejected.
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
    // Blanks are trimmed and case is ignored, but .png is the only ending kept here; another
    // ending, or none, gives .jpg.
    EXPECT_EQ(SyncedImage::extensionFor(" /photos/Pitch.PNG "), ".png");
    EXPECT_EQ(SyncedImage::extensionFor("/photos/pitch.webp"), ".jpg");
    EXPECT_EQ(SyncedImage::extensionFor("pitch"), ".jpg");

    // The version comes before the local path here, the reverse of the player and team payloads.
    // local_path keeps its upper-case ending while the object path gets the normalised one.
    const OrderedJson payload = SyncedImage::fieldViewUploadPayload(2, "/photos/Pitch.PNG", "view-1", "ws-1");
    EXPECT_EQ(payload.dump(), R"({"id":"view-1","workspace_id":"ws-1","local_path":"/photos/Pitch.PNG",)"
                              R"("object_path":"ws-1/view-1/field_v2.png","asset_version":2})");
    // Closes the circle: a generated path must be recognised as an object path, otherwise a
    // finished upload would not be seen as one.
    EXPECT_TRUE(SyncedImage::isStorageObjectPath(payload["object_path"].get<std::string>()));
}

TEST(SyncedImage, OnlyAFilePickedIntoItsBucketFolderNeedsAnUpload) {
    // picked says whether the local path lies in the bucket folder of its kind; upload can only be
    // true when picked is.
    struct Case {
        const char* name;
        SyncedImageKind kind;
        std::optional<std::string> local;
        std::optional<std::string> remote;
        std::optional<std::string> previous;
        bool picked;
        bool upload;
    };
    const auto photo = SyncedImageKind::playerPhoto;
    const std::string pickedFile = "/data/app/player-photos/p1.jpg";
    const Case cases[] = {
        {"picked, nothing uploaded", photo, pickedFile, std::nullopt, std::nullopt, true, true},
        {"picked, remote is a URL", photo, pickedFile, "https://cdn/p.jpg", std::nullopt, true, true},
        {"picked, already uploaded", photo, pickedFile, "w/t/p1/profile_v2.jpg", std::nullopt, true, false},
        {"picked again, already uploaded", photo, pickedFile, "w/t/p1/profile_v2.jpg",
         "/data/app/player-photos/old.jpg", true, true},
        {"same file, already uploaded", photo, " " + pickedFile, "w/t/p1/profile_v2.jpg", pickedFile, true,
         false},
        {"Windows folder", photo, R"(C:\app\player-photos\p1.jpg)", std::nullopt, std::nullopt, true, true},
        {"relative folder", photo, "player-photos/p1.jpg", std::nullopt, std::nullopt, true, true},
        {"bucket as a name prefix only", photo, "/tmp/player-photos-old/p1.jpg", std::nullopt, std::nullopt,
         false, false},
        {"mixed separators", photo, R"(/app/player-photos\p1.jpg)", std::nullopt, std::nullopt, false, false},
        {"cached copy elsewhere", photo, "/cache/images/p1.jpg", "https://cdn/p.jpg", std::nullopt, false,
         false},
        {"other kind's bucket", SyncedImageKind::teamLogo, pickedFile, std::nullopt, std::nullopt, false,
         false},
        {"team logo", SyncedImageKind::teamLogo, "/app/team-logos/t1.png", std::nullopt, std::nullopt, true,
         true},
        {"Windows photo is no team logo", SyncedImageKind::teamLogo, R"(C:\app\player-photos\p1.jpg)",
         std::nullopt, std::nullopt, false, false},
        {"field image", SyncedImageKind::fieldView, "field-images/pitch.png", "w/v/field_v1.png",
         "field-images/old.png", true, true},
        {"a URL is not local", photo, "https://host/player-photos/p.jpg", std::nullopt, std::nullopt, false,
         false},
        {"blank", photo, "  ", std::nullopt, std::nullopt, false, false},
        {"none", photo, std::nullopt, std::nullopt, std::nullopt, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The kind matters as much as the path: the same file is picked for a player photo and not
        // for a team logo.
        EXPECT_EQ(SyncedImage::isUserPickedLocal(c.kind, c.local), c.picked);
        EXPECT_EQ(SyncedImage::needsUpload(c.kind, c.local, c.remote, c.previous), c.upload);
    }
    // Object paths and URLs can both be fetched, again after trimming; a local path cannot.
    EXPECT_TRUE(SyncedImage::isFetchable("w/t/p1/profile_v2.png"));
    EXPECT_TRUE(SyncedImage::isFetchable(" https://cdn/p.jpg"));
    EXPECT_FALSE(SyncedImage::isFetchable("/cache/p.jpg"));
}

// A player's photo lies one folder deeper than a logo or field image, workspace/team/player, and
// its version is stored under photo_version, where the field view uses asset_version.
TEST(SyncedImage, PlayerPayloadNamesTheVersionedObjectUnderItsTeam) {
    const OrderedJson payload =
        SyncedImage::playerUploadPayload("/app/player-photos/P.PNG", 4, "p1", "t1", "w1");
    EXPECT_EQ(payload.dump(),
              R"({"id":"p1","team_id":"t1","workspace_id":"w1","local_path":"/app/player-photos/P.PNG",)"
              R"("object_path":"w1/t1/p1/profile_v4.png","photo_version":4})");
    EXPECT_TRUE(SyncedImage::isStorageObjectPath(payload["object_path"].get<std::string>()));
}

TEST(SyncedImage, BucketsAndContentTypesFollowThePathWithSafeFallbacks) {
    struct Case {
        const char* path;
        const char* bucket;
        const char* contentType;
    };
    // The bucket follows from the object path pattern and falls back to player-photos whenever
    // that does not match, so logo_v3.jpeg is not placed with the logos. The content type looks
    // only at the ending, ignoring case: /ws1/view1/field_v2.png gets the fallback bucket but
    // still image/png.
    const Case cases[] = {
        {"ws1/team1/logo_v3.png", "team-logos", "image/png"},
        {" ws1/team1/logo_v3.jpg ", "team-logos", "image/jpeg"},
        {"ws1/view1/field_v2.jpg", "field-images", "image/jpeg"},
        {"ws1/team1/p1/profile_v1.jpg", "player-photos", "image/jpeg"},
        {"ws1/team1/p1/profile_v1.PNG", "player-photos", "image/png"},
        {"ws1/team1/logo_v3.jpeg", "player-photos", "image/jpeg"},
        {"/ws1/view1/field_v2.png", "player-photos", "image/png"},
        {"no pattern at all", "player-photos", "image/jpeg"},
        {"", "player-photos", "image/jpeg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(SyncedImage::bucketForPath(c.path), c.bucket);
        EXPECT_EQ(SyncedImage::contentTypeFor(c.path), c.contentType);
    }
    EXPECT_EQ(SyncedImage::bucketOf(SyncedImageKind::playerPhoto), "player-photos");
    EXPECT_EQ(SyncedImage::bucketOf(SyncedImageKind::teamLogo), "team-logos");
    EXPECT_EQ(SyncedImage::bucketOf(SyncedImageKind::fieldView), "field-images");
    EXPECT_EQ(SyncedImage::kindOfTable("field_views"), SyncedImageKind::fieldView);
    // A table without images gives no kind instead of a default, unlike the bucket lookup above.
    EXPECT_EQ(SyncedImage::kindOfTable("tactics"), std::nullopt);
    EXPECT_EQ(SyncedImage::columnsOf(SyncedImageKind::teamLogo).localFile, "local_logo_path");
}

TEST(SyncedImage, TeamPayloadNamesTheVersionedLogo) {
    // A .jpeg file is stored as .jpg, which keeps the object path within the endings that the path
    // pattern accepts.
    const OrderedJson payload = SyncedImage::teamUploadPayload("/app/team-logos/crest.jpeg", 5, "t1", "w1");
    EXPECT_EQ(payload.dump(), R"({"id":"t1","workspace_id":"w1","local_path":"/app/team-logos/crest.jpeg",)"
                              R"("object_path":"w1/t1/logo_v5.jpg","logo_version":5})");
    // The bucket is derived from the generated path alone, so the logo name in it has to lead back
    // to team-logos.
    EXPECT_EQ(SyncedImage::bucketForPath(payload["object_path"].get<std::string>()), "team-logos");
    // The extension is passed with its dot, and version 0 is written out as v0 like any other.
    EXPECT_EQ(SyncedImage::teamObjectPath(".png", "t1", 0, "w1"), "w1/t1/logo_v0.png");
}

}  // namespace
}  // namespace corvane
