/*
 * Checks how table values keep their meaning on the way between typed rows, JSON, result rows,
 * partial-write companions and bound SQL expressions. Companions separate an absent slot from a
 * present null, and encoding depends on that. Times have two scales: JSON holds milliseconds,
 * while SQL holds whole seconds. Bad input is expected to raise a typed exception: FormatException
 * for date text, InvalidDataException for values to be written and RowReadException for values
 * being read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/database/tables/all_tables.h"
#include "core/database/tables/calendar_date_converter.h"
#include "core/database/tables/database_errors.h"
#include "core/json/json.h"
#include "tests/support/test_values.h"

namespace corvane::db {
namespace {

using namespace std::chrono;

using testing::at;

// The tests pass real calendar days here; days and months out of range appear only as text given
// to the converter.
Timestamp utc(int y, unsigned m, unsigned d, int hour = 0, int minute = 0, int second = 0) {
    return Timestamp{sys_days{year{y} / month{m} / day{d}} + hours{hour} + minutes{minute} + seconds{second}};
}

// Days and months out of range roll over instead of failing. February 2024 has 29 days, so day 30
// becomes 1 March, while in 2001 it becomes 2 March. Month 13 is January of the next year, month 0
// is December of the year before, and day 0 is the last day of the previous month. Text after the
// date, such as a time, is dropped.
TEST(CalendarDateConverter, ReadsTheLeadingDateWithCarryOver) {
    const std::pair<const char*, Timestamp> cases[] = {
        {"2024-02-05", utc(2024, 2, 5)},
        {"2024-02-05T10:00:00", utc(2024, 2, 5)},
        {"2001-03-05", utc(2001, 3, 5)},
        {"2024-02-30", utc(2024, 3, 1)},
        {"2001-02-30", utc(2001, 3, 2)},
        {"2023-13-01", utc(2024, 1, 1)},
        {"2024-00-10", utc(2023, 12, 10)},
        {"2024-03-00", utc(2024, 2, 29)},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(CalendarDateConverter::fromSql(text), expected) << text;
    }
    // The shape is strict even though the numbers are not: year first, dashes, and two digits for
    // month and day. "2001-03-0" therefore fails, while "2024-03-00" above is accepted.
    for (const char* bad : {"5.2.2024", "05/03/2001", "2001-3-5", "", "2001-03-0"}) {
        try {
            CalendarDateConverter::fromSql(bad);
            // Reached only if no exception came. ADD_FAILURE lets the loop go on, so one run
            // reports every text that was wrongly accepted.
            ADD_FAILURE() << bad;
        } catch (const FormatException& error) {
            EXPECT_EQ(error.message(), "Invalid calendar date");
            EXPECT_EQ(error.source(), bad);
        }
    }
}

TEST(CalendarDateConverter, WritesZeroPaddedYearMonthDay) {
    EXPECT_EQ(CalendarDateConverter::toSql(utc(2001, 3, 5)), "2001-03-05");
    // The year is padded to four digits as well, which keeps the text readable by fromSql and in
    // date order when sorted as text.
    EXPECT_EQ(CalendarDateConverter::toSql(utc(987, 6, 1)), "0987-06-01");
    EXPECT_EQ(CalendarDateConverter::toSql(utc(2001, 3, 5, 23, 59, 59)), "2001-03-05");
}

TEST(Companion, InsertTakesTheRequiredValuesInColumnOrder) {
    // Neighbouring arguments share a type, so the compiler would not notice a swap. Distinct
    // values for x and y, and for the two times, let a mix-up show.
    const auto note = TacticNotesCompanion::insert("n1", "t1", 0.25, 0.75, at(1000), at(2000));
    EXPECT_EQ(note.id.value(), "n1");
    EXPECT_EQ(note.tacticId.value(), "t1");
    EXPECT_EQ(note.canonicalX.value(), 0.25);
    EXPECT_EQ(note.canonicalY.value(), 0.75);
    // Optional columns stay absent after insert, not null, so the caller can still tell that
    // nothing was set.
    EXPECT_FALSE(note.body.present());
    EXPECT_FALSE(note.zoneVertices.present());
    EXPECT_FALSE(note.rowid.present());
    const auto assignment = MatchAssignmentsCompanion::insert("a", "mt", "s", "p", at(0), at(0));
    EXPECT_EQ(assignment.playerId.value(), "p");
}

// With true the check treats the companion as an insert and collects the missing values in column
// order, without stopping at the first. With false it is an update, where a missing slot just
// means the column is left alone.
TEST(Companion, IntegrityCheckListsEveryMissingRequiredValueOnInsertOnly) {
    const TacticFramesCompanion partial{.id = "f1", .durationMs = 900};
    EXPECT_EQ(partial.validateIntegrity(true),
              (std::vector<IntegrityFailure>{{"tacticId", kValueRequired},
                                             {"frameIndex", kValueRequired},
                                             {"createdAt", kValueRequired},
                                             {"updatedAt", kValueRequired}}));
    EXPECT_TRUE(partial.validateIntegrity(false).empty());
    try {
        partial.encode(true);
        FAIL();
    } catch (const InvalidDataException& error) {
        // The message embeds the companion's own text form, then one bullet per failure, each
        // ending in a newline. A change to toString or to the failure texts changes this message
        // too.
        EXPECT_EQ(std::string(error.what()),
                  "Sorry, " + partial.toString() +
                      " cannot be used for that because: \n"
                      "\u2022 tacticId: This value was required, but isn't present\n"
                      "\u2022 frameIndex: This value was required, but isn't present\n"
                      "\u2022 createdAt: This value was required, but isn't present\n"
                      "\u2022 updatedAt: This value was required, but isn't present\n");
    }
}

TEST(Companion, RefusesRealsThatAreNotFinite) {
    for (double bad : {std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
        TacticPlacementsCompanion update{.canonicalX = bad};
        // An update skips the check for missing values but not the one for finite reals, so the
        // single bad slot is the whole list.
        EXPECT_EQ(update.validateIntegrity(false), (std::vector<IntegrityFailure>{{"canonicalX", kNotFinite}}));
        EXPECT_THROW(update.encode(false), InvalidDataException);
        // The explicit optional makes this a present, non-null value in a nullable column, which
        // has to pass through the same check.
        TacticNotesCompanion nullable{.extentX = std::optional<double>(bad)};
        EXPECT_THROW(nullable.encode(false), InvalidDataException);
    }
    // Comparisons bind their value as well, so NaN is refused when the expression is built, before
    // any SQL runs.
    EXPECT_THROW((void)TacticFramePosesTable::canonicalX.equals(std::nan("")), InvalidDataException);
}

TEST(Companion, EncodesOnlyPresentSlotsAndKeepsPresentNulls) {
    const TacticPlacementsCompanion update{.playerId = std::nullopt, .canonicalY = 0.5, .updatedAt = at(12750)};
    const EncodedWrite write = update.encode(false);
    // Bit n stands for column n, counted from zero: player_id is 2, canonical_y is 6 and
    // updated_at is 10. Values are packed without gaps, so the mask is needed to tell which column
    // a value belongs to.
    EXPECT_EQ(write.present, (1U << 2) | (1U << 6) | (1U << 10));
    // The null player stays as a monostate entry because its slot is present. The time of 12750 ms
    // is stored as 12 seconds, losing the 750 ms.
    EXPECT_EQ(write.values, (std::vector<SqlValue>{std::monostate{}, 0.5, std::int64_t{12}}));
    EXPECT_EQ(update.toColumns(), (SqlColumns{{"player_id", std::monostate{}},
                                              {"canonical_y", 0.5},
                                              {"updated_at", std::int64_t{12}}}));
}

TEST(Companion, TextFormListsEverySlotThenRowid) {
    const SportsCompanion sport{.id = "football", .name = "Football", .isActive = true};
    EXPECT_EQ(sport.toString(),
              "SportsCompanion(id: football, name: Football, standardPlayerCount: absent, configuration: absent, "
              "isActive: true, rowid: absent)");
    // A slot set to null prints as "null" and an unset one as "absent", so the two states can be
    // told apart in messages.
    const WorkspacesCompanion workspace{.deletedAt = std::nullopt};
    EXPECT_NE(workspace.toString().find("deletedAt: null, isRevokedLocally: absent, rowid: absent)"), std::string::npos);
}

// Mixes set and null optional fields so that the JSON, equality and text tests cover both. The
// JSON test spells out these values, so a change here must be made there too.
Player samplePlayer() {
    return Player{.id = "p1", .workspaceId = "w", .teamId = "t", .displayName = "Ana", .nickname = std::nullopt,
                  .shirtNumber = 9, .primaryPositionCode = "ST", .heightCm = std::nullopt, .weightKg = 70,
                  .dateOfBirth = utc(2001, 3, 5), .preferredFoot = "left", .photoPath = std::nullopt,
                  .photoVersion = 0, .externalSource = std::nullopt, .externalId = std::nullopt,
                  .isArchived = false, .isToken = false, .version = 1, .createdAt = at(1000),
                  .updatedAt = at(2000), .deletedAt = std::nullopt, .localPhotoPath = std::nullopt, .isDirty = true};
}

TEST(Row, JsonHasEveryFieldInColumnOrderWithMilliseconds) {
    const Player player = samplePlayer();
    // The string is compared whole, so key order counts. The date of birth is written as
    // milliseconds at UTC midnight, 983750400000, not as the date text that the converter writes.
    EXPECT_EQ(player.toJson().dump(),
              R"({"id":"p1","workspaceId":"w","teamId":"t","displayName":"Ana","nickname":null,"shirtNumber":9,)"
              R"("primaryPositionCode":"ST","heightCm":null,"weightKg":70,"dateOfBirth":983750400000,)"
              R"("preferredFoot":"left","photoPath":null,"photoVersion":0,"externalSource":null,"externalId":null,)"
              R"("isArchived":false,"isToken":false,"version":1,"createdAt":1000,"updatedAt":2000,"deletedAt":null,)"
              R"("localPhotoPath":null,"isDirty":true})");
    TacticAction arrow{};
    // This value is above the signed 32-bit maximum of 2147483647, so a narrower type would print
    // it as negative.
    arrow.strokeColor = 0xFFF5F8FC;
    arrow.strokeWidth = 2.0;
    const OrderedJson json = arrow.toJson();
    EXPECT_EQ(json["strokeColor"].dump(), "4294310140");
    // A whole real keeps its ".0", so it stays a real in the JSON text.
    EXPECT_EQ(json["strokeWidth"].dump(), "2.0");
    EXPECT_TRUE(json["frameId"].is_null());
}

TEST(Row, JsonRefusesRealsThatAreNotFinite) {
    TacticFramePose pose{};
    pose.canonicalX = std::numeric_limits<double>::infinity();
    EXPECT_THROW(pose.toJson(), InvalidDataException);
    // The same row is refused on both ways out, as JSON and as SQL values.
    EXPECT_THROW(TacticFramePosesTable::encodeRow(pose), InvalidDataException);
}

TEST(Row, FromJsonReadsWhatToJsonWritesAndTheLooserForms) {
    const Player player = samplePlayer();
    EXPECT_EQ(Player::fromJson(player.toJson()), player);

    // The looser input has integers for real fields, a time as ISO text beside one in
    // milliseconds, and an unknown key, which is ignored. The +01:00 offset is applied, so 10:00
    // becomes 09:00 UTC.
    OrderedJson pose = {{"id", "p"},         {"frameId", "f"},       {"placementId", "pl"},
                        {"canonicalX", 2},   {"canonicalY", 0.5},    {"rotationDegrees", 1},
                        {"createdAt", 1500}, {"updatedAt", "2024-02-05T10:00:00+01:00"}, {"extra", true}};
    const TacticFramePose read = TacticFramePose::fromJson(pose);
    EXPECT_EQ(read.canonicalX, 2.0);
    EXPECT_EQ(read.rotationDegrees, 1.0);
    EXPECT_EQ(read.createdAt, at(1500));
    EXPECT_EQ(read.updatedAt, utc(2024, 2, 5, 9));

    OrderedJson frame = {{"id", "f"}, {"tacticId", "t"}, {"frameIndex", 0}, {"durationMs", 800},
                         {"createdAt", 0}, {"updatedAt", 0}};
    EXPECT_EQ(TacticFrame::fromJson(frame).cameraConfig, std::nullopt);  // a missing nullable key is null

    const std::pair<const char*, OrderedJson> broken[] = {
        {"durationMs", nullptr},  // null in a non-nullable field
        {"frameIndex", 1.5},      // a real for an integer
        {"id", 7},                // a number for a text
        {"createdAt", true},
    };
    // Each case changes one key in a fresh copy of a frame that was just read successfully, so the
    // exception can only come from that key.
    for (const auto& [key, value] : broken) {
        OrderedJson copy = frame;
        copy[key] = value;
        EXPECT_THROW(TacticFrame::fromJson(copy), RowReadException) << key;
    }
    OrderedJson missing = frame;
    // Unlike cameraConfig above, durationMs is not nullable, so leaving out its key fails just as
    // null does.
    missing.erase("durationMs");
    EXPECT_THROW(TacticFrame::fromJson(missing), RowReadException);
}

TEST(Row, TextFormEqualityAndHashCoverEveryField) {
    const AppSetting setting{"active_workspace_id", "w1"};
    EXPECT_EQ(setting.toString(), "AppSetting(key: active_workspace_id, value: w1)");
    const Player player = samplePlayer();
    Player other = player;
    EXPECT_EQ(other, player);
    EXPECT_EQ(other.hash(), player.hash());
    // Changes a single optional field from null to a value, which must show in both equality and
    // hash.
    other.localPhotoPath = "/tmp/photo.png";
    EXPECT_NE(other, player);
    EXPECT_NE(other.hash(), player.hash());
    EXPECT_EQ(player.toString().rfind("Player(id: p1, workspaceId: w, ", 0), 0U);
    EXPECT_NE(player.toString().find("nickname: null"), std::string::npos);
}

TEST(Row, MapReadsUnderAPrefixAndRefusesNullInNonNullableColumns) {
    // The bare "value" column sits beside "t.value" as in a join. With prefix "t" the map has to
    // take "v" and never fall back to "bare".
    auto names = std::make_shared<std::vector<std::string>>(
        std::vector<std::string>{"t.key", "t.value", "value"});
    const ResultRow joined(names, {std::string("k"), std::string("v"), std::string("bare")});
    EXPECT_EQ(AppSettingsTable::map(joined, "t"), (AppSetting{"k", "v"}));

    auto frameNames = std::make_shared<std::vector<std::string>>(std::vector<std::string>{
        "id", "tactic_id", "frame_index", "duration_ms", "camera_config", "created_at", "updated_at"});
    // Values match the names by position, so both lists need the same length and order. This row
    // mixes storage types on purpose: a real for an integer column, and text for a time.
    const ResultRow frame(frameNames, {std::string("f"), std::string("t"), std::int64_t{2}, 3.9, std::monostate{},
                                       std::int64_t{-1}, std::string("5")});
    const TacticFrame row = TacticFramesTable::map(frame);
    EXPECT_EQ(row.durationMs, 3);  // a stored real is truncated
    EXPECT_EQ(row.cameraConfig, std::nullopt);
    // Stored times are in seconds and may lie before the epoch: -1 becomes -1000 ms.
    EXPECT_EQ(row.createdAt, at(-1000));
    EXPECT_EQ(row.updatedAt, at(5000));  // a stored text is parsed

    // The null is in frame_index, which refuses it, while the null in camera_config is allowed.
    const ResultRow withNull(frameNames, {std::string("f"), std::string("t"), std::monostate{}, std::int64_t{800},
                                          std::monostate{}, std::int64_t{0}, std::int64_t{0}});
    EXPECT_THROW(TacticFramesTable::map(withNull), RowReadException);
    EXPECT_THROW(TacticFramesTable::map(frame, "x"), RowReadException);  // nothing under the prefix
}

// Reading accepts any integer, with 2 and -1 both true, but writing produces only 0 or 1.
TEST(Row, BooleansReadZeroAsFalseAndAnythingElseAsTrue) {
    auto names = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"key", "value"});
    EXPECT_FALSE(ResultRow(names, {std::int64_t{0}, std::int64_t{0}}).boolean("key"));
    EXPECT_TRUE(ResultRow(names, {std::int64_t{2}, std::int64_t{0}}).boolean("key"));
    EXPECT_TRUE(ResultRow(names, {std::int64_t{-1}, std::int64_t{0}}).boolean("key"));
    EXPECT_EQ(encodeValue(kinds::Boolean{}, true), SqlValue(std::int64_t{1}));
    EXPECT_EQ(encodeValue(kinds::Boolean{}, false), SqlValue(std::int64_t{0}));
}

TEST(Row, ToCompanionKeepsOrDropsNullsAndToColumnsLeavesThemOut) {
    TacticPlacement placement{.id = "p", .tacticId = "t", .playerId = std::nullopt, .side = "own",
                              .roleCode = "GK", .canonicalX = 0.1, .canonicalY = 0.2, .rotationDegrees = 0.0,
                              .displayOrder = 0, .createdAt = at(0), .updatedAt = at(0)};
    // False keeps the null player as a present slot, so writing it would set the column to null.
    // True leaves the slot absent, so an update would not touch the column.
    const auto kept = placement.toCompanion(false);
    EXPECT_TRUE(kept.playerId.present());
    EXPECT_EQ(kept.playerId.value(), std::nullopt);
    EXPECT_FALSE(placement.toCompanion(true).playerId.present());
    EXPECT_EQ(placement.toCompanion(true).roleCode.value(), "GK");
    const SqlColumns columns = placement.toColumns();
    // The placement has eleven fields and the null player_id is left out, which gives ten. Later
    // columns move up by one, so index 2 holds side; look columns up by name, not by a fixed
    // position.
    EXPECT_EQ(columns.size(), 10U);
    EXPECT_EQ(columns[2].first, "side");
}

TEST(Expression, ColumnsQuoteTheirNamesAndBindEveryValue) {
    // The && operator puts each side in parentheses and joins the arguments from left to right, so
    // they line up with the ? marks. The limit of 10500 ms is bound as 10 seconds, the scale in
    // which times are stored.
    const Expr due = SyncOutboxTable::status.equals("pending") &&
                     SyncOutboxTable::nextAttemptAt.isSmallerOrEqual(at(10500));
    EXPECT_EQ(due.sql, "(\"sync_outbox\".\"status\" = ?) AND (\"sync_outbox\".\"next_attempt_at\" <= ?)");
    EXPECT_EQ(due.args, (std::vector<SqlValue>{std::string("pending"), std::int64_t{10}}));
    // The quote and the SQL words in the second id go into args as plain data. The SQL text gains
    // one ? per value and nothing else.
    const Expr in = TacticsTable::id.isIn({"a", "b'); DROP TABLE tactics; --"});
    EXPECT_EQ(in.sql, "\"tactics\".\"id\" IN (?, ?)");
    EXPECT_EQ(in.args.size(), 2U);
    EXPECT_EQ(TacticNotesTable::displayOrder.asc().sql, "\"tactic_notes\".\"display_order\" ASC");
}

}  // namespace
}  // namespace corvane::db
