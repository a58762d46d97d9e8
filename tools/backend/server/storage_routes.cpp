// /storage/v1: objects in buckets. The rows live in storage.objects under the caller's policies;
// the bytes in the stand-in's folder, named by the row's id, so no request ever names a file.
#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <filesystem>

#include "tools/backend/server/gateway.h"
#include "tools/backend/server/jwt.h"
#include "tools/backend/server/outside_json.h"
#include "tools/backend/server/rest_error.h"

namespace corvane::standin {

namespace {

// Counted in bytes of UTF-8, not in characters: a path of 1024 bytes passes and one of 1025 is
// refused.
constexpr std::size_t kMaxObjectPath = 1024;

// The body repeats the status as a string, so 404 is sent as "statusCode":"404". Messages can
// contain request or database text, and invalid UTF-8 in it is replaced because a strict dump
// would throw while the error is being reported.
HttpReply storageError(int status, const std::string& error, const std::string& message) {
    return HttpReply::json(
        status,
        nlohmann::json{{"statusCode", std::to_string(status)}, {"error", error}, {"message", message}}.dump(
            -1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// Names that could climb out of a folder or mean something else on another system are refused.
bool validObjectPath(const std::string& path) {
    // The search for ".." covers the whole text, not just path segments, so "notes..txt" is
    // refused along with "a/../b".
    return !path.empty() && path.size() <= kMaxObjectPath && path.front() != '/' &&
           path.find("..") == std::string::npos && path.find('\\') == std::string::npos &&
           path.find('\0') == std::string::npos && path.find("//") == std::string::npos;
}

// Accepts lower-case ASCII letters, digits, '-' and '_': "team-1" passes, "Team-1" does not. The
// ranges are spelled out so the result does not depend on the locale.
bool validBucket(const std::string& bucket) {
    return !bucket.empty() && std::all_of(bucket.begin(), bucket.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

// "bucket/rest/of/path" into its bucket and path.
std::pair<std::string, std::string> splitBucket(const std::string& route) {
    const auto slash = route.find('/');
    // Without a slash the whole route is the bucket and the path is empty. "photos" and "photos/"
    // both give that result, and "photos/a/b.png" gives "photos" and "a/b.png".
    if (slash == std::string::npos) {
        return {route, {}};
    }
    return {route.substr(0, slash), route.substr(slash + 1)};
}

// Translates PostgreSQL error codes into the storage API's replies: 42501 is a missing privilege
// or a row policy that refused, 23505 a name already taken in the bucket, 23503 a bucket that does
// not exist. Other codes share the REST routes' mapping to a status.
HttpReply storageFailure(const PgError& error) {
    if (error.sqlState == "42501") {
        return storageError(403, "Unauthorized", "new row violates row-level security policy");
    }
    if (error.sqlState == "23505") {
        return storageError(409, "Duplicate", "The resource already exists");
    }
    if (error.sqlState == "23503") {
        return storageError(404, "Bucket not found", "Bucket not found");
    }
    return storageError(statusForSqlState(error.sqlState, false), "DatabaseError", error.what());
}

// What a lookup needs to hand over for serving the bytes. contentType is empty when the column is
// null, and objectBytes then picks a default.
struct StoredObject {
    std::string id;  // names the file of its bytes
    std::string contentType;
};

constexpr const char* kFindObject =
    "select id::text, content_type from storage.objects where bucket_id = $1 and name = $2";
// Meant to be run as the owner, so "b.public" in the query is what keeps private buckets out. A
// private bucket and a missing object both give no row and cannot be told apart by the caller.
constexpr const char* kFindPublicObject =
    "select o.id::text, o.content_type from storage.objects o join storage.buckets b on b.id = o.bucket_id "
    "where b.public and o.bucket_id = $1 and o.name = $2";

// The object row a lookup finds, through whatever policies the connection is under.
std::optional<StoredObject> findObject(PgConnection& connection, const char* sql, const std::string& bucket,
                                       const std::string& path) {
    const PgResult row = connection.exec(sql, {bucket, path});
    // No row covers both an object that does not exist and one the connection's policies hide, so
    // callers answer the same for either.
    if (row.rows.empty() || !row.rows[0][0]) {
        return std::nullopt;
    }
    return StoredObject{*row.rows[0][0], row.rows[0][1].value_or("")};
}

// Reads the whole file into memory. A row whose file cannot be opened is reported like an object
// that does not exist.
HttpReply objectBytes(const std::filesystem::path& file, const std::string& contentType) {
    QFile bytes(QString::fromStdString(file.string()));
    if (!bytes.open(QIODevice::ReadOnly)) {
        return storageError(404, "not_found", "Object not found");
    }
    HttpReply reply{200,
                    {{"Content-Type", contentType.empty() ? "application/octet-stream" : contentType}},
                    bytes.readAll().toStdString()};
    return reply;
}

}  // namespace

// Handles one storage request by a chain of branches whose order matters: signed and public reads
// come first because they need no session, then anonymous callers are turned away, then come the
// bucket-wide operations that allow an empty path, and last those on a single object. Each branch
// returns, so a later one may rely on what the earlier ones have ruled out.
HttpReply Gateway::handleStorage(const HttpRequest& request, const Caller& caller, const std::string& route) {
    if (route.rfind("object/", 0) != 0) {
        return storageError(404, "not_found", "no storage route " + route);
    }
    // 7 is the length of "object/". For "object/sign/photos/a/b.png" the rest is
    // "sign/photos/a/b.png"; the loop below takes off "sign/" and leaves "photos/a/b.png", that is
    // bucket "photos" and path "a/b.png".
    std::string rest = route.substr(7);
    enum class Kind { plain, list, sign, publicRead, authenticatedRead } kind = Kind::plain;
    for (const auto& [prefix, value] :
         std::vector<std::pair<std::string, Kind>>{{"list/", Kind::list},
                                                   {"sign/", Kind::sign},
                                                   {"public/", Kind::publicRead},
                                                   {"authenticated/", Kind::authenticatedRead}}) {
        // These words are tested before the bucket is split off, so "public/x" always means bucket
        // "x" read publicly and not an object "x" in a bucket called "public".
        if (rest.rfind(prefix, 0) == 0) {
            kind = value;
            rest = rest.substr(prefix.size());
            break;
        }
    }
    // Named, not a structured binding: the lambdas below capture them.
    const auto [bucketPart, pathPart] = splitBucket(rest);
    const std::string& bucket = bucketPart;
    const std::string& path = pathPart;
    if (!validBucket(bucket)) {
        return storageError(400, "InvalidBucketName", "The bucket name is invalid");
    }
    // An empty path is let through at this point because listing, signing many and deleting many
    // address the bucket alone; the single-object branches refuse it further down.
    if (!path.empty() && !validObjectPath(path)) {
        return storageError(400, "InvalidKey", "Invalid key: " + path);
    }
    const bool anonymous = caller.role == "anon";
    try {
        // Signed links: the token names the object, so the caller needs no session of its own.
        if (kind == Kind::sign && request.method == "GET") {
            auto verified = verifyJwt(request.queryValue("token"), _config.jwtSecret, nowSeconds());
            // Verification gives either the claims or an error. The url claim must equal the very
            // object asked for, so a link signed for one object does not open another. It has the
            // same "bucket/path" form that the signing branch below writes.
            if (!std::holds_alternative<nlohmann::json>(verified) ||
                std::get<nlohmann::json>(verified).value("url", std::string()) != bucket + "/" + path) {
                return storageError(400, "InvalidSignature", "The signature is invalid or has expired");
            }
            std::optional<StoredObject> object;
            // Looked up as the owner, since the person following the link may have no rights. The
            // caller's policies were applied when the link was signed.
            asOwner([&](PgConnection& c) { object = findObject(c, kFindObject, bucket, path); });
            return object ? objectBytes(_config.storageRoot / object->id, object->contentType)
                          : storageError(404, "not_found", "Object not found");
        }
        // Also read as the owner, with the query itself limited to public buckets. A missing
        // object is answered with 400 here, where the other reads answer 404.
        if (kind == Kind::publicRead) {
            std::optional<StoredObject> object;
            asOwner([&](PgConnection& c) { object = findObject(c, kFindPublicObject, bucket, path); });
            return object ? objectBytes(_config.storageRoot / object->id, object->contentType)
                          : storageError(400, "not_found", "Object not found");
        }
        // Everything below requires a signed-in caller and reaches storage.objects through
        // asCaller, under that caller's policies.
        if (anonymous) {
            return storageError(403, "Unauthorized", "Sign in to use storage");
        }
        if (kind == Kind::list) {
            const nlohmann::json body =
                parseOutsideJson(request.body.empty() ? "{}" : request.body);
            if (!body.is_object()) {
                return storageError(400, "InvalidRequest", "The body must be a JSON object");
            }
            // The types are checked first because value() below throws when a member is present
            // with another type, and the client should get a 400 that names the mistake.
            if (auto mistyped = mistypedMember(body, {{"prefix", JsonKind::text},
                                                      {"limit", JsonKind::integer},
                                                      {"offset", JsonKind::integer},
                                                      {"search", JsonKind::text}})) {
                return storageError(400, "InvalidRequest", *mistyped);
            }
            std::string prefix = body.value("prefix", std::string());
            // The slash makes the prefix a folder: "a" becomes "a/", so it matches "a/x" but not
            // "ab/x". An empty prefix stays empty and lists the top of the bucket.
            if (!prefix.empty() && prefix.back() != '/') {
                prefix += '/';
            }
            // A limit of 5000 becomes 1000, and a negative one becomes 0, which gives an empty
            // page.
            const int limit = std::clamp(body.value("limit", 100), 0, 1000);
            const int offset = std::max(0, body.value("offset", 0));
            const std::string search = body.value("search", std::string());
            PgResult rows;
            asCaller(caller, [&](PgConnection& c) {
                // Comparing with left() takes the prefix literally, where LIKE would treat '%' and
                // '_' in it as wildcards. There is no SQL limit because offset and limit count
                // entries after folding: a folder of 500 objects is 500 rows but one entry.
                rows = c.exec(
                    "select name, id::text, created_at::text, updated_at::text, size::text, content_type "
                    "from storage.objects where bucket_id = $1 and left(name, length($2)) = $2 order by name",
                    {bucket, prefix});
            });
            nlohmann::json entries = nlohmann::json::array();
            std::string lastFolder;
            for (const auto& row : rows.rows) {
                // The query guarantees that the name starts with the prefix. With prefix "a/", the
                // row "a/b/c.png" leaves "b/c.png" and is shown as folder "b", while "a/d.png"
                // leaves "d.png" and is shown as an object.
                const std::string child = row[0]->substr(prefix.size());
                const auto slash = child.find('/');
                const std::string name = slash == std::string::npos ? child : child.substr(0, slash);
                // The search is case-sensitive and looks at names on this level only: at the top
                // of a bucket, "cat" does not find "b/cat.png", because the name tested there is
                // "b".
                if (!search.empty() && name.find(search) == std::string::npos) {
                    continue;
                }
                if (slash != std::string::npos) {
                    // Just the latest folder is remembered, so showing a folder once depends on
                    // its rows following one another, which is what the query's order by name is
                    // for.
                    if (name != lastFolder) {
                        entries.push_back({{"name", name},
                                           {"id", nullptr},
                                           {"updated_at", nullptr},
                                           {"created_at", nullptr},
                                           {"last_accessed_at", nullptr},
                                           {"metadata", nullptr}});
                        lastFolder = name;
                    }
                    continue;
                }
                // An entry with an id is an object; folders have null there. No access time is
                // stored, so last_accessed_at repeats the update time. Name, id, times and size
                // are read without a null check, so those columns must always have a value.
                entries.push_back(
                    {{"name", name},
                     {"id", *row[1]},
                     {"created_at", *row[2]},
                     {"updated_at", *row[3]},
                     {"last_accessed_at", *row[3]},
                     {"metadata", {{"size", std::stoll(*row[4])}, {"mimetype", row[5].value_or("")}}}});
            }
            nlohmann::json page = nlohmann::json::array();
            // The size test stands first, so offset + limit is not computed for an offset beyond
            // the last entry, however large it is.
            for (int i = offset; i < static_cast<int>(entries.size()) && i < offset + limit; ++i) {
                page.push_back(entries[static_cast<std::size_t>(i)]);
            }
            return HttpReply::json(200, page.dump());
        }
        // Signs one object when the route has a path, or the list in "paths" when it names just
        // the bucket. Both go through the same loop and differ only in the shape of the reply.
        if (kind == Kind::sign && request.method == "POST") {
            const nlohmann::json body =
                parseOutsideJson(request.body.empty() ? "{}" : request.body);
            if (!body.is_object() || !body.contains("expiresIn") || !body["expiresIn"].is_number_integer()) {
                return storageError(400, "InvalidRequest", "expiresIn must be a whole number of seconds");
            }
            if (auto mistyped = mistypedMember(body, {{"paths", JsonKind::array}})) {
                return storageError(400, "InvalidRequest", *mistyped);
            }
            std::vector<std::string> paths;
            const bool many = path.empty();
            if (many) {
                for (const nlohmann::json& item : body.value("paths", nlohmann::json::array())) {
                    // An item that is not a string becomes an empty path instead of being skipped.
                    // It fails the path check below and gets an error entry, so the reply keeps
                    // one entry per requested path in the same order.
                    paths.push_back(item.is_string() ? item.get<std::string>() : std::string());
                }
            } else {
                paths.push_back(path);
            }
            nlohmann::json signedUrls = nlohmann::json::array();
            asCaller(caller, [&](PgConnection& c) {
                for (const std::string& name : paths) {
                    // The path is checked before the database is asked. The lookup runs under the
                    // caller's policies, so callers can sign only what they can see themselves.
                    const bool visible =
                        validObjectPath(name) &&
                        c.exec("select 1 from storage.objects where bucket_id = $1 and name = $2",
                               {bucket, name})
                            .scalar();
                    // The expiry is absolute: at time 1000 with expiresIn 3600 the token carries
                    // exp 4600. A token for an object that is not visible is built too, but never
                    // leaves this loop.
                    const std::string token =
                        signJwt({{"url", bucket + "/" + name},
                                 {"exp", nowSeconds() + body["expiresIn"].get<std::int64_t>()}},
                                _config.jwtSecret);
                    // Exactly one of error and signedURL is null in each entry. The link is
                    // relative and begins at "/object/", so the client has to put the storage
                    // address in front of it.
                    signedUrls.push_back(
                        {{"path", name},
                         {"error", visible ? nlohmann::json() : nlohmann::json("Object not found")},
                         {"signedURL",
                          visible ? nlohmann::json("/object/sign/" + bucket + "/" + name + "?token=" + token)
                                  : nlohmann::json()}});
                }
            });
            if (many) {
                return HttpReply::json(200, signedUrls.dump());
            }
            // A single path always yields exactly one entry, so index 0 exists. Its error becomes
            // a 404 here, whereas a list is answered with 200 and reports errors per entry.
            if (signedUrls[0]["signedURL"].is_null()) {
                return storageError(404, "not_found", "Object not found");
            }
            return HttpReply::json(200, nlohmann::json{{"signedURL", signedUrls[0]["signedURL"]}}.dump());
        }
        if (request.method == "DELETE" && path.empty()) {
            const nlohmann::json body =
                parseOutsideJson(request.body.empty() ? "{}" : request.body);
            if (!body.is_object() || !body.contains("prefixes") || !body["prefixes"].is_array()) {
                return storageError(400, "InvalidRequest", "prefixes must be a list of object paths");
            }
            std::vector<std::string> names;
            for (const nlohmann::json& item : body["prefixes"]) {
                // One bad name refuses the whole request before anything has been deleted.
                if (!item.is_string() || !validObjectPath(item.get<std::string>())) {
                    return storageError(400, "InvalidKey", "Invalid key in prefixes");
                }
                names.push_back(item.get<std::string>());
            }
            std::string removed = "[]";
            std::vector<std::string> ids;
            asCaller(caller, [&](PgConnection& c) {
                // A single statement deletes the rows and returns both the JSON for the client and
                // the ids of the files to remove. Names that do not exist or that the policies
                // hide are simply absent from the result. Without any deleted row the aggregates
                // are null, and coalesce turns them into "[]" and an empty text.
                const PgResult rows = c.exec(
                    "with gone as (delete from storage.objects where bucket_id = $1 and name = "
                    "any($2::text[]) "
                    "returning id, bucket_id, name, created_at, updated_at) "
                    "select coalesce(json_agg(json_build_object('id', id, 'bucket_id', bucket_id, 'name', "
                    "name, "
                    "'created_at', created_at, 'updated_at', updated_at)), '[]')::text, "
                    "coalesce(array_to_string(array_agg(id::text), ','), '') from gone",
                    {bucket, arrayLiteral(names)});
                removed = rows.rows[0][0].value_or("[]");
                const std::string joined = rows.rows[0][1].value_or("");
                // Splits the joined ids at the commas. For "7,9" the first round takes "7" and
                // moves to index 2; there is no further comma, so min() takes the end of the text,
                // "9" is added and the loop ends. An empty text adds nothing.
                for (std::size_t start = 0; start < joined.size();) {
                    const auto comma = std::min(joined.find(',', start), joined.size());
                    ids.push_back(joined.substr(start, comma - start));
                    start = comma + 1;
                }
            });
            // The files go after the rows: in the other order, a delete that was rolled back would
            // leave rows without bytes. A file that cannot be removed is not an error, because
            // without its row no request can reach it.
            for (const std::string& id : ids) {
                std::error_code ignored;
                std::filesystem::remove(_config.storageRoot / id, ignored);
            }
            return HttpReply::json(200, removed);
        }
        if (path.empty()) {
            return storageError(400, "InvalidKey", "An object path is required");
        }
        if (request.method == "GET" || request.method == "HEAD") {
            std::optional<StoredObject> object;
            asCaller(caller, [&](PgConnection& c) { object = findObject(c, kFindObject, bucket, path); });
            // GET and HEAD return the same reply here; the body of a HEAD reply is left out when
            // the server writes it.
            return object ? objectBytes(_config.storageRoot / object->id, object->contentType)
                          : storageError(404, "not_found", "Object not found");
        }
        if (request.method == "POST" || request.method == "PUT") {
            // PUT replaces an object; POST does so only with x-upsert.
            const bool upsert = request.method == "PUT" || request.header("x-upsert") == "true";
            std::string contentType = request.header("content-type");
            std::string bytes = request.body;
            std::optional<std::string> id;
            asCaller(caller, [&](PgConnection& c) {
                // On a conflict the existing row is kept, so its id and owner stay as they were
                // and the new bytes replace the file of the same id. The plain insert fails with
                // 23505 instead, which storageFailure turns into a 409.
                id = c.exec(upsert
                                ? "insert into storage.objects (bucket_id, name, owner, content_type, size) "
                                  "values ($1, $2, auth.uid(), $3, $4) on conflict (bucket_id, name) do "
                                  "update set "
                                  "content_type = excluded.content_type, size = excluded.size, updated_at = "
                                  "now() "
                                  "returning id::text"
                                : "insert into storage.objects (bucket_id, name, owner, content_type, size) "
                                  "values ($1, $2, auth.uid(), $3, $4) returning id::text",
                            {bucket, path, contentType, std::to_string(bytes.size())})
                         .scalar();
                // The bytes are in place before the row commits; a failed write undoes the row.
                QSaveFile file(QString::fromStdString((_config.storageRoot / *id).string()));
                // QSaveFile writes to a temporary file and renames it on commit, so after a failed
                // or short write the previous bytes of a replaced object are still whole. The
                // exception has to be thrown inside the callback for the row to be undone.
                if (!file.open(QIODevice::WriteOnly) ||
                    file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
                        static_cast<qint64>(bytes.size()) ||
                    !file.commit()) {
                    throw std::runtime_error("cannot store the object's bytes");
                }
            });
            return HttpReply::json(200, nlohmann::json{{"Key", bucket + "/" + path}, {"Id", *id}}.dump());
        }
        // A DELETE with an object path ends up here as well, since removal is offered only through
        // the "prefixes" list on the bucket.
        return storageError(405, "MethodNotAllowed", "Method not allowed");
    } catch (const PgError& error) {
        // Database errors from all branches above arrive here. Other exceptions, such as the one
        // for a failed write, pass on to the caller of this method.
        return storageFailure(error);
    }
}

}  // namespace corvane::standin
