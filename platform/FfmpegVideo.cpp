#include "platform/FfmpegVideo.h"

#include <chrono>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace qm {

// [SECTION] The FFmpeg contexts of one open file
struct FfmpegVideoDecoder::Codec {
    AVFormatContext* format = nullptr;
    AVCodecContext* context = nullptr;
    SwsContext* scale = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    int stream = -1;
    double timeBase = 0;

    ~Codec() {
        sws_freeContext(scale);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&context);
        avformat_close_input(&format);
    }

    bool Open(const std::filesystem::path& file, std::string& error) {
        auto fail = [&](const char* what, int code) {
            char buf[AV_ERROR_MAX_STRING_SIZE] = {};
            av_strerror(code, buf, sizeof buf);
            error = std::string(what) + (code ? std::string(": ") + buf : std::string());
            return false;
        };
        int rc = avformat_open_input(&format, file.string().c_str(), nullptr, nullptr);
        if (rc < 0) return fail("cannot open the video", rc);
        if ((rc = avformat_find_stream_info(format, nullptr)) < 0) return fail("cannot read the video's streams", rc);
        const AVCodec* codec = nullptr;
        stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
        if (stream < 0 || !codec) return fail("the file has no video stream this build can decode", 0);
        AVStream* s = format->streams[stream];
        timeBase = av_q2d(s->time_base);
        context = avcodec_alloc_context3(codec);
        if (!context || avcodec_parameters_to_context(context, s->codecpar) < 0) return fail("cannot set up the video decoder", 0);
        // One thread: the decoder keeps to a core of its own and its cost is measured as such.
        context->thread_count = 1;
        if ((rc = avcodec_open2(context, codec, nullptr)) < 0) return fail("cannot open the video decoder", rc);
        if (context->width <= 0 || context->height <= 0) return fail("the video has no picture size", 0);
        scale = sws_getContext(context->width, context->height, context->pix_fmt, context->width, context->height, AV_PIX_FMT_RGBA,
                               SWS_BILINEAR, nullptr, nullptr, nullptr);
        packet = av_packet_alloc();
        frame = av_frame_alloc();
        if (!scale || !packet || !frame) return fail("cannot set up the picture conversion", 0);
        return true;
    }
};

// [SECTION] Opening, playing, stopping
// FFmpeg reports through our errors; its own log would only repeat them on the terminal.
FfmpegVideoDecoder::FfmpegVideoDecoder() { av_log_set_level(AV_LOG_QUIET); }

FfmpegVideoDecoder::~FfmpegVideoDecoder() { Stop(); }

bool FfmpegVideoDecoder::Open(const std::filesystem::path& file, std::string& error) {
    Stop();
    auto codec = std::make_unique<Codec>();
    if (!codec->Open(file, error)) return false;
    _width = codec->context->width;
    _height = codec->context->height;
    _duration = codec->format->duration > 0 ? static_cast<double>(codec->format->duration) / AV_TIME_BASE : 0;
    _codec = std::move(codec);
    _file = file;
    return true;
}

void FfmpegVideoDecoder::Play() {
    Stop();
    if (!_codec) return;
    av_seek_frame(_codec->format, _codec->stream, 0, AVSEEK_FLAG_BACKWARD);
    avcodec_flush_buffers(_codec->context);
    _quit = _failed = false;
    _queue.clear();
    _shownTime = -1;
    _decoded = 0;
    _playing = true;
    _thread = std::thread([this] { Decode(); });
}

void FfmpegVideoDecoder::Stop() {
    {
        std::lock_guard lock(_mutex);
        _quit = true;
    }
    _changed.notify_all();
    if (_thread.joinable()) _thread.join();
    _playing = false;
    _queue.clear();
}

// [SECTION] The decoding thread
void FfmpegVideoDecoder::Decode() {
    Codec& c = *_codec;
    double loopStart = 0, lastTime = 0, frameLength = 0.04;
    bool draining = false;
    for (;;) {
        {
            std::unique_lock lock(_mutex);
            _changed.wait(lock, [&] { return _quit || _queue.size() < QueueFrames; });
            if (_quit) return;
        }
        int rc = avcodec_receive_frame(c.context, c.frame);
        if (rc == AVERROR(EAGAIN)) {
            int read = av_read_frame(c.format, c.packet);
            if (read < 0) {
                avcodec_send_packet(c.context, nullptr);  // flush the frames held back
                draining = true;
                continue;
            }
            if (c.packet->stream_index == c.stream) avcodec_send_packet(c.context, c.packet);
            av_packet_unref(c.packet);
            continue;
        }
        if (rc == AVERROR_EOF || (rc < 0 && draining)) {
            // The end: start over, the times going on from where the video ended.
            loopStart = lastTime + frameLength;
            av_seek_frame(c.format, c.stream, 0, AVSEEK_FLAG_BACKWARD);
            avcodec_flush_buffers(c.context);
            draining = false;
            continue;
        }
        if (rc < 0) {
            std::lock_guard lock(_mutex);
            _failed = true;
            _changed.notify_all();
            return;
        }
        std::int64_t pts = c.frame->best_effort_timestamp != AV_NOPTS_VALUE ? c.frame->best_effort_timestamp : 0;
        double t = loopStart + pts * c.timeBase;
        if (c.frame->pkt_duration > 0) frameLength = c.frame->pkt_duration * c.timeBase;
        lastTime = t;
        std::vector<std::uint8_t> rgba;
        {
            std::lock_guard lock(_mutex);
            if (!_spare.empty()) {
                rgba = std::move(_spare.back());
                _spare.pop_back();
            }
        }
        rgba.resize(static_cast<std::size_t>(_width) * _height * 4);
        std::uint8_t* planes[4] = {rgba.data(), nullptr, nullptr, nullptr};
        int strides[4] = {_width * 4, 0, 0, 0};
        sws_scale(c.scale, c.frame->data, c.frame->linesize, 0, _height, planes, strides);
        av_frame_unref(c.frame);
        ++_decoded;
        {
            std::lock_guard lock(_mutex);
            _queue.push_back({t, std::move(rgba)});
        }
        _changed.notify_all();
    }
}

// [SECTION] The game's side
bool FfmpegVideoDecoder::FrameAt(double seconds, StreamingPicture& picture) {
    std::unique_lock lock(_mutex);
    if (!_playing) return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    for (;;) {
        // Frames already passed make room for the decoder; the last one due stays in front.
        while (_queue.size() >= 2 && _queue[1].time <= seconds) {
            _spare.push_back(std::move(_queue.front().rgba));
            _queue.pop_front();
            _changed.notify_all();
        }
        bool known = _failed || (!_queue.empty() && _queue.back().time > seconds);
        if (known || !waitForFrames) break;
        if (_changed.wait_until(lock, deadline) == std::cv_status::timeout) break;
    }
    if (_queue.empty() || _queue.front().time > seconds || _queue.front().time == _shownTime) return false;
    Frame& due = _queue.front();
    _shownTime = due.time;
    picture.width = _width;
    picture.height = _height;
    picture.rgba.swap(due.rgba);
    ++picture.serial;
    _spare.push_back(std::move(due.rgba));
    _queue.pop_front();
    _changed.notify_all();
    return true;
}

}  // namespace qm
