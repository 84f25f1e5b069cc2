#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "platform/SdlImageLoader.h"
#include "platform/SdlPlatform.h"
#include "tests/platform/HeadlessPlatform.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

fs::path TempDir(const char* name) {
    auto dir = fs::temp_directory_path() / ("qm_images_" + std::to_string(::getpid())) / name;
    fs::create_directories(dir);
    return dir;
}

SDL_Color ColorAt(int x, int y) { return {static_cast<Uint8>(x * 7), static_cast<Uint8>(y * 3), static_cast<Uint8>(x + y * 5), 255}; }

enum class Kind { Rgb, OpaqueRgba, ClearLeftRgba };

// A w x h PNG in which neighbouring pixels differ in every row and column; without an alpha
// channel (Rgb), with one that is opaque everywhere, or with a clear left half.
fs::path WritePicture(const char* name, int w, int h, Kind kind) {
    Uint32 format = kind == Kind::Rgb ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_RGBA32;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, SDL_BITSPERPIXEL(format), format);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
            SDL_Color c = ColorAt(x, y);
            p[0] = c.r, p[1] = c.g, p[2] = c.b;
            if (kind != Kind::Rgb) p[3] = kind == Kind::ClearLeftRgba && x < w / 2 ? 0 : 255;
        }
    fs::path file = TempDir("pictures") / name;
    IMG_SavePNG(s, file.string().c_str());
    SDL_FreeSurface(s);
    return file;
}

struct HeadlessImages : HeadlessPlatformTest {
    // Draws the sprite 1:1 at the top-left corner over a grey screen and reads the screen back.
    SDL_Surface* Drawn(const SpritePtr& sprite, Color tint) {
        Renderer& r = platform->renderer();
        r.BeginFrame(Color::RGBA8(90, 90, 90));
        r.DrawSprite(sprite.get(), {0, 0, static_cast<float>(sprite->width), static_cast<float>(sprite->height)}, Mat2D::Identity(), tint);
        r.EndFrame();
        fs::path shot = TempDir("shots") / "shot.png";
        std::string error;
        EXPECT_TRUE(platform->SaveScreenshot(shot, error)) << error;
        SDL_Surface* read = IMG_Load(shot.string().c_str());
        SDL_Surface* rgba = read ? SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        SDL_FreeSurface(read);
        return rgba;
    }
};

TEST_F(HeadlessImages, OpaquePicturesTakeThePointerEverywhereAndClearPixelsDoNot) {
    struct Case {
        const char* file;
        Kind kind;
        bool leftHits;
    } cases[] = {
        {"rgb.png", Kind::Rgb, true},
        {"opaque_rgba.png", Kind::OpaqueRgba, true},
        {"clear_left.png", Kind::ClearLeftRgba, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.file);
        fs::path file = WritePicture(c.file, 40, 20, c.kind);
        if (c.kind == Kind::Rgb) {
            // The case only means something if the file really decodes without an alpha channel.
            SDL_Surface* raw = IMG_Load(file.string().c_str());
            ASSERT_NE(raw, nullptr);
            EXPECT_EQ(raw->format->Amask, 0u);
            SDL_FreeSurface(raw);
        }
        SpritePtr sprite = platform->images().Load(file);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->width, 40);
        EXPECT_EQ(sprite->height, 20);
        EXPECT_NE(sprite->texture, 0u);
        EXPECT_EQ(sprite->alpha.empty(), c.leftHits);  // opaque pictures keep no mask

        Scene scene;
        Node* n = scene.root().AddChild("picture");
        n->anchorMin = n->anchorMax = {0, 0};
        n->pivot = {0, 0};
        n->sizeDelta = {400, 200};
        auto* img = n->AddComponent<Image>();
        img->sprite = sprite;
        img->alphaHitTestMinimumThreshold = 0.5f;
        EXPECT_EQ(scene.events().Raycast({5, 100}) == n, c.leftHits);  // the left edge
        EXPECT_EQ(scene.events().Raycast({150, 10}) == n, c.leftHits);
        EXPECT_EQ(scene.events().Raycast({395, 195}), n);  // the right half is opaque in every case
        EXPECT_EQ(scene.events().Raycast({450, 100}), nullptr);
    }
}

