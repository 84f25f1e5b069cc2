/*
 * Drives MapPoint and MapGate without a scene, through recorders that stand in for their displays.
 * Each recorder turns a display call into a word, and the tests join the words into one string, so
 * a missing, extra or reordered call fails the comparison. State is also read back from the point
 * or gate itself, since it has to hold whatever the display does.
 */
#include <gtest/gtest.h>

#include "game/maps/MapGate.h"
#include "game/maps/MapPoint.h"

namespace qm::maps {
namespace {

// Records what a point asks its display to do, as one line per call.
class PointRecorder : public MapPointDisplay {
public:
    std::vector<std::string> calls;
    bool keyExists = true;
    void SetShown(bool s) override { calls.push_back(s ? "show" : "hide"); }
    // Any tint other than white or half grey becomes a question mark, which no expected string
    // contains.
    void SetTint(Rgba t) override { calls.push_back(t == Rgba{1, 1, 1, 1} ? "white" : t == Rgba{128 / 255.f, 128 / 255.f, 128 / 255.f, 1} ? "grey" : "?"); }
    void SetOutlineEnabled(bool e) override { calls.push_back(e ? "outline" : "no-outline"); }
    void SetGlowShown(bool s) override { calls.push_back(s ? "glow" : "no-glow"); }
    // A query, not a command, so it is left out of the recorded calls.
    bool HasTextKey(const std::string&) const override { return keyExists; }
    void SetNameKey(const std::string& k) override { calls.push_back("name " + k); }
};

std::string Join(const std::vector<std::string>& v) {
    std::string out;
    for (const auto& s : v) out += (out.empty() ? "" : ", ") + s;
    return out;
}

TEST(MapPoint, SetPointDecidesVisibilityTintOutlineAndLabel) {
    struct Case {
        const char* name;
        bool startShown, glow, label, keyExists, enabled, active;
        const char* calls;
    } cases[] = {
        // A point that becomes visible gets its label and loses its outline, then the tint and
        // the outline of `active` win.
        {"shown active", false, true, true, true, true, true,
         "show, name PATH_3, no-glow, no-outline, white, glow, outline"},
        {"shown inactive", false, false, false, true, true, false, "show, no-outline, grey, no-outline"},
        {"label without key", false, false, true, false, true, true, "show, no-outline, white, outline"},
        {"already shown", true, true, true, true, true, false, "show, grey, no-glow, no-outline"},
        {"hidden", true, true, true, true, false, true, "hide"},
    };
    for (const auto& c : cases) {
        PointRecorder display;
        display.keyExists = c.keyExists;
        MapPoint p;
        p.Num = 3;
        if (c.glow) p.Glow = "Glow";
        if (c.label) p.PointName = PointNameLabel{};
        p.Display = &display;
        // A new point already counts as shown, so the cases that begin hidden must be hidden
        // first. The calls this makes are cleared below, leaving only those of the SetPoint under
        // test.
        if (!c.startShown) p.SetPoint(false, false);
        display.calls.clear();
        p.SetPoint(c.enabled, c.active);
        EXPECT_EQ(Join(display.calls), c.calls) << c.name;
        EXPECT_EQ(p.IsShown(), c.enabled) << c.name;
    }
}

TEST(MapPoint, WorksWithoutADisplay) {
    MapPoint p;
    // With a glow name set, the glow step is also run with no display attached.
    p.Glow = "Glow";
    p.SetPoint(false, false);
    p.SetPoint(true, true);
    p.UpdateOutline(false);
    EXPECT_TRUE(p.IsShown());
}

class GateRecorder : public MapGateDisplay {
public:
    std::vector<std::string> calls;
    // The sprite name is recorded as it is, so the names given to the gate appear in the expected
    // strings.
    void SetSprite(const std::string& s) override { calls.push_back(s); }
    void SetOutlineEnabled(bool e) override { calls.push_back(e ? "outline" : "no-outline"); }
};

TEST(MapGate, AClosedGateIsNeverOutlined) {
    GateRecorder display;
    MapGate g;
    g.spriteClosed = "closed";
    g.spriteOpened = "opened";
    g.Display = &display;

    g.SetGate(false);
    // Asking for an outline on a closed gate must leave no outline entry.
    g.UpdateOutline(true);
    g.UpdateOutline(false);
    EXPECT_FALSE(g.GetGateOpened());
    EXPECT_EQ(Join(display.calls), "closed, no-outline");

    display.calls.clear();
    g.SetGate(true);
    g.UpdateOutline(true);
    // OnShown comes straight after an outline was switched on: the gate stays open, but the
    // outline must go.
    g.OnShown();
    EXPECT_TRUE(g.GetGateOpened());
    EXPECT_EQ(Join(display.calls), "opened, outline, no-outline");
}

}  // namespace
}  // namespace qm::maps
