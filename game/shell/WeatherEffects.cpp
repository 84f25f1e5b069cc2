/*
 * Turns the pack's list of weather effects into hidden nodes under a parent, in two steps:
 * BuildWeatherEffects checks the settings and creates emitters or image layers, and
 * WeatherPictures later gives them their sprites in Awake. Slot i of canvas.WeatherEffects stands
 * for list entry i, and a refused entry leaves nullptr there so that the numbering holds. Users of
 * the slots must therefore test for nullptr. Without a usable list the vector stays empty.
 */
#include "game/shell/WeatherEffects.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "engine/World.h"
#include "game/content/GamePack.h"
#include "game/content/SettingEntry.h"
#include "game/shell/GameCanvas.h"

namespace qm {

namespace {

using nlohmann::json;

// An effect's keys, with errors naming the entry; a bad one leaves its slot empty.
SettingEntry EntryReader(Log& log, const json& entry, std::size_t index) {
    // The setting's path counts from 0 and the message from 1: index 2 reads "WeatherEffects[2]"
    // and "effect 3 is left out".
    return SettingEntry(log, entry, fmt::format("GameCanvas.WeatherEffects[{}]", index), fmt::format("effect {} is left out", index + 1));
}

// Looks the effects' pictures up once the scene root has its sprite sources, and empties the slot
// of an effect whose picture the pack lacks: an effect of plain squares would only look broken.
class WeatherPictures : public Component {
public:
    // A picture still to be found for one built effect: image is set for a layer, emitter for
    // particles, and the other stays null.
    struct Want {
        std::size_t slot;
        std::string name;
        Image* image = nullptr;
        ParticleEmitter* emitter = nullptr;
    };
    WeatherPictures(Game& game, GameCanvas& canvas, std::vector<Want> wants) : _game(&game), _canvas(&canvas), _wants(std::move(wants)) {}

