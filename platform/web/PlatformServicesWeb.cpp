#include "platform/PlatformServices.h"

namespace qm {

std::unique_ptr<WebClient> NewWebClient() { return nullptr; }

// The page's own file system, which keeps nothing past the visit: a bundle could not be fetched
// into it anyway.
std::filesystem::path BundleCacheFolder(std::string_view gameShortName) {
    return std::filesystem::path("/tmp/quillmark") / std::string(gameShortName);
}

std::unique_ptr<VideoDecoder> NewVideoDecoder(bool) { return nullptr; }

}  // namespace qm
