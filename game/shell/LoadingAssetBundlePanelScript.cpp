/*
 * Reads the bundle settings from the pack, builds the loading panel around them and runs the loop
 * that gets the pictures and then closes the panel. The supervising routine and the attempt it
 * starts talk through member flags: `_isDownloading` brackets one attempt, `_hasNetwork` carries
 * its verdict back, and `_isDownloaded` tells that an attempt has ended. Update reads these flags
 * and the current transfer to draw the progress, and changes none of them. A finished download is
 * not used directly: it lands in the cache and is opened by the same method that opens an older
 * cached copy.
 */
#include "game/shell/LoadingAssetBundlePanelScript.h"

#include <fmt/format.h>

#include "base/Text.h"
#include "game/Game.h"
#include "game/content/GamePack.h"
#include "game/content/LangSystem.h"
#include "game/content/Localize.h"
#include "game/content/TextKeys.h"
#include "game/shell/BundleDigest.h"
#include "game/shell/GameCanvas.h"
#include "game/shell/Navigation.h"
#include "game/shell/PackPicture.h"
#include "game/shell/PanelWidgets.h"
#include "game/shell/ShellScene.h"

namespace qm {

namespace {
constexpr const char* kSection = "LoadingAssetBundlePanelScript";

// A whole number from 0 to `max` under `key`; anything else is named in the log and keeps `value`.
template <class T>
void ReadUnsigned(const nlohmann::json& section, const char* key, T& value, std::uint64_t max, Log& log) {
    auto it = section.find(key);
    if (it == section.end()) return;
    // The JSON library stores -1 as a signed number and 3.0 as a floating-point one, so both fail
    // the first test. The range is tested on the full 64 bits, before the cast could cut a large
    // number down to a valid-looking one.
    if (it->is_number_unsigned() && it->template get<std::uint64_t>() <= max) {
        value = static_cast<T>(it->template get<std::uint64_t>());
        return;
    }
    log.Error(fmt::format("{}.{} must be a whole number from 0 to {}", kSection, key, max), GamePack::FileName);
}
}  // namespace

// [SECTION] Settings
BundleSettings BundleSettings::FromPack(const GamePack& pack, Log& log) {
    BundleSettings s;
    const auto& section = pack.Section(kSection);
    ReadSetting(section, kSection, "BundleURL", s.BundleURL, log);
    ReadSetting(section, kSection, "BundleSha256", s.BundleSha256, log);
    ReadUnsigned(section, "BundleVersion", s.BundleVersion, 0xFFFFFFFFull, log);
    ReadUnsigned(section, "BundleMaxBytes", s.BundleMaxBytes, ~0ull, log);
    // 0 passes the range check above, so it is caught here. The default from a fresh
    // BundleSettings (256 MiB) replaces it.
    if (s.BundleMaxBytes == 0) {
        log.Error(fmt::format("{}.BundleMaxBytes must be at least 1; the default cap is kept", kSection), GamePack::FileName);
        s.BundleMaxBytes = BundleSettings{}.BundleMaxBytes;
    }
    // The malformed digest is kept, not cleared: an empty one means "not checked", so clearing it
    // would turn a typing error into an unchecked download.
    if (!s.BundleSha256.empty() && !IsSha256Hex(s.BundleSha256)) {
        log.Error(fmt::format("{}.BundleSha256 must be 64 hexadecimal digits; every download is refused until it is", kSection),
                  GamePack::FileName);
    }
    return s;
}

// [SECTION] Texts
std::string LoadingAssetBundlePanelScript::GetSizeFromBytes(std::uint64_t n) {
    // Each limit is exclusive and the division drops the rest: 1536 bytes give "1KB", 1048575 give
    // "1023KB", and one byte more gives "1MB".
    if (n < 1024) return std::to_string(n) + "B";
    if (n < (1ull << 20)) return std::to_string(n / 1024) + "KB";
    if (n < (1ull << 30)) return std::to_string(n >> 20) + "MB";
    if (n < (1ull << 40)) return std::to_string(n >> 30) + "GB";
    return "0";
}

void LoadingAssetBundlePanelScript::SetText(const std::string& key) {
    if (!LoadingText) return;
    // The key goes to the Localize component, not into the text itself; on a label without that
    // component the call changes nothing.
    if (auto* l = LoadingText->node().GetComponent<Localize>()) l->SetLocalizationKey(key);
}

void LoadingAssetBundlePanelScript::SetProgressText(const std::string& text) {
    if (ProgressText) ProgressText->text = text;
}

std::string LoadingAssetBundlePanelScript::Localized(const std::string& key, const char* fallback) const {
    // A pack without the text gets the engine's words rather than the error text of a missing key.
    if (!containsLocalizationKey(_game->gm.LocalizeText, key)) return fallback;
    return getLocalization(_game->gm.LocalizeText, _game->storage.NodesData.Language, key, _game->log);
}

// Joins two separate classifications of one transfer: result() picks the kind before the dash,
// failure() the explanation after it. With a ProtocolError, an HttpStatus failure and the detail
// "503", the engine's words read "Server error - the server answered 503".
std::string LoadingAssetBundlePanelScript::FailureText(const WebTransfer& t) const {
    std::string kind;
    switch (t.result()) {
        case WebResult::ProtocolError:
            kind = Localized("DATA_ERROR_PROTOCOL", "Server error");
            break;
        case WebResult::DataProcessingError:
            kind = Localized("DATA_ERROR_DATA", "Data error");
            break;
        default:
            kind = Localized("DATA_ERROR_CONNECTION", "Connection error");
            break;
    }
    struct What {
        const char* key;
        const char* fallback;
    };
    What what{"DATA_FAILURE_OTHER", "the download failed"};
    // The detail only shows in a text that contains {0}; in the others the replacement finds
    // nothing.
    std::string detail = t.detail();
    switch (t.failure()) {
        case WebFailure::TimedOut:
            what = {"DATA_FAILURE_TIMED_OUT", "the server does not answer"};
            break;
        case WebFailure::CutShort:
            what = {"DATA_FAILURE_CUT_SHORT", "the download was cut short"};
            break;
        case WebFailure::HttpStatus:
            what = {"DATA_FAILURE_HTTP_STATUS", "the server answered {0}"};
            break;
        case WebFailure::NotFound:
            what = {"DATA_FAILURE_NOT_FOUND", "the server has no such file"};
            break;
        case WebFailure::BadAddress:
            what = {"DATA_FAILURE_BAD_ADDRESS", "the pictures' address cannot be used"};
            break;
        case WebFailure::TooLarge:
            what = {"DATA_FAILURE_TOO_LARGE", "the download is larger than {0}"};
            // The limit takes the place of the transfer's own detail, so the default cap reads
            // "the download is larger than 256MB".
            detail = GetSizeFromBytes(settings.BundleMaxBytes);
            break;
        case WebFailure::DigestMismatch:
            what = {"DATA_FAILURE_DIGEST", "the downloaded file is not the one expected"};
            break;
        case WebFailure::BadFile:
            what = {"DATA_FAILURE_BAD_FILE", "the downloaded pictures cannot be read"};
            break;
        case WebFailure::DiskError:
            what = {"DATA_FAILURE_DISK", "the pictures cannot be stored on this device"};
            break;
        default:
            break;
    }
    return kind + " - " + text::ReplaceAll(Localized(what.key, what.fallback), "{0}", detail);
}

// [SECTION] Routines
void LoadingAssetBundlePanelScript::Start() {
    SetText(keys::DATA_LOADING);
    StartRoutine(GetData());
}

void LoadingAssetBundlePanelScript::Update() {
    // `_startDownload` keeps the counter away while the cache folder and the size are still being
    // settled, and `_isDownloadError` keeps it from overwriting the failure text, which is set
    // once and has to stay for its 3 s.
    const bool downloading = _isDownloading && _startDownload && !_isDownloadError;
    std::uint64_t received = downloading && _request ? _request->received() : 0;
    if (downloading) SetProgressText(GetSizeFromBytes(received) + " / " + _bundleSize);
    if (!ProgressBar || !ProgressFill) return;
    // The bar needs a known size, which also keeps the division below from dividing by zero.
    const bool bar = downloading && _request && _bundleSizeLong > 0;
    if (ProgressBar->activeSelf() != bar) ProgressBar->SetActive(bar);
    if (bar) {
        // The total comes from a separate size query and may differ from what the download
        // delivers, hence the clamp. With 64 MiB of 256 MiB received the share is 0.25 and the
        // fill's right anchor stands at a quarter of the bar.
        const float share = Clamp01(static_cast<float>(static_cast<double>(received) / static_cast<double>(_bundleSizeLong)));
        ProgressFill->anchorMax = {share, 1};
    }
}

Routine LoadingAssetBundlePanelScript::GetData() {
    GameCanvas* canvas = CanvasOf(*_game);
    while (true) {
        // `_isDownloaded` is false on the first pass, so one attempt is made before any waiting
        // for the network; that is what lets a cached bundle load offline.
        if (_isDownloaded && !canvas->Bundle && !_hasNetwork) {
            // 1. No network: say so, and find out in the meantime whether it is back.
            SetText(keys::DATA_NO_INTERNET);
            SetProgressText("");  // what the failed attempt had received says nothing now
            co_await Seconds{2};
            // Without a client there is no probe, `_hasNetwork` stays false and the message stays
            // up.
            if (web) {
                _probe = web->Head(settings.BundleURL);
                while (!_probe->done()) co_await NextFrame{};
                // Only a failure that noNetwork() reports keeps the loop waiting. A probe that
                // fails in another way still ends the wait, and the next attempt shows the reason.
                _hasNetwork = !_probe->noNetwork();
                _probe.reset();
            }
        } else {
            // 2.
            SetText(keys::DATA_LOADING);
            if (!_isDownloading) {
                // Raised before the routine starts, because an attempt can end within that call
                // and lowers the flag itself. Raised afterwards, it would stay up and the wait
                // below would never end.
                _isDownloading = true;
                StartRoutine(DownloadAndCache());
            }
        }
        // 3. At least one wait: an attempt served from the cache ends before it is awaited, and a
        // loop that never waits would hold the frame for good.
        do co_await Seconds{0.1};
        while (_isDownloading);
        // 4., 5.
        if (canvas->GetSprite("Card_stub")) break;
        if (_bundle) {
            // A bundle without the placeholder never opens the menu; the next attempt fetches it anew
            // instead of taking the same copy again.
            _game->log.Error("the picture bundle " + settings.BundleURL + " has no picture Card_stub; it is downloaded again");
            _bundle.reset();
            canvas->OnBundleLoaded(nullptr);
            cache.Remove(settings.BundleURL, settings.BundleVersion);
        }
    }
    canvas->SetGame();
    canvas->uiManager.CloseInterface(&node());
}

// Runs twice in an attempt that downloads: first to look for an existing copy, then to open the
// file just stored. A new file therefore passes the same opening checks as an old one.
bool LoadingAssetBundlePanelScript::TakeCachedBundle() {
    const auto file = cache.BundleFile(settings.BundleURL, settings.BundleVersion);
    if (!cache.Has(settings.BundleURL, settings.BundleVersion)) return false;
    std::string error;
    auto b = SpriteBundle::Open(file, settings.BundleMaxBytes, images, error);
    if (!b) {
        _game->log.Error("the cached picture bundle " + file.string() + " is refused and removed: " + error);
        cache.Remove(settings.BundleURL, settings.BundleVersion);
        return false;
    }
    // The callback holds a plain `this`, which is valid because this component owns the bundle and
    // the bundle does not outlive it.
    b->onError = [this](const std::string& message) { _game->log.Error(message); };
    _bundle = std::move(b);
    // Older versions go only after this one has opened, so a copy that is refused costs no other
    // file.
    cache.RemoveOtherVersions(settings.BundleURL, settings.BundleVersion);
    return true;
}

Routine LoadingAssetBundlePanelScript::DownloadAndCache() {
    GameCanvas* canvas = CanvasOf(*_game);
    // 1. The cache folder.
    std::string cacheError;
    while (!cache.Prepare(cacheError)) {
        // Prepare is tried again every frame; the flag, never lowered, keeps the log to one entry
        // instead of one per frame. The text stays visible because Update writes no progress
        // before `_startDownload`.
        if (!_cacheErrorLogged) {
            _game->log.Error(cacheError + "; the pictures wait for it");
            // The player is told why nothing moves, in the words of a failed download.
            SetProgressText(Localized("DATA_ERROR_DATA", "Data error") + " - " +
                            Localized("DATA_FAILURE_DISK", "the pictures cannot be stored on this device"));
        }
        _cacheErrorLogged = true;
        co_await NextFrame{};
    }
    // 2. The size, once it is known for good.
    if (_bundleSizeLong == 0 && web) {
        // A failed size query does not end the attempt. The size stays 0, which hides the bar and
        // leaves the total at "0", and the next attempt asks again.
        _sizeRequest = web->Head(settings.BundleURL);
        while (!_sizeRequest->done()) co_await NextFrame{};
        WebResult r = _sizeRequest->result();
        if (r != WebResult::ConnectionError && r != WebResult::ProtocolError) {
            _bundleSizeLong = ParseContentLength(_sizeRequest->GetResponseHeader("Content-Length"));
            // A size that does not parse reads as unknown, the total shown as after a failed query.
            if (_bundleSizeLong > 0) _bundleSize = GetSizeFromBytes(_bundleSizeLong);
        }
        _sizeRequest.reset();
    }
    // 3. The bundle, from the cache when this version is there.
    _startDownload = true;
    bool delivered = TakeCachedBundle();
    if (!delivered && web) {
        FileDownload d;
        d.url = settings.BundleURL;
        d.partFile = cache.PartFile(settings.BundleURL, settings.BundleVersion);
        // This must be the path that TakeCachedBundle opens, since that call is how the finished
        // download is picked up.
        d.finalFile = cache.BundleFile(settings.BundleURL, settings.BundleVersion);
        d.maxBytes = settings.BundleMaxBytes;
        // A digest that is no digest matches no file, so such a pack never takes a bundle unchecked.
        const std::string sha = settings.BundleSha256;
        const std::uint64_t cap = settings.BundleMaxBytes;
        // Digest and cap are captured as copies, so the check reads nothing from the component
        // while the transfer runs on the client's worker.
        d.check = [sha, cap](const std::filesystem::path& file) { return CheckBundleFile(file, sha, cap); };
        _request = web->Download(std::move(d));
        while (!_request->done()) co_await NextFrame{};
        if (_request->result() == WebResult::Success) delivered = TakeCachedBundle();
        _hasNetwork = !_request->noNetwork();
    }
    // 4.
    if (delivered) {
        canvas->OnBundleLoaded(_bundle.get());
        // Also set for a copy from the cache. If the supervisor then drops the bundle for lacking
        // the placeholder, it goes straight to a new attempt instead of waiting for the network
        // first.
        _hasNetwork = true;
    }
    // 5.
    if (_request && _request->result() != WebResult::Success && _hasNetwork) {
        _game->log.Error(fmt::format("the picture bundle {} did not download ({}): {}", settings.BundleURL,
                                     WebResultName(_request->result()), _request->error()));
        // `_isDownloading` stays up during the pause, so the supervisor starts no new attempt
        // until the message has had its time.
        _isDownloadError = true;
        SetProgressText(FailureText(*_request));
        co_await Seconds{3};
        _isDownloadError = false;
    } else if (!web && !delivered) {
        _hasNetwork = false;
    }
    // 6.
    _request.reset();
    _startDownload = false;
    _isDownloading = false;
    // Set after every attempt, failed ones included. It means "an attempt has ended", not "the
    // bundle is here".
    _isDownloaded = true;
}

void LoadingAssetBundlePanelScript::Exit() {
    if (GameCanvas* c = CanvasOf(*_game)) c->screens.platform->Quit();
}

// [SECTION] Building
LoadingAssetBundlePanelScript* BuildLoadingAssetBundlePanel(Game& game, ShellScene& shell, const BundleSettings& settings) {
    GameCanvas& canvas = *shell.canvas;
    Node* panel = panels::AddPanel(*shell.panels, "LoadingAssetBundlePanel");
    // The backdrop is plain: the pictures are what is being fetched.
    auto* backdrop = panel->AddChild("Backdrop");
    backdrop->Stretch();
    backdrop->AddComponent<Image>()->color = Color::RGBA8(24, 20, 26);
    auto* script = panel->AddComponent<LoadingAssetBundlePanelScript>(game);
    script->settings = settings;
    // The title is left out when the pack has no such text, as the label would have nothing to
    // show for its key.
    if (containsLocalizationKey(game.gm.LocalizeText, "GAME_NAME"))
        panels::AddLabel(game, panel, "GameName", "GAME_NAME", {0, -200}, {1600, 140}, 96);
    script->LoadingText = panels::AddLabel(game, panel, "LoadingText", keys::DATA_LOADING, {0, 20}, {1600, 120}, 48);
    script->ProgressText = panels::AddLabel(game, panel, "ProgressText", "", {0, 120}, {1700, 80}, 36);
    script->ProgressText->color = panels::kTextColor.WithAlpha(0.8f);
    Node* bar = panel->AddChild("ProgressBar");
    bar->sizeDelta = {720, 14};
    bar->localPosition = {0, 185};
    auto* track = bar->AddComponent<Image>();
    track->color = panels::kTextColor.WithAlpha(0.15f);
    track->raycastTarget = false;
    Node* fill = bar->AddChild("Fill");
    fill->Stretch();
    // With both horizontal anchors at 0 the fill starts without width; Update then moves only the
    // right one.
    fill->anchorMax = {0, 1};
    fill->pivot = {0, 0.5f};
    auto* fillImage = fill->AddComponent<Image>();
    fillImage->color = panels::kAccentColor;
    fillImage->raycastTarget = false;
    bar->SetActive(false);
    script->ProgressBar = bar;
    script->ProgressFill = fill;
    // The click handler keeps a plain pointer to the script. Both belong to the same panel, the
    // button as a child node and the script as a component.
    Node* exit = panels::AddButton(game, panel, "ExitButton", "MENU_EXIT", {0, 0}, {320, 84}, [script] { script->Exit(); });
    exit->PinTo({0.5f, 1}, {0, -70});
    script->ExitButton = exit;
    auto* select = panel->AddComponent<SelectOnInput>(game);
    select->selectedObject = exit;
    select->cancelButton = exit;
    select->cancelOnlyFocuses = true;
    exit->AddComponent<UINavi>(game);
    panels::PromptSubmitOnFocus(canvas, {exit});
    canvas.LoadingAssetBundlePanel = panel;
    // Set while building, before anything is loaded: it does not tell that a bundle is present.
    canvas.HasAssetBundle = true;
    return script;
}

}  // namespace qm
