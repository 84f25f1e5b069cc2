#include "platform/SdlAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <system_error>
#include <type_traits>

// Only the types and signatures come from the header; the library is found at run time.
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include "base/Text.h"
#include "engine/Math.h"
#include "platform/SdlMixerLibrary.h"

namespace qm {

namespace {

// The mixer's functions. Every caller runs with the mixer open, so the library is loaded.
const SdlMixer& Mix() { return *LoadSdlMixer(); }

}  // namespace

struct SdlAudioDevice::Decoded {
    std::filesystem::path file;
    // Written by the decoder under the device's mutex; the chunk is never touched again by it
    // once `decoded` leaves Waiting.
    ClipState decoded = ClipState::Waiting;
    Mix_Chunk* chunk = nullptr;
    std::string error;
    // The state the device's own thread has taken in (see Update); read without the mutex.
    ClipState settled = ClipState::Waiting;

    ~Decoded() {
        if (chunk) Mix().Mix_FreeChunk(chunk);
    }
};

namespace {

SdlAudioDevice::Decoded* DecodedOf(const AudioClipPtr& clip) {
    return clip && clip->data ? static_cast<SdlAudioDevice::Decoded*>(clip->data.get()) : nullptr;
}

// A file reader whose reads and seeks fail once `abandon` is set, so that a long decode stops
// within one read when the device shuts down instead of running to the end of the track.
struct AbandonableFile {
    SDL_RWops* file;
    const std::atomic<bool>* abandon;
};

AbandonableFile& FileOf(SDL_RWops* rw) { return *static_cast<AbandonableFile*>(rw->hidden.unknown.data1); }

SDL_RWops* OpenAbandonable(const std::filesystem::path& path, const std::atomic<bool>& abandon) {
    SDL_RWops* file = SDL_RWFromFile(path.string().c_str(), "rb");
    if (!file) return nullptr;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        SDL_RWclose(file);
        return nullptr;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = new AbandonableFile{file, &abandon};
    rw->size = [](SDL_RWops* rw) { return SDL_RWsize(FileOf(rw).file); };
    rw->seek = [](SDL_RWops* rw, Sint64 offset, int whence) -> Sint64 {
        AbandonableFile& f = FileOf(rw);
        if (f.abandon->load(std::memory_order_relaxed)) return SDL_SetError("abandoned");
        return SDL_RWseek(f.file, offset, whence);
    };
    rw->read = [](SDL_RWops* rw, void* to, std::size_t size, std::size_t count) -> std::size_t {
        AbandonableFile& f = FileOf(rw);
        if (f.abandon->load(std::memory_order_relaxed)) {
            // A failed read, not the end of the file: some decoders search on past an early end.
            errno = EIO;
            SDL_SetError("abandoned");
            return 0;
        }
        return SDL_RWread(f.file, to, size, count);
    };
    rw->write = [](SDL_RWops*, const void*, std::size_t, std::size_t) -> std::size_t {
        SDL_SetError("read-only");
        return 0;
    };
    rw->close = [](SDL_RWops* rw) {
        auto* f = &FileOf(rw);
        int status = SDL_RWclose(f->file);
        delete f;
        SDL_FreeRW(rw);
        return status;
    };
    return rw;
}

// [SECTION] Ogg Vorbis
// Mix_LoadWAV_RW decodes compressed formats while holding the mixer's lock, so on a background
// thread it would stall the mixing callback (sound drops out) and every channel call of the main
// thread (the frame freezes) for the whole decode of a track. Vorbis, the packs' format, is
// decoded here instead, with the libvorbisfile that SDL_mixer itself is built on; other formats
// go through Mix_LoadWAV_RW.
#define QM_VORBISFILE_FUNCTIONS(X) \
    X(ov_open_callbacks)           \
    X(ov_info)                     \
    X(ov_read)                     \
    X(ov_pcm_total)                \
    X(ov_clear)

struct VorbisFile {
    QM_VORBISFILE_FUNCTIONS(QM_LIBRARY_FUNCTION)
    bool found = false;

