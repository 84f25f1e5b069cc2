/*
 * Builds one table of SDL2_mixer function pointers for the whole process, on the first call to
 * either public function, and both read it from then on.
 */
#include "platform/SdlMixerLibrary.h"

#include <cstdio>

namespace qm {

namespace {

struct Loaded {
    SdlMixer api;
    bool found = false;
    std::string error;

    Loaded() {
#ifdef __EMSCRIPTEN__
// Mix_Init, for example, becomes api.Mix_Init = &::Mix_Init;
#define QM_LINKED(name) api.name = &::name;
        QM_SDL_MIXER_FUNCTIONS(QM_LINKED)
#undef QM_LINKED
        found = true;
#else
        static_assert(SDL_MIXER_MAJOR_VERSION == 2, "the soname below is SDL2_mixer's");
        auto library = SharedLibrary::Open({"libSDL2_mixer-2.0.so.0"}, error);
        // A failed open stops here, so the null library is not dereferenced.
        found = library && QM_LOAD_LIBRARY_FUNCTIONS(QM_SDL_MIXER_FUNCTIONS, api, *library, error);
        if (!found) std::fprintf(stderr, "warning: the sound mixer cannot be loaded (%s); the game runs silent\n", error.c_str());
#endif
    }

    static const Loaded& Get() {
        // Concurrent first callers wait for one construction; a failure is kept too, not retried.
        static const Loaded loaded;
        return loaded;
    }
};

}  // namespace

const SdlMixer* LoadSdlMixer() {
    const Loaded& l = Loaded::Get();
    return l.found ? &l.api : nullptr;
}

const std::string& SdlMixerError() { return Loaded::Get().error; }

}  // namespace qm
