/*
 * Sends one coach turn to the backend and turns whatever comes back into a parsed proposal or a
 * coded error. `ask` builds the body with `request`, checks its size, awaits the injected `Invoke`
 * under a time limit and parses the reply against the context that was sent. `invokeThrough`
 * supplies the real `Invoke`, and the provider joins the two; another function in its place lets
 * `ask` run without a backend.
 */
#include "features/playsage/data/playsage_client.h"

#include "core/backend/backend_client.h"
#include "core/coroutines/future_task.h"
#include "core/errors/coded_error.h"
#include "features/playsage/domain/playsage_reply_text.h"

namespace corvane::playsage {

OrderedJson PlaysageClient::request(const PlaysageContext& context, std::vector<OrderedJson> history,
                                    const std::optional<PlaysageProposal>& previousProposal,
                                    std::string prompt, const std::optional<PlaysageTask>& task) {
    // All eight keys are present on each request: a missing previous proposal or task is sent as
    // JSON null instead of being dropped.
    return {{"protocolVersion", 2},
            {"workspaceId", context.tactic.workspaceId},
            {"sport", context.sportId},
            {"prompt", std::move(prompt)},
            {"context", context.payload},
            {"history", std::move(history)},
            {"previousProposal", previousProposal ? previousProposal->json() : OrderedJson(nullptr)},
            {"task", task ? task->toJson() : OrderedJson(nullptr)}};
}

QFuture<PlaysageResult> PlaysageClient::ask(const PlaysageContext& context, std::vector<OrderedJson> history,
                                            const std::optional<PlaysageProposal>& previousProposal,
                                            std::string prompt,
                                            const std::optional<PlaysageTask>& task) const {
    const OrderedJson body = request(context, std::move(history), previousProposal, std::move(prompt), task);
    // The limit counts bytes of the serialised text, not characters, and is checked before
    // `_invoke` runs. A body of 48000 bytes passes, one of 48001 does not.
    if (body.dump().size() > kMaxRequestBytes) {
        throw CodedError("context_too_large");
    }
    // Copied before the `co_await`, because `context` is a reference and the caller's object may
    // be gone when the coroutine resumes.
    const OrderedJson payload = context.payload;
    const std::string sportId = context.sportId;
    OrderedJson answer;
    try {
        answer = co_await awaitFuture(withTimeout(_invoke(body), _timeoutMs));
    } catch (const EdgeFunctionError& error) {
        const OrderedJson& errorBody = error.details();
        // `find` is only called on an object; any other body takes `end()`, which the next test
        // treats as "no code".
        const auto code = errorBody.is_object() ? errorBody.find("error") : errorBody.end();
        if (!errorBody.is_object() || code == errorBody.end() || code->is_null()) {
            throw CodedError("coach_unavailable");
        }
        // A code that isn't a text is kept as its JSON form, so {"error": 42} fails with "42".
        throw CodedError(code->is_string() ? code->get<std::string>() : code->dump());
    }
    if (!answer.is_object() || !answer.contains("reply") || !answer["reply"].is_object()) {
        throw CodedError("invalid_proposal");
    }
    co_return PlaysageResult{PlaysageProposal::parse(answer["reply"], payload, sportId)};
}

PlaysageClient::Invoke PlaysageClient::invokeThrough(std::weak_ptr<BackendClient> client) {
    // Holds the backend weakly, so a stored `Invoke` doesn't keep it alive. The lock keeps it for
    // the duration of the call.
    return [weak = std::move(client)](OrderedJson body) -> QFuture<OrderedJson> {
        const auto alive = weak.lock();
        if (!alive) {
            // Fails through the future instead of throwing, so callers meet this error where they
            // await, like the others.
            return QtFuture::makeExceptionalFuture<OrderedJson>(
                std::make_exception_ptr(CodedError("ai_not_configured")));
        }
        // The transfer limit is the constant, independent of the `timeoutMs` a client was built
        // with.
        return alive->invokeFunction("playsage", std::move(body), std::chrono::milliseconds(kTimeoutMs),
                                     [](std::string_view text) { return readPlaysageReply(text); });
    };
}

const Provider<std::shared_ptr<const PlaysageClient>> playsageClientProvider(
    "playsageClientProvider", [](ProviderRef& ref) -> std::shared_ptr<const PlaysageClient> {
        const std::shared_ptr<BackendClient> client = *ref.watch(supabaseClientProvider);
        if (!client) {
            // No backend yields a null client, which users of the provider have to test for.
            return nullptr;
        }
        return std::make_shared<const PlaysageClient>(PlaysageClient::invokeThrough(client));
    });

}  // namespace corvane::playsage
