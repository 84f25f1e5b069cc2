// The credits name every third-party library the built program loads and every font that
// a shipped pack ships, so that neither list can fall behind the build or the pack.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "base/Log.h"
#include "engine/Headless.h"
#include "game/content/GamePack.h"
#include "game/endings/Credits.h"
#include "game/endings/FinalPanelLayout.h"

namespace qm::test {
namespace {

// The C library's own parts, which every program loads and no credits list, and the sanitizers'
// runtimes of a test build, which are never shipped.
bool NotCredited(const std::string& soname) {
    for (const char* stem : {"linux-vdso", "ld-linux", "libc.so", "libm.so", "libpthread.so", "libdl.so", "librt.so", "libresolv.so",
                             "libutil.so", "libasan.so", "libubsan.so", "liblsan.so", "libtsan.so", "libclang_rt"})
        if (soname.rfind(stem, 0) == 0) return true;
    return false;
}

TEST(Credits, NameEveryLibraryThatTheProgramLoads) {
    FILE* ldd = popen("ldd '" QM_QUILLMARK "' 2>/dev/null", "r");
    ASSERT_NE(ldd, nullptr);
    std::set<std::string> libraries;
    char line[4096];
    while (std::fgets(line, sizeof line, ldd)) {
        std::string text = line;
        std::size_t start = text.find_first_not_of(" \t");
        if (start == std::string::npos) continue;
        std::string first = text.substr(start, text.find_first_of(" \t\n", start) - start);
        libraries.insert(std::filesystem::path(first).filename().string());
    }
    ASSERT_EQ(pclose(ldd), 0) << "ldd failed on " QM_QUILLMARK;
    ASSERT_GT(libraries.size(), 5u);
    for (const auto& soname : libraries) {
        if (NotCredited(soname)) continue;
        EXPECT_NE(ComponentOfLibrary(soname), nullptr)
            << soname << " is loaded but not named in ThirdPartyComponents (game/endings/Credits.cpp)";
    }
}

TEST(Credits, AStemTakesOnlyItsOwnLibrary) {
    ASSERT_NE(ComponentOfLibrary("libpulse.so.0"), nullptr);
    EXPECT_EQ(ComponentOfLibrary("libpulse.so.0")->name, "PulseAudio");
    EXPECT_EQ(ComponentOfLibrary("libpulsecommon-16.1.so")->name, "PulseAudio");
    EXPECT_EQ(ComponentOfLibrary("libX11-xcb.so.1")->name, "X.Org X11");
    EXPECT_EQ(ComponentOfLibrary("libxcb.so.1")->name, "XCB");
    EXPECT_EQ(ComponentOfLibrary("libSDL2_ttf-2.0.so.0")->name, "SDL2_ttf");
    EXPECT_EQ(ComponentOfLibrary("libSDL2-2.0.so.0")->name, "SDL2");
    EXPECT_EQ(ComponentOfLibrary("libunknown.so.3"), nullptr);
}

// Each component's line fits its column even in a font as wide as the headless one (half the size
// per letter), wider than any of the demo's.
TEST(Credits, EveryComponentsLineFitsItsColumn) {
    FixedTextMeasure measure;
    for (const auto& c : ThirdPartyComponents()) {
        const std::string line = c.name + " \u2014 " + c.licence;
        EXPECT_LE(measure.Width("", layout::CreditsComponentSize, line), layout::CreditsComponentBox.x) << line;
    }
}

TEST(Credits, NameEveryFontOfEachShippedPack) {
    for (const char* name : {"demo", "caravan"}) {
        Log log;
        GamePack pack = GamePack::Open(std::string(QM_SOURCE_DIR) + "/games/" + name, log);
        PackCredits credits = ReadPackCredits(pack, log);
        EXPECT_EQ(log.ErrorCount(), 0) << name;
        std::set<std::string> named;
        for (const auto& f : credits.fonts) named.insert(std::filesystem::path(f.file).filename().string());
        int fonts = 0;
        for (const auto& entry : std::filesystem::directory_iterator(pack.Resolve("fonts"))) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".ttf" && ext != ".otf") continue;
            ++fonts;
            EXPECT_TRUE(named.contains(entry.path().filename().string()))
                << entry.path() << " is not in the credits (game.json, Credits.Fonts)";
        }
        EXPECT_GT(fonts, 0) << name;
    }
}

TEST(Credits, AMalformedEntryIsNamedAndLeftOut) {
    Log log;
    GamePack pack;
    pack.Json = nlohmann::json::parse(R"({"Credits": {"Lines": ["CREDITS_STORY", 4],
        "Fonts": [{"Name": "A", "File": "fonts/a.ttf", "License": "OFL-1.1"}, {"Name": "B"}]}})");
    PackCredits credits = ReadPackCredits(pack, log);
    EXPECT_THAT(credits.lines, ::testing::ElementsAre("CREDITS_STORY"));
    ASSERT_EQ(credits.fonts.size(), 1u);
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries()[0].message, "Credits.Lines[1] is not a text key");
    EXPECT_EQ(log.Entries()[1].message, "Credits.Fonts[1] needs a Name, a File and a License");
}

}  // namespace
}  // namespace qm::test
