/*
 * Turns a prepared photo into one backend call and the call's answer into a validated scene. The
 * request body joins the image with the landmark and category lists of the registered sport, and
 * analyze sends it through the injected Invoke, then parses the "scene" object of the answer. When
 * Invoke comes from invokeThrough, the raw reply text passes readReply's limits before analyze
 * sees it. The provider at the end wires these together over the shared backend client.
 */
#include "features/tactics/data/photo_import/tactic_photo_client.h"

#include "core/backend/backend_client.h"
#include "core/coroutines/future_task.h"
#include "core/errors/coded_error.h"
#include "core/json/json_depth.h"
#include "core/sports/sport_registry.h"

namespace corvane::tactics {

OrderedJson TacticPhotoClient::request(const TacticPhoto& photo, const std::string& workspaceId,
                                       const std::string& sportId, const std::string& languageTag) {
    const sports::SportProfile& profile = sports::SportRegistry::require(sportId);
    OrderedJson landmarks = OrderedJson::array();
    for (const auto& landmark : profile.pitch().landmarks) {
        landmarks.push_back(
            {{"code", landmark.code}, {"label", landmark.label}, {"canonical", landmark.point.toJson()}});
    }
    OrderedJson categories = OrderedJson::array();
    for (const auto& category : profile.taxonomy().categories) {
        categories.push_back(category.id);
    }
    // Base64 writes 4 characters for every 3 bytes, so a 3,000,000-byte JPEG adds 4,000,000
    // characters to the body.
    return {{"workspaceId", workspaceId},
            {"sport", sportId},
            {"language", languageTag},
            {"image", "data:image/jpeg;base64," + photo.bytes.toBase64().toStdString()},
            {"landmarks", std::move(landmarks)},
            {"categories", std::move(categories)}};
}

QFuture<TacticPhotoAnalysis> TacticPhotoClient::analyze(const TacticPhoto& photo, std::string workspaceId,
                                                        std::string sportId, std::string languageTag) const {
    // Read before the first wait: the photo is the caller's and may be gone once this suspends.
    const double aspect = photo.aspect;
    OrderedJson body = request(photo, workspaceId, sportId, languageTag);
    // This wait is bounded by _timeoutMs, while invokeThrough passes kTimeoutMs whatever the
    // constructor was given.
    const OrderedJson answer = co_await awaitFuture(withTimeout(_invoke(std::move(body)), _timeoutMs));
    // contains comes before the lookup because indexing a const object cannot add a missing key.
    if (!answer.is_object() || !answer.contains("scene") || !answer["scene"].is_object()) {
        throw CodedError("invalid_analysis");
    }
    co_return TacticPhotoAnalysis{PhotoScene::parse(answer["scene"], sportId, aspect)};
}

OrderedJson TacticPhotoClient::readReply(std::string_view text) {
    auto reply = json::parseBounded(text, kMaxReplyBytes, kMaxReplyDepth);
    if (!reply) {
        throw CodedError("invalid_analysis");
    }
    // *reply is an lvalue, so without the move the whole tree would be copied.
    return std::move(*reply);
}

TacticPhotoClient::Invoke TacticPhotoClient::invokeThrough(std::weak_ptr<BackendClient> client) {
    // Only a weak pointer is stored, so a kept Invoke does not prolong the client's life; lock
    // holds it while the call is started.
    return [weak = std::move(client)](OrderedJson body) -> QFuture<OrderedJson> {
        const auto alive = weak.lock();
        if (!alive) {
            return QtFuture::makeExceptionalFuture<OrderedJson>(
                std::make_exception_ptr(CodedError("analysis_unavailable")));
        }
        return alive->invokeFunction(kFunctionName, std::move(body), std::chrono::milliseconds(kTimeoutMs),
                                     [](std::string_view text) { return readReply(text); });
    };
}

const Provider<std::shared_ptr<const TacticPhotoClient>> tacticPhotoClientProvider(
    "tacticPhotoClientProvider", [](ProviderRef& ref) -> std::shared_ptr<const TacticPhotoClient> {
        const std::shared_ptr<BackendClient> client = *ref.watch(supabaseClientProvider);
        // Users of the provider must expect a null pointer here.
        if (!client) {
            return nullptr;
        }
        return std::make_shared<const TacticPhotoClient>(TacticPhotoClient::invokeThrough(client));
    });

}  // namespace corvane::tactics
