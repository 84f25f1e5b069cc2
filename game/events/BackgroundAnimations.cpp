#include "game/events/BackgroundAnimations.h"
#include "game/endings/FishScript.h"
#include "game/endings/LightFlashing.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <set>

#include <fmt/format.h>

#include "engine/Widgets.h"
#include "game/content/GamePack.h"
#include "game/content/SettingEntry.h"
#include "game/shell/GameCanvas.h"

namespace qm {

namespace {

using nlohmann::json;

// The parts wait this long before fading in, so that they appear over the new background rather
// than over the one the game screen is still fading out (its cross-fade takes 0.6 s).
constexpr float FadeInDelay = 0.6f;
constexpr float FadeInSeconds = 0.6f;
// The parts of the animation before fade out where they stand, within the cross-fade, so the
// old parts go with the old picture and a still background loses them gently.
constexpr float FadeOutSeconds = 0.5f;

const std::map<std::string, BackgroundPart::Motion> Motions = {{"Still", BackgroundPart::Motion::Still},
                                                               {"Sway", BackgroundPart::Motion::Sway},
                                                               {"Bob", BackgroundPart::Motion::Bob},
                                                               {"Drift", BackgroundPart::Motion::Drift},
                                                               {"Flicker", BackgroundPart::Motion::Flicker},
                                                               {"Flash", BackgroundPart::Motion::Flash},
                                                               {"LightFlashing", BackgroundPart::Motion::LightFlashing}};

bool ReadPart(Log& log, const json& entry, const std::string& where, BackgroundPart& out) {
    SettingEntry r(log, entry, where, "the part is left out");
    if (!entry.is_object()) {
        r.Fail(fmt::format(" must be an object, not {}", ShownSetting(entry)));
        return false;
    }
    r.WarnUnknownKeys({"Sprite", "Sprites", "Area", "Pivot", "Layer", "Motion", "Amount", "Period", "Phase"});
    out.sprite = r.Name("Sprite");
    if (auto more = entry.find("Sprites"); more != entry.end()) {
        bool names = more->is_array();
        if (names)
            for (const auto& n : *more) names = names && n.is_string() && !n.get<std::string>().empty();
        if (!names)
            r.Fail(fmt::format(".Sprites must be a list of picture names, not {}", ShownSetting(*more)));
        else
            for (const auto& n : *more) out.sprites.push_back(n.get<std::string>());
    }
    out.area = r.Area(true);
    out.pivot = r.Pair("Pivot", {0.5f, 0.5f});
    out.layer = r.Integer("Layer", 1, 1, 3, false);
    out.period = r.Number("Period", 4, 0, true);
    out.phase = r.Number("Phase", 0, 0, false);
    if (out.phase > 1) r.Fail(fmt::format(".Phase must be from 0 to 1, not {}", ShownSetting(entry["Phase"])));
    auto motion = entry.find("Motion");
    if (motion == entry.end()) {
        out.motion = BackgroundPart::Motion::Still;
    } else if (!motion->is_string() || !Motions.count(motion->get<std::string>())) {
        r.Fail(fmt::format(".Motion must be \"Sway\", \"Bob\", \"Drift\", \"Flicker\", \"Flash\", \"LightFlashing\" or \"Still\", not {}",
                           ShownSetting(*motion)));
    } else {
        out.motion = Motions.at(motion->get<std::string>());
    }
    bool pair = out.motion == BackgroundPart::Motion::Bob || out.motion == BackgroundPart::Motion::Drift;
    bool fraction = out.motion == BackgroundPart::Motion::Flicker || out.motion == BackgroundPart::Motion::Flash;
    if (pair) {
        out.amount = r.Pair("Amount", {0, 0});
    } else {
        out.amount = {r.Number("Amount", fraction ? 1.f : 0.f, 0, false), 0};
        if (fraction && out.amount.x > 1)
            r.Fail(fmt::format(".Amount must be from 0 to 1 for a {}, not {}", motion->get<std::string>(), out.amount.x));
    }
    return r.ok;
}

AnimationCurve Curve(std::string path, AnimProperty property, std::vector<Keyframe> keys) {
    return AnimationCurve::Of(std::move(path), property, std::move(keys));
}

// One period of a sine of the given amplitude, sampled finely enough that straight lines between
// the samples read as a smooth swing.
std::vector<Keyframe> Sine(float amplitude, float period) {
    constexpr int Samples = 24;
    std::vector<Keyframe> keys;
    for (int k = 0; k <= Samples; ++k) {
        float u = static_cast<float>(k) / Samples;
        keys.push_back({u * period, amplitude * std::sin(u * 2 * 3.14159265f)});
    }
    keys.back().value = 0;
    return keys;
}

// Keys given over one period as fractions of it.
std::vector<Keyframe> Scaled(std::vector<Keyframe> keys, float period) {
    for (auto& k : keys) k.time *= period;
    return keys;
}

void AddMotion(AnimationClip& clip, const std::string& path, const BackgroundPart& p) {
    using M = BackgroundPart::Motion;
    std::vector<AnimationCurve> curves;
    float a = p.amount.x;
    switch (p.motion) {
        case M::Still:
            break;
        case M::Sway:
            curves.push_back(Curve(path, AnimProperty::RotationZ, Sine(a, p.period)));
            break;
        case M::Bob:
            if (p.amount.x != 0) curves.push_back(Curve(path, AnimProperty::PositionX, Sine(p.amount.x, p.period)));
            if (p.amount.y != 0) curves.push_back(Curve(path, AnimProperty::PositionY, Sine(p.amount.y, p.period)));
            break;
        case M::Drift:
            curves.push_back(Curve(path, AnimProperty::PositionX, {{0, 0}, {p.period, p.amount.x}}));
            curves.push_back(Curve(path, AnimProperty::PositionY, {{0, 0}, {p.period, p.amount.y}}));
            curves.push_back(Curve(path, AnimProperty::Opacity, Scaled({{0, 0}, {0.2f, 1}, {0.8f, 1}, {1, 0}}, p.period)));
            break;
        case M::Flicker:
            curves.push_back(Curve(path, AnimProperty::Opacity,
                                   Scaled({{0, 1},
                                           {0.13f, 1 - 0.6f * a},
                                           {0.21f, 1 - 0.2f * a},
                                           {0.37f, 1 - a},
                                           {0.45f, 1 - 0.3f * a},
                                           {0.62f, 1 - 0.8f * a},
                                           {0.71f, 1 - 0.1f * a},
                                           {0.86f, 1 - 0.5f * a},
                                           {1, 1}},
                                          p.period)));
            break;
        case M::LightFlashing:
            break;  // its own component runs the lamp's cycle
        case M::Flash:
            curves.push_back(Curve(path, AnimProperty::Opacity,
                                   Scaled({{0, 0}, {0.7f, 0}, {0.71f, a}, {0.73f, 0.15f * a}, {0.76f, a}, {0.82f, 0}, {1, 0}}, p.period)));
            break;
    }
    for (auto& c : curves) {
        c.repeat = true;
        c.offset = p.phase * p.period;
        clip.curves.push_back(std::move(c));
    }
}

std::string PartPath(const BackgroundAnimation& a, std::size_t part) {
    return BackgroundPartsGroup(a.animation, a.parts[part].layer) + "/Part" + std::to_string(part + 1);
}

// The layers holding parts of `a`.
std::set<int> Layers(const BackgroundAnimation& a) {
    std::set<int> out;
    for (auto& p : a.parts) out.insert(p.layer);
    return out;
}

// Keeps a group of parts the size of the background picture as the screen shows it: the picture
// covers the background's rect keeping its proportions, cropped at the long sides, so parts placed
// in fractions of the picture stay on what they belong to on every screen shape.
class PictureRect : public Component {
public:
    explicit PictureRect(Image& picture) : _picture(&picture) {}
    void OnEnable() override { Fit(); }
    void LateUpdate() override { Fit(); }

private:
    void Fit() {
        Node* parent = node().parent();
        if (!parent) return;
        Vec2 box = parent->Size();
        if (box.x <= 0 || box.y <= 0) return;
        const Sprite* s = _picture->sprite.get();
        float aspect = s && s->width > 0 && s->height > 0 ? static_cast<float>(s->width) / static_cast<float>(s->height) : 16.f / 9.f;
        node().SetSize(box.x / box.y > aspect ? Vec2{box.x, box.x / aspect} : Vec2{box.y * aspect, box.y});
    }
    Image* _picture;
};

// Holds the pictures of one group of parts only while the group is shown. A pack has moving parts
// for many backgrounds and shows one background at a time: loading every part at start-up cost
// the first screen the time and memory of pictures it never shows. A hidden group lets its
// pictures go to the canvas's picture cache, which keeps them within its budget or frees them;
// the next showing finds them there or loads them again. A part whose picture the pack lacks is
// named and hidden when the scene starts: a plain rectangle moving over the scene would only look
// broken.
class BackgroundPartPictures : public Component {
public:
    struct Want {
        Image* image;
        std::string name, where;
        // A part with other pictures to draw from each time it is shown, and their names.
        FishScript* fish = nullptr;
        std::vector<std::string> others{};
    };
    BackgroundPartPictures(Game& game, GameCanvas& canvas, std::vector<Want> wants)
        : _game(&game), _canvas(&canvas), _wants(std::move(wants)) {}