    VorbisFile() {
#ifdef __EMSCRIPTEN__
#define QM_LINKED(name) name = &::name;
        QM_VORBISFILE_FUNCTIONS(QM_LINKED)
#undef QM_LINKED
        found = true;
#else
        std::string error;
        auto library = SharedLibrary::Open({"libvorbisfile.so.3"}, error);
        found = library && QM_LOAD_LIBRARY_FUNCTIONS(QM_VORBISFILE_FUNCTIONS, *this, *library, error);
        // SDL_mixer decodes Vorbis itself then, only under its lock.
        if (!found) std::fprintf(stderr, "warning: %s; Ogg Vorbis sounds are decoded by the mixer instead\n", error.c_str());
#endif
    }

    static const VorbisFile& Get() {
        static const VorbisFile library;
        return library;
    }
};

bool StartsWithOggPage(SDL_RWops* rw) {
    char magic[4] = {};
    Sint64 at = SDL_RWtell(rw);
    bool ogg = SDL_RWread(rw, magic, 1, 4) == 4 && std::equal(magic, magic + 4, "OggS");
    SDL_RWseek(rw, at, RW_SEEK_SET);
    return ogg;
}

// Decodes a Vorbis stream into a chunk of the mixer's format. `notVorbis` is set, with the reader
// rewound, when the Ogg file holds something else (Opus, say) for SDL_mixer to try.
Mix_Chunk* DecodeVorbis(SDL_RWops* rw, const VorbisFile& lib, const std::atomic<bool>& abandon, bool& notVorbis, std::string& error) {
    ov_callbacks io{};
    // libvorbisfile tells a failed read from the end of the file by errno.
    io.read_func = [](void* to, std::size_t size, std::size_t count, void* rw) {
        errno = 0;
        return SDL_RWread(static_cast<SDL_RWops*>(rw), to, size, count);
    };
    io.seek_func = [](void* rw, ogg_int64_t offset, int whence) {
        return SDL_RWseek(static_cast<SDL_RWops*>(rw), offset, whence) < 0 ? -1 : 0;
    };
    io.close_func = nullptr;  // the caller closes the reader
    io.tell_func = [](void* rw) { return static_cast<long>(SDL_RWtell(static_cast<SDL_RWops*>(rw))); };
    OggVorbis_File vf;
    Sint64 start = SDL_RWtell(rw);
    if (int status = lib.ov_open_callbacks(rw, &vf, nullptr, 0, io); status != 0) {
        notVorbis = status == OV_ENOTVORBIS;
        if (notVorbis)
            SDL_RWseek(rw, start, RW_SEEK_SET);
        else
            error = "not a readable Ogg Vorbis file";
        return nullptr;
    }
    const vorbis_info* first = lib.ov_info(&vf, -1);
    const int channels = first ? first->channels : 0;
    const long rate = first ? first->rate : 0;
    int freq = 0, outChannels = 0;
    Uint16 format = 0;
    Mix().Mix_QuerySpec(&freq, &format, &outChannels);
    SDL_AudioStream* stream =
        channels > 0 && rate > 0 ? SDL_NewAudioStream(AUDIO_S16SYS, channels, static_cast<int>(rate), format, outChannels, freq) : nullptr;
    if (!stream) {
        error = channels > 0 ? SDL_GetError() : "Vorbis stream without channels";
        lib.ov_clear(&vf);
        return nullptr;
    }
    // The whole sound is one buffer sized from the stream's length, so it is never held twice.
    const std::size_t frameBytes = static_cast<std::size_t>(outChannels) * (SDL_AUDIO_BITSIZE(format) / 8);
    ogg_int64_t frames = lib.ov_pcm_total(&vf, -1);
    std::size_t capacity =
        frames > 0 ? static_cast<std::size_t>(static_cast<double>(frames) * freq / rate + 256) * frameBytes : std::size_t{1} << 20;
    auto* out = static_cast<Uint8*>(SDL_malloc(capacity));
    std::size_t length = 0;
    auto drain = [&] {
        while (out) {
            int ready = SDL_AudioStreamAvailable(stream);
            if (ready <= 0) return;
            if (length + ready > capacity) {
                capacity = std::max(capacity + capacity / 2, length + ready);
                auto* grown = static_cast<Uint8*>(SDL_realloc(out, capacity));
                if (!grown) SDL_free(out);
                out = grown;
                if (!out) return;
            }
            int got = SDL_AudioStreamGet(stream, out + length, ready);
            if (got <= 0) return;
            length += static_cast<std::size_t>(got);
        }
    };
    char pcm[16384];
    int section = 0;
    while (out && error.empty() && !abandon.load(std::memory_order_relaxed)) {
        long n = lib.ov_read(&vf, pcm, sizeof pcm, SDL_BYTEORDER == SDL_BIG_ENDIAN, 2, 1, &section);
        if (n == 0) break;
        if (n == OV_HOLE) continue;  // a gap in the data; decoding goes on after it
        if (n < 0) {
            error = "damaged Vorbis data";
            break;
        }
        const vorbis_info* now = lib.ov_info(&vf, section);
        if (!now || now->channels != channels || now->rate != rate) {
            error = "the Vorbis stream changes its format midway";
            break;
        }
        if (SDL_AudioStreamPut(stream, pcm, static_cast<int>(n)) != 0) error = SDL_GetError();
        drain();
    }
    if (out && error.empty()) {
        SDL_AudioStreamFlush(stream);
        drain();
    }
    SDL_FreeAudioStream(stream);
    lib.ov_clear(&vf);
    if (!out && error.empty()) error = "out of memory";
    length -= frameBytes ? length % frameBytes : 0;
    if (error.empty() && length == 0) error = "no audio data";
    Mix_Chunk* chunk = error.empty() ? Mix().Mix_QuickLoad_RAW(out, static_cast<Uint32>(length)) : nullptr;
    if (!chunk) {
        if (error.empty()) error = SDL_GetError();
        SDL_free(out);
        return nullptr;
    }
    chunk->allocated = 1;  // the samples are the chunk's own: Mix_FreeChunk frees them
    return chunk;
}

Mix_Chunk* DecodeFile(const std::filesystem::path& path, const std::atomic<bool>& abandon, std::string& error) {
    SDL_RWops* rw = OpenAbandonable(path, abandon);
    if (!rw) {
        error = SDL_GetError();
        return nullptr;
    }
    const VorbisFile& vorbis = VorbisFile::Get();
    if (vorbis.found && StartsWithOggPage(rw)) {
        bool notVorbis = false;
        Mix_Chunk* chunk = DecodeVorbis(rw, vorbis, abandon, notVorbis, error);
        if (!notVorbis) {
            SDL_RWclose(rw);
            if (chunk && abandon.load()) {
                Mix().Mix_FreeChunk(chunk);
                chunk = nullptr;
                error = "decoding abandoned at shutdown";
            }
            return chunk;
        }
    }
    // WAV, AIFF and VOC load without the mixer's lock; other formats take it while they decode.
    Mix_Chunk* chunk = Mix().Mix_LoadWAV_RW(rw, 1);
    if (!chunk) error = SDL_GetError();
    if (chunk && abandon.load()) {
        // Cut short by the shutdown: whatever came out is only the start of the sound.
        Mix().Mix_FreeChunk(chunk);
        chunk = nullptr;
        error = "decoding abandoned at shutdown";
    }
    if (!chunk && error.empty()) error = "unreadable sound";
    return chunk;
}

}  // namespace

std::string CheckSoundFile(const std::filesystem::path& file) {
    if (!LoadSdlMixer()) return "the sound mixer cannot be loaded: " + SdlMixerError();
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return "no such file";
    if (!std::filesystem::is_regular_file(file, ec)) return "not a file";
    std::atomic<bool> never{false};
    std::string error;
    Mix_Chunk* chunk = DecodeFile(file, never, error);
    if (chunk) Mix().Mix_FreeChunk(chunk);
    return chunk ? std::string() : "the sound cannot be decoded: " + error;
}

SdlAudioDevice::SdlAudioDevice(bool mixerOpen) {
    if (mixerOpen) MixerOpened();
}

void SdlAudioDevice::MixerOpened() {
    if (_mixerOpen || _silent) return;
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix().Mix_QuerySpec(&freq, &format, &channels);
    _bytesPerSecond = static_cast<double>(freq) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    Mix().Mix_AllocateChannels(32);
    _owner.assign(32, 0);
    _mixerOpen = true;
    {
        std::lock_guard lock(_mutex);
        if (!_queue.empty()) StartDecoder();
    }
    if (!_noDecoderThread) _wake.notify_one();
}

void SdlAudioDevice::MixerFailed() {
    if (_mixerOpen) return;
    _silent = true;
    std::lock_guard lock(_mutex);
    _queue.clear();
}

void SdlAudioDevice::StartDecoder() {
    if (_noDecoderThread || _decoder.joinable()) return;
    try {
        _decoder = std::thread(&SdlAudioDevice::DecoderLoop, this);
    } catch (const std::system_error&) {
        // No thread to be had (a browser build without threads): Update decodes the queue on
        // this thread, one clip a frame, so start-up still never waits for it.
        _noDecoderThread = true;
    }
}

SdlAudioDevice::~SdlAudioDevice() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
        _abandon = true;
    }
    _wake.notify_all();
    if (_decoder.joinable()) _decoder.join();
}

