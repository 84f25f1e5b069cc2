// The SDL2 platform: a window (or, headless, a software surface), an SDL_Renderer drawing the
// scene at the logical canvas size, SDL2_image pictures, SDL2_ttf fonts, SDL2_mixer audio, and the
// input devices (keyboard, mouse, game controllers, touch) written into the scene's devices.
//
// Headless mode needs no display: it renders with SDL's software renderer into a surface, so PNG
// screenshots come out the same on a CI machine, and audio uses the dummy driver.
//
// The platform keeps the screen awake, hides or shows the system cursor, and reports a quit. It is
// the only code that includes SDL. One instance per process; it owns every SDL object it creates
// and must outlive the scene and the game that use its renderer, fonts, images and audio.
#pragma once

#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Audio.h"
#include "engine/Render.h"
#include "engine/Scene.h"
#include "game/shell/ShellScreens.h"
#include "platform/SdlImageLoader.h"

namespace qm {

struct PlatformOptions {
    bool headless = false;
    bool windowed = false;        // a resizable window instead of full screen
    Vec2 windowSize{1280, 720};   // the window's size when windowed
    Vec2 headlessSize{1920, 1080};
    std::string title = "Quillmark";
    std::vector<std::filesystem::path> fontFolders;  // searched for "<font>.ttf" / ".otf"
    // Told of each pack file (picture, font) that cannot be used at run time; none: printed on
    // stderr as "error: FILE: MESSAGE".
    AssetErrorSink onAssetError;
    // Pictures the first frame shows, decoded on threads of their own while SDL, the window and
    // the renderer start; the image loader takes them when they are asked for.
    std::vector<std::filesystem::path> firstPictures;
};

// The family of a pad of an SDL controller type (SDL_GameControllerType); Unknown for the types
// that name no family (unknown, virtual), whose pads are known by their names.
GamepadFamily GamepadFamilyOfSdlType(int sdlControllerType);

// The family of a pad by the maker's USB vendor id in the name a browser gives it, where SDL
// knows no type: Chromium writes "Wireless Controller (STANDARD GAMEPAD Vendor: 054c Product:
// 09cc)", Firefox "054c-09cc-Wireless Controller". Unknown when the name holds no known maker.
GamepadFamily GamepadFamilyOfBrowserName(std::string_view name);

// Ends SDL's part in a thread the program started itself (std::thread, std::async): SDL keeps a
// failure's message in storage of each thread, which it frees only for threads it started.
void EndSdlWorkerThread();

class SdlPlatform : public ShellPlatform {
public:
    // Starts SDL and its libraries; nullptr and `error` when the window or surface cannot be made.
    static std::unique_ptr<SdlPlatform> Create(const PlatformOptions& options, std::string& error);
    ~SdlPlatform() override;

    // Starts what the first frame does not need: the sound output (sounds asked for until then
    // wait for it, see platform/SdlAudio.h) and the game controllers; frees the pictures decoded
    // ahead that the frame did not ask for. Called once the first frame is shown. A headless run
    // opens its (silent) sound output at once and has no controllers.
    void StartDeferred();

    Renderer& renderer();
    TextMeasure& textMeasure();
    ImageLoader& images();
    AudioDevice& audio();
    // False: the mixer could not open and the device is silent. In a window it is known only
    // once StartDeferred has run (true until then).
    bool audioReal() const;
    // Why a font the pack names cannot be used, found the way texts find it ("" when it opens);
    // `file` is the file it resolves to.
    std::string FontProblem(std::string_view name, std::string& file);

    // Writes pending device events into the scene's devices. Returns false once quit was asked, by
    // the window or by Ctrl-C or SIGTERM (base/Interrupt.h).
    bool PumpEvents(Scene& scene);
    // Whether the last PumpEvents found any input or window event.
    bool hadInput() const;
    // The logical canvas size the renderer draws at (set after the canvas scaler changes it).
    void SetLogicalSize(Vec2 canvas);
    Vec2 outputSize() const;         // pixels of the window or surface
    Vec2 displayResolution() const;  // of the display the window is on (the surface in headless)
    bool sizeChanged();              // since the last call (window resized)
    void Present();
    // The window's title (the game's name; PlatformOptions::title until set). Headless: only kept.
    void SetTitle(const std::string& title);
    std::string title() const;
    // Saves what was rendered last as a PNG.
    bool SaveScreenshot(const std::filesystem::path& file, std::string& error);
    // The same, but only the copy of the picture is made now: encoding and writing the PNG (most
    // of a headless run's time once only screenshots are drawn) happen on a thread of their own,
    // so the next frames may draw meanwhile. The future yields "" or what went wrong; the file is
    // byte for byte what SaveScreenshot writes. Every future must be done before the platform goes.
    std::future<std::string> SaveScreenshotInBackground(const std::filesystem::path& file);
    // Sleeps for up to `seconds`, waking early for input. Idle frames use this instead of spinning.
    // In a browser it returns at once: the page's animation frames pace the loop.
    void WaitForInput(double seconds);
    // Calls `frame` once per frame until it returns false. On the desktop this loops here and
    // returns when the frames end. In a browser, where the program must hand control back to the
    // page between frames, it asks the page to call `frame` on each animation frame and returns at
    // once: `frame` must own (or share) everything it uses, as the caller's locals are gone by
    // the first call. After the first frame it tells the page (which hides its loading bar).
    // True when the frames have ended here; false in a browser, where they go on after it returns.
    bool RunFrames(std::function<bool()> frame);
    double Now() const;  // seconds, monotonic

    // ShellPlatform
    void SetCursorVisible(bool visible) override;
    void SetNeverSleep() override;
    void Quit() override { _quit = true; }
    bool CanQuit() const override;  // not in a browser: a page cannot close its own tab
    // The display's modes, largest first, each size once (at its highest rate). Headless: a fixed
    // short list, so a scripted run can step through it.
    std::vector<DisplayMode> DisplayModes() override;
    bool IsFullScreen() const override;
    // Full screen at the desktop's mode, or back to a window. Headless: only kept.
    void SetFullScreen(bool fullScreen) override;
    // The window's size (kept for later while in full screen), centred on its display.
    void SetWindowSize(int width, int height) override;

    struct Impl;

private:
    SdlPlatform() = default;
    std::unique_ptr<Impl> _impl;
    bool _quit = false;
};

}  // namespace qm
