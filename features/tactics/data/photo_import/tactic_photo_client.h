#pragma once

#include <QFuture>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/json/json_fwd.h"
#include "core/providers/provider_container.h"
#include "features/tactics/data/photo_import/tactic_photo.h"
#include "features/tactics/domain/photo_import/photo_scene.h"

namespace corvane {
class BackendClient;
}

namespace corvane::tactics {

struct TacticPhotoAnalysis {
    PhotoScene scene;
};

/// The backend's photo analysis: sends the prepared photo with the sport's landmarks and categories
/// through `invoke` and validates the reply's scene. Bodies are never logged.
class TacticPhotoClient {
public:
    /// Sends the request body and answers the reply's decoded data (or fails with the backend's
    /// `EdgeFunctionError`).
    using Invoke = std::function<QFuture<OrderedJson>(OrderedJson body)>;

    static constexpr int kTimeoutMs = 110'000;
    static constexpr std::size_t kMaxReplyBytes = 2 * 1024 * 1024;
    static constexpr int kMaxReplyDepth = 32;
    static constexpr const char* kFunctionName = "analyze-tactic-photo";

    /// The backend's "analyze-tactic-photo" function, its reply read under the limits above; fails
    /// with "analysis_unavailable" once the client is gone.
    static Invoke invokeThrough(std::weak_ptr<BackendClient> client);

    explicit TacticPhotoClient(Invoke invoke, int timeoutMs = kTimeoutMs)
        : _invoke(std::move(invoke)), _timeoutMs(timeoutMs) {}

    /// Fails with a `CodedError` ("analysis_unavailable", "invalid_analysis", "sport_mismatch"), the
    /// backend's `EdgeFunctionError` (its body's "error" names the code), or a `TimeoutError`.
    QFuture<TacticPhotoAnalysis> analyze(const TacticPhoto& photo, std::string workspaceId,
                                         std::string sportId, std::string languageTag) const;

    /// The request body, in its key order. Throws when the sport is not registered.
    static OrderedJson request(const TacticPhoto& photo, const std::string& workspaceId,
                               const std::string& sportId, const std::string& languageTag);

    /// A reply body read from its text: over 2 MiB, nested deeper than 32 or not JSON fails with
    /// "invalid_analysis" before (or instead of) parsing.
    static OrderedJson readReply(std::string_view text);

private:
    Invoke _invoke;
    int _timeoutMs;
};

/// The client over the backend's function; none without a backend client (local mode).
extern const Provider<std::shared_ptr<const TacticPhotoClient>> tacticPhotoClientProvider;

}  // namespace corvane::tactics
