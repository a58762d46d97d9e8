/*
 * Turns a reviewed photo scene into the rows of a new tactic and hands them to the mutation writer
 * as one write. `create` checks the request and the workspace, then `planImport` projects players,
 * ball, arrows and notes onto the pitch and gathers the points the camera has to frame. Player ids
 * from the photo are swapped for fresh placement ids, which arrows and notes use for their links.
 * A throw while planning comes before the write starts, so rejected geometry or missing teams
 * reach no table.
 */
#include "features/tactics/data/photo_import/tactic_photo_importer.h"

#include <cmath>
#include <map>
#include <numbers>

#include "core/coroutines/future_task.h"
#include "core/database/tables/all_tables.h"
#include "core/errors/coded_error.h"
#include "core/ids/uuid_v7.h"
#include "core/text/utf16.h"
#include "core/time/clock.h"
#include "features/tactics/domain/arrows/stroke_path.h"
#include "shared/models/marker_appearance.h"

namespace corvane::tactics {

namespace photo_importer_detail {

constexpr const char* kImportNotes = "AI photo import. Review estimated geometry and team assignments.\n";

const OrderedJson& entryOf(const OrderedJson& row, const char* key) {
    return PhotoScene::entry(row, key);
}

// Maps the photo's player id under `key` to the placement made for that player. A row without a
// link gives no value; a link to a player who was not kept makes `at` throw, so such rows have to
// be dropped first.
std::optional<std::string> placementOf(const OrderedJson& row, const char* key,
                                       const std::map<std::string, std::string>& placementIds) {
    const auto id = PhotoScene::linkedPlayerId(row, key);
    return id ? std::optional<std::string>(placementIds.at(*id)) : std::nullopt;
}

// An arrow with its points on the pitch and its links resolved. The source row is carried along
// because `actionRow` reads kind and colour from it during the write. `points` must not be empty,
// since its front and back are taken there.
struct ImportedArrow {
    std::string id;
    OrderedJson row;
    std::vector<Point2> points;
    std::optional<std::string> startPlacementId;
    std::optional<std::string> endPlacementId;
};

// Everything the write inserts, prepared and checked before the transaction starts.
struct ImportPlan {
    db::TacticsCompanion tactic;
    std::vector<db::TacticPlacementsCompanion> placements;
    std::optional<db::TacticPlacementsCompanion> ball;
    std::vector<ImportedArrow> arrows;
    std::vector<db::TacticNotesCompanion> notes;
    std::string tacticId;
    Timestamp now;
};

struct ZoneShape {
    Point2 anchor;
    double extentX = 0.0;
    double extentY = 0.0;
    double rotationDegrees = 0.0;
    std::optional<std::string> vertices;
};

// A triangle on the pitch as the board stores it: centre, width across the axis, length along it,
// the rotation of its axis and its vertices in that rotated frame, in units of width and length.
ZoneShape triangleZone(const std::array<Point2, 3>& p) {
    // p[0] is the tip, p[1] and p[2] are the base. The centre lies halfway between the tip and the
    // middle of the base, which is not the centroid. For a tip at (0, 0) and a base from (-1, 2)
    // to (1, 2), the middle is (0, 2), the centre (0, 1) and the length 2.
    const Point2 mid = (p[1] + p[2]) * 0.5;
    const Point2 centre = (p[0] + mid) * 0.5;
    const Point2 axis = p[0] - mid;
    const double length = norm(axis);
    // A tip on the middle of the base gives no axis direction, and the length is a divisor below.
    if (length < 1e-6) {
        throw CodedError("invalid_analysis");
    }
    // Adding 90 makes a tip that points towards negative y count as unrotated: in the example the
    // axis is (0, -2), atan2 gives -90 degrees and the rotation is 0. The sum runs from -90 to
    // 270, so negative results are lifted by a full turn.
    double rotation = std::fmod(std::atan2(axis.y, axis.x) * 180.0 / std::numbers::pi + 90.0, 360.0);
    if (rotation < 0.0) {
        rotation += 360.0;
    }
    // A tiny negative angle plus 360 can round to exactly 360.0, which would fall outside the
    // range [0, 360).
    if (rotation >= 360.0) {
        rotation = 0.0;
    }
    const Point2 normal{-axis.y / length, axis.x / length};
    // Measured across the axis, not along the base, so a slanted base counts with its
    // perpendicular share. Zero means that all three points lie on one line.
    const double width = std::abs(dot(p[2] - p[1], normal));
    if (width < 1e-6) {
        throw CodedError("invalid_analysis");
    }
    // Turning by the opposite angle brings the tip to (0, -0.5) whatever the triangle. In the
    // example the base corners become (-0.5, 0.5) and (0.5, 0.5).
    const double theta = -rotation * std::numbers::pi / 180.0;
    OrderedJson local = OrderedJson::array();
    for (const Point2 vertex : p) {
        const Point2 d = vertex - centre;
        local.push_back(OrderedJson::array({(d.x * std::cos(theta) - d.y * std::sin(theta)) / width,
                                            (d.x * std::sin(theta) + d.y * std::cos(theta)) / length}));
    }
    return {centre, width, length, rotation, local.dump()};
}

ImportPlan planImport(const TacticPhotoImportRequest& request, const PhotoScene& scene,
                      const std::string& name, Timestamp now) {
    const mapping::HomographyResult calibration = scene.calibrate();
    std::vector<const PhotoPlayer*> kept;
    for (const auto& player : scene.players) {
        if (player.included) {
            // An unknown team has to stop here: the side test below has two outcomes and would
            // file the player under the opposition. Players who are not included may stay unknown.
            if (player.team == "unknown") {
                throw CodedError("team_required");
            }
            kept.push_back(&player);
        }
    }
    if (kept.empty()) {
        throw CodedError("team_required");
    }
    const auto toPitch = [&](Point2 image) {
        return scene.toPitch(image, calibration);
    };
    std::map<std::string, Point2> pitchOf;
    for (const PhotoPlayer* player : kept) {
        pitchOf[player->id] = toPitch(player->image);
    }
    std::optional<Point2> ballPoint;
    if (request.includeBall) {
        if (scene.ball) {
            toPitch(*scene.ball);  // a check only: the ball is placed at its carrier
        }
        // The carrier decides whether a ball is placed; without one there is none, even if the
        // photo has a ball point. The lookup relies on the carrier being an included player.
        if (const auto carrier = scene.ballCarrier()) {
            ballPoint = pitchOf.at(carrier->id);
        }
    }

    ImportPlan plan;
    plan.now = now;
    plan.tacticId = newUuidV7();
    const std::string& tacticId = plan.tacticId;
    // Each kept player gets an id before any row is built, because arrows and notes further down
    // link to players by it. The map doubles as the test for who was kept.
    std::map<std::string, std::string> placementIds;
    for (const PhotoPlayer* player : kept) {
        placementIds[player->id] = newUuidV7();
    }
    std::vector<Point2> framing;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const PhotoPlayer& player = *kept[i];
        const Point2 at = pitchOf.at(player.id);
        framing.push_back(at);
        // The display order counts kept players, so it has no gaps: with the second of three left
        // out, the others get 0 and 1. `roleCode` nests two optionals: the outer one says that the
        // column is written, the inner one lets its value be null.
        plan.placements.push_back(db::TacticPlacementsCompanion{
            .id = placementIds.at(player.id),
            .tacticId = tacticId,
            .side = std::string(player.team == request.ownTeam ? "own" : "opposition"),
            .roleCode = std::optional(player.goalkeeper ? std::optional<std::string>("GK") : std::nullopt),
            .canonicalX = at.x,
            .canonicalY = at.y,
            .displayOrder = static_cast<std::int64_t>(i),
            .createdAt = now,
            .updatedAt = now});
    }
    if (ballPoint) {
        framing.push_back(*ballPoint);
        plan.ball = db::TacticPlacementsCompanion{
            .id = newUuidV7(),
            .tacticId = tacticId,
            .roleCode = std::optional(std::optional<std::string>("object:ball")),
            .canonicalX = ballPoint->x,
            .canonicalY = ballPoint->y,
            .createdAt = now,
            .updatedAt = now};
    }

