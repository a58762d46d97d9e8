// Input no client of the app would send: deep nesting, mistyped members, NUL bytes, HEAD on a kept
// connection. Each is answered in its route's shape and the server goes on serving.
#include <QTcpSocket>
#include <QUrl>
#include <random>

#include "tests/support/qt_wait.h"
#include "tests/tools/backend/server/standin_test_support.h"

namespace corvane::standin_tests {
namespace {

// About 100 KB of nothing but nesting.
const std::string kDeep = std::string(50000, '[') + std::string(50000, ']');

// Takes the body as ready text, so a case can send nesting that no nlohmann::json value was built
// for. A null user sends the publishable key alone, with no Authorization header; otherwise the
// user's access token goes along as a bearer token.
StandInReply postRaw(const StandInUser* user, const std::string& path, const std::string& body) {
    StandInClient& standIn = StandInClient::shared();
    std::map<std::string, std::string> headers{{"apikey", standIn.publishableKey()},
                                               {"Content-Type", "application/json"}};
    if (user) {
        headers["Authorization"] = "Bearer " + user->accessToken;
    }
    return standIn.send("POST", path, QByteArray::fromStdString(body), headers);
}

TEST(StandInOutsideInput, DeepNestingIsRefusedOnEveryRouteAndTheServerGoesOn) {
    StandInClient& standIn = StandInClient::shared();
    const StandInUser user = standIn.createUser();
    struct Case {
        const StandInUser* user;
        std::string path;
        std::string body;
        std::string code;  // of a PostgREST body; empty for the other routes' shapes
    };
    // The teams and token cases go out with the key alone and the other three with a signed-in
    // user, yet 400 is expected of all five: the unreadable body decides the answer, not who sent
    // it.
    const std::vector<Case> cases{
        {nullptr, "/rest/v1/teams", kDeep, "PGRST102"},
        {&user, "/rest/v1/rpc/sync_push", R"({"p_ops":)" + kDeep + "}", "PGRST102"},
        {nullptr, "/auth/v1/token?grant_type=password", R"({"email":)" + kDeep + "}", ""},
        {&user, "/storage/v1/object/list/team-logos", R"({"prefix":)" + kDeep + "}", ""},
        {&user, "/functions/v1/playsage", R"({"context":)" + kDeep + "}", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const StandInReply reply = postRaw(c.user, c.path, c.body);
        EXPECT_EQ(reply.status, 400) << reply.body.left(300).toStdString();
        // The two REST cases also have their error code compared. For the auth, storage and
        // functions routes the status is the whole check.
        if (!c.code.empty()) {
            EXPECT_EQ(reply.json()["code"], c.code);
        }
    }
    // 256 levels are still JSON the routes read.
    const std::string allowed = std::string(255, '[') + std::string(255, ']');
    // The object around p_ops is one level and the array 255 more, which makes 256. The array
    // holds a single element that is itself an array, no usable operation, but the call as a whole
    // still answers 200.
    EXPECT_EQ(postRaw(&user, "/rest/v1/rpc/sync_push", R"({"p_ops":)" + allowed + "}").status, 200);
    // Reading back the user's own profile, exactly one row, shows that the REST route still finds
    // data after the refusals.
    EXPECT_EQ(standIn.asUser(user, "GET", "/rest/v1/profiles?select=id&id=eq." + user.id).json().size(), 1u);
}

TEST(StandInOutsideInput, MistypedMembersAreAnswered400NamingTheMember) {
    StandInClient& standIn = StandInClient::shared();
    const RoleWorkspace w = RoleWorkspace::make();
    struct Case {
        std::string path;
        nlohmann::json body;
        std::string member;
    };
    const std::string jpeg = "data:image/jpeg;base64,AAAA";
    // Each body bends one member and keeps the ones beside it well typed, so the message has one
    // name to give. In the context.players case the wrong value is the text in x, inside a player,
    // but the path expected in the message ends at players.
    const std::vector<Case> cases{
        {"/storage/v1/object/list/team-logos", {{"prefix", 5}}, "prefix"},
        {"/storage/v1/object/list/team-logos", {{"prefix", w.id}, {"limit", "ten"}}, "limit"},
        {"/storage/v1/object/list/team-logos", {{"prefix", w.id}, {"offset", true}}, "offset"},
        {"/storage/v1/object/sign/team-logos", {{"expiresIn", 60}, {"paths", "a.png"}}, "paths"},
        {"/functions/v1/sports-proxy", {{"sport", 1}, {"path", "teams?id=1"}}, "sport"},
        {"/functions/v1/playsage", {{"protocolVersion", "2"}, {"prompt", "Press?"}, {"workspaceId", w.id}},
         "protocolVersion"},
        {"/functions/v1/playsage", {{"protocolVersion", 2}, {"prompt", "Press?"}, {"workspaceId", 7}}, "workspaceId"},
        {"/functions/v1/playsage",
         {{"protocolVersion", 2}, {"prompt", "Press?"}, {"workspaceId", w.id}, {"context", "board"}},
         "context"},
        {"/functions/v1/playsage",
         {{"protocolVersion", 2},
          {"prompt", "Press?"},
          {"workspaceId", w.id},
          {"context", {{"players", {{{"id", "p1"}, {"x", "left"}}}}}}},
         "context.players"},
        {"/functions/v1/analyze-tactic-photo", {{"image", jpeg}, {"workspaceId", 12}}, "workspaceId"},
        {"/functions/v1/analyze-tactic-photo", {{"image", jpeg}, {"workspaceId", w.id}, {"landmarks", {1, 2}}},
         "landmarks"},
    };
    for (const Case& c : cases) {
        // Several cases share a path, so the trace carries the body as well to tell them apart
        // when one fails.
        SCOPED_TRACE(c.path + " " + c.body.dump());
        const StandInReply reply = standIn.asUser(w.owner, "POST", c.path, c.body);
        EXPECT_EQ(reply.status, 400) << reply.body.toStdString();
        const nlohmann::json body = reply.json();
        // This has to be an ASSERT: value() below throws on JSON that is not an object, and a
        // plain text reply would then end the test with an exception instead of a readable
        // failure.
        ASSERT_TRUE(body.is_object()) << reply.body.toStdString();
        // A missing message reads as an empty string, in which no member name is found, so it
        // fails here without throwing. The rest of the wording is left open.
        EXPECT_NE(body.value("message", std::string()).find(c.member), std::string::npos) << body.dump();
        EXPECT_TRUE(body.contains("error")) << body.dump();
    }
}

TEST(StandInOutsideInput, TextWithANulByteIsRefusedAsPostgresRefusesIt) {
    StandInClient& standIn = StandInClient::shared();
    // A fresh id in the address lets the signup below succeed on a server that has already served
    // other tests.
    const std::string email = "nul." + freshId() + "@corvane.test";
    const auto authPost = [&](const std::string& path, const nlohmann::json& body) {
        return standIn.send("POST", "/auth/v1/" + path, QByteArray::fromStdString(body.dump()),
                            {{"apikey", standIn.publishableKey()}});
    };
    // The account must exist with exactly this password. If the server cut text at the NUL,
    // "long-enough", NUL, "x" would become "long-enough" and sign in with 200; the same holds for
    // the address in the second request.
    ASSERT_EQ(authPost("signup", {{"email", email}, {"password", "long-enough"}}).status, 200);
    const StandInUser user = standIn.createUser();
    const std::string workspace = standIn.createWorkspace(user);
    // The length argument is needed: built from the literal alone, the string would stop at the
    // NUL and be empty, and the requests below would carry no NUL at all.
    const std::string nul("\0", 1);
    // The requests run in the order written, as the list is filled. They bring the NUL in by three
    // ways: an escape in a JSON body, %00 in a query filter, and an escape inside the row of a
    // pushed operation.
    std::vector<StandInReply> replies{
        authPost("token?grant_type=password", {{"email", email}, {"password", "long-enough" + nul + "x"}}),
        authPost("token?grant_type=password", {{"email", email + nul + "x"}, {"password", "long-enough"}}),
        authPost("signup", {{"email", "other" + nul + email}, {"password", "long-enough"}}),
        standIn.asUser(user, "GET", "/rest/v1/profiles?select=id&id=eq." + user.id + "%00tail"),
        standIn.rpc(user, "set_my_nickname", {{"p_nickname", "nick" + nul + "name"}}),
        standIn.rpc(user, "sync_fetch_row", {{"p_table", "teams" + nul}, {"p_id", "x"}}),
        // Inside a JSON argument PostgreSQL's own jsonb refuses it.
        standIn.rpc(user, "sync_push",
                    {{"p_ops", nlohmann::json::array({pushOp(freshId(), "teams", freshId(), 0,
                                                             {{"workspace_id", workspace}, {"name", "a" + nul}})})}}),
    };
    // The index in the trace is the position in the list above, so 0 is the password and 3 the
    // query filter.
    for (std::size_t i = 0; i < replies.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(replies[i].status, 400) << replies[i].body.toStdString();
        EXPECT_EQ(replies[i].json()["code"], "22P05") << replies[i].body.toStdString();
    }
}

// Ids out of bounds or out of form, and values the database itself cannot take, are refused per
// operation in the push's own words; the other operations of the call are stored all the same.
TEST(StandInOutsideInput, AMalformedPushOperationIsRejectedWithoutTheDatabasesWords) {
    StandInClient& standIn = StandInClient::shared();
    const StandInUser user = standIn.createUser();
    const std::string workspace = standIn.createWorkspace(user);
    // 10240 printable characters, 33 to 126, so no space or control character. That is far over
    // the limit of 128, and the fixed seed gives the same text on each run, which keeps a failure
    // repeatable.
    std::string noise(10240, 'x');
    std::mt19937 random(7);
    for (char& c : noise) {
        c = static_cast<char>(std::uniform_int_distribution<int>(33, 126)(random));
    }
    // This operation is queued last, behind all the malformed ones. Its "applied" therefore shows
    // that the earlier rejections neither stopped the call nor undid it.
    const nlohmann::json good = pushOp(freshId(), "tactics", freshId(), 0, {{"workspace_id", workspace}});
    struct Case {
        const char* what;
        nlohmann::json op;
        std::string message;
    };
    // The ids, table and workspace are all in order here, so the operation passes the checks on
    // form and fails at the value of deleted_at. That is the one case which expects the general
    // message.
    nlohmann::json bent = pushOp(freshId(), "tactics", freshId(), 0, {{"workspace_id", workspace}});
    bent["row"]["deleted_at"] = "yesterday-ish";
    const std::vector<Case> cases{
        {"a 10 KB root id", pushOp(freshId(), "tactics", noise, 0, {{"workspace_id", workspace}}),
         "id must be 1 to 128 letters, digits or ._:-"},
        {"an id with a space", pushOp(freshId(), "teams", "a b", 0, {{"workspace_id", workspace}}),
         "id must be 1 to 128 letters, digits or ._:-"},
        {"a 10 KB op id", pushOp(noise, "tactics", freshId(), 0, {{"workspace_id", workspace}}),
         "op_id must be 1 to 128 letters, digits or ._:-"},
        {"a 10 KB workspace id", pushOp(freshId(), "tactics", freshId(), 0, {{"workspace_id", noise}}),
         "workspace_id must be 1 to 128 letters, digits or ._:-"},
        {"a 10 KB table", pushOp(freshId(), noise, freshId(), 0, {{"workspace_id", workspace}}),
         "unknown table " + noise.substr(0, 64)},
        {"a time the database cannot read", bent, "The cloud could not store this item."},
    };
    nlohmann::json ops = nlohmann::json::array();
    for (const Case& c : cases) {
        // Results are matched to cases by position below, so the operations must be queued in the
        // order of the cases.
        ops.push_back(c.op);
    }
    ops.push_back(good);
    const StandInReply reply = standIn.rpc(user, "sync_push", {{"p_ops", ops}});
    // The call answers 200 although six of its seven operations are refused; the refusals are told
    // in the results. The output is cut because a failing reply could repeat the 10 KB texts.
    ASSERT_EQ(reply.status, 200) << reply.body.toStdString().substr(0, 400);
    const nlohmann::json results = reply.json()["results"];
    // Six cases and the good operation make seven results. The ASSERT guards the loop, which
    // indexes results by case number.
    ASSERT_EQ(results.size(), cases.size() + 1);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(results[i]["status"], "rejected");
        // The whole message is compared, so any database wording added to it would fail. For the
        // unknown table it holds the first 64 of the 10240 characters sent, not the full name.
        EXPECT_EQ(results[i].value("message", std::string()), cases[i].message);
    }
    EXPECT_EQ(results.back()["status"], "applied") << results.back().dump();
}

TEST(StandInOutsideInput, HeadRepliesCarryHeadersOnlySoAKeptConnectionGoesOn) {
    StandInClient& standIn = StandInClient::shared();
    const QUrl url(QString::fromStdString(standIn.url()));
    // A bare socket shows all the bytes the server sends, including a body that should not follow
    // a HEAD reply.
    QTcpSocket socket;
    socket.connectToHost(url.host(), static_cast<quint16>(url.port()));
    ASSERT_TRUE(socket.waitForConnected(5000));
    const std::string key = standIn.publishableKey();
    // HTTP/1.1 keeps a connection open unless one side says otherwise, and none of the three
    // requests asks for a close, so they share this socket.
    const std::string head = "HEAD /rest/v1/profiles?select=id HTTP/1.1\r\nHost: x\r\napikey: " + key + "\r\n\r\n";
    const std::string missing = "HEAD /nowhere HTTP/1.1\r\nHost: x\r\napikey: " + key + "\r\n\r\n";
    const std::string get = "GET /rest/v1/profiles?select=id&limit=1 HTTP/1.1\r\nHost: x\r\napikey: " + key + "\r\n\r\n";
    QByteArray received;
    // One buffer gathers the bytes of all three replies. It grows while waitUntil and drainEvents
    // run the event loop, which is why the positions below are counted from the start of the
    // buffer.
    QObject::connect(&socket, &QTcpSocket::readyRead, [&] { received += socket.readAll(); });
    for (const std::string& request : {head, missing, get}) {
        // Marks where this reply begins. It holds because the previous round ended by checking
        // that nothing stood past its own reply.
        const qsizetype before = received.size();
        socket.write(QByteArray::fromStdString(request));
        // Each reply in turn: its header block, then for GET its whole body.
        ASSERT_TRUE(testing::waitUntil([&] { return received.indexOf("\r\n\r\n", before) >= 0; }));
        const QByteArray reply = received.mid(before);
        // Body bytes left over from an earlier HEAD would stand here in front of the status line.
        ASSERT_TRUE(reply.startsWith("HTTP/1.1 ")) << reply.left(200).toStdString();
        // The 4 steps over the blank line's \r\n\r\n, so headerEnd is the position of the first
        // body byte.
        const qsizetype headerEnd = received.indexOf("\r\n\r\n", before) + 4;
        qsizetype length = 0;
        for (const QByteArray& line : received.mid(before, headerEnd - before).split('\n')) {
            // Header names may come in any case, hence the lowering. The 15 is the length of
            // "content-length:", and trimmed() drops the space and the \r that splitting at \n
            // leaves behind.
            if (line.toLower().startsWith("content-length:")) {
                length = line.mid(15).trimmed().toLongLong();
            }
        }
        if (request == get) {
            EXPECT_TRUE(testing::waitUntil([&] { return received.size() >= headerEnd + length; }));
        } else {
            EXPECT_GT(length, 0);  // what a GET would have carried
        }
        // Gives late bytes a chance to arrive before the size is compared. With a Content-Length
        // of 2, a HEAD reply must end at headerEnd and the GET reply at headerEnd + 2.
        testing::drainEvents();
        EXPECT_EQ(received.size(), request == get ? headerEnd + length : headerEnd)
            << received.mid(before).toStdString();
    }
}

TEST(StandInOutsideInput, ExactCountsComeInContentRange) {
    StandInClient& standIn = StandInClient::shared();
    const StandInUser owner = standIn.createUser();
    const std::string workspace = standIn.createWorkspace(owner);
    nlohmann::json ops = nlohmann::json::array();
    // Three teams in a workspace made for this test; the filter on workspace_id keeps rows of
    // other tests out of the count.
    for (int i = 0; i < 3; ++i) {
        ops.push_back(pushOp(freshId(), "teams", freshId(), 0, {{"workspace_id", workspace}}));
    }
    pushResults(owner, ops);
    const std::string path = "/rest/v1/teams?select=id&workspace_id=eq." + workspace;
    const std::map<std::string, std::string> exact{{"Prefer", "count=exact"}};
    // Offset 1 and limit 2 pick the second and third of three rows. Content-Range counts from zero
    // and includes both ends, giving "1-2/3", and the status is 206 because the first row is left
    // out.
    const StandInReply page = standIn.asUser(owner, "GET", path + "&limit=2&offset=1", nullptr, exact);
    EXPECT_EQ(page.status, 206);
    EXPECT_EQ(page.header("content-range"), "1-2/3");
    EXPECT_EQ(page.json().size(), 2u);
    const StandInReply whole = standIn.asUser(owner, "GET", path, nullptr, exact);
    EXPECT_EQ(whole.status, 200);
    EXPECT_EQ(whole.header("content-range"), "0-2/3");
    // HEAD must give the same range and status as the GET of the whole list, with no body.
    const StandInReply head = standIn.asUser(owner, "HEAD", path, nullptr, exact);
    EXPECT_EQ(head.status, 200);
    EXPECT_EQ(head.header("content-range"), "0-2/3");
    EXPECT_TRUE(head.body.isEmpty());
    // No row has this id, so there is no first or last position to name; the range becomes a star
    // and the total 0.
    const StandInReply none = standIn.asUser(owner, "GET", path + "&id=eq.none", nullptr, exact);
    EXPECT_EQ(none.header("content-range"), "*/0");
}

}  // namespace
}  // namespace corvane::standin_tests