AudioClipPtr SdlAudioDevice::LoadClip(const std::filesystem::path& file) {
    Update();
    auto decoded = std::make_shared<Decoded>();
    decoded->file = file;
    auto clip = std::make_shared<AudioClip>();
    clip->name = file.stem().string();
    clip->data = decoded;
    if (_silent) return clip;  // never decoded: it waits for ever, and is never heard
    {
        std::lock_guard lock(_mutex);
        if (_mixerOpen) StartDecoder();
        _queue.push_back(decoded);
    }
    if (_mixerOpen && !_noDecoderThread) _wake.notify_one();
    _unsettled.push_back(clip);
    return clip;
}

void SdlAudioDevice::DecodeNextHere() {
    while (!_queue.empty()) {
        std::shared_ptr<Decoded> job = _queue.front().lock();
        _queue.pop_front();
        if (!job) continue;  // the game let go of the clip before its turn came
        job->chunk = DecodeFile(job->file, _abandon, job->error);
        job->decoded = job->chunk ? ClipState::Ready : ClipState::Failed;
        _finished = true;
        return;
    }
}

void SdlAudioDevice::DecoderLoop() {
    // Start-up and play come first; the decoder takes what the frames leave.
    SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW);
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
        if (_stopping) {
            // SDL keeps this thread's error text in thread-local storage that only its own
            // threads free when they end.
            SDL_TLSCleanup();
            return;
        }
        std::shared_ptr<Decoded> job = _queue.front().lock();
        _queue.pop_front();
        if (!job) continue;  // the game let go of the clip before its turn came
        lock.unlock();
        std::string error;
        Mix_Chunk* chunk = DecodeFile(job->file, _abandon, error);
        lock.lock();
        job->chunk = chunk;
        job->error = std::move(error);
        job->decoded = chunk ? ClipState::Ready : ClipState::Failed;
        _finished = true;
        // The last owner may be this thread; the chunk is freed outside the lock.
        lock.unlock();
        job.reset();
        lock.lock();
    }
}

