#pragma once

// One MP4 encode with libavcodec, libavformat and libswscale: raw premultiplied RGBA frames in,
// an H.264 (or, where that is missing, MPEG-4 Part 2) video at a fixed frame rate out. Written to a
// file beside the target that takes the target's name only when the encode finishes, so a
// cancelled or failed encode leaves an existing file of that name as it was.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace corvane::platform {

class Mp4Encoder {
public:
    /// The encoders tried in order: the system's H.264 encoder, then MPEG-4 Part 2.
    static std::vector<std::string> defaultEncoderNames();

    /// Opens the first encoder of `encoderNames` that opens for width × height at `fps`. Throws
    /// `std::runtime_error` naming the encoders tried when none opens, or when the file cannot be made.
    Mp4Encoder(const std::string& path, int width, int height, int fps,
               const std::vector<std::string>& encoderNames = defaultEncoderNames());
    ~Mp4Encoder();
    Mp4Encoder(const Mp4Encoder&) = delete;
    Mp4Encoder& operator=(const Mp4Encoder&) = delete;

    int width() const;
    int height() const;
    /// The encoder that opened, such as "libx264".
    const std::string& encoderName() const;

    /// Adds the frame `repeat` times (at least once). Throws `std::invalid_argument` when `size` is
    /// not width × height × 4, and `std::runtime_error` when encoding fails.
    void append(const std::uint8_t* rgba, std::size_t size, int repeat);
    /// Flushes the encoder, completes the file and gives it the target's name.
    void finish();
    /// Drops the encode and its file; the target is left as it was.
    void cancel();

private:
    struct State;
    std::unique_ptr<State> _state;
};

}  // namespace corvane::platform
