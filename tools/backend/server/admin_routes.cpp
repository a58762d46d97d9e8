// /admin: the loopback API through which tests make their own users, workspaces, members and
// shares and storage objects, mint tokens, switch faults, move the feeds, read the request log and
// see whether a caller's requests are still at work.
#include "tools/backend/server/gateway.h"
#include "tools/backend/server/jwt.h"
#include "tools/backend/server/outside_json.h"

namespace corvane::standin {

namespace {

HttpReply adminError(int status, const std::string& message) {
    return HttpReply::json(status, nlohmann::json{{"error", message}}.dump());
}

// Looks at every character instead of stopping at the first mismatch, so the time taken does not
// tell how much of a guess was right. Differences pile up through OR: "abc" against "abd" leaves
// 'c' ^ 'd' = 7, which is not zero. The size test comes first and also keeps b[i] in range.
bool sameText(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) {
        return false;
    }
    unsigned char difference = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    }
    return difference == 0;
}

// A member of the wrong type counts as absent, so a numeric "name" yields the fallback. A string
// that is present but empty is returned as it is, without the fallback.
std::string text(const nlohmann::json& body, const char* key, const std::string& fallback = {}) {
    auto found = body.find(key);
    return found != body.end() && found->is_string() ? found->get<std::string>() : fallback;
}

}  // namespace