    void Awake() override {
        std::erase_if(_wants, [this](Want& w) {
            if (w.fish)
                std::erase_if(w.others, [&](const std::string& other) {
                    if (_canvas->HasSprite(other)) return false;
                    _game->log.Error(
                        fmt::format("{}.Sprites names \"{}\", which is not among the pack's pictures; it is left out", w.where, other),
                        GamePack::FileName);
                    return true;
                });
            if (_canvas->HasSprite(w.name)) return false;
            _game->log.Error(
                fmt::format("{}.Sprite names \"{}\", which is not among the pack's pictures; the part is left out", w.where, w.name),
                GamePack::FileName);
            w.image->node().SetActive(false);
            return true;
        });
    }
    // Runs before the parts' own OnEnable (a FishScript picks among the pictures given here).
    void OnEnable() override {
        for (auto& w : _wants) {
            w.image->sprite = _canvas->GetSprite(w.name);
            if (!w.fish) continue;
            w.fish->Fish = {w.image->sprite};
            for (const auto& other : w.others) w.fish->Fish.push_back(_canvas->GetSprite(other));
        }
    }
    void OnDisable() override {
        for (auto& w : _wants) {
            w.image->sprite = nullptr;
            if (w.fish) w.fish->Fish.clear();
        }
    }

private:
    Game* _game;
    GameCanvas* _canvas;
    std::vector<Want> _wants;
};

}  // namespace

std::string BackgroundPartsGroup(int n, int layer) {
    return layer == 1 ? fmt::format("FonAnim{}", n) : fmt::format("FonAnim{}_Layer{}", n, layer);
}

std::vector<BackgroundAnimation> ReadBackgroundAnimations(const json& uiSection, Log& log) {
    std::vector<BackgroundAnimation> out;
    auto list = uiSection.find("BackgroundAnimations");
    if (list == uiSection.end()) return out;
    if (!list->is_array()) {
        log.Error(
            fmt::format("UIScript.BackgroundAnimations must be a list of animations, not {}; no background moves", ShownSetting(*list)),
            GamePack::FileName);
        return out;
    }
    std::map<int, std::size_t> seen;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& entry = (*list)[i];
        std::string where = fmt::format("UIScript.BackgroundAnimations[{}]", i);
        SettingEntry r(log, entry, where, "the animation is left out");
        if (!entry.is_object()) {
            r.Fail(fmt::format(" must be an object, not {}", ShownSetting(entry)));
            continue;
        }
        r.WarnUnknownKeys({"Animation", "Background", "Parts"});
        BackgroundAnimation a;
        a.entry = static_cast<int>(i);
        a.animation = r.Integer("Animation", 0, 1, INT_MAX, true);
        a.background = r.Integer("Background", 0, 1, INT_MAX, true);
        auto parts = entry.find("Parts");
        if (parts == entry.end() || !parts->is_array() || parts->empty()) {
            r.Fail(fmt::format(".Parts must be a list of moving parts, not {}", parts == entry.end() ? "missing" : ShownSetting(*parts)));
        } else {
            for (std::size_t j = 0; j < parts->size(); ++j) {
                BackgroundPart p;
                p.entry = static_cast<int>(j);
                if (ReadPart(log, (*parts)[j], fmt::format("{}.Parts[{}]", where, j), p)) a.parts.push_back(std::move(p));
            }
            if (a.parts.empty()) r.ok = false;  // each bad part has said why
        }
        if (!r.ok) continue;
        if (auto it = seen.find(a.animation); it != seen.end()) {
            r.Fail(fmt::format(".Animation {} is declared already by UIScript.BackgroundAnimations[{}]", a.animation, it->second));
            continue;
        }
        seen[a.animation] = i;
        out.push_back(std::move(a));
    }
    return out;
}

