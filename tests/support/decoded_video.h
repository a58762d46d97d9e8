#pragma once

// A video file read back with libavformat and libavcodec: its frames decoded and counted, and one
// of them as a picture. Tests that use it link PkgConfig::CorvaneLibav.
#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace corvane::testing {

struct DecodedVideo {
    int frames = 0;
    int width = 0;
    int height = 0;
    AVRational frameRate{0, 1};
    std::string codec;
    /// Luma of the first frame's centre pixel.
    int firstY = 0;
    /// Every frame has the first one's width and height.
    bool sameSize = true;
};

// Opens the file with libavformat and decodes every frame of its video stream, handing each to `seen`.
inline DecodedVideo decodeVideo(const std::string& path,
                                const std::function<void(const AVFrame&, int)>& seen) {
    DecodedVideo video;
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) {
        ADD_FAILURE() << "cannot open " << path;
        return video;
    }
    avformat_find_stream_info(format, nullptr);
    const int index = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    EXPECT_GE(index, 0);
    const AVStream* stream = format->streams[index];
    video.frameRate = stream->avg_frame_rate;
    const AVCodec* decoder = avcodec_find_decoder(stream->codecpar->codec_id);
    video.codec = decoder->name;
    AVCodecContext* context = avcodec_alloc_context3(decoder);
    avcodec_parameters_to_context(context, stream->codecpar);
    avcodec_open2(context, decoder, nullptr);
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    auto receiveAll = [&] {
        while (avcodec_receive_frame(context, frame) >= 0) {
            if (video.frames == 0) {
                video.width = frame->width;
                video.height = frame->height;
                video.firstY = frame->data[0][(frame->height / 2) * frame->linesize[0] + frame->width / 2];
            } else if (frame->width != video.width || frame->height != video.height) {
                video.sameSize = false;
            }
            if (seen) {
                seen(*frame, video.frames);
            }
            ++video.frames;
        }
    };
    while (av_read_frame(format, packet) >= 0) {
        if (packet->stream_index == index) {
            avcodec_send_packet(context, packet);
            receiveAll();
        }
        av_packet_unref(packet);
    }
    avcodec_send_packet(context, nullptr);
    receiveAll();
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&context);
    avformat_close_input(&format);
    return video;
}

inline DecodedVideo decodeVideo(const std::string& path) {
    return decodeVideo(path, {});
}

// Frame `index` (from 0) of the file's video as an RGB picture, converted as a player shows it; a null
// image when the video has no such frame.
inline QImage decodedFrame(const std::string& path, int index) {
    QImage picture;
    decodeVideo(path, [&](const AVFrame& frame, int at) {
        if (at != index) {
            return;
        }
        picture = QImage(frame.width, frame.height, QImage::Format_RGB32);
        SwsContext* scaler =
            sws_getContext(frame.width, frame.height, AVPixelFormat(frame.format), frame.width, frame.height,
                           AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr, nullptr, nullptr);
        std::uint8_t* planes[1] = {picture.bits()};
        const int strides[1] = {static_cast<int>(picture.bytesPerLine())};
        sws_scale(scaler, frame.data, frame.linesize, 0, frame.height, planes, strides);
        sws_freeContext(scaler);
    });
    return picture;
}

}  // namespace corvane::testing
