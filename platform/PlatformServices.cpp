/*
 * Binds the service factories to CurlWebClient and FfmpegVideoDecoder; `waitForFrames` is set
 * here, before the decoder is returned as a VideoDecoder, the type that callers receive.
 */
#include "platform/PlatformServices.h"

#include "platform/FfmpegVideo.h"
#include "platform/net/CurlWebClient.h"

namespace qm {

std::unique_ptr<WebClient> NewWebClient() { return std::make_unique<CurlWebClient>(); }

std::filesystem::path BundleCacheFolder(std::string_view gameShortName) { return CurlWebClient::DefaultCacheFolder(gameShortName); }

std::unique_ptr<VideoDecoder> NewVideoDecoder(bool waitForFrames) {
    auto decoder = std::make_unique<FfmpegVideoDecoder>();
    decoder->waitForFrames = waitForFrames;
    return decoder;
}

}  // namespace qm