std::shared_ptr<AnimatorController> BackgroundController(const std::vector<BackgroundAnimation>& animations) {
    auto c = std::make_shared<AnimatorController>();
    // Every state fades out, from where they are, the groups of every other animation, so whichever
    // state ran before, only the parts of the one playing are left; groups already hidden stay so.
    auto hideOthers = [&](AnimationClip& clip, int playing) {
        for (auto& a : animations)
            for (int layer : Layers(a)) {
                if (a.animation == playing) continue;
                std::string group = BackgroundPartsGroup(a.animation, layer);
                for (AnimProperty property : {AnimProperty::Opacity, AnimProperty::Active}) {
                    clip.curves.push_back(Curve(group, property, {{0, 1}, {FadeOutSeconds, 0}}));
                    clip.curves.back().fromCurrent = true;
                }
            }
        clip.length = std::max(clip.length, FadeOutSeconds);
    };
    AnimationClip idle;
    hideOthers(idle, 0);
    c->AddState("FonAnim0", idle);
    for (auto& a : animations) {
        AnimationClip clip;
        hideOthers(clip, a.animation);
        for (int layer : Layers(a)) {
            std::string group = BackgroundPartsGroup(a.animation, layer);
            clip.curves.push_back(Curve(group, AnimProperty::Active, {{0, 1}}));
            clip.curves.push_back(Curve(group, AnimProperty::Opacity, {{0, 0}, {FadeInDelay, 0}, {FadeInDelay + FadeInSeconds, 1}}));
        }
        for (std::size_t j = 0; j < a.parts.size(); ++j) AddMotion(clip, PartPath(a, j), a.parts[j]);
        clip.length = std::max(clip.length, FadeInDelay + FadeInSeconds);
        c->AddState(fmt::format("FonAnim{}", a.animation), std::move(clip));
    }
    for (auto& s : c->states) c->AddTransition("", s.name, {{AnimatorCondition::Trigger, s.name}}).canTransitionToSelf = true;
    c->defaultState = "FonAnim0";
    return c;
}