// Checks the caller, parses the body, then tries route and method pairs in turn. The database
// routes do their SQL inside asOwner, and the lambdas hand results back by filling out, which is
// captured by reference.
HttpReply Gateway::handleAdmin(const HttpRequest& request, const std::string& route) {
    // An empty configured token closes the API altogether; otherwise an empty header would equal
    // it and pass.
    if (!request.loopback || _config.adminToken.empty() ||
        !sameText(request.header("x-admin-token"), _config.adminToken)) {
        return adminError(403, "the admin API needs the loopback address and the admin token");
    }
    // An empty body is read as {}, so GET and DELETE requests need not send one. Parse failures
    // show up as a discarded value, which the next test turns into a 400.
    nlohmann::json body = parseOutsideJson(request.body.empty() ? "{}" : request.body);
    if (body.is_discarded() || !body.is_object()) {
        return adminError(400, "the body must be a JSON object");
    }
    nlohmann::json out = nlohmann::json::object();
    if (route == "users" && request.method == "POST") {
        const std::string email = text(body, "email");
        const std::string password = text(body, "password");
        nlohmann::json meta = nlohmann::json::object();
        // Copied without a type check, so the member reaches the user's metadata with whatever
        // JSON type the test sent.
        if (body.contains("display_name")) {
            meta["display_name"] = body["display_name"];
        }
        asOwner([&](PgConnection& c) {
            const auto id =
                c.exec("select auth.create_user($1, $2, $3::jsonb)::text", {email, password, meta.dump()})
                    .scalar();
            // A missing, empty or non-string nickname skips the update and leaves the profile as
            // it stands after create_user.
            if (const std::string nickname = text(body, "nickname"); !nickname.empty()) {
                c.exec("update public.profiles set nickname = $2 where id = $1::uuid", {*id, nickname});
            }
            // This assignment replaces the whole object, so the id has to be added after it.
            out = issueSession(c, *id);
            out["id"] = *id;
        });
        return HttpReply::json(201, out.dump());
    }
    if (route == "workspaces" && request.method == "POST") {
        asOwner([&](PgConnection& c) {
            // Without an "id" the parameter is SQL null and coalesce generates a UUID; with one,
            // the test chooses the workspace's id. The flag travels as the text "true" or "false"
            // and is cast in the statement.
            const auto id =
                c.exec(R"(insert into public.workspaces (id, name, created_by, sport_id, is_personal)
                                      values (coalesce($1, gen_random_uuid()::text), $2, $3::uuid, $4, $5::boolean)
                                      returning id)",
                       {body.contains("id") ? PgParam(text(body, "id")) : std::nullopt,
                        text(body, "name", "Workspace"), text(body, "owner"),
                        text(body, "sport_id", "football"), body.value("personal", false) ? "true" : "false"})
                    .scalar();
            // The owner named in created_by also gets a membership row here, inserted second
            // because it needs the id returned above.
            c.exec(
                "insert into public.workspace_members (workspace_id, user_id, role) values ($1, $2::uuid, "
                "'owner')",
                {*id, text(body, "owner")});
            out["id"] = *id;
        });
        return HttpReply::json(201, out.dump());
    }
    if (route == "members" && request.method == "POST") {
        asOwner([&](PgConnection& c) {
            // Creates or overwrites the one row for a workspace and user. The defaults apply on
            // overwriting too: posting a viewer again without a role makes them an editor. The
            // case has no else, so posting "revoked" stamps revoked_at and posting "active" later
            // sets it back to null.
            c.exec(R"(insert into public.workspace_members (workspace_id, user_id, role, status, revoked_at)
                      values ($1, $2::uuid, $3, $4, case when $4 = 'revoked' then now() end)
                      on conflict (workspace_id, user_id) do update set role = excluded.role,
                        status = excluded.status, revoked_at = excluded.revoked_at, updated_at = now())",
                   {text(body, "workspace_id"), text(body, "user_id"), text(body, "role", "editor"),
                    text(body, "status", "active")});
        });
        return HttpReply::json(200, "{}");
    }
    if (route == "shares" && request.method == "POST") {
        asOwner([&](PgConnection& c) {
            const auto id =
                c.exec(R"(insert into public.content_shares
                                        (entity_type, entity_id, source_workspace_id, from_user_id, to_user_id, status,
                                         revoked_at)
                                      values ($1, $2, $3, $4::uuid, $5::uuid, $6, case when $6 = 'revoked' then now() end)
                                      returning id)",
                       {text(body, "entity_type"), text(body, "entity_id"), text(body, "workspace_id"),
                        text(body, "from"), text(body, "to"), text(body, "status", "active")})
                    .scalar();
            out["id"] = *id;
        });
        return HttpReply::json(201, out.dump());
    }
    // Many notifications of one user at once: the inbox pull's benchmark needs a hundred.
    if (route == "notifications" && request.method == "POST") {
        asOwner([&](PgConnection& c) {
            // generate_series makes one row per number: prefix "item" with count 3 gives entities
            // item-1 to item-3 and records item-r-1 to item-r-3. A count of 0 inserts nothing.
            c.exec(
                R"(insert into public.content_notifications (user_id, actor_id, kind, entity_type, entity_id,
                                                                  record_id)
                      select $1::uuid, $2::uuid, $3, $4, $5 || '-' || i, $5 || '-r-' || i
                      from generate_series(1, $6::int) as i)",
                {text(body, "user"), text(body, "actor"), text(body, "kind", "share"),
                 text(body, "entity_type", "tactic"), text(body, "entity_prefix", "item"),
                 std::to_string(body.value("count", 1))});
        });
        return HttpReply::json(201, "{}");
    }
    if (route == "share-status" && request.method == "POST") {
        asOwner([&](PgConnection& c) {
            // Any status other than "revoked" clears revoked_at, so a share can be switched back
            // on. An id that matches no row changes nothing and is still answered with 200.
            c.exec(
                "update public.content_shares set status = $2, revoked_at = case when $2 = 'revoked' then "
                "now() end "
                "where id = $1",
                {text(body, "id"), text(body, "status", "revoked")});
        });
        return HttpReply::json(200, "{}");
    }
    // Object rows without bytes, many at once: a storage purge's tests need thousands of objects.
    if (route == "objects" && request.method == "POST") {
        asOwner([&](PgConnection& c) {
            // Prefix "a/" with count 2 makes a/1.png and a/2.png. Existing names are skipped, so
            // asking again with count 5 adds only 3 to 5.
            c.exec(R"(insert into storage.objects (bucket_id, name, content_type)
                      select $1, $2 || n::text || '.png', 'image/png' from generate_series(1, $3::int) n
                      on conflict (bucket_id, name) do nothing)",
                   {text(body, "bucket"), text(body, "prefix"), std::to_string(body.value("count", 1))});
        });
        return HttpReply::json(200, "{}");
    }
    if (route == "object-count" && request.method == "POST") {
        asOwner([&](PgConnection& c) {
            // Comparing the first length($2) characters takes the prefix literally, where LIKE
            // would treat % and _ as wildcards. A missing prefix counts the whole bucket. count(*)
            // returns one row even when nothing matches, so the scalar can be dereferenced.
            out["count"] =
                std::stoll(*c.exec("select count(*)::text from storage.objects where bucket_id = $1 and "
                                   "left(name, length($2)) = $2",
                                   {text(body, "bucket"), text(body, "prefix")})
                                .scalar());
        });
        return HttpReply::json(200, out.dump());
    }
    if (route == "tokens" && request.method == "POST") {
        // This route runs no query of its own to look the user up, so a test can ask for a token
        // for an id that has no account. The lifetime is in seconds, one hour unless given.
        out["access_token"] =
            accessToken(text(body, "user_id"), text(body, "email"), body.value("expires_in", 3600));
        return HttpReply::json(200, out.dump());
    }
    if (route == "oauth" && request.method == "POST") {
        // The authorize route in handleAuth reads these two members under the same mutex. Without
        // a provider the e-mail becomes the default for all providers that have no entry of their
        // own. An empty e-mail makes authorize refuse, and under a named provider it does so for
        // that provider alone, even when a default is set.
        std::lock_guard lock(_mutex);
        const std::string provider = text(body, "provider");
        if (provider.empty()) {
            _oauthEmail = text(body, "email");
        } else {
            _oauthEmailByProvider[provider] = text(body, "email");
        }
        return HttpReply::json(200, "{}");
    }
    if (route == "faults" && request.method == "POST") {
        std::string error;
        auto fault = FaultSwitches::fromJson(body, error);
        if (!fault) {
            return adminError(400, error);
        }
        // A fault tied to a share is kept with two names, the share's id and the id of the entity
        // it shares, which has to be looked up. If no row matches, nothing is filled in and the
        // check below refuses an empty list before the fault is added.
        if (!fault->share.empty()) {
            asOwner([&](PgConnection& c) {
                const auto entity =
                    c.exec("select entity_id from public.content_shares where id = $1", {fault->share})
                        .scalar();
                if (entity) {
                    fault->shareNames = {fault->share, *entity};
                }
            });
            if (fault->shareNames.empty()) {
                return adminError(400, "a fault's share must be a seeded share");
            }
        }
        _faults.add(*fault);
        return HttpReply::json(201, "{}");
    }
    if (route == "faults" && request.method == "DELETE") {
        // The presence of the key decides: with "user" only that user's faults go, without it all
        // of them do.
        if (body.contains("user")) {
            _faults.clearFor(text(body, "user"));
            return HttpReply::json(200, "{}");
        }
        _faults.clear();
        return HttpReply::json(200, "{}");
    }
    if (route == "realtime" && request.method == "POST") {
        std::function<bool(const nlohmann::json&)> apply;
        {
            // The function is copied under the lock and called after its release, so a switch that
            // takes the same mutex cannot deadlock and a slow one does not hold up other requests.
            std::lock_guard lock(_mutex);
            apply = _realtimeSwitch;
        }
        // Calling an empty std::function would throw, so it is tested first; no switch installed
        // and a switch that refuses the body both end in the same 400.
        if (!apply || !apply(body)) {
            return adminError(
                400,
                "a realtime switch needs a user and one of close, refuse_joins, hold_acks, release_acks");
        }
        return HttpReply::json(200, "{}");
    }
    if (route == "feeds" && request.method == "POST") {
        // Compaction raises the floor to the head, so older cursors are no longer served; a
        // generation bump tells clients to pull everything again.
        asOwner([&](PgConnection& c) {
            // With head 40, floor 10 and generation 2, "compact" moves the floor to 40 and
            // "bump_generation" makes the generation 3. The flags are independent, and one left
            // out keeps its column's value.
            c.exec(R"(update public.workspace_sync_heads
                      set floor_seq = case when $2::boolean then head_seq else floor_seq end,
                          schema_generation = schema_generation + case when $3::boolean then 1 else 0 end
                      where workspace_id = $1)",
                   {text(body, "workspace_id"), body.value("compact", false) ? "true" : "false",
                    body.value("bump_generation", false) ? "true" : "false"});
        });
        return HttpReply::json(200, "{}");
    }
    if (route == "log" && request.method == "GET") {
        // Logged text may hold bytes that are not valid UTF-8, on which dump() throws by default;
        // the replace handler writes U+FFFD in their place.
        return HttpReply::json(200, _log.entries(request.queryValue("user"), request.queryValue("path"))
                                        .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    }
    if (route == "log" && request.method == "DELETE") {
        _log.clear(request.queryValue("user"));
        return HttpReply::json(200, "{}");
    }
    if (route == "working" && request.method == "GET") {
        return HttpReply::json(200,
                               nlohmann::json{{"working", _log.working(request.queryValue("user"))}}.dump());
    }
    // Also reached when the route exists but the method does not fit: GET users is a 404, not a
    // 405.
    return adminError(404, "no admin route " + request.method + " " + route);
}

}  // namespace corvane::standin