    std::vector<Point2> zonePoints;
    const auto isKept = [&placementIds](const std::string& id) {
        return placementIds.contains(id);
    };
    if (request.includeAnnotations) {
        for (const OrderedJson& row : scene.arrows) {
            // An arrow tied to a left-out player is left out too; its link would make
            // `placementOf` throw.
            if (PhotoScene::linksDroppedPlayer(row, "startPlayerId", "endPlayerId", isKept)) {
                continue;
            }
            const OrderedJson& points = entryOf(row, "points");
            // Without points there is no start or end for `actionRow` to read, so the whole import
            // is refused.
            if (!points.is_array() || points.empty()) {
                throw CodedError("invalid_analysis");
            }
            ImportedArrow arrow{newUuidV7(),
                                row,
                                {},
                                placementOf(row, "startPlayerId", placementIds),
                                placementOf(row, "endPlayerId", placementIds)};
            for (const OrderedJson& point : points) {
                arrow.points.push_back(toPitch(PhotoScene::point(point)));
            }
            framing.insert(framing.end(), arrow.points.begin(), arrow.points.end());
            plan.arrows.push_back(std::move(arrow));
        }

        // The image's corners on the board give the scale for note sizes, which are fractions of
        // the image: if the image spans 100 units across, a width of 0.25 is stored as 25.
        const Point2 boardOrigin = scene.toBoard({0.0, 0.0});
        const Point2 boardEnd = scene.toBoard({1.0, 1.0});
        for (const OrderedJson& row : scene.notes) {
            if (PhotoScene::linksDroppedPlayer(row, "targetPlayerId", "sourcePlayerId", isKept)) {
                continue;
            }
            const std::string kind = PhotoScene::text(entryOf(row, "kind"));
            const bool zone = kind == "space" || kind == "blocked";
            const Point2 image = PhotoScene::point(entryOf(row, "image"));
            const double width = PhotoScene::unit(entryOf(row, "width"));
            const double height = PhotoScene::unit(entryOf(row, "height"));
            ZoneShape shape;
            shape.anchor = zone ? toPitch(image) : scene.toBoard(image);
            const std::vector<Point2> candidates = scene.zoneVertices(row);
            std::optional<double> extentX;
            std::optional<double> extentY;
            if (zone && candidates.size() == 3) {
                const std::array<Point2, 3> onPitch{toPitch(candidates[0]), toPitch(candidates[1]),
                                                    toPitch(candidates[2])};
                zonePoints.insert(zonePoints.end(), onPitch.begin(), onPitch.end());
                shape = triangleZone(onPitch);
                extentX = shape.extentX;
                extentY = shape.extentY;
            } else if (zone) {
                // Perspective turns the image rectangle into a general four-sided shape, so its
                // four corners are projected and their upright bounds taken. `first` seeds the
                // bounds; starting from 0 would pull corners between x = 40 and x = 60 to a
                // minimum of 0.
                double minX = 0.0;
                double maxX = 0.0;
                double minY = 0.0;
                double maxY = 0.0;
                bool first = true;
                for (const double sx : {-1.0, 1.0}) {
                    for (const double sy : {-1.0, 1.0}) {
                        const Point2 corner =
                            toPitch({image.x + sx * width / 2.0, image.y + sy * height / 2.0});
                        zonePoints.push_back(corner);
                        minX = first ? corner.x : std::min(minX, corner.x);
                        maxX = first ? corner.x : std::max(maxX, corner.x);
                        minY = first ? corner.y : std::min(minY, corner.y);
                        maxY = first ? corner.y : std::max(maxY, corner.y);
                        first = false;
                    }
                }
                // Half of each span: bounds from 40 to 60 give 10.
                extentX = (maxX - minX) / 2.0;
                extentY = (maxY - minY) / 2.0;
            }
            const auto source = PhotoScene::linkedPlayerId(row, "sourcePlayerId");
            const auto target = PhotoScene::linkedPlayerId(row, "targetPlayerId");
            // A blocked zone that links two players takes its first extent from the cover radius
            // instead of the projection. A value that is not a number falls back to the default,
            // and `extentY` keeps what was projected.
            if (kind == "blocked" && source && target) {
                const OrderedJson& cover = entryOf(row, "coverRadius");
                extentX = cover.is_number() ? cover.get<double>() : PhotoScene::kDefaultCoverRadius;
            }
            const std::uint32_t color = PhotoScene::color(entryOf(row, "color"));
            // Zones swap the top byte for 0x66 and keep the rest: 0xFFFF0000 becomes 0x66FF0000.
            const std::uint32_t paper = zone ? ((color & 0xFFFFFFu) | 0x66000000u) : color;
            plan.notes.push_back(db::TacticNotesCompanion{
                .id = newUuidV7(),
                .tacticId = tacticId,
                .body = PhotoScene::text(entryOf(row, "text")),
                .paperColor = static_cast<std::int64_t>(paper),
                .canonicalX = shape.anchor.x,
                .canonicalY = shape.anchor.y,
                .width = width * (boardEnd.x - boardOrigin.x),
                .kind = kind == "headline" ? std::string("sticky") : kind,
                .sourcePlacementId = std::optional(placementOf(row, "sourcePlayerId", placementIds)),
                .targetPlacementId = std::optional(placementOf(row, "targetPlayerId", placementIds)),
                .zoneVertices = std::optional(shape.vertices),
                .extentX = std::optional(extentX),
                .extentY = std::optional(extentY),
                .height = std::optional(std::optional<double>(height * (boardEnd.y - boardOrigin.y))),
                .rotationDegrees = shape.rotationDegrees,
                .createdAt = now,
                .updatedAt = now});
        }
    }
    framing.insert(framing.end(), zonePoints.begin(), zonePoints.end());

