// `quillmark check` on packs whose fonts, pictures and sounds are broken the ways authors break
// them, and on cells holding terminal control codes.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "app/Commands.h"

namespace qm::app {
namespace {

namespace fs = std::filesystem;

const fs::path kDemo = fs::path(QM_SOURCE_DIR) / "games/demo";

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// A one-text pack with the given GameCanvas section; sprites/ holds one good picture.
fs::path MakePack(const std::string& name, const std::string& canvas) {
    fs::path root = fs::temp_directory_path() / ("qm-asset-check-" + std::to_string(::getpid())) / name;
    fs::remove_all(root);
    WriteBytes(root / "loc.tsv", "LocalizeString\ten_US\r\nHELLO\tHello\r\n");
    WriteBytes(root / "game.json", R"({"LangSystem": {"LocalizationFiles": ["loc.tsv"]}, "GameCanvas": )" + canvas + "}");
    fs::create_directories(root / "sprites");
    fs::copy_file(kDemo / "sprites/Card_0.png", root / "sprites/Card_0.png");
    return root;
}

std::string CheckOutput(const fs::path& pack, int& status) {
    std::ostringstream out;
    status = Check(pack.string(), out);
    return out.str();
}

// The demo's first picture with one byte of its pixel data changed: a PNG whose checksum fails.
std::string DamagedPng() {
    std::string png = ReadBytes(kDemo / "sprites/Card_0.png");
    std::size_t idat = png.find("IDAT");
    png[idat + 40] = static_cast<char>(png[idat + 40] ^ 0x5A);
    return png;
}

// A PNG signature and header claiming 30000 x 30000 pixels (with the header's right checksum),
// cut off after the header.
std::string HugePng() {
    std::string png = ReadBytes(kDemo / "sprites/Card_0.png");
    for (int i = 0; i < 4; ++i) png[16 + i] = png[20 + i] = static_cast<char>((30000u >> (24 - 8 * i)) & 0xFF);
    std::uint32_t c = 0xFFFFFFFFu;
    for (int i = 12; i < 29; ++i) {
        c ^= static_cast<unsigned char>(png[i]);
        for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    c ^= 0xFFFFFFFFu;
    for (int i = 0; i < 4; ++i) png[29 + i] = static_cast<char>((c >> (24 - 8 * i)) & 0xFF);
    return png.substr(0, 33) + std::string(1000, '\0');
}

TEST(AssetCheck, EveryBrokenFontPictureAndSoundIsAnErrorNamingItsFile) {
    struct Case {
        const char* name;
        const char* canvas;  // the pack's GameCanvas section
        const char* file;    // written into the pack, with `bytes`
        std::string bytes;
        const char* expected;  // a line of check's output
    } cases[] = {
        {"empty_font", R"({"Fonts": ["fonts/Empty.ttf"]})", "fonts/Empty.ttf", "", "fonts/Empty.ttf: error: the font cannot be opened"},
        {"garbage_font", R"({"RichTextFonts": ["Garbage"]})", "fonts/Garbage.otf", std::string(4000, 'x'),
         "fonts/Garbage.otf: error: the font cannot be opened"},
        {"missing_font", R"({"Fonts": ["fonts/Gone.otf"]})", nullptr, "",
         "game.json: error: GameCanvas.Fonts names font fonts/Gone.otf, which is not in the pack"},
        {"empty_picture", "{}", "sprites/Fon_1.png", "", "sprites/Fon_1.png: error: the file is empty"},
        {"garbage_picture", "{}", "sprites/Fon_1.png", "GIF89a, or so it says", "sprites/Fon_1.png: error: not a PNG or JPEG picture"},
        {"cut_short_png", "{}", "sprites/Fon_1.png", ReadBytes(kDemo / "sprites/Card_0.png").substr(0, 900),
         "sprites/Fon_1.png: error: the file is cut short"},
        {"damaged_png", "{}", "sprites/Fon_1.png", DamagedPng(), "sprites/Fon_1.png: error: the PNG is damaged: its IDAT chunk at byte"},
        {"huge_png", "{}", "sprites/Fon_1.png", HugePng(),
         "sprites/Fon_1.png: error: the picture is 30000x30000 pixels; at most 8192 a side can be shown"},
        {"cut_short_jpeg", "{}", "sprites/Fon_2.jpg",
         std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 20),
         "sprites/Fon_2.jpg: error: the file is cut short"},
        // A good font, but beside the pack rather than in it: a pack's names never leave its folder.
        {"font_outside", R"({"Fonts": ["../font_outside.ttf"]})", "../font_outside.ttf", ReadBytes(kDemo / "fonts/DejaVuSans.ttf"),
         "game.json: error: GameCanvas.Fonts names font ../font_outside.ttf, which is not in the pack"},
        {"music_outside", R"({"Music": ["../music_outside.ogg"]})", "../music_outside.ogg", "",
         "game.json: error: GameCanvas.Music \"../music_outside.ogg\" must name a file inside the pack folder"},
        {"missing_music", R"({"Music": ["music/gone.ogg"]})", nullptr, "",
         "game.json: error: GameCanvas.Music names music/gone.ogg, which is not in the pack; it would stay silent"},
        {"garbage_sound", R"({"Sounds": ["sounds/bad.ogg"]})", "sounds/bad.ogg", "OggS and then nothing a decoder can read",
         "sounds/bad.ogg: error: the sound cannot be decoded"},
        {"empty_sound", R"({"Music": ["music/empty.ogg"]})", "music/empty.ogg", "", "music/empty.ogg: error: the sound cannot be decoded"},
    };
    for (const auto& c : cases) {
        fs::path pack = MakePack(c.name, c.canvas);
        if (c.file) WriteBytes(pack / c.file, c.bytes);
        int status = 0;
        std::string out = CheckOutput(pack, status);
        EXPECT_NE(out.find(c.expected), std::string::npos) << c.name << ": missing\n" << c.expected << "\nin\n" << out;
        EXPECT_EQ(status, 1) << c.name;
        EXPECT_NE(out.find(": 1 error,"), std::string::npos) << c.name << ": exactly one error expected\n" << out;
    }
}

TEST(AssetCheck, GoodAssetsAndADirectoryInSpritesAreTold) {
    // The demo's own assets pass; a folder named like a picture is not one.
    fs::path pack =
        MakePack("good", R"({"Fonts": ["fonts/DejaVuSans.ttf"], "Music": ["music/beacon.ogg"], "Sounds": ["sounds/click.ogg"]})");
    fs::create_directories(pack / "fonts");
    fs::create_directories(pack / "music");
    fs::create_directories(pack / "sounds");
    fs::copy_file(kDemo / "fonts/DejaVuSans.ttf", pack / "fonts/DejaVuSans.ttf");
    fs::copy_file(kDemo / "music/beacon.ogg", pack / "music/beacon.ogg");
    fs::copy_file(kDemo / "sounds/click.ogg", pack / "sounds/click.ogg");
    int status = 0;
    std::string out = CheckOutput(pack, status);
    EXPECT_NE(out.find(": 0 errors,"), std::string::npos) << out;
    fs::create_directories(pack / "sprites/Fon_3.png");
    out = CheckOutput(pack, status);
    EXPECT_NE(out.find("sprites/Fon_3.png: error: not a file"), std::string::npos) << out;
}

TEST(AssetCheck, ControlCharactersFromCellsArePrintedAsEscapes) {
    // A key that would retitle and clear the author's terminal, with a NUL, given twice so that
    // check quotes it in its duplicate-key error.
    fs::path pack = MakePack("control", "{}");
    std::string key = std::string("K\x1b]0;owned\x07\x1b[2J") + std::string(1, '\0') + "Z";
    WriteBytes(pack / "loc.tsv", "LocalizeString\ten_US\r\n" + key + "\tone\r\n" + key + "\ttwo\r\n");
    int status = 0;
    std::string out = CheckOutput(pack, status);
    for (char raw : {'\x1b', '\x07', '\0'})
        EXPECT_EQ(out.find(raw), std::string::npos) << static_cast<int>(raw) << " printed raw:\n" << out;
    EXPECT_NE(out.find(R"(K\x1b]0;owned\x07\x1b[2J\0)"), std::string::npos) << out;
}

}  // namespace
}  // namespace qm::app
