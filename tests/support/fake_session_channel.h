/*
 * Stands in for a session channel entirely in memory. The channel stores listeners and records
 * calls in a `Script` that the test holds as well; the test then calls the script to fire those
 * listeners or settle a waiting subscription. Futures come back already finished, with or without
 * an exception, except for a held subscription, which stays open until the test completes it.
 */
#pragma once

// A live-session channel that a test plays the service for: it completes or fails subscriptions,
// presence and sends as told, delivers peers' broadcasts and presence, and reports a loss.
#include <QPromise>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/json/json.h"
#include "features/tactics/data/live/tactic_session_channel.h"

namespace corvane::testing {

class FakeSessionChannel final : public tactics::TacticSessionChannel {
public:
    struct Sent {
        std::string event;
        OrderedJson message;
    };
    /// What the test sees and steers; it outlives the channel, which the session owns.
    struct Script {
        // A set text makes the matching call fail with a TacticSessionException that carries it;
        // unset means success.
        std::optional<std::string> subscribeFailure;
        std::optional<std::string> trackFailure;
        std::optional<std::string> sendFailure;
        /// Subscriptions wait for `completeSubscribe`.
        bool holdSubscribe = false;
        // Holds accepted broadcasts only, whereas `tracked` also keeps payloads whose call failed.
        std::vector<Sent> sent;
        std::vector<OrderedJson> tracked;
        // Changes through `setPresence`; `track` leaves it alone, so a tracked payload does not
        // show up here by itself.
        std::vector<OrderedJson> presence;
        int subscribes = 0;
        int unsubscribes = 0;
        std::multimap<std::string, std::function<void(const OrderedJson&)>> broadcastListeners;
        std::vector<std::function<void()>> presenceListeners;
        LostListener onLost;
        std::shared_ptr<QPromise<void>> heldSubscribe;

        // Runs the event's listeners directly in the caller, from a copy: if one of them registers
        // another listener for the same event, the new one does not receive this message.
        void deliver(const std::string& event, const OrderedJson& message) {
            const auto [first, last] = broadcastListeners.equal_range(event);
            std::vector<std::function<void(const OrderedJson&)>> listeners;
            for (auto it = first; it != last; ++it) {
                listeners.push_back(it->second);
            }
            for (const auto& listener : listeners) {
                listener(message);
            }
        }
        void setPresence(std::vector<OrderedJson> payloads) {
            presence = std::move(payloads);
            // Copied because a listener may register another, and growing the vector would
            // invalidate the loop.
            const auto listeners = presenceListeners;
            for (const auto& listener : listeners) {
                listener();
            }
        }
        void lose() {
            if (onLost) {
                onLost(std::string("closed"));
            }
        }
        void completeSubscribe(std::optional<std::string> failure = std::nullopt) {
            // Taken out before it settles, so a second call, or one with nothing held, returns at
            // once, and code that runs on completion finds no promise waiting.
            auto promise = std::exchange(heldSubscribe, nullptr);
            if (!promise) {
                return;
            }
            if (failure) {
                promise->setException(std::make_exception_ptr(tactics::TacticSessionException(*failure)));
            }
            promise->finish();
        }
        std::vector<std::string> sentEvents() const {
            std::vector<std::string> events;
            for (const Sent& s : sent) {
                events.push_back(s.event);
            }
            return events;
        }
    };

    explicit FakeSessionChannel(std::shared_ptr<Script> script) : _script(std::move(script)) {}

    void onBroadcast(const std::string& event, std::function<void(const OrderedJson&)> listener) override {
        _script->broadcastListeners.emplace(event, std::move(listener));
    }
    void onPresenceSync(std::function<void()> listener) override {
        _script->presenceListeners.push_back(std::move(listener));
    }
    void setOnLost(LostListener listener) override { _script->onLost = std::move(listener); }
    QFuture<void> subscribe() override {
        ++_script->subscribes;
        // Only the first subscription on a script can succeed: the count goes from 0 to 1 and
        // passes, the next call makes it 2 and fails, even with `holdSubscribe` set.
        if (_script->subscribes > 1) {
            return done(std::string("Could not join the tactic session (channelError)."));
        }
        // Checked before `subscribeFailure`, which a held subscription ignores; its outcome is the
        // argument of `completeSubscribe`.
        if (_script->holdSubscribe) {
            _script->heldSubscribe = std::make_shared<QPromise<void>>();
            _script->heldSubscribe->start();
            return _script->heldSubscribe->future();
        }
        return done(_script->subscribeFailure);
    }
    QFuture<void> track(OrderedJson payload) override {
        _script->tracked.push_back(std::move(payload));
        return done(_script->trackFailure);
    }
    QFuture<void> sendBroadcast(const std::string& event, OrderedJson message) override {
        if (_script->sendFailure) {
            return done(_script->sendFailure);
        }
        _script->sent.push_back({event, std::move(message)});
        return done(std::nullopt);
    }
    std::vector<OrderedJson> presenceState() const override { return _script->presence; }
    QFuture<void> unsubscribe() override {
        ++_script->unsubscribes;
        return done(std::nullopt);
    }

private:
    static QFuture<void> done(const std::optional<std::string>& failure) {
        QPromise<void> promise;
        promise.start();
        if (failure) {
            promise.setException(std::make_exception_ptr(tactics::TacticSessionException(*failure)));
        }
        // Needed after an exception as well as on success: a promise destroyed unfinished cancels
        // its future.
        promise.finish();
        return promise.future();
    }

    std::shared_ptr<Script> _script;
};

}  // namespace corvane::testing