void SdlAudioDevice::FrameUpdate() {
    if (_noDecoderThread && _mixerOpen) DecodeNextHere();
    Update();
}

void SdlAudioDevice::Update() {
    if (!_finished.exchange(false)) return;
    {
        std::lock_guard lock(_mutex);
        std::erase_if(_unsettled, [this](const std::weak_ptr<AudioClip>& weak) {
            std::shared_ptr<AudioClip> clip = weak.lock();
            if (!clip) return true;
            Decoded* d = static_cast<Decoded*>(clip->data.get());
            if (d->decoded == ClipState::Waiting) return false;
            d->settled = d->decoded;
            if (d->chunk) {
                clip->length = _bytesPerSecond > 0 ? static_cast<float>(d->chunk->alen / _bytesPerSecond) : 0;
            } else {
                std::fprintf(stderr, "warning: sound %s cannot be played (%s); it stays silent\n",
                             text::EscapeControl(d->file.string()).c_str(), text::EscapeControl(d->error).c_str());
            }
            return true;
        });
    }
    for (auto& [v, s] : _voices) {
        if (!s.waiting) continue;
        Decoded* d = DecodedOf(s.clip);
        if (d->settled == ClipState::Ready)
            StartChannel(v, s);
        else if (d->settled == ClipState::Failed)
            s.waiting = false;
    }
}

SdlAudioDevice::ClipState SdlAudioDevice::StateOf(const AudioClipPtr& clip) const {
    Decoded* d = DecodedOf(clip);
    return d ? d->settled : ClipState::Failed;
}

std::string SdlAudioDevice::ErrorOf(const AudioClipPtr& clip) const {
    Decoded* d = DecodedOf(clip);
    if (!d) return "not a clip of this device";
    return d->settled == ClipState::Failed ? d->error : std::string();
}