    std::string notes = kImportNotes;
    for (std::size_t i = 0; i < scene.warnings.size(); ++i) {
        notes += (i == 0 ? "" : "\n") + scene.warnings[i];
    }
    models::MarkerAppearance appearance;
    appearance.showNames = true;
    appearance.showHeights = false;
    appearance.showDirectionIndicator = false;
    plan.tactic = db::TacticsCompanion{
        .id = tacticId,
        .workspaceId = request.workspaceId,
        .name = name,
        .notes = std::optional(std::optional(notes)),
        .category = scene.category,
        .playType = request.playType,
        .status = std::string("draft"),
        .cameraConfig =
            std::optional(std::optional(scene.frameCamera(request.camera, framing).toJson().dump())),
        .markerAppearance = std::optional(std::optional(appearance.encode())),
        .createdAt = now,
        .updatedAt = now,
        .isDirty = true,
        .hasUnsavedDraft = true};
    return plan;
}

// Runs inside the write, once per arrow. Start and end repeat the first and last path point, so an
// arrow with a single point starts and ends in the same place. A run is dashed, a dribble wavy and
// any other kind solid.
db::TacticActionsCompanion actionRow(const ImportedArrow& arrow, const std::string& tacticId,
                                     std::int64_t order, Timestamp now) {
    const std::string kind = PhotoScene::text(entryOf(arrow.row, "kind"));
    return db::TacticActionsCompanion{
        .id = arrow.id,
        .tacticId = tacticId,
        .kind = kind,
        .strokeStyle = std::string(kind == "run" ? "dash" : (kind == "dribble" ? "wavy" : "solid")),
        .strokeColor = static_cast<std::int64_t>(PhotoScene::color(entryOf(arrow.row, "color"))),
        .startX = arrow.points.front().x,
        .startY = arrow.points.front().y,
        .endX = arrow.points.back().x,
        .endY = arrow.points.back().y,
        .pathPoints = std::optional(StrokePath(arrow.points).encode()),
        .startPlacementId = std::optional(arrow.startPlacementId),
        .endPlacementId = std::optional(arrow.endPlacementId),
        .displayOrder = order,
        .createdAt = now,
        .updatedAt = now};
}

}  // namespace photo_importer_detail

