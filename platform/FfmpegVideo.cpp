/*
 * Turns a video file into a queue of timed RGBA frames that one thread fills and another empties.
 * Open builds a Codec with all the FFmpeg contexts, Play rewinds it and starts Decode on its own
 * thread, and FrameAt takes the frame due for the game. The contexts belong to the decoding thread
 * while it runs, so Open and Play call Stop, which joins it, before they touch them. The mutex
 * guards the queue, the spare buffers and the quit and failed flags; the one condition variable
 * wakes both sides.
 */
#include "platform/FfmpegVideo.h"

#include <chrono>
#include <cstdio>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include "platform/SharedLibrary.h"

namespace qm {

// [SECTION] FFmpeg's libraries, loaded on the first video opened
namespace {

#define QM_AVUTIL_FUNCTIONS(X) \
    X(av_log_set_level)        \
    X(av_strerror)             \
    X(av_frame_alloc)          \
    X(av_frame_free)           \
    X(av_frame_unref)
#define QM_SWSCALE_FUNCTIONS(X) \
    X(sws_getContext)           \
    X(sws_freeContext)          \
    X(sws_scale)
#define QM_AVCODEC_FUNCTIONS(X)      \
    X(avcodec_alloc_context3)        \
    X(avcodec_parameters_to_context) \
    X(avcodec_open2)                 \
    X(avcodec_free_context)          \
    X(avcodec_flush_buffers)         \
    X(avcodec_send_packet)           \
    X(avcodec_receive_frame)         \
    X(av_packet_alloc)               \
    X(av_packet_free)                \
    X(av_packet_unref)
#define QM_AVFORMAT_FUNCTIONS(X) \
    X(avformat_open_input)       \
    X(avformat_find_stream_info) \
    X(avformat_close_input)      \
    X(av_find_best_stream)       \
    X(av_read_frame)             \
    X(av_seek_frame)

// Each list above is expanded twice, here to declare the members and in LoadedFfmpeg to fill them,
// so a function added to a list is declared and loaded together.
struct Ffmpeg {
    QM_AVUTIL_FUNCTIONS(QM_LIBRARY_FUNCTION)
    QM_SWSCALE_FUNCTIONS(QM_LIBRARY_FUNCTION)
    QM_AVCODEC_FUNCTIONS(QM_LIBRARY_FUNCTION)
    QM_AVFORMAT_FUNCTIONS(QM_LIBRARY_FUNCTION)
};

struct LoadedFfmpeg {
    Ffmpeg api;
    bool found = false;
    std::string error;