AudioDevice::Voice SdlAudioDevice::CreateVoice() {
    Voice v = _next++;
    _voices[v] = {};
    return v;
}

void SdlAudioDevice::DestroyVoice(Voice v) {
    Stop(v);
    _voices.erase(v);
}

void SdlAudioDevice::Play(Voice v, const AudioClipPtr& clip, float volume, bool loop) {
    Update();
    Stop(v);
    auto& s = _voices[v];
    s.clip = clip;
    s.loop = loop;
    s.volume = volume;
    Decoded* d = DecodedOf(clip);
    if (!d || d->settled == ClipState::Failed) return;
    if (d->settled == ClipState::Ready) {
        StartChannel(v, s);
        return;
    }
    s.waiting = true;
    // Wanted now: it goes before the clips that were only loaded.
    std::lock_guard lock(_mutex);
    auto it = std::find_if(_queue.begin(), _queue.end(), [d](const std::weak_ptr<Decoded>& w) { return w.lock().get() == d; });
    if (it != _queue.end() && it != _queue.begin()) {
        std::weak_ptr<Decoded> job = *it;
        _queue.erase(it);
        _queue.push_front(std::move(job));
    }
}

void SdlAudioDevice::StartChannel(Voice v, VoiceState& s) {
    s.waiting = false;
    auto* chunk = DecodedOf(s.clip)->chunk;
    int ch = Mix().Mix_PlayChannelTimed(-1, chunk, s.loop ? -1 : 0, -1);
    if (ch < 0) {
        int n = Mix().Mix_AllocateChannels(-1) * 2;
        Mix().Mix_AllocateChannels(n);
        _owner.resize(n, 0);
        ch = Mix().Mix_PlayChannelTimed(-1, chunk, s.loop ? -1 : 0, -1);
    }
    if (ch < 0) return;
    if (ch >= static_cast<int>(_owner.size())) _owner.resize(ch + 1, 0);
    _owner[ch] = v;
    s.channel = ch;
    s.start = SDL_GetTicks64();
    Mix().Mix_Volume(ch, static_cast<int>(Clamp01(s.volume) * MIX_MAX_VOLUME));
}

void SdlAudioDevice::Stop(Voice v) {
    auto it = _voices.find(v);
    if (it == _voices.end()) return;
    it->second.waiting = false;
    if (Owns(v, it->second.channel)) Mix().Mix_HaltChannel(it->second.channel);
    it->second.channel = -1;
}

void SdlAudioDevice::SetVolume(Voice v, float volume) {
    Update();
    auto it = _voices.find(v);
    if (it == _voices.end()) return;
    it->second.volume = volume;
    if (Owns(v, it->second.channel)) Mix().Mix_Volume(it->second.channel, static_cast<int>(Clamp01(volume) * MIX_MAX_VOLUME));
}

void SdlAudioDevice::SetLoop(Voice v, bool loop) {
    Update();
    auto it = _voices.find(v);
    if (it == _voices.end() || it->second.loop == loop) return;
    auto& s = it->second;
    s.loop = loop;
    if (s.waiting || !IsPlaying(v) || !s.clip) return;  // a waiting voice starts with the new loop
    if (!loop) {
        // The mixer cannot change a playing channel's loop count: let it end with this pass.
        double len = s.clip->length * 1000.0;
        double played = static_cast<double>(SDL_GetTicks64() - s.start);
        int left = len > 0 ? static_cast<int>(len - std::fmod(played, len)) : 0;
        Mix().Mix_ExpireChannel(s.channel, std::max(left, 1));
    }
}

bool SdlAudioDevice::IsPlaying(Voice v) const {
    auto* self = const_cast<SdlAudioDevice*>(this);
    self->Update();
    auto it = _voices.find(v);
    if (it == _voices.end()) return false;
    if (it->second.waiting) return true;
    int ch = it->second.channel;
    if (!Owns(v, ch) || !Mix().Mix_Playing(ch)) {
        // A voice switched to looping after it started plays on when its pass ends.
        if (ch >= 0 && it->second.loop && it->second.clip) {
            self->Play(v, it->second.clip, it->second.volume, true);
            return true;
        }
        return false;
    }
    return true;
}

bool SdlAudioDevice::Owns(Voice v, int ch) const { return ch >= 0 && ch < static_cast<int>(_owner.size()) && _owner[ch] == v; }

}  // namespace qm