using namespace photo_importer_detail;

QFuture<std::string> TacticPhotoImporter::create(const TacticPhotoImportRequest& requestParameter,
                                                 const PhotoScene& sceneParameter) const {
    // Copies, taken before the first wait: the caller's values may change or go meanwhile.
    const TacticPhotoImportRequest request = requestParameter;
    const PhotoScene scene = sceneParameter;
    // The coroutine holds its own pointers, so database and writer outlive the waits even if the
    // importer is destroyed meanwhile.
    const std::shared_ptr<AppDatabase> database = _database;
    const std::shared_ptr<MutationWriter> writer = _writer;
    const std::string name = text::trim(request.name);
    if (name.empty() || (request.ownTeam != "a" && request.ownTeam != "b") ||
        (request.playType != "attack" && request.playType != "defense")) {
        throw CodedError("invalid_analysis");
    }
    const db::Workspace workspace = co_await awaitFuture(database->selectSingle(
        db::Query<db::WorkspacesTable>().where(db::WorkspacesTable::id.equals(request.workspaceId))));
    if (workspace.deletedAt || workspace.isRevokedLocally) {
        throw CodedError("workspace_denied");
    }
    if (workspace.sportId != scene.sport) {
        throw CodedError("sport_mismatch");
    }
    // Shared and const, so that the write callback can be copied without copying the rows and
    // keeps the plan alive for as long as it exists.
    const auto plan =
        std::make_shared<const ImportPlan>(planImport(request, scene, name, SystemClock::shared()->now()));
    const std::string tacticId = plan->tacticId;
    // A named future: GCC 12 destroys a lambda built inside a co_await expression twice.
    QFuture<std::string> written = writer->write(
        SyncRoot{SyncRootTable::tactics, tacticId}, [plan, tacticId](db::DatabaseSession& session) {
            // Rows go in after the rows they name: the tactic, then placements and ball, then the
            // actions and notes that link to placements.
            session.insert(plan->tactic);
            for (const auto& placement : plan->placements) {
                session.insert(placement);
            }
            if (plan->ball) {
                session.insert(*plan->ball);
            }
            for (std::size_t i = 0; i < plan->arrows.size(); ++i) {
                session.insert(actionRow(plan->arrows[i], tacticId, static_cast<std::int64_t>(i), plan->now));
            }
            for (const auto& note : plan->notes) {
                session.insert(note);
            }
            return tacticId;
        });
    co_return co_await awaitFuture(std::move(written));
}

const Provider<TacticPhotoImporter> tacticPhotoImporterProvider(
    "tacticPhotoImporterProvider", [](ProviderRef& ref) {
        return std::make_shared<TacticPhotoImporter>(ref.watch(appDatabaseProvider),
                                                     ref.watch(mutationWriterProvider));
    });

}  // namespace corvane::tactics