    // The sonames of the FFmpeg the game was built against: another major version is another ABI.
    LoadedFfmpeg() {
        std::unique_ptr<SharedLibrary> util, scale, codec, format;
        // The chain stops at the first library or function that fails, which leaves its reason in
        // `error`. libavutil comes first because the other three depend on it.
        found = (util = SharedLibrary::Open({"libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR)}, error)) &&
                QM_LOAD_LIBRARY_FUNCTIONS(QM_AVUTIL_FUNCTIONS, api, *util, error) &&
                (scale = SharedLibrary::Open({"libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR)}, error)) &&
                QM_LOAD_LIBRARY_FUNCTIONS(QM_SWSCALE_FUNCTIONS, api, *scale, error) &&
                (codec = SharedLibrary::Open({"libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR)}, error)) &&
                QM_LOAD_LIBRARY_FUNCTIONS(QM_AVCODEC_FUNCTIONS, api, *codec, error) &&
                (format = SharedLibrary::Open({"libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR)}, error)) &&
                QM_LOAD_LIBRARY_FUNCTIONS(QM_AVFORMAT_FUNCTIONS, api, *format, error);
        if (!found) {
            std::fprintf(stderr, "warning: FFmpeg cannot be loaded (%s); no video plays\n", error.c_str());
            return;
        }
        // FFmpeg reports through our errors; its own log would only repeat them on the terminal.
        api.av_log_set_level(AV_LOG_QUIET);
    }
};

// Loaded on the first call, from any thread.
const LoadedFfmpeg& Loaded() {
    // A local static is initialised once even when threads race here. A failed load is remembered
    // too, so later opens report the same error without trying again.
    static const LoadedFfmpeg loaded;
    return loaded;
}

// Every caller has an open video, so the libraries are loaded.
const Ffmpeg& Av() { return Loaded().api; }

}  // namespace

// [SECTION] The FFmpeg contexts of one open file
struct FfmpegVideoDecoder::Codec {
    AVFormatContext* format = nullptr;
    AVCodecContext* context = nullptr;
    SwsContext* scale = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    int stream = -1;
    // Seconds per timestamp unit: with a time base of 1/90000, a timestamp of 45000 is 0.5 s.
    double timeBase = 0;

    // Also runs after an Open that failed halfway: FFmpeg's free functions accept the pointers
    // still null. The decoding thread must have ended by now.
    ~Codec() {
        Av().sws_freeContext(scale);
        Av().av_frame_free(&frame);
        Av().av_packet_free(&packet);
        Av().avcodec_free_context(&context);
        Av().avformat_close_input(&format);
    }

    bool Open(const std::filesystem::path& file, std::string& error) {
        // A `code` of 0 means FFmpeg gave no error number, so the message stands without a reason
        // after it.
        auto fail = [&](const char* what, int code) {
            char buf[AV_ERROR_MAX_STRING_SIZE] = {};
            Av().av_strerror(code, buf, sizeof buf);
            error = std::string(what) + (code ? std::string(": ") + buf : std::string());
            return false;
        };
        int rc = Av().avformat_open_input(&format, file.string().c_str(), nullptr, nullptr);
        if (rc < 0) return fail("cannot open the video", rc);
        if ((rc = Av().avformat_find_stream_info(format, nullptr)) < 0) return fail("cannot read the video's streams", rc);
        const AVCodec* codec = nullptr;
        stream = Av().av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
        if (stream < 0 || !codec) return fail("the file has no video stream this build can decode", 0);
        AVStream* s = format->streams[stream];
        timeBase = av_q2d(s->time_base);
        context = Av().avcodec_alloc_context3(codec);
        if (!context || Av().avcodec_parameters_to_context(context, s->codecpar) < 0) return fail("cannot set up the video decoder", 0);
        // One thread: the decoder keeps to a core of its own and its cost is measured as such.
        context->thread_count = 1;
        if ((rc = Av().avcodec_open2(context, codec, nullptr)) < 0) return fail("cannot open the video decoder", rc);
        if (context->width <= 0 || context->height <= 0) return fail("the video has no picture size", 0);
        // Source and target sizes are equal, so only the pixel format changes.
        scale = Av().sws_getContext(context->width, context->height, context->pix_fmt, context->width, context->height, AV_PIX_FMT_RGBA,
                                    SWS_BILINEAR, nullptr, nullptr, nullptr);
        packet = Av().av_packet_alloc();
        frame = Av().av_frame_alloc();
        if (!scale || !packet || !frame) return fail("cannot set up the picture conversion", 0);
        return true;
    }
};

// [SECTION] Opening, playing, stopping
FfmpegVideoDecoder::FfmpegVideoDecoder() = default;

FfmpegVideoDecoder::~FfmpegVideoDecoder() { Stop(); }

// The new file is opened in a separate Codec and replaces the old one only on success. After a
// failure the earlier video is stopped but still open, and Play can start it again.
bool FfmpegVideoDecoder::Open(const std::filesystem::path& file, std::string& error) {
    Stop();
    if (!Loaded().found) {
        error = "this machine cannot play videos: " + Loaded().error;
        return false;
    }
    auto codec = std::make_unique<Codec>();
    if (!codec->Open(file, error)) return false;
    _width = codec->context->width;
    _height = codec->context->height;
    // The container counts in units of 1/AV_TIME_BASE, so 12500000 becomes 12.5 s. An unknown
    // length is negative and becomes 0.
    _duration = codec->format->duration > 0 ? static_cast<double>(codec->format->duration) / AV_TIME_BASE : 0;
    _codec = std::move(codec);
    _file = file;
    return true;
}

void FfmpegVideoDecoder::Play() {
    Stop();
    if (!_codec) return;
    // The seek moves only the file position. The flush drops frames the decoder still holds from
    // an earlier play and ends its drained state, if it had reached the end.
    Av().av_seek_frame(_codec->format, _codec->stream, 0, AVSEEK_FLAG_BACKWARD);
    Av().avcodec_flush_buffers(_codec->context);
    _quit = _failed = false;
    _queue.clear();
    // Below any real start time, so a first frame at 0 is not taken for one already shown.
    _shownTime = -1;
    _decoded = 0;
    _playing = true;
    _thread = std::thread([this] { Decode(); });
}

void FfmpegVideoDecoder::Stop() {
    {
        // Setting the flag under the mutex keeps it from falling between the decoder's check and
        // its sleep, where the wake-up would be lost and the join would hang.
        std::lock_guard lock(_mutex);
        _quit = true;
    }
    _changed.notify_all();
    if (_thread.joinable()) _thread.join();
    _playing = false;
    // No lock is needed once the thread is joined. The spare buffers are kept for the next play.
    _queue.clear();
}

// [SECTION] The decoding thread
void FfmpegVideoDecoder::Decode() {
    Codec& c = *_codec;
    // `loopStart` is added to every timestamp so times keep rising over loops: a last frame at
    // 9.96 with a length of 0.04 starts the next pass at 10.0. The 0.04 serves until a frame
    // brings its own duration.
    double loopStart = 0, lastTime = 0, frameLength = 0.04;
    bool draining = false;
    for (;;) {
        {
            std::unique_lock lock(_mutex);
            _changed.wait(lock, [&] { return _quit || _queue.size() < QueueFrames; });
            if (_quit) return;
        }
        // Frames are taken until the decoder asks for input with EAGAIN, and only then is a packet
        // sent, since one packet may yield no frame or several.
        int rc = Av().avcodec_receive_frame(c.context, c.frame);
        if (rc == AVERROR(EAGAIN)) {
            int read = Av().av_read_frame(c.format, c.packet);
            // A read error is handled like the end of the file: the frames decoded so far are
            // still delivered before the loop restarts.
            if (read < 0) {
                Av().avcodec_send_packet(c.context, nullptr);  // flush the frames held back
                draining = true;
                continue;
            }
            if (c.packet->stream_index == c.stream) Av().avcodec_send_packet(c.context, c.packet);
            Av().av_packet_unref(c.packet);
            continue;
        }
        if (rc == AVERROR_EOF || (rc < 0 && draining)) {
            // The end: start over, the times going on from where the video ended.
            loopStart = lastTime + frameLength;
            Av().av_seek_frame(c.format, c.stream, 0, AVSEEK_FLAG_BACKWARD);
            // Without the flush the decoder would go on answering end of file after the seek.
            Av().avcodec_flush_buffers(c.context);
            draining = false;
            continue;
        }
        if (rc < 0) {
            std::lock_guard lock(_mutex);
            // An error before the end finishes the thread. The flag stops FrameAt from waiting for
            // more, while frames already queued can still be shown.
            _failed = true;
            _changed.notify_all();
            return;
        }
        std::int64_t pts = c.frame->best_effort_timestamp != AV_NOPTS_VALUE ? c.frame->best_effort_timestamp : 0;
        double t = loopStart + pts * c.timeBase;
        if (c.frame->pkt_duration > 0) frameLength = c.frame->pkt_duration * c.timeBase;
        lastTime = t;
        // The lock is held only to take a buffer and later to queue it, so the slow conversion
        // never blocks FrameAt.
        std::vector<std::uint8_t> rgba;
        {
            std::lock_guard lock(_mutex);
            if (!_spare.empty()) {
                rgba = std::move(_spare.back());
                _spare.pop_back();
            }
        }
        rgba.resize(static_cast<std::size_t>(_width) * _height * 4);
        // RGBA is packed into a single plane, with rows of width * 4 bytes: 2560 for a width of
        // 640.
        std::uint8_t* planes[4] = {rgba.data(), nullptr, nullptr, nullptr};
        int strides[4] = {_width * 4, 0, 0, 0};
        Av().sws_scale(c.scale, c.frame->data, c.frame->linesize, 0, _height, planes, strides);
        Av().av_frame_unref(c.frame);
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
    // `seconds` runs on across loops, like the queued times. True means `picture` got a new frame;
    // on false it is left as it was.
    std::unique_lock lock(_mutex);
    if (!_playing) return false;
    // One deadline covers the whole call, however often the wait is woken.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    for (;;) {
        // Frames already passed make room for the decoder; the last one due stays in front.
        while (_queue.size() >= 2 && _queue[1].time <= seconds) {
            _spare.push_back(std::move(_queue.front().rgba));
            _queue.pop_front();
            _changed.notify_all();
        }
        // The frame due is certain only once a later one is queued: at 0.05 with 0.04 as the
        // newest, a frame for 0.05 might still come.
        bool known = _failed || (!_queue.empty() && _queue.back().time > seconds);
        if (known || !waitForFrames) break;
        if (_changed.wait_until(lock, deadline) == std::cv_status::timeout) break;
    }
    if (_queue.empty() || _queue.front().time > seconds || _queue.front().time == _shownTime) return false;
    Frame& due = _queue.front();
    _shownTime = due.time;
    picture.width = _width;
    picture.height = _height;
    // The pixels change hands without a copy, and the picture's former buffer goes to the spares
    // for the decoder to fill.
    picture.rgba.swap(due.rgba);
    ++picture.serial;
    _spare.push_back(std::move(due.rgba));
    _queue.pop_front();
    _changed.notify_all();
    return true;
}

}  // namespace qm
