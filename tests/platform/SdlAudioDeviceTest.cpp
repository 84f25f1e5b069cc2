#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

#include "platform/SdlAudio.h"
#include "platform/SdlMixerLibrary.h"

namespace qm {
namespace {

namespace fs = std::filesystem;
using State = SdlAudioDevice::ClipState;

// The mixer's functions; the tests need the library and fail at once without it.
const SdlMixer& Mix() {
    const SdlMixer* mixer = LoadSdlMixer();
    if (!mixer) throw std::runtime_error(SdlMixerError());
    return *mixer;
}

fs::path TempDir(const char* name) {
    auto dir = fs::temp_directory_path() / ("qm_audio_" + std::to_string(::getpid())) / name;
    fs::create_directories(dir);
    return dir;
}

// The demo pack's music, longest first: long enough that the decoder is still busy with them
// while a test acts.
std::vector<fs::path> DemoMusic() {
    std::vector<fs::path> files;
    for (auto& e : fs::directory_iterator(fs::path(QM_SOURCE_DIR) / "games/demo/music"))
        if (e.path().extension() == ".ogg") files.push_back(e.path());
    std::sort(files.begin(), files.end(), [](auto& a, auto& b) { return fs::file_size(a) > fs::file_size(b); });
    return files;
}
fs::path DemoSound(const char* name) { return fs::path(QM_SOURCE_DIR) / "games/demo/sounds" / name; }

void WriteBytes(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

// The mixer opened on SDL's silent output, as on a machine with a sound card.
struct Mixer : ::testing::Test {
    std::unique_ptr<SdlAudioDevice> device;
    void SetUp() override {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix().Mix_Init(MIX_INIT_OGG);
        ASSERT_EQ(Mix().Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024), 0) << SDL_GetError();
        device = std::make_unique<SdlAudioDevice>();
    }
    void TearDown() override {
        device.reset();
        Mix().Mix_CloseAudio();
        Mix().Mix_Quit();
        SDL_Quit();
    }
    // Takes in the decoder's work until the clip is decoded or has failed. The bound only keeps
    // a broken decoder from hanging the run; a clip takes well under a second.
    State Settle(const AudioClipPtr& clip) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (device->StateOf(clip) == State::Waiting && std::chrono::steady_clock::now() < deadline) {
            device->Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return device->StateOf(clip);
    }
};

TEST_F(Mixer, AVoiceAskedToPlayBeforeItsClipIsDecodedStartsWhenTheClipIsReady) {
    // Three ways a waiting voice can go: left alone it starts once its clip is ready; stopped
    // or destroyed while it waits, it must stay silent when the clip arrives after all.
    enum class Then { Wait, Stop, Destroy };
    for (Then then : {Then::Wait, Then::Stop, Then::Destroy}) {
        SCOPED_TRACE(static_cast<int>(then));
        std::vector<AudioClipPtr> music;
        for (auto& f : DemoMusic()) music.push_back(device->LoadClip(f));
        ASSERT_FALSE(music.empty());
        AudioClipPtr bell = device->LoadClip(DemoSound("bell.ogg"));  // queued behind every track
        ASSERT_NE(bell, nullptr);
        EXPECT_EQ(device->StateOf(bell), State::Waiting);
        EXPECT_EQ(bell->length, 0);  // not known before it is decoded
        EXPECT_EQ(bell->name, "bell");

        AudioDevice::Voice v = device->CreateVoice();
        device->Play(v, bell, 0.5f, true);
        EXPECT_TRUE(device->IsPlaying(v));  // a waiting voice counts as playing: no one moves on
        if (then == Then::Stop) device->Stop(v);
        if (then == Then::Destroy) device->DestroyVoice(v);

        ASSERT_EQ(Settle(bell), State::Ready);
        // Asked for, the bell went before the tracks only loaded: the last of them is not done.
        EXPECT_EQ(device->StateOf(music.back()), State::Waiting);
        Mix_Chunk* reference = Mix().Mix_LoadWAV_RW(SDL_RWFromFile(DemoSound("bell.ogg").string().c_str(), "rb"), 1);
        ASSERT_NE(reference, nullptr);
        int freq = 0, channels = 0;
        Uint16 format = 0;
        Mix().Mix_QuerySpec(&freq, &format, &channels);
        double bytesPerSecond = static_cast<double>(freq) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
        EXPECT_FLOAT_EQ(bell->length, static_cast<float>(reference->alen / bytesPerSecond));  // as the mixer decodes it
        Mix().Mix_FreeChunk(reference);
        device->Update();
        if (then == Then::Wait) {
            EXPECT_TRUE(device->IsPlaying(v));
            EXPECT_EQ(Mix().Mix_Playing(-1), 1);
            device->DestroyVoice(v);
        } else {
            EXPECT_FALSE(device->IsPlaying(v));
        }
        EXPECT_EQ(Mix().Mix_Playing(-1), 0);
    }
}

TEST_F(Mixer, AFileThatCannotBeDecodedReportsOnceAndPlaysAsSilence) {
    auto dir = TempDir("broken");
    std::string ogg;
    {
        std::ifstream in(DemoSound("click.ogg"), std::ios::binary);
        ogg.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_GT(ogg.size(), 200u);
    struct Case {
        const char* file;
        std::string bytes;  // not written when the file should be missing
    } cases[] = {
        {"missing.ogg", {}},
        {"empty.ogg", std::string()},
        {"noise.ogg", std::string(3000, '\x5a')},
        {"text.wav", "RIFF but not really a wave file"},
        {"cut_in_headers.ogg", ogg.substr(0, 120)},  // an Ogg page that ends inside the Vorbis headers
        {"ogg_then_noise.ogg", ogg.substr(0, 60) + std::string(4000, '\x33')},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.file);
        fs::path file = dir / c.file;
        if (std::string_view(c.file) != "missing.ogg") WriteBytes(file, c.bytes);
        ::testing::internal::CaptureStderr();
        AudioClipPtr clip = device->LoadClip(file);
        ASSERT_NE(clip, nullptr);
        AudioDevice::Voice v = device->CreateVoice();
        device->Play(v, clip, 1, true);
        EXPECT_EQ(Settle(clip), State::Failed);
        std::string report = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(report.find(file.string()), std::string::npos) << report;
        EXPECT_FALSE(device->ErrorOf(clip).empty());
        EXPECT_EQ(clip->length, 0);

        // Silent from here on, and quiet about it: the file was named once.
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(device->IsPlaying(v));
        device->Play(v, clip, 1, false);
        device->Update();
        EXPECT_FALSE(device->IsPlaying(v));
        EXPECT_EQ(Mix().Mix_Playing(-1), 0);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        device->DestroyVoice(v);
    }
}

TEST_F(Mixer, ShuttingDownWhileDecodingIsClean) {
    // Clips the game still holds, one of them waiting on a voice, while the decoder is busy: the
    // device goes first, the clips after it, and nothing leaks or waits for the tracks to end.
    // The pauses put the shutdown at different points of a decode (opening, mid-track).
    for (int pauseMs : {0, 1, 3, 10, 30}) {
        SCOPED_TRACE(pauseMs);
        std::vector<AudioClipPtr> clips;
        for (auto& f : DemoMusic()) clips.push_back(device->LoadClip(f));
        clips.push_back(device->LoadClip(DemoSound("thunder.ogg")));
        // One clip let go before its turn came: it is never decoded, and its slot goes with it.
        device->LoadClip(DemoSound("whisper.ogg")).reset();
        AudioDevice::Voice v = device->CreateVoice();
        device->Play(v, clips.back(), 1, true);
        EXPECT_TRUE(device->IsPlaying(v));
        std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
        device.reset();
        clips.clear();

        // A device made afterwards works as the first one did.
        device = std::make_unique<SdlAudioDevice>();
        AudioClipPtr click = device->LoadClip(DemoSound("click.ogg"));
        EXPECT_EQ(Settle(click), State::Ready);
        EXPECT_GT(click->length, 0);
    }
}

// A window opens its sound output only after its first frame. The sounds asked for before then
// wait for it: nothing is decoded while the mixer is closed, and each one starts once the mixer
// opens and its clip is ready. A mixer that never opens leaves the device silent.
struct LateMixer : ::testing::Test {
    void SetUp() override {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(0), 0) << SDL_GetError();
    }
    void TearDown() override {
        Mix().Mix_CloseAudio();
        Mix().Mix_Quit();
        SDL_Quit();
    }
};

TEST_F(LateMixer, ASoundAskedForBeforeTheMixerOpensPlaysOnceItIsOpen) {
    SdlAudioDevice device(false);
    EXPECT_FALSE(device.mixerOpen());
    AudioClipPtr music = device.LoadClip(DemoSound("bell.ogg"));
    AudioDevice::Voice v = device.CreateVoice();
    device.Play(v, music, 0.7f, true);
    EXPECT_TRUE(device.IsPlaying(v));  // it waits, as for a clip not decoded yet
    // No decoder runs while the mixer is closed: the clip stays waiting however long it is left.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    device.FrameUpdate();
    EXPECT_EQ(device.StateOf(music), State::Waiting);

    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    Mix().Mix_Init(MIX_INIT_OGG);
    ASSERT_EQ(Mix().Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024), 0) << SDL_GetError();
    device.MixerOpened();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (device.StateOf(music) == State::Waiting && std::chrono::steady_clock::now() < deadline) {
        device.FrameUpdate();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(device.StateOf(music), State::Ready);
    EXPECT_GT(music->length, 0);
    EXPECT_TRUE(device.IsPlaying(v));
    EXPECT_EQ(Mix().Mix_Playing(-1), 1);  // the waiting voice started
    device.DestroyVoice(v);
}

TEST_F(LateMixer, WhenTheMixerDoesNotOpenTheDeviceStaysSilent) {
    ::testing::internal::CaptureStderr();
    {
        SdlAudioDevice device(false);
        AudioClipPtr before = device.LoadClip(DemoSound("bell.ogg"));
        AudioDevice::Voice v = device.CreateVoice();
        device.Play(v, before, 1, false);
        device.MixerFailed();
        AudioClipPtr after = device.LoadClip(DemoSound("click.ogg"));
        device.Play(device.CreateVoice(), after, 1, false);
        device.FrameUpdate();
        // Nothing decodes, nothing is told (there is no sound to speak of), and a voice still
        // counts as playing so that no playlist races through its tracks.
        EXPECT_EQ(device.StateOf(before), State::Waiting);
        EXPECT_EQ(device.StateOf(after), State::Waiting);
        EXPECT_TRUE(device.IsPlaying(v));
        device.Stop(v);
        EXPECT_FALSE(device.IsPlaying(v));
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

}  // namespace
}  // namespace qm
