#include "core/platform/video_export/mp4_encoder.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace corvane::platform {

namespace mp4_detail {

std::string avError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

void check(int code, const char* what) {
    if (code < 0) {
        throw std::runtime_error(std::string(what) + ": " + avError(code));
    }
}

}  // namespace mp4_detail

struct Mp4Encoder::State {
    std::string target;
    std::string partial;
    int width = 0;
    int height = 0;
    std::string encoderName;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    SwsContext* scaler = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    std::int64_t nextPts = 0;
    bool headerWritten = false;
    bool done = false;

    ~State() {
        sws_freeContext(scaler);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        if (format != nullptr) {
            if (format->pb != nullptr) {
                avio_closep(&format->pb);
            }
            avformat_free_context(format);
        }
        if (!done && !partial.empty()) {
            std::remove(partial.c_str());
        }
    }

    // Hands every packet the encoder has ready to the muxer.
    void drain() {
        for (;;) {
            const int received = avcodec_receive_packet(codec, packet);
            if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) {
                return;
            }
            mp4_detail::check(received, "Video encoding failed");
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            mp4_detail::check(av_interleaved_write_frame(format, packet), "Writing the video failed");
        }
    }
};

std::vector<std::string> Mp4Encoder::defaultEncoderNames() {
    std::vector<std::string> names;
    for (const AVCodecID id : {AV_CODEC_ID_H264, AV_CODEC_ID_MPEG4}) {
        if (const AVCodec* codec = avcodec_find_encoder(id)) {
            names.emplace_back(codec->name);
        }
    }
    if (names.empty()) {
        names = {"libx264", "mpeg4"};
    }
    return names;
}

namespace mp4_detail {

AVCodecContext* openCodec(const AVCodec* codec, int width, int height, int fps, bool globalHeader) {
    AVCodecContext* context = avcodec_alloc_context3(codec);
    if (context == nullptr) {
        return nullptr;
    }
    context->width = width;
    context->height = height;
    context->time_base = AVRational{1, fps};
    context->framerate = AVRational{fps, 1};
    context->pix_fmt = AV_PIX_FMT_YUV420P;
    context->gop_size = 2 * fps;
    if (globalHeader) {
        context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }
    if (std::string(codec->name) == "libx264") {
        // Boards are flat colours and sharp lines: the animation tune keeps them crisp, and a fast
        // preset keeps a long tactic's export short.
        av_opt_set(context->priv_data, "preset", "veryfast", 0);
        av_opt_set(context->priv_data, "tune", "animation", 0);
        // One thread: frame threads each hold their own lookahead and reference frames, which on a
        // many-core machine more than doubles the memory of a 1280 × 720 export for little gain, as
        // the capture of the next frame runs beside the encode anyway.
        context->thread_count = 1;
        // Each frame the encoder looks ahead at or holds back for B-frames costs about 5 MB at
        // 1280 × 720: five frames of look-ahead and no B-frames keep a 720p export some 35 MB
        // smaller for a slightly larger file.
        av_opt_set(context->priv_data, "rc-lookahead", "5", 0);
        context->max_b_frames = 0;
    } else {
        context->bit_rate = static_cast<std::int64_t>(width) * height * fps / 4;
        context->max_b_frames = 0;
    }
    if (avcodec_open2(context, codec, nullptr) < 0) {
        avcodec_free_context(&context);
        return nullptr;
    }
    return context;
}

}  // namespace mp4_detail

