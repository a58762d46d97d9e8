/*
 * Maps six kinds of local database rows to cloud JSON objects and back. On the way out, a row gets
 * a fixed list of keys, with empty optionals as null and JSON held as text parsed into nested
 * values. On the way in, `read` checks the object, wraps it in a `CloudRow` of typed readers and
 * turns type and format errors into failure values. The board and the line-up are handed in
 * ready-made and the reference points are serialized here, but none of the three is read back by
 * these functions.
 */
#include "core/sync_codec/root_row_codec.h"

#include "core/database/tables/calendar_date_converter.h"
#include "core/database/tables/database_errors.h"
#include "core/json/json_read.h"
#include "core/sync_codec/aggregate_json.h"
#include "core/sync_codec/field_view_points_codec.h"

namespace corvane::RootRowCodec {

namespace {

using AggregateJson::JsonShape;
using json::member;

// An empty optional becomes an explicit JSON null, so the key stays in the row instead of
// vanishing. The overloads differ only in the type of the value.
OrderedJson orNull(const std::optional<std::string>& value) { return value ? OrderedJson(*value) : OrderedJson(); }
OrderedJson orNull(const std::optional<std::int64_t>& value) { return value ? OrderedJson(*value) : OrderedJson(); }
OrderedJson orNull(const std::optional<double>& value) { return value ? OrderedJson(*value) : OrderedJson(); }
OrderedJson timeOf(Timestamp value) { return time::toIso8601(value); }
// The dereferenced value picks the plain Timestamp overload above, so this does not call itself.
OrderedJson timeOf(const std::optional<Timestamp>& value) { return value ? timeOf(*value) : OrderedJson(); }
/// A local JSON-text column, decoded; null when blank or malformed.
OrderedJson decoded(const std::optional<std::string>& text) {
    // Parsing makes the column a nested value: the text {"a":1} is sent as an object, not as a
    // quoted string. A failed parse is not reported, and in the cloud row it looks the same as an
    // absent value.
    auto value = AggregateJson::decodeJsonText(text);
    return value ? std::move(*value) : OrderedJson();
}
/// `tags` and `visible_polygon`: an empty list in place of null.
OrderedJson decodedList(const std::string& text) {
    // The empty array replaces only a text that gives no value; the kind of a decoded value is not
    // tested here. The readers of these two columns fall back to "[]" in the same way.
    auto value = AggregateJson::decodeJsonText(text);
    return value ? std::move(*value) : OrderedJson::array();
}
// Both bounds are inclusive and an empty value stays empty. With 50 and 300, the values 50 and 300
// are kept while 49 and 301 become empty; a value outside the range is dropped, not clamped.
std::optional<std::int64_t> inRange(const std::optional<std::int64_t>& value, std::int64_t low, std::int64_t high) {
    return value && *value >= low && *value <= high ? value : std::nullopt;
}

/// The readers of one cloud row.
class CloudRow {
public:
    // Keeps a reference to the row, so the reader must not outlive it; `read` makes one for the
    // length of a single build call. The time is passed in once, so the missing times of one row
    // all get the same instant.
    CloudRow(const OrderedJson& row, Timestamp now) : _row(row), _now(now) {}

