// /rest/v1: tables and rpc/<name>, each request one transaction under the caller's role.
#include "tools/backend/server/gateway.h"
#include "tools/backend/server/outside_json.h"
#include "tools/backend/server/rest_error.h"

namespace corvane::standin {

namespace {

// Substring test: the token may stand anywhere in the header, so
// "return=representation,count=exact" satisfies both of those preferences.
bool prefers(const HttpRequest& request, const std::string& token) {
    return request.header("prefer").find(token) != std::string::npos;
}

bool wantsSingleObject(const HttpRequest& request) {
    return request.header("accept").find("application/vnd.pgrst.object+json") != std::string::npos;
}

// `whenEmpty` is the caller's choice for a request without a body: procedure calls pass an empty
// object, so a call without arguments needs no body, while the table writes pass JSON null. The
// arguments named in `unbuilt` may come back as discarded members.
nlohmann::json parseBody(const HttpRequest& request, const nlohmann::json& whenEmpty,
                         const std::set<std::string>& unbuilt = {}) {
    if (request.body.empty()) {
        return whenEmpty;
    }
    OutsideJson body = readOutsideJson(request.body, unbuilt);
    // Tested ahead of the general parse failure so that excessive depth gets its own message with
    // the limit in it.
    if (body.tooDeep) {
        throw RestError(400, "PGRST102",
                        "The JSON nests deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    }
    // Only the outermost value is tested. A discarded member inside it is no error here, because
    // `buildCall` takes such an argument from the text of the body.
    if (body.value.is_discarded()) {
        throw RestError(400, "PGRST102", "Empty or invalid json");
    }
    // The value is a member of a local, which a plain return would copy; the move spares copying
    // the whole tree.
    return std::move(body.value);
}

// The rows of a read or of a returned write as the Accept header asks: a list, or one object.
HttpReply rowsReply(int status, const HttpRequest& request, const std::string& rows) {
    // A list goes out as the text PostgreSQL gave, without being parsed.
    if (!wantsSingleObject(request)) {
        HttpReply reply = HttpReply::json(status, rows);
        return reply;
    }
    nlohmann::json list = parseOutsideJson(rows);
    if (!list.is_array()) {
        throw RestError(500, "XX000", "the rows could not be read back");
    }
    // One object is promised, so zero rows fail just as two do, and the count goes into the
    // details.
    if (list.size() != 1) {
        return restErrorReply(406, "PGRST116", "JSON object requested, multiple (or no) rows returned",
                              "The result contains " + std::to_string(list.size()) + " rows");
    }
    HttpReply reply = HttpReply::json(status, list.front().dump());
    // The assignment replaces the whole header list, so any further header has to be added after
    // this function returns.
    reply.headers = {{"Content-Type", "application/vnd.pgrst.object+json; charset=utf-8"}};
    return reply;
}

}  // namespace

HttpReply Gateway::handleRest(const HttpRequest& request, const Caller& caller, const std::string& route) {
    // Declared outside the try block because the handler at the end needs it to choose a status.
    const bool anonymous = caller.role == "anon";
    try {
        // Procedures are matched first, as their slash would fail the table path check below.
        // "rpc/add_item" leaves "add_item" once the four characters of the prefix are dropped.
        if (route.rfind("rpc/", 0) == 0) {
            if (request.method != "POST") {
                return restErrorReply(405, "PGRST101", "Only POST calls a procedure here");
            }
            bool returnsNothing = false;
            const std::string procedure = route.substr(4);
            // A large JSON argument (a push's operations) goes to PostgreSQL as it was sent, not
            // built here and written out again.
            const SqlStatement statement = buildCall(
                _catalog, procedure,
                parseBody(request, nlohmann::json::object(), passedOnArguments(_catalog, procedure)),
                returnsNothing, request.body);
            // Lives outside the lambda so that the text is still there after `asCaller` returns.
            std::optional<std::string> result;
            asCaller(caller,
                     [&](PgConnection& c) { result = c.exec(statement.sql, statement.params).scalar(); });
            if (returnsNothing) {
                return HttpReply::empty(204);
            }
            // A call that yields SQL NULL is answered with the JSON literal null, which keeps the
            // reply valid JSON.
            return HttpReply::json(200, result.value_or("null"));
        }
        if (route.empty() || route.find('/') != std::string::npos) {
            return restErrorReply(404, "PGRST125", "Invalid path specified in request URL");
        }
        SqlStatement statement;
        std::optional<SqlStatement> count;
        int status = 200;
        // Reads keep this true; each write sets it from the Prefer header and by default returns
        // no rows.
        bool representation = true;
        if (request.method == "GET" || request.method == "HEAD") {
            statement = buildRead(_catalog, route, request.query);
            if (prefers(request, "count=exact")) {
                count = buildCount(_catalog, route, request.query);
            }
        } else if (request.method == "POST") {
            WriteOptions options;
            // Merging is tested first and wins if the header holds both resolutions.
            if (prefers(request, "resolution=merge-duplicates")) {
                options.conflict = Conflict::mergeDuplicates;
            } else if (prefers(request, "resolution=ignore-duplicates")) {
                options.conflict = Conflict::ignoreDuplicates;
            }
            if (const std::string onConflict = request.queryValue("on_conflict"); !onConflict.empty()) {
                std::size_t start = 0;
                // For "a,b" the first pass pushes "a" and moves `start` to 2; the second finds no
                // comma, so `substr` runs to the end, pushes "b" and the loop breaks.
                while (start <= onConflict.size()) {
                    const auto comma = onConflict.find(',', start);
                    options.onConflict.push_back(onConflict.substr(start, comma - start));
                    if (comma == std::string::npos) {
                        break;
                    }
                    start = comma + 1;
                }
            }
            statement =
                buildInsert(_catalog, route, request.query, parseBody(request, nlohmann::json()), options);
            status = 201;
            representation = prefers(request, "return=representation");
        } else if (request.method == "PATCH") {
            statement = buildUpdate(_catalog, route, request.query, parseBody(request, nlohmann::json()));
            representation = prefers(request, "return=representation");
        } else if (request.method == "DELETE") {
            statement = buildDelete(_catalog, route, request.query);
            representation = prefers(request, "return=representation");
        } else {
            return restErrorReply(405, "PGRST117", "Unsupported HTTP method: " + request.method);
        }
        std::string rows = "[]";
        std::string total;
        // Rows and count run inside one `asCaller` call, hence under the same role and in the same
        // transaction.
        asCaller(caller, [&](PgConnection& c) {
            rows = c.exec(statement.sql, statement.params).scalar().value_or("[]");
            if (count) {
                total = c.exec(count->sql, count->params).scalar().value_or("0");
            }
        });
        // Without a representation an insert answers 201 and an update or delete 204, all with no
        // body.
        if (!representation) {
            return HttpReply::empty(status == 201 ? 201 : 204);
        }
        // Only GET and HEAD set `count`, so writes always leave here.
        if (!count) {
            return rowsReply(status, request, rows);
        }
        // The rows' place in the whole as PostgREST gives it: "<first>-<last>/<total>", or
        // "*/<total>" for none, and 206 when they are only part of it.
        const nlohmann::json list = parseOutsideJson(rows);
        const std::int64_t first = readOffset(request.query);
        const auto length = static_cast<std::int64_t>(list.is_array() ? list.size() : 0);
        const std::int64_t all = std::stoll(total);
        const bool partial = length > 0 && (first > 0 || first + length < all);
        // A single-object request never gets 206; it keeps 200, or the 406 that `rowsReply` sets
        // itself. The range is appended afterwards, since `rowsReply` may overwrite the headers.
        HttpReply reply = rowsReply(partial && !wantsSingleObject(request) ? 206 : status, request, rows);
        reply.headers.emplace_back("Content-Range",
                                   (length == 0 ? std::string("*")
                                                : std::to_string(first) + "-" + std::to_string(first + length - 1)) +
                                       "/" + total);
        return reply;
    } catch (const PgError& error) {
        // The status depends on the SQLSTATE and on whether the caller is anonymous; PostgreSQL's
        // own code, message, detail and hint go into the reply.
        return restErrorReply(statusForSqlState(error.sqlState, anonymous), error.sqlState, error.what(),
                              error.detail, error.hint);
    }
}

}  // namespace corvane::standin
