/*
 * Checks the messages that people editing the same board exchange, and the peer records that show
 * who is present. A message is decoded from an event name and a JSON payload into one of the
 * cursor, gesture, lock or op types, and toJson must give back a payload that decodes to the same
 * thing. Failures come in three forms the tests keep apart: an unknown event yields nothing, a
 * malformed required value throws db::FormatException, and optional text of the wrong type throws
 * std::invalid_argument. Equality, hashing and palette slots are tested last for peers, as they
 * must agree between clients.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "core/database/tables/database_errors.h"
#include "core/json/json.h"
#include "features/tactics/domain/collaboration/tactic_peer.h"
#include "features/tactics/domain/collaboration/tactic_session_message.h"
#include "features/tactics/domain/editing/board_delta_codec.h"

namespace corvane::tactics {
namespace {

OrderedJson parsed(const char* text) {
    return OrderedJson::parse(text);
}

// Turns a decoding failure into its message so that a table of cases can compare text. A payload
// that decodes returns "(decoded)", which matches none of the expected messages. Other exception
// types are not caught here and fail the test.
std::string formatErrorOf(std::string_view event, const char* payload) {
    try {
        TacticSessionMessage::decode(event, parsed(payload));
    } catch (const db::FormatException& error) {
        return error.message();
    }
    return "(decoded)";
}

TEST(TacticSessionMessage, UnknownEventsYieldNothingWhateverThePayload) {
    // "Op" shows that event names are case sensitive. The array payload shows that the name is
    // settled before the payload is looked at, since an array has no keys to read.
    for (const char* event : {"cursors", "", "presence", "Op"}) {
        SCOPED_TRACE(event);
        EXPECT_FALSE(TacticSessionMessage::decode(event, parsed(R"({"actorId":"u1"})")));
        EXPECT_FALSE(TacticSessionMessage::decode(event, parsed("[1,2]")));
    }
}

TEST(TacticSessionMessage, MalformedPayloadsFailWithTheirKeysMessage) {
    struct Case {
        const char* event;
        const char* payload;
        const char* message;
    };
    // Some rows have two faults and so pin the order of the checks. The ball gesture also has an
    // empty actorId, yet the kind is reported, so the kind is read first. Numbers sent as text,
    // such as "1" for x or localSeq, are treated as missing and not converted.
    const Case cases[] = {
        {"cursor", R"({"actorId":""})", R"(Missing "actorId")"},
        {"cursor", R"({"x":0.5,"y":0.5})", R"(Missing "actorId")"},
        {"gesture", R"({"kind":"ball","actorId":""})", "Unknown gesture kind"},
        {"gesture", R"({"actorId":"u1","entityId":"p1","x":1,"y":2})", "Unknown gesture kind"},
        {"gesture", R"({"kind":"arrow","actorId":"u1","entityId":"p1","x":"1","y":2})", R"(Missing "x")"},
        {"gesture", R"({"kind":"note","actorId":"u1","x":1,"y":2})", R"(Missing "entityId")"},
        {"lock", R"({"actorId":"u1","entityId":"p1","claim":"yes"})", R"(Missing "claim")"},
        {"op", R"({"actorId":"u1","localSeq":1})", "Missing op delta"},
        {"op", R"({"actorId":"u1","localSeq":"1","delta":{}})", R"(Missing "localSeq")"},
        {"op", R"({"localSeq":1,"delta":{}})", R"(Missing "actorId")"},
        {"op", R"({"actorId":"u1","localSeq":1,"delta":{"placements":3}})", "Expected a list of rows"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.payload);
        EXPECT_EQ(formatErrorOf(c.event, c.payload), c.message);
    }
}

TEST(TacticSessionMessage, NonFiniteCoordinatesAreDropped) {
    OrderedJson cursor = parsed(R"({"actorId":"u1","y":0})");
    // JSON text has no way to write infinity or NaN, so the value is put into the parsed object
    // afterwards.
    cursor["x"] = std::numeric_limits<double>::infinity();
    EXPECT_THROW(TacticSessionMessage::decode("cursor", cursor), db::FormatException);
    OrderedJson gesture = parsed(R"({"kind":"note","actorId":"u1","entityId":"n","x":0})");
    gesture["y"] = std::numeric_limits<double>::quiet_NaN();
    EXPECT_THROW(TacticSessionMessage::decode("gesture", gesture), db::FormatException);
}

TEST(TacticSessionMessage, AWrongTypedOptionalTextIsATypeError) {
    // Optional text may be absent or null, and both mean not set. A value of another type is an
    // error of a different class from the missing required keys above, so a caller that catches
    // db::FormatException alone would let this one through.
    EXPECT_THROW(TacticSessionMessage::decode("cursor", parsed(R"({"actorId":"u1","selectedEntityId":4})")),
                 std::invalid_argument);
    EXPECT_THROW(
        TacticSessionMessage::decode(
            "gesture", parsed(R"({"kind":"note","actorId":"u1","entityId":"n","x":0,"y":0,"frameId":[]})")),
        std::invalid_argument);
    EXPECT_NO_THROW(
        TacticSessionMessage::decode("cursor", parsed(R"({"actorId":"u1","selectedEntityId":null})")));
}

TEST(TacticSessionMessage, CursorsReadTheirPointOnlyWhenBothCoordinatesAreNumbers) {
    const auto half = std::get<TacticCursorMessage>(
        TacticSessionMessage::decode("cursor", parsed(R"({"actorId":"u1","x":0.5})"))->value);
    // One coordinate without the other is no error for a cursor; the message decodes without a
    // point. A gesture, by contrast, must have both.
    EXPECT_FALSE(half.point);
    const auto whole = std::get<TacticCursorMessage>(
        TacticSessionMessage::decode("cursor", parsed(R"({"actorId":"u1","x":1,"y":0})"))->value);
    ASSERT_TRUE(whole.point);
    EXPECT_EQ(whole.point->x, 1.0);
    // Zero is a real coordinate and must not be mistaken for a missing one; whole numbers are
    // accepted as well as fractions.
    EXPECT_EQ(whole.point->y, 0.0);
    const auto mixed = std::get<TacticCursorMessage>(
        TacticSessionMessage::decode("cursor", parsed(R"({"actorId":"u1","selectedEntityIds":["a","b",3]})"))
            ->value);
    // The 3 in the list is dropped and the strings around it keep their order.
    EXPECT_EQ(mixed.selection(), (std::vector<std::string>{"a", "b"}));
}

TEST(TacticSessionMessage, CursorEqualityAndHashIgnoreTheSelectionsOrder) {
    TacticCursorMessage a{.actorId = "u1",
                          .point = geometry::Point2{0.1, 0.2},
                          .selectedEntityIds = std::vector<std::string>{"a", "b"}};
    TacticCursorMessage b = a;
    b.selectedEntityIds = std::vector<std::string>{"b", "a"};
    EXPECT_EQ(a, b);
    // Objects that compare equal must hash equal, so the hash has to ignore the order of the
    // selection just as the comparison does.
    EXPECT_EQ(hashOf(a), hashOf(b));
    // A lone selectedEntityId and a list holding the same id describe the same selection, so the
    // two messages are equal although different fields are filled in.
    TacticCursorMessage single{.actorId = "u1", .selectedEntityId = "a"};
    TacticCursorMessage stored{
        .actorId = "u1", .selectedEntityId = "a", .selectedEntityIds = std::vector<std::string>{"a"}};
    EXPECT_EQ(single, stored);
    b.point.reset();
    EXPECT_NE(a, b);
}

TEST(TacticSessionMessage, OpsReadVerbsLooselyAndTruncateTheirSequence) {
    struct Case {
        const char* verb;
        TacticOpVerb expected;
    };
    // The verbs are raw JSON fragments, quotes included, so that 7 reaches the decoder as a
    // number. An unknown word, a number and an absent verb all become edited instead of failing
    // the op.
    const Case cases[] = {
        {R"("moved")", TacticOpVerb::moved},         {R"("drewPass")", TacticOpVerb::drewPass},
        {R"("addedNote")", TacticOpVerb::addedNote}, {R"("deleted")", TacticOpVerb::deleted},
        {R"("rotated")", TacticOpVerb::edited},      {"7", TacticOpVerb::edited}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.verb);
        const std::string payload = std::string(R"({"actorId":"u1","localSeq":4.7,"verb":)") + c.verb +
                                    R"(,"delta":{"removedNoteIds":["n1"]}})";
        const auto op =
            std::get<TacticOpMessage>(TacticSessionMessage::decode("op", parsed(payload.c_str()))->value);
        EXPECT_EQ(op.verb, c.expected);
        // The fraction is cut off, not rounded: 4.7 becomes 4.
        EXPECT_EQ(op.localSeq, 4);
        EXPECT_EQ(op.delta.removedNoteIds.inOrder(), std::vector<std::string>{"n1"});
    }
    const auto absent = std::get<TacticOpMessage>(
        TacticSessionMessage::decode("op", parsed(R"({"actorId":"u1","localSeq":2,"delta":{}})"))->value);
    EXPECT_EQ(absent.verb, TacticOpVerb::edited);
}

TEST(TacticSessionMessage, AnOpOverTheRowLimitIsDropped) {
    OrderedJson ids = OrderedJson::array();
    // The inclusive bound makes kMaxOpRows + 1 ids, one more than allowed. Erasing one below
    // leaves exactly the limit, which must still decode.
    for (std::size_t i = 0; i <= kMaxOpRows; ++i) {
        ids.push_back("n" + std::to_string(i));
    }
    OrderedJson payload = parsed(R"({"actorId":"u1","localSeq":1,"delta":{}})");
    payload["delta"]["removedNoteIds"] = ids;
    EXPECT_THROW(TacticSessionMessage::decode("op", payload), db::FormatException);
    payload["delta"]["removedNoteIds"].erase(0);
    EXPECT_NO_THROW(TacticSessionMessage::decode("op", payload));
}

TEST(TacticSessionMessage, PayloadsKeepTheirKeyOrderAndRoundTrip) {
    const TacticCursorMessage cursor{.actorId = "u1",
                                     .point = geometry::Point2{0.25, 1.0},
                                     .selectedEntityId = "a",
                                     .selectedEntityIds = std::vector<std::string>{"b", "a"}};
    // The comparison is on the dumped text, so key order is part of what is tested, as is the
    // order of the selected ids. Fields that are not set are left out, not written as null, which
    // the bare cursor after this shows.
    EXPECT_EQ(TacticSessionMessage{cursor}.toJson().dump(),
              R"({"actorId":"u1","x":0.25,"y":1.0,"selectedEntityId":"a","selectedEntityIds":["b","a"]})");
    EXPECT_EQ(TacticSessionMessage{TacticCursorMessage{.actorId = "u1"}}.toJson().dump(),
              R"({"actorId":"u1"})");
    const TacticGestureMessage gesture{.actorId = "u1",
                                       .entityId = "p1",
                                       .kind = TacticGestureKind::arrow,
                                       .x = 0.5,
                                       .y = 0.75,
                                       .frameId = "f1"};
    EXPECT_EQ(gesture.toJson().dump(),
              R"({"actorId":"u1","entityId":"p1","kind":"arrow","x":0.5,"y":0.75,"frameId":"f1"})");
    const TacticLockMessage lock{.actorId = "u1", .entityId = "p1", .claim = false};
    EXPECT_EQ(lock.toJson().dump(), R"({"actorId":"u1","entityId":"p1","claim":false})");
    // The delta writes just the list that has content, so the other row lists do not appear in the
    // expected text.
    TacticOpMessage op{.actorId = "u1", .localSeq = 3, .verb = TacticOpVerb::drewPass};
    op.delta.removedArrowIds.insert("a1");
    EXPECT_EQ(op.toJson().dump(),
              R"({"actorId":"u1","localSeq":3,"verb":"drewPass","delta":{"removedArrowIds":["a1"]}})");

    // Each message type goes through its own event name and payload and back. Comparing the two
    // payloads covers every field that is written, and actorId is read through the common wrapper
    // whichever type is inside.
    for (const TacticSessionMessage& message : {TacticSessionMessage{cursor}, TacticSessionMessage{gesture},
                                                TacticSessionMessage{lock}, TacticSessionMessage{op}}) {
        SCOPED_TRACE(std::string(message.event()));
        const auto back = TacticSessionMessage::decode(message.event(), message.toJson());
        ASSERT_TRUE(back);
        EXPECT_EQ(back->toJson(), message.toJson());
        EXPECT_EQ(back->actorId(), "u1");
    }
}

TEST(TacticPeer, PresenceRecordsReadWithDefaultsAndWriteOnlyWhatIsSet) {
    const TacticPeer bare = TacticPeer::fromJson(parsed(R"({"userId":"u1"})"));
    EXPECT_EQ(bare.displayName, "");
    EXPECT_FALSE(bare.canWrite);
    // The name and the write flag are written even when they hold their defaults, while an unset
    // selection or cursor is left out. Write access defaults to false, so a record that omits it
    // grants nothing.
    EXPECT_EQ(bare.toJson().dump(), R"({"userId":"u1","displayName":"","canWrite":false})");

    const TacticPeer single{.userId = "u1", .displayName = "Ann", .canWrite = true, .selectedEntityId = "p1"};
    // With no list present, selection() falls back to the single id and returns it as a list of
    // one.
    EXPECT_EQ(single.selection(), std::vector<std::string>{"p1"});
    EXPECT_EQ(single.toJson().dump(),
              R"({"userId":"u1","displayName":"Ann","canWrite":true,"selectedEntityId":"p1"})");

    const TacticPeer full = TacticPeer::fromJson(parsed(
        R"({"userId":"u1","displayName":"Ann","canWrite":true,"selectedEntityIds":["a",1,"b"],"cursor":{"x":1,"y":0.5}})"));
    EXPECT_EQ(full.selection(), (std::vector<std::string>{"a", "b"}));
    ASSERT_TRUE(full.cursor);
    EXPECT_EQ(full.cursor->x, 1.0);
    EXPECT_EQ(TacticPeer::fromJson(full.toJson()), full);
    // Half a cursor is read as no cursor, the same leniency as in cursor messages.
    EXPECT_FALSE(TacticPeer::fromJson(parsed(R"({"userId":"u1","cursor":{"x":1}})")).cursor);
    // The text shows the single selectedEntityId field, which is null here although the list holds
    // a and b.
    EXPECT_EQ(full.toString(),
              "TacticPeer(u1, Ann, canWrite: true, selected: null, cursor: Point2(1.000000, 0.500000))");
}

TEST(TacticPeer, WrongTypedPresenceKeysAreTypeErrors) {
    // The empty object belongs in this list because userId is the one key without a default. Its
    // absence is a type error here, unlike a missing actorId in a message, which is a format
    // error.
    for (const char* payload :
         {R"({"userId":3})", R"({})", R"({"userId":"u","displayName":1})",
          R"({"userId":"u","canWrite":"yes"})", R"({"userId":"u","selectedEntityId":true})"}) {
        SCOPED_TRACE(payload);
        EXPECT_THROW(TacticPeer::fromJson(parsed(payload)), std::invalid_argument);
    }
}

TEST(TacticPeer, CopyWithAppliesACursorMessagesChanges) {
    const TacticPeer peer{.userId = "u1",
                          .displayName = "Ann",
                          .canWrite = true,
                          .selectedEntityId = "p1",
                          .cursor = geometry::Point2{0.1, 0.1}};
    // An argument that is left out means keep the old value, so the single p1 selection survives
    // next to the new list, and the name and write flag carry over.
    const TacticPeer moved = peer.copyWith(
        {.cursor = geometry::Point2{0.4, 0.6}, .selectedEntityIds = std::vector<std::string>{"p1"}});
    EXPECT_EQ(moved.cursor->x, 0.4);
    EXPECT_EQ(moved.selectedEntityId, "p1");
    // As an absent value means no change, clearing needs flags of its own. The empty list is
    // passed along with clearSelection so that neither the list nor the single id can supply a
    // selection afterwards.
    const TacticPeer cleared = peer.copyWith(
        {.clearCursor = true, .selectedEntityIds = std::vector<std::string>{}, .clearSelection = true});
    EXPECT_FALSE(cleared.cursor);
    EXPECT_FALSE(cleared.selectedEntityId);
    EXPECT_TRUE(cleared.selection().empty());
    EXPECT_EQ(cleared.userId, "u1");
    EXPECT_TRUE(cleared.canWrite);
}

TEST(TacticPeer, EqualityAndHashTreatTheSelectionAsASet) {
    TacticPeer a{.userId = "u1", .selectedEntityIds = std::vector<std::string>{"x", "y"}};
    TacticPeer b{.userId = "u1", .selectedEntityIds = std::vector<std::string>{"y", "x"}};
    // Order in the list carries no meaning, so x, y and y, x are the same selection, and the hash
    // has to agree. The write flag does count, as the last check shows.
    EXPECT_EQ(a, b);
    EXPECT_EQ(hashOf(a), hashOf(b));
    b.canWrite = true;
    EXPECT_NE(a, b);
}

TEST(PeerPalette, SlotsComeFromFnv1aOverUtf16Units) {
    EXPECT_EQ(PeerPalette::indexFor("abc"), 3);
    // Hashing no input leaves the starting value 2166136261, and its remainder on division by 8 is
    // the expected slot 5.
    EXPECT_EQ(PeerPalette::indexFor(""), 5);
    EXPECT_EQ(PeerPalette::fnv1a(""), 2166136261u);
    EXPECT_EQ(PeerPalette::fnv1a("a"), 0xE40C292Cu);
    // One unit per character below U+10000, two for a character above it.
    std::uint32_t expected = 2166136261u;
    // These are the UTF-16 units of the two characters passed below as UTF-8: 0x00E9 for the
    // first, and the surrogate pair 0xD83D, 0xDE00 for U+1F600. Each unit is mixed in whole,
    // giving three rounds, where hashing the six UTF-8 bytes would take six and give another
    // result. The product relies on unsigned 32-bit wraparound, so the type must not be widened.
    for (std::uint32_t unit : {0x00E9u, 0xD83Du, 0xDE00u}) {
        expected = (expected ^ unit) * 16777619u;
    }
    EXPECT_EQ(PeerPalette::fnv1a("\xC3\xA9\xF0\x9F\x98\x80"), expected);
    EXPECT_EQ(PeerPalette::indexFor("018f2c1e-7b3a-7c4d-9e5f-0a1b2c3d4e5f"),
              PeerPalette::indexFor("018f2c1e-7b3a-7c4d-9e5f-0a1b2c3d4e5f"));
}

}  // namespace
}  // namespace corvane::tactics