    // For columns without which a record cannot be built. The exception abandons the record, and
    // `read` turns it into a failure, so this must be called from inside a build function.
    std::string required(const char* key) const {
        auto value = AggregateJson::readText(_row, key);
        if (!value) {
            throw AggregateTypeError(std::string("The required text \"") + key + "\" is missing");
        }
        return std::move(*value);
    }
    // Absence gives an empty optional, but a value that is not text still fails the whole row,
    // because readText throws for it.
    std::optional<std::string> optional(const char* key) const { return AggregateJson::readText(_row, key); }
    // The fallback stands in for absence only. With the fallback "club", a stored "youth" comes
    // back unchanged, and a number under that key fails the row instead of reading as "club".
    std::string text(const char* key, const char* fallback) const { return optional(key).value_or(fallback); }
    // The fallback applies when readInt yields no value. A stored 0 is a value and wins: an
    // asset_version of 0 stays 0, though its fallback is 1.
    std::int64_t integer(const char* key, std::int64_t fallback) const {
        return AggregateJson::readInt(member(_row, key)).value_or(fallback);
    }
    // Leaves absence visible, for columns such as shirt_number where a missing value and 0 have to
    // stay apart.
    std::optional<std::int64_t> optionalInteger(const char* key) const {
        return AggregateJson::readInt(member(_row, key));
    }
    double real(const char* key, double fallback) const {
        return AggregateJson::readDouble(member(_row, key)).value_or(fallback);
    }
    std::optional<double> optionalReal(const char* key) const {
        return AggregateJson::readDouble(member(_row, key));
    }
    // The fallback differs by column: is_archived falls back to false and is_active to true, so a
    // row without the key reads as in use.
    bool boolean(const char* key, bool fallback) const {
        return AggregateJson::readBool(member(_row, key)).value_or(fallback);
    }
    // Gives a nested value as text for a local column, the reverse of `decoded`. A caller that
    // expects a certain structure names its shape; the others take `any`.
    std::optional<std::string> jsonText(const char* key, JsonShape shape = JsonShape::any) const {
        return AggregateJson::readJsonText(member(_row, key), shape);
    }
    // For times that a record must have: a row without a usable created_at or updated_at is
    // stamped with the time given to the reader.
    Timestamp time(const char* key) const {
        return AggregateJson::readTime(member(_row, key)).value_or(_now);
    }
    // Does not fall back to the current time. For deleted_at such a fallback would mark a live row
    // as deleted, and for kickoff_at it would invent a date.
    std::optional<Timestamp> optionalTime(const char* key) const {
        return AggregateJson::readTime(member(_row, key));
    }
    // A row that carries no version counts as version 1.
    std::int64_t version() const { return integer("version", 1); }

private:
    const OrderedJson& _row;
    Timestamp _now;
};

// The caller names the companion type, and the type of the build function is deduced from its
// lambda. The build runs inside the try block and before this returns, so a lambda may capture the
// row by reference.
template <typename Companion, typename Build>
json::ReadResult<Companion> read(const OrderedJson& row, Timestamp now, const char* table, Build build) {
    // Tested before a reader is made, because the readers look up keys. An array or a bare text
    // gets its own message here instead of an error about some missing column.
    if (!row.is_object()) {
        return json::ReadResult<Companion>::failure(std::string("A cloud row of ") + table + " is not an object");
    }
    try {
        return json::ReadResult<Companion>::success(build(CloudRow(row, now)));
    } catch (const AggregateTypeError& error) {
        // The initializers of a record run in order, so the message names the first column that
        // failed. A teams row holding only "id" gives: Unreadable cloud row of teams: The required
        // text "workspace_id" is missing.
        return json::ReadResult<Companion>::failure(std::string("Unreadable cloud row of ") + table + ": " +
                                                    error.what());
    } catch (const db::FormatException& error) {
        // A text of the right kind but the wrong format also costs the whole row, with the same
        // wording as a type error. Other kinds of exception pass through to the caller.
        return json::ReadResult<Companion>::failure(std::string("Unreadable cloud row of ") + table + ": " +
                                                    error.what());
    }
}

}  // namespace

// The JSON library builds an object here because each inner list has two elements and starts with
// a text. The keys must match those in teamFromCloud, which also reads version and updated_at;
// neither is written here, nor by the other functions that make cloud rows.
OrderedJson teamToCloud(const db::Team& row) {
    return OrderedJson{{"id", row.id},
                       {"workspace_id", row.workspaceId},
                       {"created_by", orNull(row.createdBy)},
                       {"sport_id", row.sportId},
                       {"name", row.name},
                       {"short_code", orNull(row.shortCode)},
                       {"venue", orNull(row.venue)},
                       {"kind", row.kind},
                       {"is_archived", row.isArchived},
                       {"preferred_formation", orNull(row.preferredFormation)},
                       {"kit_color", row.kitColor},
                       {"kit_style", row.kitStyle},
                       {"kit_secondary_color", row.kitSecondaryColor},
                       {"kit_number_color", row.kitNumberColor},
                       {"kit_outside_number_color", row.kitOutsideNumberColor},
                       {"opposition_kit_color", row.oppositionKitColor},
                       {"opposition_kit_style", row.oppositionKitStyle},
                       {"opposition_kit_secondary_color", row.oppositionKitSecondaryColor},
                       {"opposition_kit_number_color", row.oppositionKitNumberColor},
                       {"opposition_kit_outside_number_color", row.oppositionKitOutsideNumberColor},
                       {"gk_kit_color", row.gkKitColor},
                       {"gk_kit_style", row.gkKitStyle},
                       {"gk_kit_secondary_color", row.gkKitSecondaryColor},
                       {"gk_kit_number_color", row.gkKitNumberColor},
                       {"gk_kit_outside_number_color", row.gkKitOutsideNumberColor},
                       {"logo_path", orNull(row.logoPath)},
                       {"logo_version", row.logoVersion},
                       {"external_source", orNull(row.externalSource)},
                       {"external_id", orNull(row.externalId)},
                       {"external_season", orNull(row.externalSeason)},
                       {"created_at", timeOf(row.createdAt)},
                       {"deleted_at", timeOf(row.deletedAt)}};
}

// Height and weight outside 50 to 300 and 10 to 400 are sent as null while the local row keeps
// them: a weight of 9 is sent as null, one of 10 as 10. The birth date goes through the calendar
// converter and not through timeOf, so playerFromCloud has to read it with the same converter.
OrderedJson playerToCloud(const db::Player& row) {
    return OrderedJson{
        {"id", row.id},
        {"workspace_id", row.workspaceId},
        {"team_id", row.teamId},
        {"display_name", row.displayName},
        {"nickname", orNull(row.nickname)},
        {"shirt_number", orNull(row.shirtNumber)},
        {"primary_position_code", row.primaryPositionCode},
        {"height_cm", orNull(inRange(row.heightCm, 50, 300))},
        {"weight_kg", orNull(inRange(row.weightKg, 10, 400))},
        {"date_of_birth", row.dateOfBirth ? OrderedJson(db::CalendarDateConverter::toSql(*row.dateOfBirth)) : OrderedJson()},
        {"preferred_foot", orNull(row.preferredFoot)},
        {"photo_path", orNull(row.photoPath)},
        {"photo_version", row.photoVersion},
        {"external_source", orNull(row.externalSource)},
        {"external_id", orNull(row.externalId)},
        {"is_archived", row.isArchived},
        {"is_token", row.isToken},
        {"created_at", timeOf(row.createdAt)},
        {"deleted_at", timeOf(row.deletedAt)}};
}

// The points come from their own table, so the caller has to load them and pass them in; an empty
// list is sent as an empty array. The camera and matrix columns are parsed from text and become
// null when that fails, while the polygon becomes an empty array.
OrderedJson fieldViewToCloud(const db::FieldView& row, const std::vector<db::FieldViewReferencePoint>& points) {
    return OrderedJson{{"id", row.id},
                       {"workspace_id", orNull(row.workspaceId)},
                       {"sport_id", row.sportId},
                       {"name", row.name},
                       {"asset_path", row.assetPath},
                       {"image_width", row.imageWidth},
                       {"image_height", row.imageHeight},
                       {"asset_version", row.assetVersion},
                       {"calibration_version", row.calibrationVersion},
                       {"calibration_status", row.calibrationStatus},
                       {"aspect_ratio", row.aspectRatio},
                       {"orientation", row.orientation},
                       {"camera_config", decoded(row.cameraConfig)},
                       {"transform_matrix", decoded(row.transformMatrix)},
                       {"inverse_transform_matrix", decoded(row.inverseTransformMatrix)},
                       {"reprojection_error", orNull(row.reprojectionError)},
                       {"visible_polygon", decodedList(row.visiblePolygon)},
                       {"reference_points", FieldViewPointsCodec::serialize(points)},
                       {"is_active", row.isActive},
                       {"created_at", timeOf(row.createdAt)},
                       {"deleted_at", timeOf(row.deletedAt)}};
}

// The board goes into the row exactly as passed, so it must already be in its cloud form. Of the
// columns stored as JSON text, tags falls back to an empty array and the camera, marker and layer
// settings to null.
OrderedJson tacticToCloud(const db::Tactic& row, const OrderedJson& board) {
    return OrderedJson{{"id", row.id},
                       {"workspace_id", row.workspaceId},
                       {"team_id", orNull(row.teamId)},
                       {"name", row.name},
                       {"notes", orNull(row.notes)},
                       {"category", row.category},
                       {"play_type", row.playType},
                       {"phase_side", row.phaseSide},
                       {"style", row.style},
                       {"rating", row.rating},
                       {"tags", decodedList(row.tags)},
                       {"status", row.status},
                       {"preferred_field_view_id", orNull(row.preferredFieldViewId)},
                       {"cloned_from_tactic_id", orNull(row.clonedFromTacticId)},
                       {"camera_config", decoded(row.cameraConfig)},
                       {"marker_appearance", decoded(row.markerAppearance)},
                       {"layer_visibility", decoded(row.layerVisibility)},
                       {"board", board},
                       {"created_at", timeOf(row.createdAt)},
                       {"deleted_at", timeOf(row.deletedAt)}};
}

// Both teams are sent as ids only, so this row does not carry the data of the teams it refers to.
OrderedJson matchToCloud(const db::Matche& row) {
    return OrderedJson{{"id", row.id},
                       {"workspace_id", row.workspaceId},
                       {"home_team_id", row.homeTeamId},
                       {"away_team_id", row.awayTeamId},
                       {"kickoff_at", timeOf(row.kickoffAt)},
                       {"venue", orNull(row.venue)},
                       {"competition", orNull(row.competition)},
                       {"notes", orNull(row.notes)},
                       {"status", row.status},
                       {"external_source", orNull(row.externalSource)},
                       {"external_id", orNull(row.externalId)},
                       {"created_at", timeOf(row.createdAt)},
                       {"deleted_at", timeOf(row.deletedAt)}};
}

// The line-up is expected in the form that MatchLineupCodec::encode gives, and it is inserted
// without a check. The link to the source tactic may be null, whereas the match id is written as
// it stands.
OrderedJson matchTacticToCloud(const db::MatchTactic& row, const OrderedJson& lineup) {
    return OrderedJson{{"id", row.id},
                       {"workspace_id", row.workspaceId},
                       {"match_id", row.matchId},
                       {"source_tactic_id", orNull(row.sourceTacticId)},
                       {"name", row.name},
                       {"category", row.category},
                       {"preferred_field_view_id", orNull(row.preferredFieldViewId)},
                       {"camera_config", decoded(row.cameraConfig)},
                       {"sort_order", row.sortOrder},
                       {"lineup", lineup},
                       {"created_at", timeOf(row.createdAt)},
                       {"deleted_at", timeOf(row.deletedAt)}};
}

// Only the id, workspace, sport and name are required; a row with just these four still gives a
// complete record, filled with the fallbacks below.
json::ReadResult<db::TeamsCompanion> teamFromCloud(const OrderedJson& row, Timestamp now) {
    return read<db::TeamsCompanion>(row, now, "teams", [](const CloudRow& r) {
        // The colour fallbacks are unsigned literals that widen to positive 64-bit numbers:
        // 0xFF0A66D8 becomes 4278871768 and 0xFFFFFFFF becomes 4294967295, not -1. The record is
        // marked as not dirty because its content has just come from the cloud.
        return db::TeamsCompanion{
            .id = r.required("id"),
            .workspaceId = r.required("workspace_id"),
            .createdBy = r.optional("created_by"),
            .sportId = r.required("sport_id"),
            .name = r.required("name"),
            .shortCode = r.optional("short_code"),
            .venue = r.optional("venue"),
            .kind = r.text("kind", "club"),
            .isArchived = r.boolean("is_archived", false),
            .preferredFormation = r.optional("preferred_formation"),
            .kitColor = r.integer("kit_color", 0xFF0A66D8),
            .kitStyle = r.text("kit_style", "plain"),
            .kitSecondaryColor = r.integer("kit_secondary_color", 0xFFFFFFFF),
            .kitNumberColor = r.integer("kit_number_color", 0),
            .kitOutsideNumberColor = r.integer("kit_outside_number_color", 0),
            .oppositionKitColor = r.integer("opposition_kit_color", 0xFFE10600),
            .oppositionKitStyle = r.text("opposition_kit_style", "plain"),
            .oppositionKitSecondaryColor = r.integer("opposition_kit_secondary_color", 0xFFFFFFFF),
            .oppositionKitNumberColor = r.integer("opposition_kit_number_color", 0),
            .oppositionKitOutsideNumberColor = r.integer("opposition_kit_outside_number_color", 0),
            .gkKitColor = r.integer("gk_kit_color", 0xFFF5C400),
            .gkKitStyle = r.text("gk_kit_style", "plain"),
            .gkKitSecondaryColor = r.integer("gk_kit_secondary_color", 0xFFFFFFFF),
            .gkKitNumberColor = r.integer("gk_kit_number_color", 0),
            .gkKitOutsideNumberColor = r.integer("gk_kit_outside_number_color", 0),
            .logoPath = r.optional("logo_path"),
            .logoVersion = r.integer("logo_version", 0),
            .externalSource = r.optional("external_source"),
            .externalId = r.optional("external_id"),
            .externalSeason = r.optionalInteger("external_season"),
            .version = r.version(),
            .createdAt = r.time("created_at"),
            .updatedAt = r.time("updated_at"),
            .deletedAt = r.optionalTime("deleted_at"),
            .isDirty = false};
    });
}

// The lambda captures the row itself because CloudRow has no reader for calendar dates; the
// reference stays valid since `read` calls the lambda before it returns.
json::ReadResult<db::PlayersCompanion> playerFromCloud(const OrderedJson& row, Timestamp now) {
    return read<db::PlayersCompanion>(row, now, "players", [&row](const CloudRow& r) {
        const OrderedJson* birth = member(row, "date_of_birth");
        std::optional<Timestamp> dateOfBirth;
        // A birth date that is absent or not a text is left empty and does not fail the row,
        // unlike the text columns below. A db::FormatException raised by the converter does fail
        // it, and as this runs first, that error is reported ahead of a missing id.
        if (birth != nullptr && birth->is_string()) {
            dateOfBirth = db::CalendarDateConverter::fromSql(birth->get_ref<const std::string&>());
        }
        // The position code is required along with the ids and the display name. Height and weight
        // are taken as they come, since the range limits apply only when a player is sent.
        return db::PlayersCompanion{.id = r.required("id"),
                                    .workspaceId = r.required("workspace_id"),
                                    .teamId = r.required("team_id"),
                                    .displayName = r.required("display_name"),
                                    .nickname = r.optional("nickname"),
                                    .shirtNumber = r.optionalInteger("shirt_number"),
                                    .primaryPositionCode = r.required("primary_position_code"),
                                    .heightCm = r.optionalInteger("height_cm"),
                                    .weightKg = r.optionalInteger("weight_kg"),
                                    .dateOfBirth = dateOfBirth,
                                    .preferredFoot = r.optional("preferred_foot"),
                                    .photoPath = r.optional("photo_path"),
                                    .photoVersion = r.integer("photo_version", 0),
                                    .externalSource = r.optional("external_source"),
                                    .externalId = r.optional("external_id"),
                                    .isArchived = r.boolean("is_archived", false),
                                    .isToken = r.boolean("is_token", false),
                                    .version = r.version(),
                                    .createdAt = r.time("created_at"),
                                    .updatedAt = r.time("updated_at"),
                                    .deletedAt = r.optionalTime("deleted_at"),
                                    .isDirty = false};
    });
}

// The "reference_points" of the row are not touched here; the caller has to pass them to
// FieldViewPointsCodec::decode, together with the id of the view.
json::ReadResult<db::FieldViewsCompanion> fieldViewFromCloud(const OrderedJson& row, Timestamp now) {
    return read<db::FieldViewsCompanion>(row, now, "field_views", [](const CloudRow& r) {
        // The workspace is optional for this table, while the other five tables require it. The
        // source type is not a cloud column: a view read here is given "custom". The camera is
        // read with its own shape, the matrices and the polygon with any shape, and a polygon that
        // gives no text is stored as "[]".
        return db::FieldViewsCompanion{.id = r.required("id"),
                                       .workspaceId = r.optional("workspace_id"),
                                       .sportId = r.required("sport_id"),
                                       .name = r.required("name"),
                                       .assetPath = r.text("asset_path", ""),
                                       .imageWidth = r.integer("image_width", 0),
                                       .imageHeight = r.integer("image_height", 0),
                                       .assetVersion = r.integer("asset_version", 1),
                                       .calibrationVersion = r.integer("calibration_version", 1),
                                       .calibrationStatus = r.text("calibration_status", "draft"),
                                       .aspectRatio = r.real("aspect_ratio", 1.7778),
                                       .orientation = r.text("orientation", "goal_a_to_goal_b"),
                                       .cameraConfig = r.jsonText("camera_config", JsonShape::camera),
                                       .transformMatrix = r.jsonText("transform_matrix"),
                                       .inverseTransformMatrix = r.jsonText("inverse_transform_matrix"),
                                       .reprojectionError = r.optionalReal("reprojection_error"),
                                       .visiblePolygon = r.jsonText("visible_polygon").value_or("[]"),
                                       .isActive = r.boolean("is_active", true),
                                       .version = r.version(),
                                       .createdAt = r.time("created_at"),
                                       .updatedAt = r.time("updated_at"),
                                       .deletedAt = r.optionalTime("deleted_at"),
                                       .sourceType = std::string("custom"),
                                       .isDirty = false};
    });
}

// The "board" of the row is left unread, so a caller that needs it has to take it from the same
// row and decode it separately.
json::ReadResult<db::TacticsCompanion> tacticFromCloud(const OrderedJson& row, Timestamp now) {
    return read<db::TacticsCompanion>(row, now, "tactics", [](const CloudRow& r) {
        // Three of the JSON columns name the shape they expect, while tags takes any shape and
        // falls back to "[]", so that it is not left without a value. The flag for an unsaved
        // draft is local: it is not sent by tacticToCloud and is cleared here.
        return db::TacticsCompanion{.id = r.required("id"),
                                    .workspaceId = r.required("workspace_id"),
                                    .teamId = r.optional("team_id"),
                                    .name = r.required("name"),
                                    .notes = r.optional("notes"),
                                    .category = r.text("category", "open_play"),
                                    .playType = r.text("play_type", "attack"),
                                    .phaseSide = r.text("phase_side", "centre"),
                                    .style = r.text("style", "mixed"),
                                    .rating = r.integer("rating", 0),
                                    .tags = r.jsonText("tags").value_or("[]"),
                                    .status = r.text("status", "draft"),
                                    .preferredFieldViewId = r.optional("preferred_field_view_id"),
                                    .clonedFromTacticId = r.optional("cloned_from_tactic_id"),
                                    .cameraConfig = r.jsonText("camera_config", JsonShape::camera),
                                    .markerAppearance =
                                        r.jsonText("marker_appearance", JsonShape::markerAppearance),
                                    .layerVisibility =
                                        r.jsonText("layer_visibility", JsonShape::layerVisibility),
                                    .version = r.version(),
                                    .createdAt = r.time("created_at"),
                                    .updatedAt = r.time("updated_at"),
                                    .deletedAt = r.optionalTime("deleted_at"),
                                    .isDirty = false,
                                    .hasUnsavedDraft = false};
    });
}

// Both team ids are required, so a match that lacks either one is refused as a whole and not
// stored with a gap.
json::ReadResult<db::MatchesCompanion> matchFromCloud(const OrderedJson& row, Timestamp now) {
    return read<db::MatchesCompanion>(row, now, "matches", [](const CloudRow& r) {
        // A match without a kickoff time keeps it empty, while a missing created_at or updated_at
        // takes the passed time.
        return db::MatchesCompanion{.id = r.required("id"),
                                    .workspaceId = r.required("workspace_id"),
                                    .homeTeamId = r.required("home_team_id"),
                                    .awayTeamId = r.required("away_team_id"),
                                    .kickoffAt = r.optionalTime("kickoff_at"),
                                    .venue = r.optional("venue"),
                                    .competition = r.optional("competition"),
                                    .notes = r.optional("notes"),
                                    .status = r.text("status", "draft"),
                                    .externalSource = r.optional("external_source"),
                                    .externalId = r.optional("external_id"),
                                    .version = r.version(),
                                    .createdAt = r.time("created_at"),
                                    .updatedAt = r.time("updated_at"),
                                    .deletedAt = r.optionalTime("deleted_at"),
                                    .isDirty = false};
    });
}

// The "lineup" of the row is left unread and goes through MatchLineupCodec::decode, which needs
// the id of this match tactic for the records it makes.
json::ReadResult<db::MatchTacticsCompanion> matchTacticFromCloud(const OrderedJson& row, Timestamp now) {
    return read<db::MatchTacticsCompanion>(row, now, "match_tactics", [](const CloudRow& r) {
        // The match id is required, but the source tactic is optional, so a match tactic can be
        // read without a link to the tactic it came from. Rows without a sort_order all get 0 and
        // are not told apart by it.
        return db::MatchTacticsCompanion{.id = r.required("id"),
                                         .workspaceId = r.required("workspace_id"),
                                         .matchId = r.required("match_id"),
                                         .sourceTacticId = r.optional("source_tactic_id"),
                                         .name = r.required("name"),
                                         .category = r.text("category", "open_play"),
                                         .preferredFieldViewId = r.optional("preferred_field_view_id"),
                                         .cameraConfig = r.jsonText("camera_config", JsonShape::camera),
                                         .sortOrder = r.integer("sort_order", 0),
                                         .version = r.version(),
                                         .createdAt = r.time("created_at"),
                                         .updatedAt = r.time("updated_at"),
                                         .deletedAt = r.optionalTime("deleted_at"),
                                         .isDirty = false};
    });
}

}  // namespace corvane::RootRowCodec