TEST_F(HeadlessImages, PicturesWithoutAlphaDrawExactlyLikeTheirOpaqueRgbaTwins) {
    // Tall enough to reach the texture in several strips, the last one short.
    const int w = 300, h = 517;
    SpritePtr rgb = platform->images().Load(WritePicture("tall_rgb.png", w, h, Kind::Rgb));
    SpritePtr rgba = platform->images().Load(WritePicture("tall_rgba.png", w, h, Kind::OpaqueRgba));
    ASSERT_TRUE(rgb && rgba);
    for (Color tint : {Color::White(), Color{1, 0.5f, 0.25f, 0.5f}, Color{0.2f, 1, 1, 0.1f}}) {
        SCOPED_TRACE(testing::Message() << tint.r << " " << tint.g << " " << tint.b << " " << tint.a);
        SDL_Surface* a = Drawn(rgb, tint);
        SDL_Surface* b = Drawn(rgba, tint);
        ASSERT_TRUE(a && b);
        int differing = -1;
        for (int y = 0; y < h && differing < 0; ++y)
            if (std::memcmp(static_cast<Uint8*>(a->pixels) + y * a->pitch, static_cast<Uint8*>(b->pixels) + y * b->pitch, w * 4) != 0)
                differing = y;
        EXPECT_EQ(differing, -1) << "first row that differs";
        if (tint == Color::White()) {
            for (int y : {0, 217, 218, 436, h - 1}) {
                auto* p = static_cast<Uint8*>(a->pixels) + y * a->pitch + 123 * 4;
                SDL_Color want = ColorAt(123, y);
                EXPECT_EQ(p[0], want.r) << "row " << y;
                EXPECT_EQ(p[1], want.g) << "row " << y;
                EXPECT_EQ(p[2], want.b) << "row " << y;
            }
        }
        SDL_FreeSurface(a);
        SDL_FreeSurface(b);
    }
}

// A large layer that is clear around its drawing keeps only the drawing in its texture, and is
// drawn, and hit, exactly as the whole picture: a twin whose corner pixels are all but clear (so
// nothing can be cut) draws the same everywhere else.
TEST_F(HeadlessImages, ALayerClearAroundItsDrawingIsCutToItAndDrawsTheSame) {
    auto layer = [](const char* name, bool markCorner) {
        const int w = 700, h = 600;
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, 0);
        for (int y = 200; y < 420; ++y)
            for (int x = 300; x < 650; ++x) {
                auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
                SDL_Color c = ColorAt(x, y);
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = static_cast<Uint8>(x % 3 ? 255 : 128);
            }
        if (markCorner) {
            static_cast<Uint8*>(s->pixels)[3] = 1;
            static_cast<Uint8*>(s->pixels)[(h - 1) * s->pitch + (w - 1) * 4 + 3] = 1;
        }
        fs::path file = TempDir("pictures") / name;
        IMG_SavePNG(s, file.string().c_str());
        SDL_FreeSurface(s);
        return file;
    };
    SpritePtr cut = platform->images().Load(layer("layer_cut.png", false));
    SpritePtr whole = platform->images().Load(layer("layer_whole.png", true));
    ASSERT_TRUE(cut && whole);
    EXPECT_EQ(cut->width, 700);
    EXPECT_EQ(cut->height, 600);
    EXPECT_NEAR(cut->visible.x, 300 / 700.f, 1e-6);
    EXPECT_NEAR(cut->visible.y, 200 / 600.f, 1e-6);
    EXPECT_NEAR(cut->visible.w, 350 / 700.f, 1e-6);
    EXPECT_NEAR(cut->visible.h, 220 / 600.f, 1e-6);
    EXPECT_EQ(whole->visible, WholePicture);
    // Both masks keep only the drawing's box, and hit everywhere alike but at the marks.
    EXPECT_EQ(cut->alphaBox.x, 300);
    EXPECT_EQ(cut->alphaBox.y, 200);
    EXPECT_EQ(cut->alphaBox.w, 350);
    EXPECT_EQ(cut->alphaBox.h, 220);
    EXPECT_EQ(whole->alphaBox.w, 700);
    for (int y = 0; y < 600; y += 7)
        for (int x = 0; x < 700; x += 3)
            if ((x > 0 || y > 0) && (x < 699 || y < 599)) {
                ASSERT_EQ(cut->AlphaAt(x / 699.f, y / 599.f), whole->AlphaAt(x / 699.f, y / 599.f)) << x << "," << y;
            }
    EXPECT_EQ(cut->AlphaAt(310 / 699.f, 300 / 599.f), 1);
    EXPECT_EQ(cut->AlphaAt(299 / 699.f, 300 / 599.f), 0);
    SDL_Surface* a = Drawn(cut, Color::White());
    SDL_Surface* b = Drawn(whole, Color::White());
    ASSERT_TRUE(a && b);
    for (int at : {0, 599 * b->pitch + 699 * 4})
        std::memcpy(static_cast<Uint8*>(b->pixels) + at, static_cast<Uint8*>(a->pixels) + at, 4);  // the marks
    int differing = -1;
    for (int y = 0; y < 600 && differing < 0; ++y)
        if (std::memcmp(static_cast<Uint8*>(a->pixels) + y * a->pitch, static_cast<Uint8*>(b->pixels) + y * b->pitch, 700 * 4) != 0)
            differing = y;
    EXPECT_EQ(differing, -1) << "first row that differs";
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
}

