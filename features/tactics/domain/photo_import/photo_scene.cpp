#include "features/tactics/domain/photo_import/photo_scene.h"

#include "core/errors/coded_error.h"

namespace corvane::tactics {

PhotoScene PhotoScene::parse(const OrderedJson&, std::string_view, double) {
    throw CodedError("invalid_analysis");
}
const PhotoPlayer& PhotoScene::addPlayer(bool, Point2, std::string, std::string) {
    throw CodedError("invalid_manual_player");
}
std::optional<PhotoPlayer> PhotoScene::ballCarrier() const {
    return std::nullopt;
}
std::optional<Point2> PhotoScene::attachedBallImage() const {
    return ball;
}
double PhotoScene::imageDistance(Point2 p, Point2 q) const {
    return p.distanceTo(q);
}
double PhotoScene::unit(const OrderedJson&) {
    throw CodedError("invalid_analysis");
}
Point2 PhotoScene::point(const OrderedJson&) {
    throw CodedError("invalid_analysis");
}
std::uint32_t PhotoScene::color(const OrderedJson&) {
    throw CodedError("invalid_analysis");
}
std::string PhotoScene::choice(const OrderedJson&, std::span<const std::string_view>) {
    throw CodedError("invalid_analysis");
}
std::string PhotoScene::text(const OrderedJson&, std::size_t) {
    throw CodedError("invalid_analysis");
}
std::vector<OrderedJson> PhotoScene::rows(const OrderedJson&, std::size_t) {
    throw CodedError("invalid_analysis");
}
mapping::HomographyResult PhotoScene::calibrate() const {
    throw CodedError("calibration_required");
}
Point2 PhotoScene::toPitch(Point2, const mapping::HomographyResult&) const {
    throw CodedError("outside_pitch");
}
Point2 PhotoScene::toBoard(Point2 image) const {
    return image;
}
std::vector<std::pair<std::string, double>> PhotoScene::landmarkIssues() const {
    return {};
}
std::optional<Point2> PhotoScene::expectedLandmark(std::string_view) const {
    return std::nullopt;
}
Point2 PhotoScene::snapLandmark(std::string_view, Point2 dragged) const {
    return dragged;
}
PhotoCameraMatch PhotoScene::matchCamera() const {
    throw CodedError("calibration_required");
}
bool PhotoScene::cameraMatches(const geometry::OrbitCameraState&) const {
    return false;
}
geometry::OrbitCameraState PhotoScene::frameCamera(const geometry::OrbitCameraState& camera,
                                                   std::span<const Point2>) const {
    return camera;
}
std::vector<Point2> PhotoScene::blockVertices(const OrderedJson&) const {
    return {};
}
void PhotoScene::attachBlock(OrderedJson&, const std::optional<std::string>&) const {}
void PhotoScene::orientBlocks() {}
const PhotoPlayer* PhotoScene::includedPlayer(std::string_view) const {
    return nullptr;
}

}  // namespace corvane::tactics
