#include <QHostAddress>
#include <QTcpSocket>
#include <QUrl>

#include "tests/tools/backend/server/standin_test_support.h"

namespace corvane::standin_tests {
namespace {

// Nothing is checked here: the caller judges the status, since a refusal is often the expected
// answer. The content type is `image/png` for every upload, whatever the path's extension.
StandInReply upload(const StandInUser& user, const std::string& path, const QByteArray& bytes, bool upsert) {
    StandInClient& standIn = StandInClient::shared();
    std::map<std::string, std::string> headers{{"apikey", standIn.publishableKey()},
                                               {"Authorization", "Bearer " + user.accessToken},
                                               {"Content-Type", "image/png"}};
    if (upsert) {
        headers["x-upsert"] = "true";
    }
    return standIn.send("POST", "/storage/v1/object/team-logos/" + path, bytes, headers);
}

StandInReply download(const StandInUser& user, const std::string& path) {
    return StandInClient::shared().asUser(user, "GET", "/storage/v1/object/team-logos/" + path);
}

TEST(StandInStorage, WritersStoreObjectsMembersReadThemOthersFindNothing) {
    StandInClient& standIn = StandInClient::shared();
    const RoleWorkspace w = RoleWorkspace::make();
    const std::string logo = w.id + "/" + freshId() + "/logo_v1.png";
    // The length is given by hand: 8 signature bytes plus the 5 of "first" make 13.
    const QByteArray png("\x89PNG\r\n\x1a\nfirst", 13);

    ASSERT_EQ(upload(w.editor, logo, png, false).status, 200);
    // Without `x-upsert` a second write to the same path is a conflict. The body repeats the
    // status as a string, "409", not as a number.
    const StandInReply again = upload(w.editor, logo, "second", false);
    EXPECT_EQ(again.status, 409);
    EXPECT_EQ(again.json()["statusCode"], "409");
    EXPECT_EQ(upload(w.editor, logo, "second", true).status, 200);

    const StandInReply read = download(w.viewer, logo);
    EXPECT_EQ(read.status, 200);
    EXPECT_EQ(read.body, "second");
    EXPECT_EQ(read.header("content-type"), "image/png");
    // A reader without access gets the 404 of a missing object, so the answer does not reveal that
    // the file exists. Refused writes below get 403 instead.
    EXPECT_EQ(download(w.stranger, logo).status, 404);
    EXPECT_EQ(download(w.revoked, logo).status, 404);

    // Upsert is on and the path is new, so the 403 can only come from the viewer's role and not
    // from a conflict.
    const StandInReply refused = upload(w.viewer, w.id + "/x/logo_v1.png", png, true);
    EXPECT_EQ(refused.status, 403);
    EXPECT_TRUE(refused.json().contains("statusCode") && refused.json().contains("error") &&
                refused.json().contains("message"));
    EXPECT_EQ(upload(w.stranger, w.id + "/x/logo_v1.png", png, true).status, 403);

    // One of the two names was never stored. The call still succeeds, and its reply lists just the
    // object that was removed, hence a size of 1.
    const StandInReply removed = standIn.asUser(w.editor, "DELETE", "/storage/v1/object/team-logos",
                                                {{"prefixes", {logo, w.id + "/missing.png"}}});
    ASSERT_EQ(removed.status, 200);
    EXPECT_EQ(removed.json().size(), 1u);
    EXPECT_EQ(download(w.owner, logo).status, 404);
}

TEST(StandInStorage, ListingShowsTheFilesAndFoldersBelowAPrefix) {
    StandInClient& standIn = StandInClient::shared();
    const StandInUser owner = standIn.createUser();
    const std::string workspace = standIn.createWorkspace(owner);
    for (const char* path : {"/a/logo_v1.png", "/a/logo_v2.png", "/b/logo_v1.jpg"}) {
        ASSERT_EQ(upload(owner, workspace + path, "x", false).status, 200);
    }
    // Folders come back with a null `id`. The trailing slash added here lets one list of strings
    // tell "a/" the folder from a file called "a".
    const auto names = [&](const nlohmann::json& body) {
        std::vector<std::string> out;
        for (const nlohmann::json& entry :
             standIn.asUser(owner, "POST", "/storage/v1/object/list/team-logos", body).json()) {
            out.push_back(entry["name"].get<std::string>() + (entry["id"].is_null() ? "/" : ""));
        }
        return out;
    };
    EXPECT_EQ(names({{"prefix", workspace}}), (std::vector<std::string>{"a/", "b/"}));
    EXPECT_EQ(names({{"prefix", workspace + "/a"}}),
              (std::vector<std::string>{"logo_v1.png", "logo_v2.png"}));
    // The offset skips logo_v1.png and the limit then stops after one entry, which leaves
    // logo_v2.png.
    EXPECT_EQ(names({{"prefix", workspace + "/a"}, {"limit", 1}, {"offset", 1}}),
              (std::vector<std::string>{"logo_v2.png"}));
    EXPECT_EQ(names({{"prefix", workspace + "/a"}, {"search", "v2"}}),
              (std::vector<std::string>{"logo_v2.png"}));
}

TEST(StandInStorage, SignedLinksOpenTheObjectWithoutASessionUntilTheyExpire) {
    StandInClient& standIn = StandInClient::shared();
    const StandInUser owner = standIn.createUser();
    const std::string workspace = standIn.createWorkspace(owner);
    const std::string path = workspace + "/t/logo_v3.png";
    ASSERT_EQ(upload(owner, path, "pixels", false).status, 200);

    const StandInReply signedReply =
        standIn.asUser(owner, "POST", "/storage/v1/object/sign/team-logos/" + path, {{"expiresIn", 60}});
    ASSERT_EQ(signedReply.status, 200) << signedReply.body.toStdString();
    const std::string link = signedReply.json()["signedURL"];
    // No user headers are sent, so the token in the link is all that grants access. The returned
    // link is relative to `/storage/v1`.
    const StandInReply opened = standIn.send("GET", "/storage/v1" + link);
    EXPECT_EQ(opened.status, 200);
    EXPECT_EQ(opened.body, "pixels");
    // A token for one object opens no other, and an expired one opens nothing.
    const std::string token = link.substr(link.find("token=") + 6);
    EXPECT_EQ(
        standIn.send("GET", "/storage/v1/object/sign/team-logos/" + workspace + "/t/other.png?token=" + token)
            .status,
        400);
    // A negative lifetime gives a link that is already past its end, so the test need not wait.
    const std::string expired =
        standIn.asUser(owner, "POST", "/storage/v1/object/sign/team-logos/" + path, {{"expiresIn", -1}})
            .json()["signedURL"];
    EXPECT_EQ(standIn.send("GET", "/storage/v1" + expired).status, 400);
    // Private buckets have no public links.
    EXPECT_EQ(standIn.send("GET", "/storage/v1/object/public/team-logos/" + path).status, 400);
}

// The status of a request written by hand, so that no client tidies its path first.
int rawStatus(const std::string& target, const StandInUser& user) {
    StandInClient& standIn = StandInClient::shared();
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, QUrl(QString::fromStdString(standIn.url())).port());
    // Failures return values that are no HTTP status: 0 when no connection is made, -1 when no
    // status line arrives. Either one fails the caller's comparison.
    if (!socket.waitForConnected(5000)) {
        return 0;
    }
    // The write is only buffered; the wait in the loop below sends it. Content-Length matches the
    // single "x" of the body.
    socket.write(QByteArray::fromStdString(
        "POST " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\napikey: " + standIn.publishableKey() +
        "\r\nAuthorization: Bearer " + user.accessToken +
        "\r\nContent-Length: 1\r\nConnection: close\r\n\r\nx"));
    // The status line is all that is read; the server keeps the connection open.
    QByteArray reply;
    while (!reply.contains("\r\n") && socket.waitForReadyRead(5000)) {
        reply += socket.readAll();
    }
    // "HTTP/1.1 " is 9 characters long, so "HTTP/1.1 400 ..." yields 400 from the three characters
    // at position 9.
    return reply.startsWith("HTTP/1.1 ") ? reply.mid(9, 3).toInt() : -1;
}

TEST(StandInStorage, PathsThatCouldEscapeAreRefused) {
    StandInClient& standIn = StandInClient::shared();
    const StandInUser owner = standIn.createUser();
    const std::string workspace = standIn.createWorkspace(owner);
    EXPECT_EQ(rawStatus("/storage/v1/object/team-logos/" + workspace + "/../../secrets.json", owner), 400);
    // A plain path sent the same way succeeds, which shows that the 400 above is due to the `..`
    // segments and not to the handwritten request.
    EXPECT_EQ(rawStatus("/storage/v1/object/team-logos/" + workspace + "/ok.png", owner), 200);
    // These are a leading slash, an encoded backslash, an encoded NUL and an empty segment. Upsert
    // is on below, so no conflict can hide the reason for a refusal.
    for (const std::string& path : {"/" + workspace + "/a.png", workspace + "%5Ca.png",
                                    workspace + "/a%00.png", workspace + "//a.png"}) {
        SCOPED_TRACE(path);
        const StandInReply reply = upload(owner, path, "x", true);
        EXPECT_EQ(reply.status, 400) << reply.body.toStdString();
        EXPECT_EQ(reply.json()["statusCode"], "400");
    }
    // Bucket names are matched by case: `Team-Logos` is refused, not taken for `team-logos`.
    EXPECT_EQ(standIn.asUser(owner, "GET", "/storage/v1/object/Team-Logos/" + workspace + "/a.png").status,
              400);
}

}  // namespace
}  // namespace corvane::standin_tests
