// What the platform offers beyond the window, made where the build has it: the client that
// downloads picture bundles, the folder they are cached in, and the attract video's decoder. The
// browser build has neither a network client nor a video decoder (platform/web/), and a game
// there simply does without them.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/Video.h"
#include "engine/services/WebClient.h"

namespace qm {

// nullptr where there is no client: a pack with a bundle then only finds its cached copy.
std::unique_ptr<WebClient> NewWebClient();
// The folder a game's downloaded bundles are kept in (`$XDG_CACHE_HOME/quillmark/<game>/`).
std::filesystem::path BundleCacheFolder(std::string_view gameShortName);
// nullptr where no video can be decoded. `waitForFrames`: a scripted run shows the frame due at
// each moment, however fast the machine decodes.
std::unique_ptr<VideoDecoder> NewVideoDecoder(bool waitForFrames);

}  // namespace qm