    void Awake() override {
        for (auto& w : _wants) {
            SpritePtr s = _canvas->GetSprite(w.name);
            if (s) {
                if (w.image) w.image->sprite = s;
                if (w.emitter) w.emitter->sprite = s;
                continue;
            }
            _game->log.Error(
                fmt::format(
                    "GameCanvas.WeatherEffects[{}].Sprite names \"{}\", which is not among the pack's pictures; effect {} is left out",
                    w.slot, w.name, w.slot + 1),
                GamePack::FileName);
            // The bounds test covers a list that has changed since the wants were gathered. The
            // node is only switched off, not removed, and emptying the slot takes it out of use.
            if (w.slot < _canvas->WeatherEffects.size()) {
                if (Node* n = _canvas->WeatherEffects[w.slot]) n->SetActive(false);
                _canvas->WeatherEffects[w.slot] = nullptr;
            }
        }
    }

private:
    Game* _game;
    GameCanvas* _canvas;
    std::vector<Want> _wants;
};

// The area is in fractions of the parent: x 0.25 with w 0.5 gives anchors at 0.25 and 0.75. Size
// and offset are zeroed so that the anchors alone set the rectangle.
void PlaceOver(Node* n, const RectF& area) {
    n->anchorMin = {area.x, area.y};
    n->anchorMax = {area.x + area.w, area.y + area.h};
    n->sizeDelta = {};
    n->localPosition = {};
    n->pivot = {0.5f, 0.5f};
}

}  // namespace

void SwayingLayer::Update() {
    _time += static_cast<float>(scene().clock().DeltaTime());
    float phase = period > 0 ? std::sin(_time * 2 * 3.14159265f / period) : 0;
    // Set from _home each frame rather than added to the last position, so errors do not build up.
    // With a period of 20 the layer is a full drift away after 5 seconds, home at 10 and a full
    // drift the other way at 15. A period of zero or less leaves it at home.
    node().localPosition = _home + drift * phase;
}

bool WeatherDrawsSeed(const json& canvasSection) {
    auto list = canvasSection.find("WeatherEffects");
    if (list == canvasSection.end() || !list->is_array()) return false;
    // Looks at the raw entries, so a particle effect that is later refused for a bad key still
    // counts. is_object comes first because value() throws on anything else; a missing Kind
    // becomes null, which equals no string.
    return std::any_of(list->begin(), list->end(), [](const json& e) { return e.is_object() && e.value("Kind", json()) == "Particles"; });
}

void BuildWeatherEffects(Game& game, GameCanvas& canvas, Node* parent, const json& canvasSection) {
    // Cleared before any early return, so no slot of an earlier build survives.
    canvas.WeatherEffects.clear();
    if (!parent) return;
    auto list = canvasSection.find("WeatherEffects");
    if (list == canvasSection.end()) return;
    if (!list->is_array()) {
        game.log.Error(
            fmt::format("GameCanvas.WeatherEffects must be a list of effects, not {}; no effects are built", ShownSetting(*list)),
            GamePack::FileName);
        return;
    }

    // One draw from the game's random source for all emitters, so a seeded run repeats and the
    // rest of the game sees the same sequence whatever the number of effects.
    unsigned baseSeed = 1;
    if (WeatherDrawsSeed(canvasSection)) baseSeed = static_cast<unsigned>(game.random.Range(1, INT_MAX));

    static const std::set<std::string> particleKeys = {"Kind", "Sprite",     "Rate",   "Lifetime", "Duration", "Velocity", "Spread",
                                                       "Size", "SizeSpread", "FadeIn", "FadeOut",  "Area",     "Color"};
    static const std::set<std::string> layerKeys = {"Kind", "Sprite", "Area", "Drift", "Period", "Color"};

    std::vector<WeatherPictures::Want> wants;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& entry = (*list)[i];
        // The slot is added before any check, so each continue below leaves it empty and i stays
        // the right index.
        canvas.WeatherEffects.push_back(nullptr);
        SettingEntry r = EntryReader(game.log, entry, i);
        if (!entry.is_object()) {
            r.Fail(fmt::format(" must be an object, not {}", ShownSetting(entry)));
            continue;
        }
        auto kindIt = entry.find("Kind");
        std::string kind = kindIt != entry.end() && kindIt->is_string() ? kindIt->get<std::string>() : "";
        // Tested before the value is shown in the next error, since kindIt cannot be dereferenced
        // when the key is absent. A Kind that is no string has become "" and fails there.
        if (kindIt == entry.end()) {
            r.Fail(".Kind is missing (\"Particles\" or \"Layer\")");
            continue;
        }
        if (kind != "Particles" && kind != "Layer") {
            r.Fail(fmt::format(".Kind must be \"Particles\" or \"Layer\", not {}", ShownSetting(*kindIt)));
            continue;
        }
        std::string sprite = r.Name("Sprite");
        Color tint = r.Tint();
        std::string name = fmt::format("WeatherEffect{}", i + 1);

        if (kind == "Particles") {
            r.WarnUnknownKeys(particleKeys);
            RectF area = r.Area(false);
            float rate = r.Number("Rate", 20, 0, true);
            float lifetime = r.Number("Lifetime", 2, 0, true);
            float duration = r.Number("Duration", 1, 0, true);
            float size = r.Number("Size", 12, 0, true);
            float sizeSpread = r.Number("SizeSpread", 0, 0, false);
            float fadeIn = r.Number("FadeIn", 0, 0, false);
            float fadeOut = r.Number("FadeOut", -1, 0, false);
            Vec2 velocity = r.Pair("Velocity", {0, 0});
            Vec2 spread = r.Pair("Spread", {0, 0});
            // Tested after the keys are read but before AddChild, so a refused entry leaves no
            // node behind.
            if (!r.ok) continue;
            Node* n = parent->AddChild(name);
            PlaceOver(n, area);
            auto* p = n->AddComponent<ParticleEmitter>();
            p->emitFromRect = true;
            p->rate = rate;
            p->lifetime = lifetime;
            p->duration = duration;
            p->particleSize = size;
            p->sizeSpread = sizeSpread;
            p->fadeIn = fadeIn;
            p->fadeOut = fadeOut;
            p->velocity = velocity;
            p->spread = spread;
            p->color = tint;
            p->raycastTarget = false;
            // The slot number times an odd constant gives each emitter a different value to mix
            // into the shared draw, and the last step makes the seed odd, so it is never zero.
            // With a baseSeed of 1 and i of 0, the XOR gives 0x9E3779B8 and the seed is
            // 0x9E3779B9.
            p->seed = (baseSeed ^ (0x9E3779B9u * static_cast<unsigned>(i + 1))) | 1u;
            n->SetActive(false);
            canvas.WeatherEffects[i] = n;
            wants.push_back({i, sprite, nullptr, p});
        } else {
            r.WarnUnknownKeys(layerKeys);
            RectF area = r.Area(true);
            Vec2 drift = r.Pair("Drift", {0, 0});
            float period = r.Number("Period", 20, 0, true);
            if (!r.ok) continue;
            Node* n = parent->AddChild(name);
            PlaceOver(n, area);
            auto* group = n->AddComponent<CanvasGroup>();
            // The layer starts fully transparent, so activating its node is not enough to show it;
            // the alpha must be raised too.
            group->alpha = 0;
            group->interactable = group->blocksRaycasts = false;
            auto* img = n->AddComponent<Image>();
            img->color = tint;
            img->raycastTarget = false;
            // A layer without drift gets no component and so costs no update each frame.
            if (drift.x != 0 || drift.y != 0) {
                auto* sway = n->AddComponent<SwayingLayer>();
                sway->drift = drift;
                sway->period = period;
            }
            n->SetActive(false);
            canvas.WeatherEffects[i] = n;
            wants.push_back({i, sprite, img, nullptr});
        }
    }
    // One component on the parent serves all the effects, whose own nodes are inactive by now. It
    // keeps plain pointers to their images and emitters, so those must still exist when Awake
    // runs.
    if (!wants.empty()) parent->AddComponent<WeatherPictures>(game, canvas, std::move(wants));
}

}  // namespace qm
