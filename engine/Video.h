// Video: the engine's side of a played video. The platform decodes (platform/FfmpegVideo, with
// FFmpeg's libraries on a thread of its own); the engine only asks for the frame due at a moment
// of the video and draws it on a VideoSurface through the renderer's streaming picture. So
// everything above the platform runs headless with a fake decoder, and no engine code knows the
// file's format.
//
// Ownership: the platform creates decoders and the caller owns them; a VideoSurface borrows its
// decoder, which must outlive the scene.
#pragma once

#include <filesystem>
#include <string>

#include "engine/Render.h"
#include "engine/Widgets.h"

namespace qm {

class VideoDecoder {
public:
    virtual ~VideoDecoder() = default;
    // Opens a file; false with `error` saying why (missing, not a video, no decoder for it).
    virtual bool Open(const std::filesystem::path& file, std::string& error) = 0;
    // Starts from the beginning; the video loops until Stop.
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual bool isPlaying() const = 0;
    // Puts the frame due `seconds` after Play into `picture` (bumping its serial) when it is not
    // the one there already. False when there is nothing new to show.
    virtual bool FrameAt(double seconds, StreamingPicture& picture) = 0;
};

// The picture a video is shown on: black over the node's rect, and the frames inside it as large
// as they fit with the video's proportions kept (bars on a screen of another shape: an attract
// video shows the whole of its scenes).
class VideoSurface : public Graphic {
public:
    StreamingPicture picture;
    void Draw(Renderer& r, const Mat2D& m, float alpha) override;
};

}  // namespace qm
