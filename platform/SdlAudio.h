// The SDL2_mixer audio device. Clips are decoded whole into mixer chunks, so any number of them can
// play at once (two music tracks overlap during a cross-fade, which one streamed Mix_Music cannot).
//
// Decoding a pack's music takes longer than the rest of start-up, so LoadClip only notes the file:
// one background thread decodes the clips in the order they were asked for, and a clip asked to
// play before that moves to the front of the line. A voice playing a clip that is not decoded yet
// counts as playing and starts as soon as the clip is ready, so no frame ever waits for audio;
// the clip's length is 0 until then. A file that cannot be decoded reports once on stderr and
// plays as silence.
//
// Where no thread can be started (a browser build without threads), the clips are decoded on
// the frame's thread instead, one per frame (FrameUpdate), in the same order.
//
// The device may be made before the mixer opens (a window opens its sound output only after its
// first frame is shown). Until then clips are only noted and nothing is decoded; a voice asked
// to play waits as it does for a clip not decoded yet and starts once the mixer is open and the
// clip decoded: a sound asked for before the output exists is late, never lost. Should the
// mixer not open, the device stays silent: waiting voices count as playing and never sound.
//
// Threads: the decoder thread only decodes; every channel call happens on the thread that uses the
// device. SDL_mixer's own decoders for compressed formats hold the mixer's lock while they run,
// which would stall the sound and the frames, so Ogg Vorbis is decoded with libvorbisfile instead
// (WAV needs no lock; other formats still take it). Destroying the device abandons the file being
// decoded and joins the thread. The mixer must be open for the device's whole life.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/Audio.h"

namespace qm {

// Decodes a sound file the way the device does and drops the result: "" when it would play, else
// why it would not. The mixer must be open; any thread may call it.
std::string CheckSoundFile(const std::filesystem::path& file);

class SdlAudioDevice : public AudioDevice {
public:
    // `mixerOpen`: the mixer is open already; otherwise the device waits for MixerOpened.
    explicit SdlAudioDevice(bool mixerOpen = true);
    ~SdlAudioDevice() override;
    // The mixer has opened: decoding starts, and the voices waiting play as their clips are ready.
    void MixerOpened();
    // The mixer will not open: nothing is decoded and the device stays silent.
    void MixerFailed();
    bool mixerOpen() const { return _mixerOpen; }
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    AudioClipPtr LoadClip(const std::filesystem::path& file) override;
    Voice CreateVoice() override;
    void DestroyVoice(Voice v) override;
    void Play(Voice v, const AudioClipPtr& clip, float volume, bool loop) override;
    void Stop(Voice v) override;
    void SetVolume(Voice v, float volume) override;
    void SetLoop(Voice v, bool loop) override;
    bool IsPlaying(Voice v) const override;

    // Takes in the clips the decoder has finished (their lengths, their errors) and starts the
    // voices that were waiting for them. The platform calls it every frame; every other call on
    // the device does it too.
    void Update();
    // Update, once per frame (the platform calls it). Without a decoder thread it first decodes
    // the next clip in line here.
    void FrameUpdate();

    enum class ClipState { Waiting, Ready, Failed };
    // What the device knows of a clip it loaded, as of the last Update. Failed for clips from
    // elsewhere.
    ClipState StateOf(const AudioClipPtr& clip) const;
    std::string ErrorOf(const AudioClipPtr& clip) const;  // empty unless Failed

    struct Decoded;  // one clip's file and decoded sound, shared with the decoder thread

private:
    struct VoiceState {
        int channel = -1;
        AudioClipPtr clip;
        float volume = 1;
        bool loop = false;
        bool waiting = false;     // asked to play before its clip was decoded
        std::uint64_t start = 0;  // SDL ticks when its channel started
    };

    void StartChannel(Voice v, VoiceState& s);
    bool Owns(Voice v, int ch) const;
    void DecoderLoop();
    void DecodeNextHere();  // without a decoder thread: the next clip of the queue, on this thread

    std::map<Voice, VoiceState> _voices;
    std::vector<Voice> _owner;  // the voice on each mixer channel
    Voice _next = 1;
    double _bytesPerSecond = 0;
    // Clips whose decoding has not been taken in by Update (main thread only).
    std::vector<std::weak_ptr<AudioClip>> _unsettled;

    // Shared with the decoder thread, under _mutex.
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::weak_ptr<Decoded>> _queue;
    bool _stopping = false;
    std::atomic<bool> _abandon{false};   // read by the file reader of the clip being decoded
    std::atomic<bool> _finished{false};  // a clip was decoded since the last Update
    std::thread _decoder;
    bool _noDecoderThread = false;  // no thread could be started: FrameUpdate decodes
    bool _mixerOpen = false;
    bool _silent = false;  // the mixer failed to open
    void StartDecoder();   // under _mutex, once the mixer is open and there is work
};

}  // namespace qm