// A picture decoded ahead, on a thread of its own, comes to the loader already cut to its drawing:
// it shows and hits exactly as the one the loader decodes itself, and a picture clear all over
// is kept as nothing to draw, whatever its size, yet never hits.
TEST_F(HeadlessImages, APictureDecodedAheadIsCutAsTheLoaderCutsIt) {
    auto write = [](const char* name, int w, int h, bool drawn) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, 0);
        if (drawn) {
            SDL_Rect box{w / 4, h / 3, w / 2, h / 5};
            SDL_FillRect(s, &box, SDL_MapRGBA(s->format, 200, 40, 90, 160));
        }
        fs::path file = TempDir("ahead") / name;
        IMG_SavePNG(s, file.string().c_str());
        SDL_FreeSurface(s);
        return file;
    };
    struct Case {
        const char* name;
        int w, h;
        bool drawn;
    } cases[] = {{"layer.png", 800, 600, true}, {"clear_large.png", 600, 600, false}, {"clear_small.png", 40, 20, false}};
    auto& loader = dynamic_cast<SdlImageLoader&>(platform->images());
    std::vector<fs::path> files;
    for (const Case& c : cases) files.push_back(write(c.name, c.w, c.h, c.drawn));
    // Copies under other names, so the loader decodes them itself.
    std::vector<fs::path> own;
    for (const fs::path& f : files) {
        own.push_back(f.parent_path() / ("own_" + f.filename().string()));
        fs::copy_file(f, own.back(), fs::copy_options::overwrite_existing);
    }
    loader.UseDecoded(std::make_unique<PictureDecodes>(files));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        SpritePtr ahead = loader.Load(files[i]), itself = loader.Load(own[i]);
        ASSERT_TRUE(ahead && itself);
        EXPECT_EQ(ahead->width, c.w);
        EXPECT_EQ(ahead->height, c.h);
        EXPECT_EQ(ahead->visible, itself->visible);
        EXPECT_EQ(ahead->alpha, itself->alpha);
        EXPECT_FALSE(ahead->alpha.empty()) << "drawn blended, never as opaque";
        // The parts a drawing is split into are found from the boxed mask, ahead as by the loader.
        EXPECT_EQ(ahead->parts, itself->parts);
        EXPECT_EQ(ahead->parts.empty(), !c.drawn) << "a large layer with a small drawing leaves its clear tiles out";
        if (!c.drawn) {
            EXPECT_EQ(ahead->visible.w, 0);
        }
        for (float v : {0.f, 0.34f, 0.4f, 0.6f, 1.f})
            for (float u : {0.f, 0.26f, 0.5f, 0.74f, 1.f}) EXPECT_EQ(ahead->AlphaAt(u, v), itself->AlphaAt(u, v)) << u << "," << v;
        EXPECT_EQ(ahead->AlphaAt(0.5f, 0.4f), c.drawn ? 160 / 255.f : 0.f);
        SDL_Surface* a = Drawn(ahead, Color::White());
        SDL_Surface* b = Drawn(itself, Color::White());
        ASSERT_TRUE(a && b);
        int differing = -1;
        for (int y = 0; y < c.h && differing < 0; ++y)
            if (std::memcmp(static_cast<Uint8*>(a->pixels) + y * a->pitch, static_cast<Uint8*>(b->pixels) + y * b->pitch,
                            static_cast<std::size_t>(c.w) * 4) != 0)
                differing = y;
        EXPECT_EQ(differing, -1) << "first row that differs";
        SDL_FreeSurface(a);
        SDL_FreeSurface(b);
    }
    loader.DropDecoded();
}