Animator* BuildBackgroundAnimations(Game& game, GameCanvas& canvas, Image& background, const std::vector<BackgroundAnimation>& animations) {
    Node& bg = background.node();
    // Groups on the back picture go before the middle layer, those on the middle layer before the
    // front one, the rest after everything the background holds.
    auto place = [&bg](Node* group, int layer) {
        const char* before = layer == 3 ? "Background_Layer_2" : layer == 2 ? "Background_Layer_1" : nullptr;
        for (const auto& child : bg.children())
            if (before && child->name == before) {
                group->SetSiblingIndex(child->GetSiblingIndex());
                return;
            }
    };
    for (auto& a : animations) {
        std::map<int, std::vector<BackgroundPartPictures::Want>> wants;  // by layer
        std::map<int, Node*> groups;
        for (int layer : Layers(a)) {
            Node* g = bg.AddChild(BackgroundPartsGroup(a.animation, layer));
            g->anchorMin = g->anchorMax = g->pivot = {0.5f, 0.5f};
            g->AddComponent<PictureRect>(background);
            auto* cg = g->AddComponent<CanvasGroup>();
            cg->alpha = 0;
            cg->interactable = cg->blocksRaycasts = false;
            place(g, layer);
            g->SetActive(false);
            groups[layer] = g;
        }
        for (std::size_t j = 0; j < a.parts.size(); ++j) {
            const BackgroundPart& p = a.parts[j];
            Node* n = groups[p.layer]->AddChild("Part" + std::to_string(j + 1));
            n->anchorMin = {p.area.x, p.area.y};
            n->anchorMax = {p.area.x + p.area.w, p.area.y + p.area.h};
            n->sizeDelta = {};
            n->pivot = p.pivot;
            n->localPosition = {};
            Node* pictureNode = n;
            if (p.motion == BackgroundPart::Motion::LightFlashing) {
                // The overlay is hidden between blinks; the cycle runs on the part, which stays shown.
                pictureNode = n->AddChild("Darkness");
                pictureNode->Stretch();
                n->AddComponent<LightFlashing>(game)->Darkness = pictureNode->AddComponent<Image>();
            }
            auto* img = pictureNode->GetComponent<Image>() ? pictureNode->GetComponent<Image>() : pictureNode->AddComponent<Image>();
            img->preserveAspect = true;
            img->raycastTarget = false;
            img->color = Color::White();
            BackgroundPartPictures::Want want{img, p.sprite, fmt::format("UIScript.BackgroundAnimations[{}].Parts[{}]", a.entry, p.entry)};
            if (!p.sprites.empty()) {
                // A different one of its pictures each time the part is shown.
                want.fish = pictureNode->AddComponent<FishScript>(game);
                want.fish->Img = img;
                want.fish->NativeSize = false;
                want.others = p.sprites;
            }
            wants[p.layer].push_back(std::move(want));
        }
        for (auto& [layer, list] : wants) groups[layer]->AddComponent<BackgroundPartPictures>(game, canvas, std::move(list));
    }
    auto* animator = bg.AddComponent<Animator>();
    animator->controller = BackgroundController(animations);
    return animator;
}

}  // namespace qm
