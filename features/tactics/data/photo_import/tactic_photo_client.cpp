#include "features/tactics/data/photo_import/tactic_photo_client.h"

#include "core/backend/backend_client.h"
#include "core/errors/coded_error.h"

namespace corvane::tactics {

QFuture<TacticPhotoAnalysis> TacticPhotoClient::analyze(const TacticPhoto&, std::string, std::string,
                                                        std::string) const {
    return QtFuture::makeExceptionalFuture<TacticPhotoAnalysis>(
        std::make_exception_ptr(CodedError("analysis_unavailable")));
}

OrderedJson TacticPhotoClient::request(const TacticPhoto&, const std::string&, const std::string&,
                                       const std::string&) {
    return OrderedJson::object();
}

OrderedJson TacticPhotoClient::readReply(std::string_view) {
    throw CodedError("invalid_analysis");
}

TacticPhotoClient::Invoke TacticPhotoClient::invokeThrough(std::weak_ptr<BackendClient>) {
    return [](OrderedJson) {
        return QtFuture::makeExceptionalFuture<OrderedJson>(
            std::make_exception_ptr(CodedError("analysis_unavailable")));
    };
}

const Provider<std::shared_ptr<const TacticPhotoClient>> tacticPhotoClientProvider(
    "tacticPhotoClientProvider", [](ProviderRef& ref) -> std::shared_ptr<const TacticPhotoClient> {
        const std::shared_ptr<BackendClient> client = *ref.watch(supabaseClientProvider);
        if (!client) {
            return nullptr;
        }
        return std::make_shared<const TacticPhotoClient>(TacticPhotoClient::invokeThrough(client));
    });

}  // namespace corvane::tactics