// What the game does at run time with a picture or font that exists but cannot be used: it names
// the file once and shows something an author cannot miss (a stand-in picture, the default font)
// instead of nothing.
fs::path Write(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
}

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A w x h opaque PNG, and the same picture as a JPEG.
std::string Picture(int w, int h, bool jpeg) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 40, 160, 90));
    fs::path file = TempDir("made") / (jpeg ? "p.jpg" : "p.png");
    if (jpeg)
        IMG_SaveJPG(s, file.string().c_str(), 90);
    else
        IMG_SavePNG(s, file.string().c_str());
    SDL_FreeSurface(s);
    return Read(file);
}

struct Told {
    std::string file, message;
};

struct BrokenAssets : ::testing::Test {
    std::unique_ptr<SdlPlatform> platform;
    std::vector<Told> told;
    void SetUp() override {
        std::string error;
        PlatformOptions o;
        o.headless = true;
        o.fontFolders = {TempDir("fonts")};
        o.onAssetError = [this](const std::string& file, const std::string& message) { told.push_back({file, message}); };
        platform = SdlPlatform::Create(o, error);
        ASSERT_NE(platform, nullptr) << error;
    }
    // The colour the renderer draws at the sprite's top-left corner when it is drawn 64 x 64.
    SDL_Color TopLeft(const SpritePtr& sprite) {
        Renderer& r = platform->renderer();
        r.BeginFrame(Color::RGBA8(90, 90, 90));
        r.DrawSprite(sprite.get(), {0, 0, 64, 64}, Mat2D::Identity(), Color::White());
        r.EndFrame();
        fs::path shot = TempDir("shots") / "shot.png";
        std::string error;
        EXPECT_TRUE(platform->SaveScreenshot(shot, error)) << error;
        SDL_Surface* read = IMG_Load(shot.string().c_str());
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(read);
        auto* p = static_cast<Uint8*>(rgba->pixels) + 2 * rgba->pitch + 2 * 4;
        SDL_Color c{p[0], p[1], p[2], p[3]};
        SDL_FreeSurface(rgba);
        return c;
    }
};

TEST(InspectPicture, NamesWhatIsWrongBeforeAnythingIsDecoded) {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
    std::string png = Picture(64, 48, false), jpeg = Picture(64, 48, true);
    std::string damaged = png;
    damaged[damaged.find("IDAT") + 6] ^= 0x21;
    std::string wide = png;  // IHDR width 9000, its checksum left wrong: the size is refused first
    wide[16] = 0, wide[17] = 0, wide[18] = 0x23, wide[19] = 0x28;
    struct Case {
        const char* name;
        std::string bytes;
        const char* error;  // the start of the error; "" when the picture is whole
        int width, height;  // the size the header gave, 0 for none
    } cases[] = {
        {"png", png, "", 64, 48},
        {"jpeg", jpeg, "", 64, 48},
        {"empty", "", "the file is empty", 0, 0},
        {"text", "not a picture at all", "not a PNG or JPEG picture", 0, 0},
        {"png cut in the header", png.substr(0, 20), "the file is cut short", 0, 0},
        {"png cut in its data", png.substr(0, png.size() - 20), "the file is cut short", 64, 48},
        {"png without its end chunk", png.substr(0, png.size() - 12), "the file is cut short", 64, 48},
        {"png with a damaged chunk", damaged, "the PNG is damaged: its IDAT chunk", 64, 48},
        {"png too wide", wide, "the picture is 9000x48 pixels; at most 8192 a side can be shown", 9000, 48},
        {"jpeg cut in its data", jpeg.substr(0, jpeg.size() / 2), "the file is cut short", 64, 48},
        {"jpeg without a frame", std::string("\xFF\xD8\xFF\xD9", 4), "the JPEG ends before its frame header", 0, 0},
    };
    for (const auto& c : cases) {
        PictureInfo info;
        std::string error = InspectPicture(c.bytes, info);
        EXPECT_EQ(error.substr(0, std::string(c.error).size()), c.error) << c.name << ": " << error;
        EXPECT_EQ(error.empty(), std::string(c.error).empty()) << c.name << ": " << error;
        EXPECT_EQ(info.width, c.width) << c.name;
        EXPECT_EQ(info.height, c.height) << c.name;
    }
    SDL_Quit();
}

