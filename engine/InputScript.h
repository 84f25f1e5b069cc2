// Scripted input for headless runs: one step per line, played frame by frame into a scene.
//
//   wait 1.5            let 1.5 s of frames pass
//   frames 10           let 10 frames pass
//   press Submit        the action is pressed for one frame, then released
//   hold Navigate 1 0   the action holds this value until released (no frame passes)
//   release Navigate    ends a hold (no frame passes)
//   click X Y           left click at canvas point (X, Y): down for one frame, up the next
//   click-node NAME     the same at the centre of the first shown node named NAME
//   move X Y            the mouse moves to canvas point (X, Y) without a button (no frame passes)
//   move-node NAME      the same to the centre of the first shown node named NAME: a hover
//   mouse down right    the mouse button (left, right, middle) goes down where the mouse is and
//   mouse up right      stays until it goes up (no frame passes); with `move`, a drag
//   wheel 1             the mouse wheel turns one notch up (negative: down) in one frame
//   key Space           the key is down for one frame, then up
//   key hold Tab        the key goes down and stays (no frame passes)
//   key release Tab     the key goes up (no frame passes)
//   pad connect xbox    a pad of that family (xbox, playstation or ps, generic) is plugged in, as the
//                       platform adds one (no frame passes); it replaces the scripted pad if any
//   pad disconnect      the scripted pad is unplugged (no frame passes)
//   pad A               the pad button is down for one frame, then up
//   pad hold A          the pad button goes down and stays (no frame passes)
//   pad release A       the pad button goes up (no frame passes)
//   stick left 0 -1     the stick (left, right) rests at this value, y up, until moved again
//                       (no frame passes); `stick left 0 0` lets it go
//   screenshot NAME     one frame passes and is captured as NAME
//   debug NAME ARGS...  runs a testing command the program offers (no frame passes); what
//                       commands exist is up to the program, an unknown one is an error
//   quit                ends the run
// Blank lines and lines starting with '#' are ignored. A bad line is an error naming its line
// number ("line 3: ..."); a script with errors is not played.
//
// Pad buttons: a b x y (or cross circle square triangle), lb rb lt rt (or l1 r1 l2 r2), start
// (options), back (select, share), ls rs (the sticks pressed), up down left right (the d-pad);
// any case. A pad or stick step before `pad connect`, or after `pad disconnect`, is a bad line.
// Pad buttons go through the devices' event queue and sticks into the pad's state, the way the
// platform feeds a real controller, so the game sees a player's pad: gamepad mode, its prompts
// and the pad's bindings, never an action written directly.
//
// The player owns nothing: it writes into the scene's devices and the actions it finds.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Input.h"
#include "engine/Math.h"

namespace qm {

class Scene;
class InputAction;

struct ScriptStep {
    enum Kind {
        Wait,
        Frames,
        Press,
        Hold,
        Release,
        Click,
        ClickNode,
        Move,
        MoveNode,
        MouseButton,
        Wheel,
        KeyPress,
        KeyHold,
        KeyRelease,
        Screenshot,
        Debug,
        Quit,
        PadConnect,
        PadDisconnect,
        PadPress,
        PadHold,
        PadRelease,
        Stick
    } kind = Frames;
    double seconds = 0;
    int frames = 0;
    std::string name;  // action, node, key, screenshot or debug command name
    std::vector<std::string> args;  // a debug command's arguments
    Vec2 value;                     // hold value, click point or stick value
    GamepadButton button = GamepadButton::South;    // a pad step's button
    GamepadFamily family = GamepadFamily::Unknown;  // the family `pad connect` plugs in
    bool rightStick = false;                        // a stick step's stick
    int line = 0;
};

struct ScriptParse {
    std::vector<ScriptStep> steps;
    std::vector<std::string> errors;  // "line N: message"
    bool ok() const { return errors.empty(); }
};

ScriptParse ParseInputScript(std::string_view text);

// The button a script names ("a", "cross", "lb", "up", ...), any case; none when unknown.
std::optional<GamepadButton> ScriptPadButton(std::string_view name);

class ScriptPlayer {
public:
    // The id of the pad `pad connect` plugs in; far above the ids a platform hands out.
    static constexpr int kPadId = 9000;

    using ActionFinder = std::function<InputAction*(std::string_view)>;
    // Runs a debug command; returns "" when done, else what went wrong (an unknown command too).
    using DebugRunner = std::function<std::string(const std::string& name, const std::vector<std::string>& args)>;
    ScriptPlayer(std::vector<ScriptStep> steps, Scene& scene, ActionFinder findAction, double frameTime);

    // The program's debug commands; without a runner every debug step is an error.
    DebugRunner debugRunner;

    // Applies the steps due before the next frame. Call once per frame, before Scene::Tick.
    void BeforeFrame();
    // The screenshot to take after this frame renders, or "" (cleared by the call).
    std::string TakeScreenshot();
    bool finished() const { return _finished; }
    // Problems met while playing (unknown action or node), "line N: message".
    const std::vector<std::string>& errors() const { return _errors; }

private:
    std::vector<ScriptStep> _steps;
    Scene* _scene;
    ActionFinder _find;
    double _frameTime;
    std::size_t _next = 0;
    long long _framesLeft = 0;
    std::string _shot;
    InputAction* _pressed = nullptr;
    bool _clickUp = false;
    int _keyUp = -1;
    bool _finished = false;
    std::vector<std::string> _errors;
};

}  // namespace qm
