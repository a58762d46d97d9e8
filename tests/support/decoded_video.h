#pragma once

// A video file read back with libavformat and libavcodec: its frames decoded and counted. Tests
// that use it link PkgConfig::CorvaneLibav.
#include <gtest/gtest.h>

#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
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

// Opens the file with libavformat and decodes every frame of its video stream.
inline DecodedVideo decodeVideo(const std::string& path) {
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

}  // namespace corvane::testing