TEST_F(BrokenAssets, APictureThatCannotBeShownIsNamedOnceAndShownAsAStandIn) {
    std::string png = Picture(64, 48, false);
    fs::path dir = TempDir("pictures");
    fs::path cut = Write(dir / "Fon_7.png", png.substr(0, png.size() / 2));
    ImageLoader& images = platform->images();

    SpritePtr first = images.Load(cut);
    SpritePtr again = images.Load(cut);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(again, nullptr);
    ASSERT_EQ(told.size(), 1u) << "a picture asked for twice is named once";
    EXPECT_EQ(told[0].file, cut.string());
    EXPECT_NE(told[0].message.find("the file is cut short; a stand-in is shown"), std::string::npos) << told[0].message;
    // The stand-in takes the picture's place (its header said 64 x 48) and is magenta where it starts.
    EXPECT_EQ(first->width, 64);
    EXPECT_EQ(first->height, 48);
    SDL_Color c = TopLeft(first);
    EXPECT_EQ(c.r, 255);
    EXPECT_EQ(c.g, 0);
    EXPECT_EQ(c.b, 255);

    // A picture whose header claims more than can be held is refused before decoding, and its
    // stand-in keeps a size that can be drawn.
    std::string huge = png;
    huge[16] = 0, huge[17] = 0, huge[18] = 0x75, huge[19] = 0x30;  // 30000 wide
    huge[20] = 0, huge[21] = 0, huge[22] = 0x75, huge[23] = 0x30;  // 30000 high
    SpritePtr refused = images.Load(Write(dir / "Huge.png", huge));
    ASSERT_NE(refused, nullptr);
    ASSERT_EQ(told.size(), 2u);
    EXPECT_NE(told[1].message.find("30000x30000"), std::string::npos) << told[1].message;
    EXPECT_LE(refused->width, kMaxPictureSide);

    // A file that is not there is a normal miss: nothing, and nothing said.
    EXPECT_EQ(images.Load(dir / "Fon_7_en_US.png"), nullptr);
    EXPECT_EQ(told.size(), 2u);
    // A whole picture loads as itself.
    SpritePtr good = images.Load(Write(dir / "Good.png", png));
    ASSERT_NE(good, nullptr);
    SDL_Color g = TopLeft(good);
    EXPECT_EQ(g.g, 160);
    EXPECT_EQ(told.size(), 2u);
}

TEST_F(BrokenAssets, AFontThatWillNotOpenIsNamedOnceAndItsTextsUseTheDefaultFont) {
    fs::path font = Write(TempDir("fonts") / "Broken.ttf", "");
    TextMeasure& m = platform->textMeasure();
    float width = m.Width("Broken", 24, "Harbour gate");
    EXPECT_FLOAT_EQ(width, m.Width("", 24, "Harbour gate"));
    EXPECT_GT(width, 0);
    m.Width("Broken", 30, "again, another size");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].file, font.string());
    EXPECT_NE(told[0].message.find("the font cannot be opened"), std::string::npos) << told[0].message;

    std::string file;
    EXPECT_NE(platform->FontProblem("Broken", file), "");
    EXPECT_EQ(file, font.string());
    EXPECT_EQ(platform->FontProblem("NotThere", file), "no such font in the pack");
}

}  // namespace
}  // namespace qm
