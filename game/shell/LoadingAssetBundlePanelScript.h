// LoadingAssetBundlePanelScript: the first screen of a pack that downloads its pictures. It sizes
// the bundle with a HEAD request, downloads it once through the download cache (or takes the
// cached copy of its version, also without a network), shows the progress, shows a failure for
// 3 s before trying again, waits for the network while there is none, and opens the main menu
// only once the placeholder card picture "Card_stub" can be found. A loaded bundle becomes the
// scene root's second sprite source (GameCanvas::Bundle).
//
// Two routines do it: the supervising one (`GetData`), which decides between waiting for the
// network, a new attempt and the main menu, and the download routine (`DownloadAndCache`), one
// attempt. The transfers run on the web client's worker; the routines poll them once a frame, so
// no frame ever waits for the network. Whether the device has a network is what the last
// transfer's failure said (a name that does not resolve, a refused or unreachable connection);
// while it says none, a size query every 2 s finds out when the network is back.
//
// The panel also offers the exit (Submit on it; Cancel only focuses it, as on the main menu), so
// a player without a network can leave a full-screen game.
//
// Lifetimes: a component of the panel node, alive for the whole run. It owns the loaded bundle
// and its transfers; the web client and the image loader are borrowed and outlive the scene.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Node.h"
#include "engine/Render.h"
#include "engine/Routine.h"
#include "engine/Widgets.h"
#include "engine/services/WebClient.h"
#include "game/shell/BundleCache.h"
#include "game/shell/SpriteBundle.h"

namespace qm {

struct Game;
struct GamePack;
class Log;
class Localize;
struct ShellScene;

// The pack's bundle settings ("LoadingAssetBundlePanelScript" in game.json).
struct BundleSettings {
    std::string BundleURL;
    std::uint32_t BundleVersion = 0;
    // The bundle's SHA-256 as 64 hexadecimal digits; empty: not checked.
    std::string BundleSha256;
    // The most bytes the bundle may have, downloaded and unpacked.
    std::uint64_t BundleMaxBytes = 256ull << 20;

    static BundleSettings FromPack(const GamePack& pack, Log& log);
};

class LoadingAssetBundlePanelScript : public Component {
public:
    explicit LoadingAssetBundlePanelScript(Game& game) : _game(&game) {}

    // [SECTION] Set in the scene
    BundleSettings settings;
    Text* ProgressText = nullptr;
    Text* LoadingText = nullptr;  // with a Localize component, which keeps it in the player's language
    Node* ExitButton = nullptr;
    // The bar under the progress text: shown while a download of known size runs, its fill's
    // width the share received.
    Node* ProgressBar = nullptr;
    Node* ProgressFill = nullptr;

    // [SECTION] Services, set before the scene starts
    WebClient* web = nullptr;  // none: every attempt fails as if there were no network
    ImageLoader* images = nullptr;
    BundleCache cache;

    // [SECTION] Run-time state
    std::string _bundleSize = "0";
    std::uint64_t _bundleSizeLong = 0;
    bool _isDownloading = false;
    bool _startDownload = false;
    bool _isDownloaded = false;
    bool _isDownloadError = false;
    bool _hasNetwork = true;
    WebTransferPtr _sizeRequest, _request;

    // [SECTION] Lifecycle and interfaces
    void Start() override;
    void Update() override;
    // Shows the text of `key` (DATA_LOADING, DATA_NO_INTERNET) in the loading line.
    void SetText(const std::string& key);
    void SetProgressText(const std::string& text);
    // "1023B", "1KB", "4GB": whole units, truncated, no space; "0" from 2^40 bytes on.
    static std::string GetSizeFromBytes(std::uint64_t byteSize);
    // The bundle loaded so far (nullptr until one is).
    SpriteBundle* bundle() const { return _bundle.get(); }
    void Exit();

private:
    Routine GetData();
    Routine DownloadAndCache();
    // Opens the cached copy of the bundle's version into the scene root; false when it is missing
    // or refused (a refused copy is deleted, so the next attempt downloads it anew).
    bool TakeCachedBundle();
    // "<kind> - <what>", in the player's language.
    std::string FailureText(const WebTransfer& t) const;
    std::string Localized(const std::string& key, const char* fallback) const;
    Game* _game;
    std::unique_ptr<SpriteBundle> _bundle;
    WebTransferPtr _probe;
    bool _cacheErrorLogged = false;
};

// Builds the loading panel under the shell's panels and registers it as the scene root's
// LoadingAssetBundlePanel. Give it its web client, image loader and cache before the scene starts.
LoadingAssetBundlePanelScript* BuildLoadingAssetBundlePanel(Game& game, ShellScene& shell, const BundleSettings& settings);

}  // namespace qm
