// FfmpegVideoDecoder: plays a video file with FFmpeg's libavformat (the container), libavcodec
// (the pictures) and libswscale (to RGBA at the video's size), decoding on a thread of its own a
// few frames ahead of the one shown. The game's thread only copies the frame due, so a frame of
// the game never waits for the decoder while it keeps up; the video loops at its end. Sound is
// not decoded: an attract video plays over the menu's music.
//
// `waitForFrames` makes FrameAt wait (up to a second) for a frame the decoder has not reached
// yet, so a headless run shows the same frame at the same moment on any machine.
//
// FFmpeg's libraries load on the first Open (platform/SharedLibrary.h), not with the game: where
// they are missing, Open fails with an error that says so, as for a file it cannot read.
//
// One decoder per video; the thread is joined on Stop and in the destructor.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/Video.h"

namespace qm {

class FfmpegVideoDecoder : public VideoDecoder {
public:
    FfmpegVideoDecoder();
    ~FfmpegVideoDecoder() override;

    bool Open(const std::filesystem::path& file, std::string& error) override;
    void Play() override;
    void Stop() override;
    bool isPlaying() const override { return _playing; }
    bool FrameAt(double seconds, StreamingPicture& picture) override;

    bool waitForFrames = false;
    // The video's size and its length in seconds (0 until opened).
    int width() const { return _width; }
    int height() const { return _height; }
    double duration() const { return _duration; }
    // Frames decoded since Play (for the benchmark).
    long long framesDecoded() const { return _decoded; }

    static constexpr std::size_t QueueFrames = 4;

private:
    struct Frame {
        double time = 0;
        std::vector<std::uint8_t> rgba;
    };
    struct Codec;

    void Decode();

    std::filesystem::path _file;
    std::unique_ptr<Codec> _codec;
    int _width = 0, _height = 0;
    double _duration = 0;
    bool _playing = false;
    std::thread _thread;
    std::mutex _mutex;
    std::condition_variable _changed;
    std::deque<Frame> _queue;
    std::vector<std::vector<std::uint8_t>> _spare;  // buffers of shown frames, reused
    bool _quit = false;
    bool _failed = false;
    std::atomic<long long> _decoded{0};
    double _shownTime = -1;
};

}  // namespace qm
