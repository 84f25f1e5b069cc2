// SDL2_mixer, loaded on first use (platform/SharedLibrary.h): the library and the codecs it
// brings (FluidSynth, FLAC, mpg123, Opus, modplug...) are bound only once the sound output
// opens, after the first frame. The browser build links it statically and calls it directly.
#pragma once

#include <SDL_mixer.h>

#include "platform/SharedLibrary.h"

namespace qm {

// Every SDL2_mixer function the game calls (Mix_PlayChannel and Mix_LoadWAV are macros over
// Mix_PlayChannelTimed and Mix_LoadWAV_RW; Mix_GetError is SDL_GetError).
#define QM_SDL_MIXER_FUNCTIONS(X) \
    X(Mix_Init)                   \
    X(Mix_Quit)                   \
    X(Mix_OpenAudio)              \
    X(Mix_CloseAudio)             \
    X(Mix_QuerySpec)              \
    X(Mix_AllocateChannels)       \
    X(Mix_PlayChannelTimed)       \
    X(Mix_Volume)                 \
    X(Mix_HaltChannel)            \
    X(Mix_ExpireChannel)          \
    X(Mix_Playing)                \
    X(Mix_LoadWAV_RW)             \
    X(Mix_QuickLoad_RAW)          \
    X(Mix_FreeChunk)

struct SdlMixer {
    QM_SDL_MIXER_FUNCTIONS(QM_LIBRARY_FUNCTION)
};

// The mixer's functions, loaded on the first call from any thread; nullptr when the library or
// one of them is missing (said once on stderr: the game then runs silent, as without a sound card).
const SdlMixer* LoadSdlMixer();
// What went wrong in LoadSdlMixer; empty when it loaded.
const std::string& SdlMixerError();

}  // namespace qm
