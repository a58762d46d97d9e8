/*
 * Checks the SQL text and the bound parameters that the query builders make from REST query items
 * and JSON bodies; no statement is run against a database. The builder tests take their tables,
 * columns, foreign keys and functions from sampleCatalog, and a refusal arrives as a RestError
 * with an HTTP status and a code. The SQL is searched for fragments, so the text around them may
 * change, while parameters are compared exactly. For procedure calls, passedOnArguments names the
 * members that readOutsideJson leaves unbuilt, and buildCall then takes them from the raw body.
 * The last test maps database error states to HTTP statuses.
 */
#include "tools/backend/server/rest_query.h"

#include <gtest/gtest.h>

#include "tools/backend/server/outside_json.h"
#include "tools/backend/server/rest_error.h"

namespace corvane::standin {
namespace {

// A small catalog: members reference workspaces and profiles; notifications reference profiles twice.
Catalog sampleCatalog() {
    Catalog catalog;
    // Gives each column the type text and makes id the primary key, which the upsert test expects
    // to find as its conflict target.
    auto relation = [&](const std::string& name, std::vector<std::string> columns) {
        Relation r;
        r.name = name;
        r.columns = columns;
        for (const auto& column : columns) {
            r.columnTypes[column] = "text";
        }
        r.primaryKey = {"id"};
        catalog.addRelation(r);
    };
    relation("workspaces", {"id", "name"});
    relation("profiles", {"id", "nickname"});
    relation("workspace_members", {"id", "workspace_id", "user_id", "role", "created_at"});
    relation("content_notifications", {"id", "user_id", "actor_id", "created_at"});
    catalog.addForeignKey({"workspace_members", "workspace_id", "workspaces", "id"});
    catalog.addForeignKey({"workspace_members", "user_id", "profiles", "id"});
    // With two keys from this table to profiles, embedding profiles is ambiguous unless a hint
    // picks one. The refusal test and the hint test both depend on this pair.
    catalog.addForeignKey({"content_notifications", "user_id", "profiles", "id"});
    catalog.addForeignKey({"content_notifications", "actor_id", "profiles", "id"});
    Function push;
    push.name = "sync_push";
    // The last field tells whether the argument may be left out: a call without p_ops is refused,
    // while the mark_read call below omits p_entity_id and is accepted.
    push.arguments = {{"p_ops", "jsonb", false}};
    push.returnsVoid = false;
    catalog.addFunction(push);
    Function mark;
    mark.name = "mark_read";
    mark.arguments = {{"p_ids", "text[]", true}, {"p_entity_id", "text", true}};
    mark.returnsVoid = true;
    catalog.addFunction(mark);
    return catalog;
}

// A logic tree of `levels` groups, each nested in the one before: "(id.eq.a,or(id.eq.a,or(…)))".
std::string nestedOr(int levels) {
    // The innermost group is level one and the loop wraps it levels - 1 times, so 2 gives
    // "(id.eq.a,or(id.eq.a))". Each level holds one id.eq.a, so a tree binds as many values as it
    // has levels.
    std::string tree = "(id.eq.a)";
    for (int i = 1; i < levels; ++i) {
        tree = "(id.eq.a,or" + tree + ")";
    }
    return tree;
}

TEST(RestQuery, ValuesAreBoundAndNeverSpliced) {
    const Catalog catalog = sampleCatalog();
    const std::string hostile = "x'); drop table profiles; --";
    // The list tests the element reader: the comma inside quotes does not split, and the stray
    // quote in d"e is dropped. That leaves the elements a, then b,c as one, then de, bound
    // together as a single array parameter.
    const SqlStatement statement = buildRead(catalog, "workspace_members",
                                             {{"role", "eq." + hostile}, {"user_id", "in.(a,\"b,c\",d\"e)"}});
    // This check and the one on the first parameter need each other: a builder that lost the value
    // would pass here, and one that both spliced and bound it would pass there.
    EXPECT_EQ(statement.sql.find("drop table"), std::string::npos);
    // An ASSERT, because the indexing below would run past the end if fewer parameters were bound.
    ASSERT_EQ(statement.params.size(), 2u);
    EXPECT_EQ(*statement.params[0], hostile);
    // Quoted elements keep their commas; quotes and backslashes are escaped in the array literal.
    EXPECT_EQ(*statement.params[1], "{\"a\",\"b,c\",\"de\"}");
    EXPECT_EQ(arrayLiteral({"a\"b", "c\\d"}), "{\"a\\\"b\",\"c\\\\d\"}");
}

TEST(RestQuery, NamesOutsideTheCatalogAreRefused) {
    const Catalog catalog = sampleCatalog();
    struct Case {
        const char* name;
        std::string table;
        QueryItems query;
        int status;
        std::string code;
    };
    // The codes separate the kinds of refusal: PGRST205 for a table the catalog lacks, 42703 for a
    // column, PGRST100 for text that cannot be read as a query. An embedding gets PGRST200 when no
    // foreign key links the two tables and PGRST201, with status 300, when more than one does.
    const std::vector<Case> cases{
        {"unknown table", "secrets", {}, 404, "PGRST205"},
        {"unknown selected column", "profiles", {{"select", "id,password"}}, 400, "42703"},
        {"identifier smuggled into select", "profiles", {{"select", "id\";drop table x;--"}}, 400, "42703"},
        {"unknown filter column", "profiles", {{"secret", "eq.1"}}, 400, "42703"},
        {"unknown order column", "profiles", {{"order", "pg_sleep.desc"}}, 400, "42703"},
        {"unknown operator", "profiles", {{"id", "regex.a"}}, 400, "PGRST100"},
        {"filter without operator", "profiles", {{"id", "1"}}, 400, "PGRST100"},
        {"negative limit", "profiles", {{"limit", "-1"}}, 400, "PGRST100"},
        {"limit with text", "profiles", {{"limit", "5 union select 1"}}, 400, "PGRST100"},
        {"unbalanced select", "profiles", {{"select", "id,workspaces(*"}}, 400, "PGRST100"},
        {"embedding without a foreign key", "profiles", {{"select", "*,workspaces(*)"}}, 400, "PGRST200"},
        {"ambiguous embedding", "content_notifications", {{"select", "*,profiles(*)"}}, 300, "PGRST201"},
        {"is. with a value", "profiles", {{"nickname", "is.maybe"}}, 400, "PGRST100"},
        {"unknown column in a logic tree", "profiles", {{"or", "(id.eq.a,secret.eq.b)"}}, 400, "42703"},
        {"logic tree without parentheses", "profiles", {{"or", "id.eq.a,id.eq.b"}}, 400, "PGRST100"},
        {"unbalanced logic tree", "profiles", {{"or", "(id.eq.a,and(id.eq.b)"}}, 400, "PGRST100"},
        {"unclosed quote in a logic tree", "profiles", {{"or", "(id.eq.\"a,id.eq.b)"}}, 400, "PGRST100"},
        {"empty logic tree", "profiles", {{"and", "()"}}, 400, "PGRST100"},
        {"empty term in a logic tree", "profiles", {{"or", "(id.eq.a,)"}}, 400, "PGRST100"},
        {"term without operator", "profiles", {{"or", "(id,id.eq.b)"}}, 400, "PGRST100"},
        {"logic tree nested too deep", "profiles", {{"or", nestedOr(17)}}, 400, "PGRST100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            buildRead(catalog, c.table, c.query);
            // Reached only when buildRead returns. The status and code are checked inside the
            // catch block, so without this line a query accepted by mistake would pass.
            ADD_FAILURE() << "accepted";
        } catch (const RestError& error) {
            EXPECT_EQ(error.status, c.status);
            EXPECT_EQ(error.code, c.code);
        }
    }
}

// or=(…) and and=(…) as the hosted gateway reads them: nested groups, negations, quoted values
// holding commas, and every value bound.
TEST(RestQuery, LogicTreesNestAndBindTheirValues) {
    const Catalog catalog = sampleCatalog();
    const SqlStatement statement = buildRead(
        catalog, "workspace_members",
        {{"workspace_id", "eq.w"},
         {"or",
          "(role.eq.owner,and(user_id.in.(a,\"b,c\"),role.neq.\"x,y\"),not.and(id.is.null,role.not.eq.z))"},
         {"not.or", "(user_id.eq.'; drop table profiles; --)"}});
    // Parameters are numbered in reading order: w is $1, owner $2, the whole in list $3 as one
    // array, x,y $4, z $5 and the hostile text $6. is.null binds nothing, so it uses up no number.
    // A negated comparison is wrapped in not (...) rather than turned into the opposite operator,
    // and not.or over a single term leaves just that term in the parentheses.
    EXPECT_NE(statement.sql.find(R"( where _a0."workspace_id" = $1 and (_a0."role" = $2 or )"
                                 R"((_a0."user_id" = any($3) and _a0."role" <> $4) or )"
                                 R"(not (_a0."id" is null and not (_a0."role" = $5))) and )"
                                 R"(not (_a0."user_id" = $6))"),
              std::string::npos)
        << statement.sql;
    // The whole list is compared because position carries the meaning: two swapped values would
    // leave the SQL above unchanged but compare the wrong columns.
    EXPECT_EQ(statement.params, (std::vector<PgParam>{"w", "owner", "{\"a\",\"b,c\"}", "x,y", "z",
                                                      "'; drop table profiles; --"}));
    // Counts, updates and deletes read the same trees.
    EXPECT_NE(buildCount(catalog, "profiles", {{"and", "(id.eq.a,or(nickname.eq.b,nickname.is.null))"}})
                  .sql.find(R"(where (_a0."id" = $1 and (_a0."nickname" = $2 or _a0."nickname" is null)))"),
              std::string::npos);
    EXPECT_NE(buildDelete(catalog, "profiles", {{"or", "(id.eq.a,id.eq.b)"}})
                  .sql.find(R"(where (_a0."id" = $1 or _a0."id" = $2))"),
              std::string::npos);
    // The deepest tree accepted: 16 levels with one value each bind 16 parameters, while the
    // refusal test shows 17 turned away.
    EXPECT_EQ(buildRead(catalog, "profiles", {{"or", nestedOr(16)}}).params.size(), 16u);
}

TEST(RestQuery, EmbeddingFollowsTheForeignKeyOrItsHint) {
    const Catalog catalog = sampleCatalog();
    const SqlStatement toOne =
        buildRead(catalog, "workspace_members", {{"select", "id,workspaces(*),profiles(id,nickname)"}});
    // workspace_members holds the foreign key, so a row has at most one workspace and the
    // embedding is a single object. _a0 is the outer table, whose workspace_id is matched with the
    // id of the embedded one.
    EXPECT_NE(toOne.sql.find("row_to_json"), std::string::npos);
    EXPECT_NE(toOne.sql.find("\"id\" = _a0.\"workspace_id\""), std::string::npos);
    const SqlStatement hinted =
        buildRead(catalog, "content_notifications", {{"select", "id,profiles!actor_id(nickname)"}});
    // Both keys lead to the id of profiles, so only the column on the _a0 side shows that the hint
    // was followed and user_id was not used.
    EXPECT_NE(hinted.sql.find("= _a0.\"actor_id\""), std::string::npos);
    const SqlStatement toMany =
        buildRead(catalog, "workspaces", {{"select", "name,workspace_members(role)"}});
    // Here the embedded table holds the key, so the join turns round: one workspace can have many
    // members, and they are gathered into an array.
    EXPECT_NE(toMany.sql.find("json_agg"), std::string::npos);
    EXPECT_NE(toMany.sql.find("\"workspace_id\" = _a0.\"id\""), std::string::npos);
}

TEST(RestQuery, OrderAndPagingKeepTheirModifiers) {
    const Catalog catalog = sampleCatalog();
    const SqlStatement statement =
        buildRead(catalog, "content_notifications",
                  {{"order", "created_at.desc.nullslast,id"}, {"limit", "100"}, {"offset", "5"}});
    // The plain id must come out bare, without taking over desc or nulls last from the term before
    // it. No filter binds a value here, so limit and offset take $1 and $2.
    EXPECT_NE(
        statement.sql.find("order by _a0.\"created_at\" desc nulls last, _a0.\"id\" limit $1 offset $2"),
        std::string::npos);
    EXPECT_EQ(statement.params, (std::vector<PgParam>{"100", "5"}));
}

TEST(RestQuery, UpsertUpdatesOnlyTheColumnsSentBesideTheKey) {
    const Catalog catalog = sampleCatalog();
    WriteOptions merge;
    merge.conflict = Conflict::mergeDuplicates;
    const SqlStatement statement = buildInsert(
        catalog, "profiles", {}, nlohmann::json::array({{{"id", "u1"}, {"nickname", "ana"}}}), merge);
    // The key stays out of the set list, since it is what the two rows already share. excluded is
    // PostgreSQL's name for the row that was offered for insertion.
    EXPECT_NE(statement.sql.find("on conflict (\"id\") do update set \"nickname\" = excluded.\"nickname\""),
              std::string::npos);
    // nlohmann reads these braced name and value pairs as one object, not as an array of rows.
    // is_admin is not a column of profiles.
    EXPECT_THROW(buildInsert(catalog, "profiles", {}, {{"id", "u1"}, {"is_admin", true}}, merge), RestError);
    // Named columns, quoted as the platform's client writes them, decide what is written.
    const SqlStatement named = buildInsert(catalog, "profiles", {{"columns", "\"id\",\"nickname\""}},
                                           nlohmann::json::array({{{"id", "u2"}}}), merge);
    // The row holds no nickname, yet the column must be in the insert list because the columns
    // item names it.
    EXPECT_NE(named.sql.find("(\"id\", \"nickname\")"), std::string::npos);
    EXPECT_THROW(buildInsert(catalog, "profiles", {{"columns", "\"id\",\"secret\""}},
                             nlohmann::json::array({{{"id", "u2"}}}), merge),
                 RestError);
    // Each element of an insert array must be an object, so the number 1 is refused; an update
    // does not accept an array as its body, even an empty one.
    EXPECT_THROW(buildInsert(catalog, "profiles", {}, nlohmann::json::array({1}), merge), RestError);
    EXPECT_THROW(buildUpdate(catalog, "profiles", {}, nlohmann::json::array()), RestError);
}

TEST(RestQuery, ProcedureArgumentsFollowTheirDeclaredTypes) {
    const Catalog catalog = sampleCatalog();
    // Starts as the opposite of the expected answer, so the check after the call proves that
    // buildCall wrote it. The mark_read call then has to turn it back to true.
    bool returnsNothing = true;
    const SqlStatement push = buildCall(
        catalog, "sync_push", {{"p_ops", nlohmann::json::array({{{"op_id", "o"}}})}}, returnsNothing);
    EXPECT_FALSE(returnsNothing);
    EXPECT_NE(push.sql.find("\"p_ops\" := $1::jsonb"), std::string::npos);
    EXPECT_EQ(*push.params[0], R"([{"op_id":"o"}])");

    // The declared type decides how a JSON array is bound: for text[] it becomes a PostgreSQL
    // array literal in braces, where the jsonb argument above was bound as JSON text in square
    // brackets.
    const SqlStatement mark = buildCall(catalog, "mark_read", {{"p_ids", {"a", "b"}}}, returnsNothing);
    EXPECT_TRUE(returnsNothing);
    EXPECT_EQ(*mark.params[0], "{\"a\",\"b\"}");

    struct Case {
        const char* name;
        std::string function;
        nlohmann::json body;
    };
    // A wrong or missing argument gets the same answer as an unknown procedure, because a call is
    // looked up by its name and its argument names together.
    for (const Case& c : std::vector<Case>{{"unknown procedure", "drop_everything", nlohmann::json::object()},
                                           {"unknown argument", "sync_push", {{"p_ops", 1}, {"p_role", "x"}}},
                                           {"missing argument", "sync_push", nlohmann::json::object()}}) {
        SCOPED_TRACE(c.name);
        try {
            buildCall(catalog, c.function, c.body, returnsNothing);
            ADD_FAILURE() << "accepted";
        } catch (const RestError& error) {
            EXPECT_EQ(error.status, 404);
            EXPECT_EQ(error.code, "PGRST202");
        }
    }
    EXPECT_THROW(buildCall(catalog, "sync_push", nlohmann::json::array(), returnsNothing), RestError);
}

// A push's operations are not built here and written out again: the reader checks them and leaves
// them out, and PostgreSQL reads them from the body as it was sent.
TEST(RestQuery, AJsonArgumentLeftUnbuiltIsPassedOnAsSent) {
    Catalog catalog = sampleCatalog();
    Function textual;
    textual.name = "mark_read";
    textual.arguments = {{"p_ids", "jsonb", true}};
    catalog.addFunction(textual);
    EXPECT_EQ(passedOnArguments(catalog, "sync_push"), std::set<std::string>{"p_ops"});
    // p_ids is jsonb in the overload added here but text[] in the one from sampleCatalog. A text[]
    // argument is bound as a literal made from its elements, so they have to be built.
    EXPECT_TRUE(passedOnArguments(catalog, "mark_read").empty()) << "text[] in one of its overloads";

    // n has 30 digits, more than a 64-bit integer or a double can hold exactly. Building it and
    // writing it out again would change it, so the comparison with body below also shows that the
    // digits survive.
    const std::string body = R"({"p_ops": [{"op_id": "o", "n": 123456789012345678901234567890}]})";
    const std::string sent = "\xEF\xBB\xBF" + body;
    const OutsideJson read = readOutsideJson(sent, passedOnArguments(catalog, "sync_push"));
    ASSERT_TRUE(read.value.is_object());
    // The name stays in the object with a discarded value as its placeholder, so buildCall can
    // still see that the argument was given.
    EXPECT_TRUE(read.value.at("p_ops").is_discarded());
    bool returnsNothing = true;
    // The placeholder has no content, so buildCall also needs the raw body. The SQL picks the
    // member out of it by name, which is why one argument takes two parameters: $1 is the body and
    // $2 the name p_ops.
    const SqlStatement push = buildCall(catalog, "sync_push", read.value, returnsNothing, sent);
    EXPECT_NE(push.sql.find(R"("p_ops" := ($1::jsonb -> $2::text)::jsonb)"), std::string::npos) << push.sql;
    ASSERT_EQ(push.params.size(), 2u);
    EXPECT_EQ(*push.params[0], body) << "as sent, without its byte order mark";
    EXPECT_EQ(*push.params[1], "p_ops");

    // An object is left out and passed on as an array is, so that the procedure itself refuses it
    // in its own words; of two members left out, each keeps its place.
    const std::set<std::string> unbuilt{"p_ops"};
    for (const std::string& mistyped : {std::string(R"({"p_ops": {"op_id": "o"}})"),
                                        std::string(R"({"p_more": [1], "p_ops": {"op_id": "o"}})")}) {
        SCOPED_TRACE(mistyped);
        const OutsideJson both = readOutsideJson(mistyped, {"p_ops", "p_more"});
        ASSERT_TRUE(both.value.is_object());
        EXPECT_TRUE(both.value.contains("p_ops") && both.value.at("p_ops").is_discarded());
        // For the first body both sides are false, for the second both are true: a placeholder
        // appears only for a member that was sent, even though both names are asked for each time.
        EXPECT_EQ(both.value.contains("p_more") && both.value.at("p_more").is_discarded(),
                  mistyped.find("p_more") != std::string::npos);
    }
    const SqlStatement object =
        buildCall(catalog, "sync_push", readOutsideJson(R"({"p_ops": {}})", unbuilt).value, returnsNothing,
                  R"({"p_ops": {}})");
    EXPECT_NE(object.sql.find(R"("p_ops" := ($1::jsonb -> $2::text)::jsonb)"), std::string::npos)
        << object.sql;

    // What is left out is still read: bad JSON and too deep a nesting are refused as before.
    EXPECT_TRUE(readOutsideJson(R"({"p_ops": [1, }]})", unbuilt).value.is_discarded());
    // The 300 brackets are balanced, so depth is the only thing wrong with this body, and tooDeep
    // reports it by a flag of its own.
    const OutsideJson deep =
        readOutsideJson(R"({"p_ops":)" + std::string(300, '[') + std::string(300, ']') + "}", unbuilt);
    EXPECT_TRUE(deep.tooDeep);
    // A scalar member is built and bound as before.
    const SqlStatement scalar = buildCall(
        catalog, "sync_push", readOutsideJson(R"({"p_ops": 5})", unbuilt).value, returnsNothing, "");
    ASSERT_EQ(scalar.params.size(), 1u);
    EXPECT_EQ(*scalar.params[0], "5");
}

TEST(RestQuery, DatabaseErrorsGetPostgrestStatuses) {
    struct Case {
        const char* state;
        bool anonymous;
        int status;
    };
    // 42501 stands here twice because its status depends on the caller: 403 for a known user, 401
    // for an anonymous one. The two constraint errors of class 23 give 409 and the connection
    // error 08006 gives 503, while 40001 and XX000 come out as 500.
    for (const Case& c : std::vector<Case>{{"42501", false, 403},
                                           {"42501", true, 401},
                                           {"23505", false, 409},
                                           {"23503", false, 409},
                                           {"22023", false, 400},
                                           {"22P02", false, 400},
                                           {"P0001", false, 400},
                                           {"42883", false, 404},
                                           {"08006", false, 503},
                                           {"40001", false, 500},
                                           {"XX000", false, 500}}) {
        SCOPED_TRACE(c.state);
        EXPECT_EQ(statusForSqlState(c.state, c.anonymous), c.status);
    }
}

}  // namespace
}  // namespace corvane::standin