Mp4Encoder::Mp4Encoder(const std::string& path, int width, int height, int fps,
                       const std::vector<std::string>& encoderNames)
    : _state(std::make_unique<State>()) {
    // Failures reach the caller as errors; libav's own progress lines have no reader.
    av_log_set_level(AV_LOG_ERROR);
    State& s = *_state;
    if (width < 2 || height < 2 || width % 2 != 0 || height % 2 != 0 || fps < 1) {
        throw std::invalid_argument("Video size must be even and at least 2 (" + std::to_string(width) + "x" +
                                    std::to_string(height) + ")");
    }
    s.target = path;
    s.width = width;
    s.height = height;
    mp4_detail::check(avformat_alloc_output_context2(&s.format, nullptr, "mp4", path.c_str()),
                      "The MP4 container is not available");

    std::string tried;
    for (const std::string& name : encoderNames) {
        tried += (tried.empty() ? "" : ", ") + name;
        const AVCodec* codec = avcodec_find_encoder_by_name(name.c_str());
        if (codec == nullptr) {
            continue;
        }
        s.codec = mp4_detail::openCodec(codec, width, height, fps,
                                        (s.format->oformat->flags & AVFMT_GLOBALHEADER) != 0);
        if (s.codec != nullptr) {
            s.encoderName = codec->name;
            break;
        }
    }
    if (s.codec == nullptr) {
        throw std::runtime_error("No video encoder opens for " + std::to_string(width) + "x" +
                                 std::to_string(height) + " (tried " +
                                 (tried.empty() ? std::string("none") : tried) + ")");
    }

    s.stream = avformat_new_stream(s.format, nullptr);
    if (s.stream == nullptr) {
        throw std::runtime_error("The video stream could not be made");
    }
    s.stream->time_base = s.codec->time_base;
    s.stream->avg_frame_rate = s.codec->framerate;
    mp4_detail::check(avcodec_parameters_from_context(s.stream->codecpar, s.codec),
                      "The video stream could not be made");

    // A file of our own beside the target (same folder, so the final rename replaces atomically).
    std::string pattern = path + ".partial-XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        throw std::runtime_error("Could not write " + path);
    }
    ::close(fd);
    s.partial = pattern;
    mp4_detail::check(avio_open(&s.format->pb, s.partial.c_str(), AVIO_FLAG_WRITE),
                      "Could not write the video file");
    mp4_detail::check(avformat_write_header(s.format, nullptr), "Could not write the video file");
    s.headerWritten = true;

    s.frame = av_frame_alloc();
    s.packet = av_packet_alloc();
    if (s.frame == nullptr || s.packet == nullptr) {
        throw std::bad_alloc();
    }
    s.frame->format = s.codec->pix_fmt;
    s.frame->width = width;
    s.frame->height = height;
    mp4_detail::check(av_frame_get_buffer(s.frame, 0), "Out of memory for a video frame");
    s.scaler = sws_getContext(width, height, AV_PIX_FMT_RGBA, width, height, s.codec->pix_fmt, SWS_BILINEAR,
                              nullptr, nullptr, nullptr);
    if (s.scaler == nullptr) {
        throw std::runtime_error("The colour conversion is not available");
    }
}

Mp4Encoder::~Mp4Encoder() = default;

int Mp4Encoder::width() const {
    return _state->width;
}
int Mp4Encoder::height() const {
    return _state->height;
}
const std::string& Mp4Encoder::encoderName() const {
    return _state->encoderName;
}

void Mp4Encoder::append(const std::uint8_t* rgba, std::size_t size, int repeat) {
    State& s = *_state;
    const std::size_t expected = static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height) * 4;
    if (size != expected || rgba == nullptr) {
        throw std::invalid_argument("A video frame must have " + std::to_string(expected) + " bytes (" +
                                    std::to_string(s.width) + "x" + std::to_string(s.height) +
                                    " RGBA), not " + std::to_string(size));
    }
    // Premultiplied colour with the alpha dropped is the frame composed over black.
    mp4_detail::check(av_frame_make_writable(s.frame), "Out of memory for a video frame");
    const std::uint8_t* sourcePlanes[1] = {rgba};
    const int sourceStrides[1] = {s.width * 4};
    sws_scale(s.scaler, sourcePlanes, sourceStrides, 0, s.height, s.frame->data, s.frame->linesize);
    for (int i = 0; i < std::max(repeat, 1); ++i) {
        s.frame->pts = s.nextPts++;
        mp4_detail::check(avcodec_send_frame(s.codec, s.frame), "Video encoding failed");
        s.drain();
    }
}

void Mp4Encoder::finish() {
    State& s = *_state;
    mp4_detail::check(avcodec_send_frame(s.codec, nullptr), "Video encoding failed");
    s.drain();
    mp4_detail::check(av_write_trailer(s.format), "Could not complete the video file");
    mp4_detail::check(avio_closep(&s.format->pb), "Could not complete the video file");
    if (std::rename(s.partial.c_str(), s.target.c_str()) != 0) {
        throw std::runtime_error("Could not write " + s.target);
    }
    s.done = true;
}

void Mp4Encoder::cancel() {
    _state = std::make_unique<State>();
}

}  // namespace corvane::platform
