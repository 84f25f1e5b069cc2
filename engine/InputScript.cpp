/*
 * Reads a plain-text script of input steps and plays it into a scene, a frame at a time. Parsing
 * turns each well-formed line into a step and each bad one into an error with its line number. The
 * player then walks the steps from its per-frame call: a step either claims the frame and ends the
 * call, or takes effect at once and lets the next one run in the same frame. Input reaches the
 * game as values injected into actions, as device state written directly, or as queued pad events,
 * so the call has to come before the input system's update for that frame.
 */
#include "engine/InputScript.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "base/Text.h"
#include "engine/Input.h"
#include "engine/Scene.h"

namespace qm {

namespace {
// What a connected pad of each family reports: the interface and product names SDL gives such a
// pad, so the game tells the families apart by the same names as for a real one.
struct ScriptPadModel {
    // Must be lower case, because the parser lowers the script's word before comparing it with
    // this one.
    std::string_view word;
    GamepadFamily family;
    const char* interfaceName;
    const char* product;
};
// Words must be unique, but a family may have several rows. A lookup by family takes the first of
// them, so rows of one family should carry the same interface and product names.
constexpr ScriptPadModel kPadModels[] = {
    {"xbox", GamepadFamily::Xbox, "XInput", "Xbox One Controller"},
    {"playstation", GamepadFamily::PlayStation, "HID", "PS4 Controller"},
    {"ps", GamepadFamily::PlayStation, "HID", "PS4 Controller"},  // the short word for the same pad
    {"generic", GamepadFamily::Unknown, "SDL", "USB Gamepad"},
};

// Returns null for a family without a row, such as Nintendo. The player uses the result without a
// check, relying on the parser to copy each step's family out of this same table.
const ScriptPadModel* PadModel(GamepadFamily family) {
    for (auto& m : kPadModels)
        if (m.family == family) return &m;
    return nullptr;
}
}  // namespace

// Finds a button by any of its names, ignoring case. The position of the matching entry is the
// enum value: "R1" becomes "r1", matches a word of entry 5 and gives RightShoulder. Only whole
// words match, and an unknown name gives nullopt.
std::optional<GamepadButton> ScriptPadButton(std::string_view name) {
    // Each button's names, in the order of GamepadButton.
    static constexpr std::string_view names[] = {"a cross", "b circle",      "x square",          "y triangle", "lb l1", "rb r1", "lt l2",
                                                 "rt r2",   "start options", "back select share", "ls",         "rs",    "up",    "down",
                                                 "left",    "right"};
    // Catches a button added to the enum without names here. It checks the count only, so
    // reordering the enum still means reordering this list by hand.
    static_assert(std::size(names) == static_cast<std::size_t>(GamepadButton::Count));
    const std::string lower = text::ToLower(name);
    for (std::size_t i = 0; i < std::size(names); ++i) {
        bool found = false;
        // The walk visits every name of the entry, so the result is accumulated with |=; a plain
        // assignment would let a later name wipe out an earlier match.
        text::ForEachPiece(names[i], ' ', [&](std::string_view n) { found |= n == lower; });
        if (found) return static_cast<GamepadButton>(i);
    }
    return std::nullopt;
}

// Parses line by line. A bad line adds an error and yields no step, and parsing goes on, so the
// result can hold both steps and errors. Keys, pad buttons and numbers are checked here; action
// and node names are looked up only when the step is played.
ScriptParse ParseInputScript(std::string_view text) {
    ScriptParse out;
    int lineNo = 0;
    // Steps run in the order they are written, so following the connects and disconnects down the
    // text is enough to reject a pad step that has no pad.
    bool padConnected = false;  // the pad steps so far leave a pad plugged in
    text::ForEachPiece(text, '\n', [&](std::string_view raw) {
        // Counted before blank and comment lines are skipped, so that reported numbers match the
        // script as written.
        ++lineNo;
        std::string_view line = text::Trim(raw);
        // A '#' starts a comment only at the front of a line. In "press Jump # now" it is an
        // ordinary word, and the line fails its argument count.
        if (line.empty() || line.front() == '#') return;
        auto words = text::SplitNonEmpty(line, " ");
        // These are views into the script text, so whatever a step keeps must be copied into its
        // own strings.
        std::vector<std::string_view> w;
        for (auto x : words) {
            x = text::Trim(x);
            if (!x.empty()) w.push_back(x);
        }
        // Returns nothing, so `return err(...)` can report the problem and drop the line in one
        // statement; that return leaves only this line's callback, not the whole parse.
        auto err = [&](const std::string& m) { out.errors.push_back("line " + std::to_string(lineNo) + ": " + m); };
        // Checks for exactly n words after the command, and reports the mismatch itself.
        // Subcommands count as arguments: "pad hold lb" has three words and passes with n = 2.
        auto args = [&](std::size_t n) {
            if (w.size() == n + 1) return true;
            err("'" + std::string(w[0]) + "' takes " + std::to_string(n) + (n == 1 ? " argument" : " arguments"));
            return false;
        };
        ScriptStep s;
        s.line = lineNo;
        std::string_view cmd = w[0];
        if (cmd == "wait") {
            if (!args(1)) return;
            auto v = text::ParseFloat(w[1]);
            if (!v || *v < 0) return err("bad number of seconds '" + std::string(w[1]) + "'");
            s.kind = ScriptStep::Wait;
            s.seconds = *v;
        } else if (cmd == "frames") {
            if (!args(1)) return;
            auto v = text::ParseInt(w[1]);
            if (!v || *v < 0) return err("bad frame count '" + std::string(w[1]) + "'");
            s.kind = ScriptStep::Frames;
            s.frames = *v;
        } else if (cmd == "press" || cmd == "release") {
            if (!args(1)) return;
            s.kind = cmd == "press" ? ScriptStep::Press : ScriptStep::Release;
            s.name = w[1];
        } else if (cmd == "hold") {
            if (w.size() != 2 && w.size() != 3 && w.size() != 4) return err("'hold' takes an action and up to two numbers");
            s.kind = ScriptStep::Hold;
            s.name = w[1];
            // Without numbers a hold is a full press, (1, 0). One number sets x and leaves y at 0,
            // so "hold Move 0 1" is needed to drive the y axis.
            s.value = {1, 0};
            if (w.size() >= 3) {
                auto x = text::ParseFloat(w[2]);
                auto y = w.size() == 4 ? text::ParseFloat(w[3]) : std::optional<float>(0.f);
                if (!x || !y) return err("bad hold value");
                s.value = {*x, *y};
            }
        } else if (cmd == "click") {
            if (!args(2)) return;
            auto x = text::ParseFloat(w[1]);
            auto y = text::ParseFloat(w[2]);
            if (!x || !y) return err("bad click point");
            s.kind = ScriptStep::Click;
            s.value = {*x, *y};
        } else if (cmd == "move") {
            if (!args(2)) return;
            auto x = text::ParseFloat(w[1]);
            auto y = text::ParseFloat(w[2]);
            if (!x || !y) return err("bad pointer point");
            s.kind = ScriptStep::Move;
            s.value = {*x, *y};
        } else if (cmd == "mouse") {
            if (!args(2)) return;
            const std::string change = text::ToLower(w[1]), button = text::ToLower(w[2]);
            if (change != "down" && change != "up") return err("'mouse' goes 'down' or 'up', not '" + std::string(w[1]) + "'");
            const char* names[] = {"left", "right", "middle"};
            auto it = std::find(std::begin(names), std::end(names), button);
            if (it == std::end(names)) return err("unknown mouse button '" + std::string(w[2]) + "' (left, right, middle)");
            s.kind = ScriptStep::MouseButton;
            // The step reuses general fields: `frames` carries the button index and value.x
            // whether it goes down. The names above must keep the order of Mouse::buttons, so
            // "middle" gives 2.
            s.frames = static_cast<int>(it - std::begin(names));
            s.value = {change == "down" ? 1.f : 0.f, 0};
        } else if (cmd == "wheel") {
            if (!args(1)) return;
            auto y = text::ParseFloat(w[1]);
            if (!y) return err("bad wheel notches '" + std::string(w[1]) + "'");
            s.kind = ScriptStep::Wheel;
            s.value = {0, *y};
        } else if (cmd == "click-node" || cmd == "move-node") {
            if (w.size() < 2) return err("'" + std::string(cmd) + "' takes a node name");
            s.kind = cmd == "click-node" ? ScriptStep::ClickNode : ScriptStep::MoveNode;
            s.name = std::string(line.substr(line.find(w[1])));
        } else if (cmd == "key") {
            // The second word decides the form. "key hold" alone counts as the held form and fails
            // for want of a key, while in both valid forms the key is the last word.
            const bool held = w.size() > 1 && (w[1] == "hold" || w[1] == "release");
            if (!args(held ? 2 : 1)) return;
            // Rejecting unknown keys here lets the player turn the name into an array index
            // without checking it again.
            if (KeyFromName(w.back()) == Key::None) return err("unknown key '" + std::string(w.back()) + "'");
            s.kind = !held ? ScriptStep::KeyPress : w[1] == "hold" ? ScriptStep::KeyHold : ScriptStep::KeyRelease;
            s.name = w.back();
        } else if (cmd == "screenshot") {
            if (!args(1)) return;
            s.kind = ScriptStep::Screenshot;
            s.name = w[1];
        } else if (cmd == "debug") {
            if (w.size() < 2) return err("'debug' takes a command name");
            s.kind = ScriptStep::Debug;
            s.name = w[1];
            for (std::size_t i = 2; i < w.size(); ++i) s.args.emplace_back(w[i]);
        } else if (cmd == "pad" || cmd == "stick") {
            if (w.size() < 2) return err("'" + std::string(cmd) + "' takes " + (cmd == "pad" ? "a button" : "a stick and two numbers"));
            const std::string what = text::ToLower(w[1]);
            // Handled ahead of the connection check because this step is what satisfies it. It
            // stores its step and returns by itself, since the code below would take "connect" for
            // a button name.
            if (cmd == "pad" && what == "connect") {
                if (!args(2)) return;
                const std::string word = text::ToLower(w[2]);
                const ScriptPadModel* model = nullptr;
                for (auto& m : kPadModels)
                    if (m.word == word) model = &m;
                if (!model) return err("unknown pad family '" + std::string(w[2]) + "' (xbox, playstation or ps, generic)");
                s.kind = ScriptStep::PadConnect;
                s.family = model->family;
                padConnected = true;
                out.steps.push_back(std::move(s));
                return;
            }
            if (!padConnected) return err("no pad is connected ('pad connect FAMILY' first)");
            if (cmd == "stick") {
                if (!args(3)) return;
                if (what != "left" && what != "right") return err("unknown stick '" + std::string(w[1]) + "' (left, right)");
                auto x = text::ParseFloat(w[2]);
                auto y = text::ParseFloat(w[3]);
                // Keeps scripted sticks within the range that Gamepad promises for each component.
                if (!x || !y || std::fabs(*x) > 1 || std::fabs(*y) > 1) return err("bad stick value (each number in [-1, 1])");
                s.kind = ScriptStep::Stick;
                s.rightStick = what == "right";
                s.value = {*x, *y};
            } else if (what == "disconnect") {
                if (!args(1)) return;
                s.kind = ScriptStep::PadDisconnect;
                // From here on, pad and stick lines are errors until another connect.
                padConnected = false;
            } else {
                const bool held = what == "hold" || what == "release";
                if (held && !args(2)) return;
                if (!held && !args(1)) return;
                const std::string_view name = w[held ? 2 : 1];
                auto b = ScriptPadButton(name);
                if (!b) return err("unknown pad button '" + std::string(name) + "'");
                s.kind = what == "hold" ? ScriptStep::PadHold : what == "release" ? ScriptStep::PadRelease : ScriptStep::PadPress;
                s.button = *b;
            }
        } else if (cmd == "quit") {
            if (!args(0)) return;
            s.kind = ScriptStep::Quit;
        } else {
            return err("unknown step '" + std::string(cmd) + "'");
        }
        out.steps.push_back(std::move(s));
    });
    return out;
}

// Only a pointer to the scene is kept, so the scene has to outlive the player. The frame time is
// the divisor that turns waits into frames and must be above zero.
ScriptPlayer::ScriptPlayer(std::vector<ScriptStep> steps, Scene& scene, ActionFinder find, double frameTime)
    : _steps(std::move(steps)), _scene(&scene), _find(std::move(find)), _frameTime(frameTime) {}

// Hands the name over once and leaves it empty, so one screenshot step is reported a single time.
std::string ScriptPlayer::TakeScreenshot() { return std::exchange(_shot, {}); }

// Ends last frame's momentary input first, even during a wait, so a press, click or key lasts one
// frame whatever follows it. Then it either counts down a wait or runs steps until one claims the
// frame. In the switch, `return` claims the frame and `continue` moves on to the next step.
void ScriptPlayer::BeforeFrame() {
    auto& dev = _scene->input().devices;
    // Momentary input from the last frame ends now.
    if (_pressed) {
        // An action has a single injected value, so this also ends an earlier hold on the same
        // action.
        _pressed->ClearInjection();
        _pressed = nullptr;
    }
    if (_clickUp) {
        dev.mouse.buttons[0] = false;
        _clickUp = false;
    }
    // -1 means that no key is waiting to be released.
    if (_keyUp >= 0) {
        dev.keyboard.down[_keyUp] = false;
        _keyUp = -1;
    }
    if (_framesLeft > 0) {
        --_framesLeft;
        return;
    }
    auto err = [&](const ScriptStep& s, const std::string& m) { _errors.push_back("line " + std::to_string(s.line) + ": " + m); };
    while (_next < _steps.size()) {
        // The index moves on before the step runs, so a step that returns is not repeated in the
        // next frame.
        const ScriptStep& s = _steps[_next++];
        switch (s.kind) {
            case ScriptStep::Wait: {
                // Rounds to whole frames: 0.5 s at 0.1 s a frame gives 5, and 0.01 s gives 0,
                // which takes no frame at all.
                long long n = std::llround(s.seconds / _frameTime);
                if (n <= 0) continue;
                // The current frame is the first of the wait. For 5 frames this stores 4: this
                // call returns, the next four count down, and the sixth runs the next step.
                _framesLeft = n - 1;
                return;
            }
            case ScriptStep::Frames:
                if (s.frames <= 0) continue;
                _framesLeft = s.frames - 1;
                return;
            case ScriptStep::Press:
                if (auto* a = _find(s.name)) {
                    a->Inject({1, 0});
                    // Remembered so that the next call can clear it; the action must still exist
                    // by then. An unknown name claims no frame and only adds an error.
                    _pressed = a;
                    return;
                }
                err(s, "no action '" + s.name + "'");
                continue;
            case ScriptStep::Hold:
                // Claims no frame, so several holds in a row all start in the same one. The value
                // stays until a release step or a later press of that action clears it.
                if (auto* a = _find(s.name)) a->Inject(s.value);
                else err(s, "no action '" + s.name + "'");
                continue;
            case ScriptStep::Release:
                if (auto* a = _find(s.name)) a->ClearInjection();
                else err(s, "no action '" + s.name + "'");
                continue;
            case ScriptStep::Click:
            case ScriptStep::ClickNode: {
                Vec2 p = s.value;
                if (s.kind == ScriptStep::ClickNode) {
                    // Looked up when the step is played, so the click lands where the node is at
                    // that moment. A node that isn't shown gives an error, and the script goes on.
                    Node* n = _scene->root().FindShown(s.name);
                    if (!n) {
                        err(s, "no shown node '" + s.name + "'");
                        continue;
                    }
                    p = n->CanvasCenter();
                }
                dev.mouse.position = p;
                dev.mouse.buttons[0] = true;
                // The button is written directly rather than queued, so nothing else would let it
                // go; this flag makes the next call do it.
                _clickUp = true;
                return;
            }
            case ScriptStep::Move:
                dev.mouse.position = s.value;
                continue;
            case ScriptStep::MoveNode:
                if (Node* n = _scene->root().FindShown(s.name))
                    dev.mouse.position = n->CanvasCenter();
                else
                    err(s, "no shown node '" + s.name + "'");
                continue;
            case ScriptStep::MouseButton:
                // Claims no frame, and the button stays down for drags. Down and up need a step
                // between them that claims a frame, because direct writes within one call
                // overwrite each other and the game would see neither.
                dev.mouse.buttons[static_cast<std::size_t>(s.frames)] = s.value.x > 0;
                continue;
            // Adds to any movement already there. It claims the frame so that two wheel steps
            // arrive as two separate movements instead of one sum.
            case ScriptStep::Wheel:
                // The input system clears the wheel after the frame, as the platform's wheel is.
                dev.mouse.scroll += s.value;
                return;
            case ScriptStep::KeyPress:
                _keyUp = static_cast<int>(KeyFromName(s.name));
                dev.keyboard.down[_keyUp] = true;
                return;
            case ScriptStep::KeyHold:
            case ScriptStep::KeyRelease:
                dev.keyboard.down[static_cast<int>(KeyFromName(s.name))] = s.kind == ScriptStep::KeyHold;
                continue;
            case ScriptStep::Screenshot:
                // Claiming the frame keeps later steps from changing what this picture is meant to
                // show.
                _shot = s.name;
                return;
            case ScriptStep::Debug: {
                // The runner answers with an empty string on success and with the error text
                // otherwise. Having no runner set counts as an error too.
                std::string problem = debugRunner ? debugRunner(s.name, s.args) : "no debug command '" + s.name + "'";
                if (!problem.empty()) err(s, problem);
                continue;
            }
            case ScriptStep::Quit:
                _finished = true;
                return;
            case ScriptStep::PadConnect: {
                const ScriptPadModel* m = PadModel(s.family);
                dev.AddGamepad(kPadId, m->interfaceName, m->product).family = s.family;
                continue;
            }
            case ScriptStep::PadDisconnect:
                dev.RemoveGamepad(kPadId);
                continue;
            // Needs no release flag, unlike keys and clicks. Two presses of one button in a row
            // spread out in the queue: down in frame 1, up in frame 2, and the second down in
            // frame 3.
            case ScriptStep::PadPress:
                // Down and up queued together: the queue lets the release wait a frame.
                dev.Queue(InputEvent::PadButton(kPadId, s.button, true));
                dev.Queue(InputEvent::PadButton(kPadId, s.button, false));
                return;
            // Queued so that it stays behind a release still waiting from an earlier press. A hold
            // and a release played in the same call are therefore still seen, one frame apart.
            case ScriptStep::PadHold:
            case ScriptStep::PadRelease:
                dev.Queue(InputEvent::PadButton(kPadId, s.button, s.kind == ScriptStep::PadHold));
                continue;
            // Written directly, since the queue has no event for sticks. The pad is found by its
            // id because the current gamepad may be a different one.
            case ScriptStep::Stick: {
                Gamepad* pad = nullptr;
                for (auto& g : dev.gamepads)
                    if (g.id == kPadId) pad = &g;
                if (!pad) {
                    err(s, "the scripted pad is gone");
                    continue;
                }
                (s.rightStick ? pad->rightStick : pad->leftStick) = s.value;
                // Only moving a stick off centre counts as using the pad; letting it return to
                // rest does not make this pad the current one.
                if (!(s.value == Vec2{0, 0})) dev.currentGamepadId = kPadId;
                continue;
            }
        }
    }
    // Reached when a call runs out of steps. If the last step claimed a frame, that happens one
    // call later, after its momentary input has been released; an empty script finishes on the
    // first call.
    _finished = true;
}

}  // namespace qm
