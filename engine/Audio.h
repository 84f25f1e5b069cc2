// Audio players as the game sees them (clip, volume, loop, play, stop, playing state, clip
// length), over an AudioDevice the platform implements with SDL2_mixer. The engine's fake device
// (engine/Headless.h) advances clips by the scene clock, so fades and playlists are testable.
//
// Ownership: clips are shared values; an AudioPlayer owns one voice of the device and releases it
// when destroyed. Players are plain objects owned by whoever created them (the music source of the
// scene root, one-shot sound players).
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace qm {

struct AudioClip {
    std::string name;
    float length = 0;  // seconds
    std::shared_ptr<void> data;  // the device's decoded sound
};
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual AudioClipPtr LoadClip(const std::filesystem::path& file) = 0;

    using Voice = int;
    virtual Voice CreateVoice() = 0;
    virtual void DestroyVoice(Voice v) = 0;
    // Starts `clip` from its beginning on the voice.
    virtual void Play(Voice v, const AudioClipPtr& clip, float volume, bool loop) = 0;
    virtual void Stop(Voice v) = 0;
    virtual void SetVolume(Voice v, float volume) = 0;
    virtual void SetLoop(Voice v, bool loop) = 0;
    virtual bool IsPlaying(Voice v) const = 0;
};

class AudioPlayer {
public:
    explicit AudioPlayer(AudioDevice& device) : _device(&device), _voice(device.CreateVoice()) {}
    ~AudioPlayer() { _device->DestroyVoice(_voice); }
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    AudioClipPtr clip;
    float volume() const { return _volume; }
    void SetVolume(float v) {
        _volume = v < 0 ? 0 : (v > 1 ? 1 : v);
        _device->SetVolume(_voice, _volume);
    }
    bool loop() const { return _loop; }
    void SetLoop(bool l) {
        _loop = l;
        _device->SetLoop(_voice, l);
    }
    void Play() {
        if (clip) _device->Play(_voice, clip, _volume, _loop);
    }
    void Stop() { _device->Stop(_voice); }
    bool isPlaying() const { return _device->IsPlaying(_voice); }
    float clipLength() const { return clip ? clip->length : 0; }

private:
    AudioDevice* _device;
    AudioDevice::Voice _voice;
    float _volume = 1;
    bool _loop = false;
};

}  // namespace qm
