#pragma once

#include <QFuture>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace corvane::playsage {

/// The platform's dictation. One object per process; the coach panel installs its listeners while
/// it is open.
class SpeechToText {
public:
    struct Listeners {
        /// A status such as "listening".
        std::function<void(const std::string& status)> status;
        std::function<void(const std::string& error)> error;
    };
    /// The words recognised so far.
    using Results = std::function<void(const std::string& words)>;

    virtual ~SpeechToText() = default;
    /// Whether the platform offers dictation to the coach at all; the panel refuses at once where not.
    virtual bool offered() const = 0;
    virtual void setListeners(Listeners listeners) = 0;
    /// Whether the engine is ready; Bluetooth microphones are not used.
    virtual QFuture<bool> initialize() = 0;
    /// Dictation with partial results, not on-device, for at most `listenForMs`; completes once
    /// listening has started.
    virtual QFuture<void> listen(Results results, int listenForMs) = 0;
    virtual bool isListening() const = 0;
    virtual QFuture<void> cancel() = 0;
};

/// The desktop's: Linux and Windows offer the coach no dictation, so every attempt is refused.
class DesktopSpeechToText final : public SpeechToText {
public:
    bool offered() const override { return false; }
    void setListeners(Listeners) override {}
    QFuture<bool> initialize() override { return QtFuture::makeReadyFuture(false); }
    QFuture<void> listen(Results, int) override;
    bool isListening() const override { return false; }
    QFuture<void> cancel() override { return QtFuture::makeReadyFuture(); }
};

/// The process's dictation with what its users share: one initialisation at a time, and whether a
/// listening run has not returned yet.
struct PlaysageSpeech {
    explicit PlaysageSpeech(std::shared_ptr<SpeechToText> speechEngine) : engine(std::move(speechEngine)) {}

    std::shared_ptr<SpeechToText> engine;
    std::optional<QFuture<bool>> initializing;
    /// Counts initialisations, so a waiter forgets only the one it joined.
    int initialization = 0;
    bool listenRunning = false;
};

}  // namespace corvane::playsage
