// The location effects built from game.json: what each kind becomes, how bad entries are reported
// and keep the later effect numbers, the seeds, and an event turning its effect on and the next
// event turning it off, both with their fades.
#include <gmock/gmock.h>

#include "engine/World.h"
#include "game/events/GameScreenInput.h"
#include "game/shell/WeatherEffects.h"
#include "tests/events/EventsFixture.h"

namespace qm::test {
namespace {

using nlohmann::json;

struct Weather : EventsFixture {
    Weather() {
        for (const char* s : {"Fx_Fog", "Fx_Snow"}) sprites.Add(s);
        game.log.Clear();  // what loading the fixture pack said is not ours
    }
    void Build(const json& effects) { BuildWeatherEffects(game, canvas(), screen.weather, json{{"WeatherEffects", effects}}); }
    std::vector<Node*>& effects() { return canvas().WeatherEffects; }
    std::vector<std::string> Logged(LogLevel level) {
        std::vector<std::string> out;
        for (const auto& e : game.log.Entries())
            if (e.level == level) out.push_back(e.Formatted());
        return out;
    }
};

const json kFog = {{"Kind", "Layer"},  {"Sprite", "Fx_Fog"}, {"Area", {-0.1, 0.5, 1.1, 1}},
                   {"Drift", {40, 0}}, {"Period", 10},       {"Color", "#ffffff80"}};
const json kSnow = {{"Kind", "Particles"}, {"Sprite", "Fx_Snow"},  {"Area", {0, -0.05, 1, -0.05}}, {"Rate", 40},
                    {"Lifetime", 6},       {"Velocity", {0, 120}}, {"Spread", {40, 20}},           {"Size", 12},
                    {"SizeSpread", 3},     {"FadeOut", 1.5}};

TEST_F(Weather, EachKindIsBuiltHiddenBetweenTheBackgroundsAndTheScroll) {
    Build(json::array({kFog, kSnow}));
    ASSERT_EQ(effects().size(), 2u);
    EXPECT_TRUE(game.log.Entries().empty()) << game.log.Entries()[0].Formatted();
    for (Node* e : effects()) {
        ASSERT_NE(e, nullptr);
        EXPECT_FALSE(e->activeSelf());
        EXPECT_EQ(e->parent(), screen.weather);
    }
    Node* fog = effects()[0];
    EXPECT_EQ(fog->anchorMin, (Vec2{-0.1f, 0.5f}));
    EXPECT_EQ(fog->anchorMax, (Vec2{1.1f, 1}));
    EXPECT_EQ(fog->GetComponent<CanvasGroup>()->alpha, 0);
    EXPECT_EQ(fog->GetComponent<Image>()->sprite->name, "Fx_Fog");
    EXPECT_FLOAT_EQ(fog->GetComponent<Image>()->color.a, 128 / 255.f);
    EXPECT_EQ(fog->GetComponent<SwayingLayer>()->drift, (Vec2{40, 0}));

    auto* snow = effects()[1]->GetComponent<ParticleEmitter>();
    ASSERT_NE(snow, nullptr);
    EXPECT_EQ(effects()[1]->GetComponent<CanvasGroup>(), nullptr);  // particles stop by themselves, not by a fade
    EXPECT_EQ(snow->sprite->name, "Fx_Snow");
    EXPECT_TRUE(snow->emitFromRect);
    EXPECT_EQ(snow->rate, 40);
    EXPECT_EQ(snow->velocity, (Vec2{0, 120}));
    EXPECT_EQ(snow->fadeOut, 1.5f);
    EXPECT_EQ(snow->sizeSpread, 3);

    // Over the last background layer, under the hero panel and the scroll.
    Node* panel = screen.panel;
    int at = screen.weather->GetSiblingIndex();
    EXPECT_GT(at, panel->Find("BackgroundNew_Layer_1")->GetSiblingIndex());
    EXPECT_LT(at, panel->Find("ScrollHeroPanel")->GetSiblingIndex());
    EXPECT_LT(at, panel->Find("ScrollPanel")->GetSiblingIndex());
}

TEST_F(Weather, ABadEntryLeavesItsSlotEmptyAndNamesItsIndex) {
    struct Case {
        json entry;
        std::string message;  // part of the one error about it
    };
    const std::vector<Case> cases = {
        {5, "GameCanvas.WeatherEffects[1] must be an object, not 5"},
        {{{"Sprite", "Fx_Fog"}}, "GameCanvas.WeatherEffects[2].Kind is missing"},
        {{{"Kind", "Smoke"}, {"Sprite", "Fx_Fog"}}, "GameCanvas.WeatherEffects[3].Kind must be \"Particles\" or \"Layer\", not \"Smoke\""},
        {{{"Kind", "Particles"}}, "GameCanvas.WeatherEffects[4].Sprite is missing"},
        {{{"Kind", "Layer"}, {"Sprite", 7}}, "GameCanvas.WeatherEffects[5].Sprite must be a picture name, not 7"},
        {{{"Kind", "Particles"}, {"Sprite", "Fx_Snow"}, {"Rate", "fast"}}, "GameCanvas.WeatherEffects[6].Rate must be a number above 0"},
        {{{"Kind", "Particles"}, {"Sprite", "Fx_Snow"}, {"Lifetime", 0}}, "GameCanvas.WeatherEffects[7].Lifetime must be a number above 0"},
        {{{"Kind", "Particles"}, {"Sprite", "Fx_Snow"}, {"Velocity", json::array({0})}},
         "GameCanvas.WeatherEffects[8].Velocity must be a list of 2 numbers"},
        {{{"Kind", "Layer"}, {"Sprite", "Fx_Fog"}, {"Area", {0, 1, 1, 0}}},
         "GameCanvas.WeatherEffects[9].Area must run left to right and top to bottom"},
        {{{"Kind", "Layer"}, {"Sprite", "Fx_Fog"}, {"Color", "red"}}, "GameCanvas.WeatherEffects[10].Color must be"},
        {{{"Kind", "Layer"}, {"Sprite", "Fx_Fog"}, {"Period", -2}}, "GameCanvas.WeatherEffects[11].Period must be a number above 0"},
        {{{"Kind", "Layer"}, {"Sprite", "Fx_Nowhere"}}, "GameCanvas.WeatherEffects[12].Sprite names \"Fx_Nowhere\", which is not among"},
    };
    json list = json::array({kFog});
    for (auto& c : cases) list.push_back(c.entry);
    list.push_back(kSnow);
    Build(list);

    ASSERT_EQ(effects().size(), cases.size() + 2);
    EXPECT_NE(effects().front(), nullptr);
    EXPECT_NE(effects().back(), nullptr);  // still effect 14, as the content numbers it
    auto errors = Logged(LogLevel::Error);
    EXPECT_EQ(errors.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(effects()[i + 1], nullptr) << cases[i].message;
        EXPECT_THAT(errors,
                    ::testing::Contains(::testing::AllOf(::testing::StartsWith("game.json: " + cases[i].message),
                                                         ::testing::EndsWith("; effect " + std::to_string(i + 2) + " is left out"))));
    }
    // The effect whose picture is missing was built, then taken out: nothing of it is shown.
    Node* missing = screen.weather->Find("WeatherEffect13");
    ASSERT_NE(missing, nullptr);
    EXPECT_FALSE(missing->activeSelf());
}

TEST_F(Weather, AMisspeltKeyIsAWarningAndAListThatIsNoListAnError) {
    json fog = kFog;
    fog["Drfit"] = {10, 0};
    Build(json::array({fog}));
    ASSERT_EQ(effects().size(), 1u);
    EXPECT_NE(effects()[0], nullptr);
    EXPECT_THAT(Logged(LogLevel::Warning),
                ::testing::ElementsAre("game.json: GameCanvas.WeatherEffects[0] has an unknown key \"Drfit\" (ignored)"));

    game.log.Clear();
    Build(json{{"Kind", "Layer"}});
    EXPECT_TRUE(effects().empty());
    EXPECT_THAT(Logged(LogLevel::Error),
                ::testing::ElementsAre(::testing::StartsWith("game.json: GameCanvas.WeatherEffects must be a list")));
}

TEST_F(Weather, SeedsFollowTheGameSeedAndTakeOneDrawWhateverTheCount) {
    auto seedsAndNext = [&](std::uint64_t seed, int emitters) {
        game.random.Seed(seed);
        Build(json::array());
        json list = json::array();
        for (int i = 0; i < emitters; ++i) list.push_back(kSnow);
        Build(list);
        std::vector<unsigned> seeds;
        for (Node* e : effects()) seeds.push_back(e->GetComponent<ParticleEmitter>()->seed);
        return std::pair{seeds, game.random.Range(0, 1 << 30)};
    };
    auto [a, nextA] = seedsAndNext(11, 2);
    auto [b, nextB] = seedsAndNext(11, 2);
    auto [c, nextC] = seedsAndNext(12, 2);
    auto [d, nextD] = seedsAndNext(11, 3);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_NE(a[0], a[1]);    // two emitters of one list do not rain in step
    EXPECT_EQ(nextA, nextD);  // the rest of the game sees the same sequence
    for (unsigned s : d) EXPECT_NE(s, 0u);
}

// The event flow: event 1 has the fog, event 2 (made a location here, so the screen redresses it)
// has no effect.
struct WeatherFlow : Weather {
    Node* fog = nullptr;
    WeatherFlow() {
        BuildGameScreenHud(game, shell, screen);  // the screen's controls dress the location
        Frame();
        Build(json::array({kFog}));
        fog = effects()[0];
        gm.GameEventsText.find(1)->LocationEffects = {1};
        gm.GameEventsText.find(2)->Location = 2;
        profile.WeatherEffects = true;
    }
    float FogAlpha() { return fog->GetComponent<CanvasGroup>()->alpha; }
};

TEST_F(WeatherFlow, AnEventFadesItsEffectInAndTheNextWithoutItFadesItOut) {
    gm.CurrentEventNum = 1;
    canvas().uiManager.OpenInterface(screen.panel);
    ui->SetEvent(true, false);
    Frame();
    ASSERT_TRUE(fog->activeSelf());
    Wait(0.25);
    EXPECT_GT(FogAlpha(), 0.2f);
    EXPECT_LT(FogAlpha(), 0.8f);
    Wait(0.5);
    EXPECT_FLOAT_EQ(FogAlpha(), 1);
    EXPECT_TRUE(fog->activeInHierarchy());

    // The layer sways around its place while shown.
    Vec2 before = fog->localPosition;
    Wait(1.0);
    EXPECT_NE(fog->localPosition.x, before.x);

    Choose(1);
    Wait(1.2);
    Next();
    for (int i = 0; i < 120 && FogAlpha() >= 1; ++i) Frame();  // the next event is dressed once the scroll rolls
    EXPECT_EQ(gm.CurrentEventNum, 2);
    EXPECT_TRUE(fog->activeSelf());  // fading, not cut
    EXPECT_GT(FogAlpha(), 0.5f);
    Wait(0.6);
    EXPECT_FALSE(fog->activeSelf());
}

}  // namespace
}  // namespace qm::test
