// SDL's input events as the platform turns them into the scene's devices: the events are pushed
// into SDL's queue, as a display server would deliver them, and pumped before a frame.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "platform/SdlPlatform.h"
#include "tests/platform/HeadlessPlatform.h"

namespace qm {
namespace {

// Queues a press and its release before a single pump and checks that the scene still sees both,
// then checks how controller types and pad names map to a GamepadFamily. PushButton and PushKey
// fill SDL's process-wide queue; Frames then pumps it into the scene and ticks, so events must be
// pushed before the Frames call meant to see them. The two family tests are plain tables that use
// neither platform nor scene.
struct SdlInput : HeadlessPlatformTest {
    Scene scene;
    void SetUp() override {
        HeadlessPlatformTest::SetUp();
        scene.Start();
    }
    static void PushButton(bool down, int x, int y) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    // The scancode is filled in but not the layout-dependent sym, so the key test relies on the
    // platform mapping keys by scancode.
    static void PushKey(SDL_Scancode key, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = key;
        SDL_PushEvent(&e);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Pumping comes before the tick so that the tick sees this frame's input. A failed
            // ASSERT returns from Frames alone; the calling test goes on.
            ASSERT_TRUE(platform->PumpEvents(scene));
            scene.Tick(1.0 / 60);
        }
    }
};

TEST_F(SdlInput, AClickWhosePressAndReleaseArriveTogetherClicksOnce) {
    Node* n = scene.root().AddChild("button");
    n->anchorMin = n->anchorMax = n->pivot = {0, 0};
    n->sizeDelta = {100, 100};
    n->AddComponent<Image>();
    int clicks = 0;
    n->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    PushButton(true, 50, 50);
    PushButton(false, 50, 50);
    // Extra frames leave room for the press and release to be handled in successive frames, and
    // would also reveal a second click.
    Frames(3);
    EXPECT_EQ(clicks, 1);
}

TEST_F(SdlInput, AKeyTappedBetweenTwoFramesReadsPressedThenReleased) {
    InputActionAsset set{scene.input(), "Test"};
    InputAction& submit = set.AddMap("UI").AddAction("Submit", ActionType::Button);
    submit.bindings.push_back({{Control::KeyOf(Key::Enter)}, ""});
    set.Enable();
    Frames(1);
    PushKey(SDL_SCANCODE_RETURN, true);
    PushKey(SDL_SCANCODE_RETURN, false);
    // This pump finds both events waiting. Applied together they would leave the key up, as it was
    // before, and the tap would be lost; so the press shows in this frame and the release in the
    // next.
    Frames(1);
    EXPECT_TRUE(submit.WasPressedThisFrame());
    Frames(1);
    EXPECT_TRUE(submit.WasReleasedThisFrame());
}

struct SdlTypeCase {
    SDL_GameControllerType type;
    GamepadFamily family;
};
class SdlPadTypes : public ::testing::TestWithParam<SdlTypeCase> {};
TEST_P(SdlPadTypes, EachControllerTypeHasItsFamily) {
    EXPECT_EQ(GamepadFamilyOfSdlType(GetParam().type), GetParam().family) << GetParam().type;
}
// Other is for a pad SDL identifies but that has no family here; a virtual pad counts as Unknown.
INSTANTIATE_TEST_SUITE_P(SdlInput, SdlPadTypes,
                         ::testing::Values(SdlTypeCase{SDL_CONTROLLER_TYPE_XBOX360, GamepadFamily::Xbox},
                                           SdlTypeCase{SDL_CONTROLLER_TYPE_XBOXONE, GamepadFamily::Xbox},
                                           SdlTypeCase{SDL_CONTROLLER_TYPE_PS3, GamepadFamily::PlayStation},
                                           SdlTypeCase{SDL_CONTROLLER_TYPE_PS4, GamepadFamily::PlayStation},
                                           SdlTypeCase{SDL_CONTROLLER_TYPE_PS5, GamepadFamily::PlayStation},
                                           SdlTypeCase{SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO, GamepadFamily::Nintendo},
                                           SdlTypeCase{SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR, GamepadFamily::Nintendo},
                                           SdlTypeCase{SDL_CONTROLLER_TYPE_GOOGLE_STADIA, GamepadFamily::Other},
                                           SdlTypeCase{SDL_CONTROLLER_TYPE_VIRTUAL, GamepadFamily::Unknown},
                                           SdlTypeCase{SDL_CONTROLLER_TYPE_UNKNOWN, GamepadFamily::Unknown}));

TEST(SdlPadNames, ABrowsersPadNameTellsItsMaker) {
    struct Case {
        const char* name;
        GamepadFamily family;
    };
    // The vendor number decides, written either as "Vendor: 054c" or as a leading "054c-".
    // "Wireless Controller" is PlayStation with 054c beside it and Unknown alone. An unlisted
    // vendor (0079), a number cut short ("05") and an empty name give Unknown too.
    for (const Case& c : {Case{"Xbox 360 Controller (XInput STANDARD GAMEPAD Vendor: 045e Product: 028e)", GamepadFamily::Xbox},
                          Case{"Wireless Controller (STANDARD GAMEPAD Vendor: 054c Product: 09cc)", GamepadFamily::PlayStation},
                          Case{"054c-0ce6-DualSense Wireless Controller", GamepadFamily::PlayStation},
                          Case{"057e-2009-Pro Controller", GamepadFamily::Nintendo},
                          Case{"USB Gamepad (STANDARD GAMEPAD Vendor: 0079 Product: 0006)", GamepadFamily::Unknown},
                          Case{"Wireless Controller", GamepadFamily::Unknown}, Case{"Vendor: 05", GamepadFamily::Unknown},
                          Case{"", GamepadFamily::Unknown}})
        EXPECT_EQ(GamepadFamilyOfBrowserName(c.name), c.family) << c.name;
}

}  // namespace
}  // namespace qm
