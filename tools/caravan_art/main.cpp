// quillmark-caravan-art: draws every picture of the caravan pack into games/caravan/sprites/.
//
//     quillmark-caravan-art <sprites folder> <chapters.json>
//
// Art direction "sun and glass" (Desert.h): sand golds, terracotta and umber under dawn, noon and
// night skies, with glass green for the made things the story turns on. Cards and icons are glazed
// tiles with a geometric border. The button prompts are the engine's shared set (tools/art). Every
// picture is seeded by its own name, so the output is the same on every run.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../art/Prompts.h"
#include "Desert.h"
#include "Motifs.h"
#include "Scenes.h"

using namespace caravan;
using art::Glow;
using art::Picture;
using art::RoundRect;
using art::VerticalGradient;

namespace {

// The sprites folder as typed on the command line, set once by main before the first picture. Make
// puts the slash between folder and file name.
std::string gOut;
// Counts saved pictures for the closing message: Make adds one after each successful save, and
// main adds the number the button prompts report.
int gWritten = 0;

using Painter = std::function<void(cairo_t*, double, double, Rng&)>;

// Creates the picture, seeds its random numbers, runs the painter and saves, all before returning,
// so painters may capture the caller's locals by reference. Because the seed is the name, renaming
// a picture changes its random details, and one painter used under two names, as SceneDunes is for
// Fon_4 and ChapterEnd_1_1, scatters them differently.
void Make(const std::string& name, int w, int h, const Painter& draw) {
    Picture p(w, h);
    Rng rng(name);
    draw(p.cr, w, h, rng);
    std::string file = gOut + "/" + name + ".png";
    if (!p.Save(file)) {
        std::fprintf(stderr, "quillmark-caravan-art: cannot write %s\n", file.c_str());
        // The first picture that cannot be saved ends the whole run with status 1; those saved
        // before it stay in the folder.
        std::exit(1);
    }
    ++gWritten;
}

// ---------------------------------------------------------------------------------- tiles
// A glazed tile: warm cream with a faint crackle, as every card and icon ground is.
void Glaze(cairo_t* cr, double w, double h, Rng& rng, const Color& tint = pal::Tile) {
    // The light centre sits a little above the middle. On a 480x640 card it is at (240, 256) with
    // a radius of 448, while the bottom corners are about 453 away; cairo carries the last colour
    // on past the radius, so they still get the edge tone.
    cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h * 0.4, 0, w / 2, h * 0.4, std::max(w, h) * 0.7);
    cairo_pattern_add_color_stop_rgb(p, 0, tint.r, tint.g, tint.b);
    Color edge = tint.Mix(pal::TileDark, 0.9);
    cairo_pattern_add_color_stop_rgb(p, 1, edge.r, edge.g, edge.b);
    // Paints the full rectangle up to its square corners, so a caller wanting another shape must
    // set a clip first, as Icon and the UI cards do.
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this gives up ours; leaving it out
    // would leak one pattern per tile.
    cairo_pattern_destroy(p);
    Set(cr, pal::Umber.Alpha(0.07));
    cairo_set_line_width(cr, 1.2);
    // Each crack is a bent line of two legs and takes six random draws. The count is 40 whatever
    // the size, so small tiles look more densely crackled than cards. Adding or removing a draw
    // shifts every crack after it.
    for (int i = 0; i < 40; ++i) {
        double x = rng.Next() * w, y = rng.Next() * h;
        cairo_move_to(cr, x, y);
        cairo_rel_line_to(cr, rng.Range(-20, 20), rng.Range(-20, 20));
        cairo_rel_line_to(cr, rng.Range(-20, 20), rng.Range(-20, 20));
    }
    // One stroke for all the cracks keeps the faint colour even: stroked one by one, crossings
    // would come out darker.
    cairo_stroke(cr);
}

// A terracotta band with a running chain of diamonds, glass-green at the corners.
void TileBorder(cairo_t* cr, double w, double h, double inset = 14, double band = 26) {
    // The stroke is centred on this rectangle, so the band reaches half its width to either side.
    // With the defaults, inset 14 and band 26, it covers 1 to 27 pixels from the picture's edge.
    cairo_rectangle(cr, inset, inset, w - 2 * inset, h - 2 * inset);
    cairo_set_line_width(cr, band);
    Set(cr, pal::Terracotta);
    cairo_stroke(cr);
    // Only adds closed diamonds to the current path along one side; colour and fill come after all
    // four sides are laid.
    auto diamonds = [&](double x0, double y0, double x1, double y1) {
        double len = std::hypot(x1 - x0, y1 - y0);
        // Fits a whole number of steps of about 34 pixels. The top of a 480 wide card is 452 long,
        // giving 13 steps and 14 diamonds some 34.8 apart. The minimum of one keeps the division
        // by n valid on a side shorter than 34.
        int n = std::max(1, static_cast<int>(len / 34));
        for (int i = 0; i <= n; ++i) {
            double x = x0 + (x1 - x0) * i / n, y = y0 + (y1 - y0) * i / n;
            cairo_move_to(cr, x, y - 7);
            cairo_line_to(cr, x + 7, y);
            cairo_line_to(cr, x, y + 7);
            cairo_line_to(cr, x - 7, y);
            cairo_close_path(cr);
        }
    };
    // Both sides meeting at a corner put a diamond there. All wind the same way and are filled
    // together, so the overlap neither cuts a hole nor doubles the 0.85 alpha.
    diamonds(inset, inset, w - inset, inset);
    diamonds(inset, h - inset, w - inset, h - inset);
    diamonds(inset, inset, inset, h - inset);
    diamonds(w - inset, inset, w - inset, h - inset);
    Set(cr, pal::Sun.Alpha(0.85));
    cairo_fill(cr);
    for (double cx : {inset, w - inset})
        for (double cy : {inset, h - inset}) {
            // Drawn after the diamonds to cover the corner ones, which reach 7 pixels from the
            // same centre against this radius of 17. With the default inset of 14 the disc runs
            // slightly off the picture and is cut there.
            cairo_arc(cr, cx, cy, 17, 0, 2 * kPi);
            Set(cr, pal::Glass);
            cairo_fill_preserve(cr);
            Set(cr, pal::Umber);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
    cairo_rectangle(cr, inset + band / 2 + 6, inset + band / 2 + 6, w - 2 * inset - band - 12, h - 2 * inset - band - 12);
    Set(cr, pal::Umber.Alpha(0.7));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// ---------------------------------------------------------------------------------- cards
constexpr int kCardW = 480, kCardH = 640;

// Stacks ground, glow, motif and border. The motif is drawn about the origin, so the origin is
// first moved to the card's optical centre, (240, 300.8), and scaled by 1.2; the border comes
// after the restore because it is measured in plain picture pixels.
void MotifCard(const std::string& name, const std::string& motif) {
    Make(name, kCardW, kCardH, [&](cairo_t* cr, double w, double h, Rng& rng) {
        Glaze(cr, w, h, rng);
        Glow(cr, w / 2, h * 0.47, w * 0.45, pal::Sun.Alpha(0.35));
        cairo_save(cr);
        cairo_translate(cr, w / 2, h * 0.47);
        cairo_scale(cr, 1.2, 1.2);
        // An unknown motif name stops the run here, before Make reaches its save, so no card with
        // an empty middle is written.
        if (!Motif(cr, motif)) {
            std::fprintf(stderr, "quillmark-caravan-art: no motif %s\n", motif.c_str());
            std::exit(1);
        }
        cairo_restore(cr);
        TileBorder(cr, w, h);
    });
}

void Cards() {
    // Each word is both the motif's name and the end of the file name: "rope" becomes Card_rope. A
    // word added here needs a motif of the same name.
    for (const char* m : {"compass", "bead", "rope", "sling", "water", "talk", "road", "sun", "bell", "eye", "tent", "camel", "fight",
                          "give", "run", "cards", "hand", "star"}) {
        std::string name = m;
        name[0] = static_cast<char>(name[0]);
        MotifCard(std::string("Card_") + m, m);
    }
    MotifCard("Card_stub", "question");
    // Carries no motif, just the darker ground and the border.
    Make("Card_0", kCardW, kCardH, [](cairo_t* cr, double w, double h, Rng& rng) {
        Glaze(cr, w, h, rng, pal::TileDark);
        TileBorder(cr, w, h);
    });
}

// ---------------------------------------------------------------------------------- portraits
struct Look {
    // Portraits fills these by position, and the four share a type, so swapping two compiles and
    // merely paints the wrong part. The wrap colour also serves the veil, slightly darkened, and
    // back is the lower end of a gradient that lightens upwards.
    Color skin, wrap, robe, back;
    // Independent switches in this order: HERO_5's false, true, true means no veil, but a beard
    // and glasses.
    bool veil, beard, glasses;
};

// Paints from back to front: background, robe, face, beard, headwrap, veil, eyes. Later layers
// hide the edges of earlier ones, so the order is part of the drawing. All measures are fractions
// of the size.
void Portrait(const std::string& name, const Look& k) {
    Make(name, 400, 400, [&](cairo_t* cr, double w, double h, Rng&) {
        cairo_arc(cr, w / 2, h / 2, w / 2, 0, 2 * kPi);
        // Stays in force to the end of the picture, so the robe, which runs to the bottom edge, is
        // cut to the circle and the corners receive no paint.
        cairo_clip(cr);
        VerticalGradient(cr, 0, 0, w, h, {{0, k.back.Mix(pal::Bone, 0.3)}, {1, k.back}});
        Glow(cr, w * 0.5, h * 0.45, w * 0.45, pal::Sun.Alpha(0.3));
        // Shoulders and robe.
        cairo_move_to(cr, w * 0.08, h);
        cairo_curve_to(cr, w * 0.12, h * 0.72, w * 0.3, h * 0.66, w * 0.5, h * 0.66);
        cairo_curve_to(cr, w * 0.7, h * 0.66, w * 0.88, h * 0.72, w * 0.92, h);
        cairo_close_path(cr);
        Set(cr, k.robe);
        cairo_fill(cr);
        // Face.
        cairo_save(cr);
        cairo_translate(cr, w / 2, h * 0.46);
        // Squeezes the circle into an oval, 68 pixels high and about 56 wide from the centre at
        // size 400.
        cairo_scale(cr, 0.82, 1);
        cairo_arc(cr, 0, 0, w * 0.17, 0, 2 * kPi);
        // Cairo stores path points already transformed, so the oval keeps its shape after the
        // restore, and the later layers are not squeezed.
        cairo_restore(cr);
        Set(cr, k.skin);
        cairo_fill(cr);
        // A crescent between two curves with the same ends. At size 400 it runs in the middle from
        // 224 down to 260, while the face ends at 252, so it hangs a little below the chin.
        if (k.beard) {
            cairo_move_to(cr, w * 0.37, h * 0.5);
            cairo_curve_to(cr, w * 0.38, h * 0.7, w * 0.62, h * 0.7, w * 0.63, h * 0.5);
            cairo_curve_to(cr, w * 0.56, h * 0.58, w * 0.44, h * 0.58, w * 0.37, h * 0.5);
            Set(cr, pal::Bone.Mix(pal::SandDeep, 0.2));
            cairo_fill(cr);
        }
        // Headwrap falling to the shoulders.
        cairo_move_to(cr, w * 0.3, h * 0.7);
        // Traces the outer edge from the left shoulder over the crown to the right, then returns
        // along the inner edge. The closed shape is an arch with the face showing through its
        // opening.
        cairo_curve_to(cr, w * 0.22, h * 0.4, w * 0.3, h * 0.22, w * 0.5, h * 0.2);
        cairo_curve_to(cr, w * 0.7, h * 0.22, w * 0.78, h * 0.4, w * 0.7, h * 0.7);
        cairo_line_to(cr, w * 0.66, h * 0.7);
        cairo_curve_to(cr, w * 0.68, h * 0.45, w * 0.64, h * 0.38, w * 0.5, h * 0.37);
        cairo_curve_to(cr, w * 0.36, h * 0.38, w * 0.32, h * 0.45, w * 0.34, h * 0.7);
        cairo_close_path(cr);
        Set(cr, k.wrap);
        cairo_fill(cr);
        if (k.veil) {  // the lower face covered to the eyes
            // Starts at 0.47 of the height. The eyes are centred at 0.44 with a radius of 0.014,
            // so they end near 0.454 and stay clear of the cloth.
            cairo_rectangle(cr, w * 0.33, h * 0.47, w * 0.34, h * 0.22);
            Set(cr, k.wrap.Mix(pal::Night, 0.15));
            cairo_fill(cr);
        }
        // Eyes go on last, so neither wrap nor veil can cover them. The glasses' rims have a
        // radius of 14 pixels at size 400 and centres 48 apart, which leaves a gap between them.
        for (double ex : {0.44, 0.56}) {
            cairo_arc(cr, w * ex, h * 0.44, w * 0.014, 0, 2 * kPi);
            Set(cr, pal::Night);
            cairo_fill(cr);
            if (k.glasses) {
                cairo_arc(cr, w * ex, h * 0.44, w * 0.035, 0, 2 * kPi);
                Set(cr, pal::Sun);
                cairo_set_line_width(cr, 3);
                cairo_stroke(cr);
            }
        }
    });
}

void Portraits() {
    // Three skin tones shared by the six: dark and mid are one sand colour with more or less
    // umber, light is a paler sand mixed with bone.
    const Color dark = pal::SandDeep.Mix(pal::Umber, 0.5), mid = pal::SandDeep.Mix(pal::Umber, 0.2), light = pal::Sand.Mix(pal::Bone, 0.3);
    Portrait("HERO_1", {dark, pal::Bone, pal::Umber, pal::Indigo, false, true, false});                               // Haddad
    Portrait("HERO_2", {mid, pal::Glass, pal::Terracotta, pal::Dawn, false, false, false});                           // Mira
    Portrait("HERO_3", {dark, pal::Sun, pal::Blue, pal::Sky, false, false, false});                                   // Beya
    Portrait("HERO_4", {mid, pal::Blue, pal::Indigo, pal::Dusk, true, false, false});                                 // Tarek
    Portrait("HERO_5", {light, pal::Salt, pal::SandDeep, pal::Umber, false, true, true});                             // Suhail
    Portrait("HERO_6", {mid, pal::Terracotta, pal::GlassLight.Mix(pal::Glass, 0.5), pal::Sky, false, false, false});  // Amira
}

// ---------------------------------------------------------------------------------- icons
enum class Badge { Tile, Round, Star };

// Builds the badge's outline once and uses it twice: as a clip for the ground, then as the rim.
// The motif goes on top, outside the clip.
void Icon(const std::string& name, Badge b, const std::string& motif, int size = 256) {
    Make(name, size, size, [&](cairo_t* cr, double w, double h, Rng& rng) {
        double r = w * 0.46;
        cairo_save(cr);
        if (b == Badge::Tile) {
            RoundRect(cr, w * 0.06, h * 0.06, w * 0.88, h * 0.88, w * 0.12);
        } else if (b == Badge::Round) {
            cairo_arc(cr, w / 2, h / 2, r, 0, 2 * kPi);
        } else {
            // Sixteen points alternate between the full radius and 0.82 of it, giving eight tips.
            // Starting at -pi/2 puts the first straight up. At size 256 the tips are about 118
            // from the centre and the notches about 97.
            for (int i = 0; i < 16; ++i) {
                double a = -kPi / 2 + i * kPi / 8, rr = i % 2 ? r * 0.82 : r;
                if (i == 0)
                    cairo_move_to(cr, w / 2 + std::cos(a) * rr, h / 2 + std::sin(a) * rr);
                else
                    cairo_line_to(cr, w / 2 + std::cos(a) * rr, h / 2 + std::sin(a) * rr);
            }
            cairo_close_path(cr);
        }
        // Clipping uses up the path, so a copy is kept for the rim. The copy belongs to this
        // function and must be destroyed once it has been appended.
        cairo_path_t* shape = cairo_copy_path(cr);
        cairo_clip(cr);
        if (b == Badge::Round)
            VerticalGradient(cr, 0, 0, w, h, {{0, pal::Glass.Mix(pal::GlassLight, 0.3)}, {1, pal::Glass.Mix(pal::Night, 0.3)}});
        else if (b == Badge::Star)
            VerticalGradient(cr, 0, 0, w, h, {{0, pal::Sun}, {1, pal::SandDeep}});
        else
            Glaze(cr, w, h, rng);
        // Lifts the clip before the rim is stroked; with it still set, the outer half of the line
        // would be lost. The transform is the same as when the path was copied, so the copy lands
        // exactly on the ground's edge.
        cairo_restore(cr);
        cairo_append_path(cr, shape);
        cairo_path_destroy(shape);
        Set(cr, pal::Umber);
        // About 9 pixels at size 256, so half of it reaches to roughly 122 from the centre on a
        // round badge, still inside the 128 available.
        cairo_set_line_width(cr, w * 0.035);
        cairo_stroke(cr);
        // An empty name leaves the bare badge, which is how NO_TITLE is made.
        if (!motif.empty()) {
            cairo_save(cr);
            cairo_translate(cr, w / 2, h / 2);
            // Keeps the motif in proportion to the badge: 0.64 at size 256 and 0.8 for the endings
            // at 320.
            cairo_scale(cr, w / 400, w / 400);
            Motif(cr, motif);
            cairo_restore(cr);
        }
    });
}

void Icons() {
    // Position decides the file: the first entry becomes ITEM_1. Reordering the list swaps
    // pictures between items, and the loop's count of six has to match its length.
    const char* items[] = {"compass", "bead", "rope", "sling", "cards", "bell"};
    for (int i = 0; i < 6; ++i) Icon("ITEM_" + std::to_string(i + 1), Badge::Tile, items[i]);
    Icon("SKILL_11", Badge::Round, "dunes");
    Icon("SKILL_12", Badge::Round, "sling");
    Icon("SKILL_13", Badge::Round, "eye");
    // Numbered by position like the items, so TITLE_3 shows "give".
    const char* titles[] = {"compass", "cards", "give", "drop", "star", "bell"};
    for (int i = 0; i < 6; ++i) Icon("TITLE_" + std::to_string(i + 1), Badge::Star, titles[i]);
    Icon("NO_TITLE", Badge::Star, "");
    Icon("UNKNOWN_TITLE", Badge::Star, "question");
    Icon("ENDING_1", Badge::Round, "rain", 320);
    Icon("ENDING_2", Badge::Round, "star", 320);
    // Water: the HUD's drops (96) and the result card's inline icons (64).
    for (auto [name, size, full] : {std::tuple{"Parameter_1", 96, true}, std::tuple{"ParameterLost_1", 96, false},
                                    std::tuple{"AddParameter_1", 64, true}, std::tuple{"RemoveParameter_1", 64, false}}) {
        // The flag is copied under its own name because a structured binding cannot be captured
        // directly before C++20. The drop scales with the picture: 96 / 230 is about 0.42, 64 /
        // 230 about 0.28.
        Make(name, size, size, [full = full](cairo_t* cr, double w, double h, Rng&) { WaterDrop(cr, w / 2, h * 0.55, w / 230, full); });
    }
}

// ---------------------------------------------------------------------------------- scenes
void Backgrounds() {
    // Pairs the number in the file name with its painter. The numbers are explicit because they
    // jump from 11 to 20, so a position in the list would not do.
    const std::vector<std::pair<int, void (*)(cairo_t*, double, double, Rng&)>> scenes = {
        {1, SceneTent},     {2, SceneCampDawn}, {3, SceneMarket},     {4, SceneDunes},     {5, SceneStorm},     {6, SceneRidersCamp},
        {7, SceneSaltFlat}, {8, SceneHut},      {9, SceneGlassRuins}, {10, SceneKeshGate}, {11, SceneTowerTop}, {20, SceneDeathSun}};
    for (auto& [n, paint] : scenes)
        Make("Fon_" + std::to_string(n), 1920, 1080, [paint = paint](cairo_t* cr, double w, double h, Rng& rng) {
            paint(cr, w, h, rng);
            // Must follow the painter, since it lies over the finished scene. The chapter ends and
            // finals below go straight to Make, without this call.
            EdgeShade(cr, w, h);
        });
    // The chapter ends show the road ahead: the dunes, the salt, the walls of Kesh.
    Make("ChapterEnd_1_1", 1920, 1080, SceneDunes);
    Make("ChapterEnd_2_1", 1920, 1080, SceneSaltFlat);
    Make("ChapterEnd_3_1", 1920, 1080, SceneKeshGate);
    Make("GameFinal_1_1", 1920, 1080, SceneRainOverKesh);
    Make("GameFinal_2_1", 1920, 1080, SceneOpenSand);
}

// The chapter map and its points, traced from the pack's maps/chapters.json so the road joins the
// points wherever the file puts them.
void ChapterMapArt(const nlohmann::json& chapters) {
    std::vector<std::pair<double, double>> road;
    // Keeps the file's order, which is the order the road is drawn through. Main has already
    // checked that Paths exists; each entry needs a Position with two numbers, and at throws if
    // that key is absent.
    for (const auto& p : chapters.at("Paths")) road.emplace_back(p.at("Position")[0].get<double>(), p.at("Position")[1].get<double>());
    // At 100 pixels per world unit this size shows 24 by 15 units, so a point is in view within 12
    // units of the origin sideways and 7.5 up or down. A change of size changes how much of the
    // world fits.
    Make("ChapterMap", 2400, 1500, [&](cairo_t* cr, double w, double h, Rng& rng) { SceneChapterMap(cr, w, h, rng, road); });
    const char* motifs[] = {"tent", "dunes", "water", "bell"};
    // The four markers are fixed here and do not follow the number of points in the file; a fifth
    // needs both a motif and a higher count.
    for (int i = 0; i < 4; ++i) {
        Make("ChapterPoint_" + std::to_string(i + 1), 128, 128, [&](cairo_t* cr, double w, double h, Rng&) {
            cairo_arc(cr, w / 2, h / 2, w * 0.44, 0, 2 * kPi);
            Set(cr, pal::Tile);
            // Keeps the circle for the rim. Its radius is about 56 and the rim adds 4, which stays
            // within the 64 pixels from centre to edge.
            cairo_fill_preserve(cr);
            Set(cr, pal::Terracotta);
            cairo_set_line_width(cr, 8);
            cairo_stroke(cr);
            cairo_save(cr);
            cairo_translate(cr, w / 2, h / 2);
            cairo_scale(cr, w / 420, w / 420);
            Motif(cr, motifs[i]);
            cairo_restore(cr);
        });
    }
    Make("ChapterPoint_Glow", 256, 256,
         [](cairo_t* cr, double w, double h, Rng&) { Glow(cr, w / 2, h / 2, w / 2, pal::SunHot.Alpha(0.9)); });
}

// ---------------------------------------------------------------------------------- interface
void Button(const char* name, const Color& top, const Color& rim) {
    Make(name, 420, 110, [&](cairo_t* cr, double w, double h, Rng&) {
        // The corner radius is half the box's height, 49 of 98, so the ends are half circles. The
        // margin of 6 leaves room for the outer half of the 5 pixel rim.
        RoundRect(cr, 6, 6, w - 12, h - 12, (h - 12) / 2);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
        cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
        // Every button darkens to the same night colour at the bottom; the states differ by top
        // and rim alone. The pressed one also starts from that colour, so its face is flat.
        cairo_pattern_add_color_stop_rgb(p, 1, pal::Night.r, pal::Night.g, pal::Night.b);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        Set(cr, rim);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    });
}

void Chrome() {
    Make("UI_CardFace", 480, 720, [](cairo_t* cr, double w, double h, Rng& rng) {
        RoundRect(cr, 4, 4, w - 8, h - 8, 28);
        // Set before the tile is painted so the corners come out round. It also trims the border,
        // whose band starts 1 pixel from the edge while the clip begins at 4.
        cairo_clip(cr);
        Glaze(cr, w, h, rng);
        TileBorder(cr, w, h);
    });
    Make("UI_CardBack", 480, 720, [](cairo_t* cr, double w, double h, Rng&) {
        RoundRect(cr, 4, 4, w - 8, h - 8, 28);
        cairo_clip(cr);
        VerticalGradient(cr, 0, 0, w, h, {{0, pal::Terracotta}, {1, pal::Umber}});
        Set(cr, pal::Sun.Alpha(0.3));  // a lattice of eight-point stars
        // Rows lie 70 apart and every second one shifts by half a step: the row at y = 30 starts
        // at x = 30, the row at y = 100 at x = 65. The diamonds gather in one path and are filled
        // together.
        for (double y = 30; y < h; y += 70)
            for (double x = (static_cast<int>(y / 70) % 2) * 35 + 30; x < w; x += 70) {
                cairo_move_to(cr, x, y - 18);
                cairo_line_to(cr, x + 18, y);
                cairo_line_to(cr, x, y + 18);
                cairo_line_to(cr, x - 18, y);
                cairo_close_path(cr);
            }
        cairo_fill(cr);
        cairo_save(cr);
        cairo_translate(cr, w / 2, h / 2);
        Motif(cr, "bell");
        cairo_restore(cr);
        // The rim needs the clip gone, or its outer half would be cut off. The box is inset by 4,
        // half the line's width of 8, so the rim just reaches the picture's edge.
        cairo_reset_clip(cr);
        RoundRect(cr, 4, 4, w - 8, h - 8, 28);
        Set(cr, pal::Sun);
        cairo_set_line_width(cr, 8);
        cairo_stroke(cr);
    });
    Make("UI_BigCard", 720, 960, [](cairo_t* cr, double w, double h, Rng& rng) {
        RoundRect(cr, 6, 6, w - 12, h - 12, 36);
        cairo_clip(cr);
        Glaze(cr, w, h, rng);
        TileBorder(cr, w, h);
    });
    Make("UI_Scroll", 1200, 420, [](cairo_t* cr, double w, double h, Rng& rng) {
        RoundRect(cr, 20, 20, w - 40, h - 40, 30);
        cairo_clip(cr);
        Glaze(cr, w, h, rng, pal::Bone);
        // The larger inset follows the clip, which starts at 20 here: the band spans 11 to 37, of
        // which 20 to 37 shows.
        TileBorder(cr, w, h, 24);
    });
    Make("UI_Panel", 960, 720, [](cairo_t* cr, double w, double h, Rng& rng) {
        RoundRect(cr, 8, 8, w - 16, h - 16, 24);
        cairo_clip(cr);
        Glaze(cr, w, h, rng);
        // A thinner band, spanning 4 to 20 pixels from the edge and trimmed by the clip at 8.
        TileBorder(cr, w, h, 12, 16);
    });
    Button("UI_Button", pal::Indigo, pal::Sun.Mix(pal::SandDeep, 0.4));
    Button("UI_ButtonHover", pal::Indigo.Mix(pal::Glass, 0.4), pal::SunHot);
    Button("UI_ButtonPressed", pal::Night, pal::Glass);
    Make("UI_NextButton", 160, 160, [](cairo_t* cr, double w, double h, Rng&) {
        Glow(cr, w / 2, h / 2, w / 2, pal::Glass.Alpha(0.6));
        cairo_arc(cr, w / 2, h / 2, w * 0.36, 0, 2 * kPi);
        Set(cr, pal::Indigo);
        cairo_fill_preserve(cr);
        Set(cr, pal::Sun);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
        // Left open and stroked, so it reads as a chevron; closing the path would turn it into a
        // triangle.
        cairo_move_to(cr, w * 0.42, h * 0.3);
        cairo_line_to(cr, w * 0.64, h * 0.5);
        cairo_line_to(cr, w * 0.42, h * 0.7);
        Set(cr, pal::GlassLight);
        cairo_set_line_width(cr, 12);
        cairo_stroke(cr);
    });
    for (int dir = 0; dir < 2; ++dir) {
        Make(dir ? "UI_ArrowRight" : "UI_ArrowLeft", 96, 96, [&](cairo_t* cr, double w, double h, Rng&) {
            // Mirrors the arrow about the middle: the tip lies at x = 65.3 for the right one and
            // 30.7 for the left.
            double s = dir ? 1 : -1;
            cairo_move_to(cr, w / 2 - s * w * 0.18, h * 0.25);
            cairo_line_to(cr, w / 2 + s * w * 0.18, h * 0.5);
            cairo_line_to(cr, w / 2 - s * w * 0.18, h * 0.75);
            Set(cr, pal::Terracotta);
            cairo_set_line_width(cr, 14);
            cairo_stroke(cr);
        });
    }
    Make("UI_Dimmer", 64, 64, [](cairo_t* cr, double w, double h, Rng&) {
        // One even colour throughout, so the small picture can be stretched to any size without
        // showing it.
        Set(cr, pal::UmberDark.Alpha(0.72));
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_fill(cr);
    });
    Make("UI_TitleBar", 720, 96, [](cairo_t* cr, double w, double h, Rng&) {
        RoundRect(cr, 0, 0, w, h, h / 2);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
        cairo_pattern_add_color_stop_rgba(p, 0, pal::Indigo.r, pal::Indigo.g, pal::Indigo.b, 0.95);
        cairo_pattern_add_color_stop_rgba(p, 1, pal::Night.r, pal::Night.g, pal::Night.b, 0.9);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        // The body fills the whole picture, while this outline runs 6 pixels inside it with its
        // radius cut to match, so a margin of body shows around the line.
        RoundRect(cr, 6, 6, w - 12, h - 12, (h - 12) / 2);
        Set(cr, pal::Sun.Alpha(0.8));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    });
    Make("UI_TopBar", 1920, 110, [](cairo_t* cr, double w, double h, Rng&) {
        // Both ends share one colour and only the alpha drops, so the bar fades out at the bottom
        // without changing hue.
        VerticalGradient(cr, 0, 0, w, h, {{0, pal::UmberDark.Alpha(0.85)}, {1, pal::UmberDark.Alpha(0)}});
    });
    Make("UI_HeroFrame", 440, 440, [](cairo_t* cr, double w, double h, Rng&) {
        // The ring's centre line has a radius of 208 and its width is 20, so it covers 198 to 218.
        // A 400 pixel portrait centred under it at the same scale has a radius of 200, and the
        // ring hides its edge.
        cairo_arc(cr, w / 2, h / 2, w / 2 - 12, 0, 2 * kPi);
        Set(cr, pal::Terracotta);
        cairo_set_line_width(cr, 20);
        cairo_stroke(cr);
        // A diamond every 30 degrees on the ring's centre line, reaching 12 further out, exactly
        // to the picture's edge. Every third is glass, which puts those at the right, bottom, left
        // and top; the two colours are why each is filled on its own.
        for (int i = 0; i < 12; ++i) {
            double a = i * kPi / 6, x = w / 2 + std::cos(a) * (w / 2 - 12), y = h / 2 + std::sin(a) * (h / 2 - 12);
            cairo_move_to(cr, x, y - 12);
            cairo_line_to(cr, x + 12, y);
            cairo_line_to(cr, x, y + 12);
            cairo_line_to(cr, x - 12, y);
            cairo_close_path(cr);
            Set(cr, i % 3 ? pal::Sun : pal::Glass);
            cairo_fill(cr);
        }
    });
    Make("UI_ItemSlot", 128, 128, [](cairo_t* cr, double w, double h, Rng&) {
        RoundRect(cr, 6, 6, w - 12, h - 12, 24);
        Set(cr, pal::UmberDark.Alpha(0.6));
        cairo_fill_preserve(cr);
        Set(cr, pal::Sun.Mix(pal::SandDeep, 0.4));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    });
    Make("UI_RedCross", 128, 128, [](cairo_t* cr, double w, double h, Rng&) {
        Set(cr, pal::Terracotta);
        cairo_set_line_width(cr, 16);
        cairo_move_to(cr, w * 0.2, h * 0.2);
        cairo_line_to(cr, w * 0.8, h * 0.8);
        cairo_move_to(cr, w * 0.8, h * 0.2);
        cairo_line_to(cr, w * 0.2, h * 0.8);
        cairo_stroke(cr);
    });
    Make("UI_DeathMark", 200, 200, [](cairo_t* cr, double w, double h, Rng&) {
        // The emptied drop goes first so that the slash crosses over it.
        WaterDrop(cr, w / 2, h * 0.52, 0.9, false);
        Set(cr, pal::Terracotta);
        cairo_set_line_width(cr, 14);
        cairo_move_to(cr, w * 0.22, h * 0.22);
        cairo_line_to(cr, w * 0.78, h * 0.78);
        cairo_stroke(cr);
    });
    for (int on = 0; on <= 1; ++on) {
        Make(on ? "UI_ToggleOn" : "UI_ToggleOff", 120, 64, [&](cairo_t* cr, double w, double h, Rng&) {
            RoundRect(cr, 4, 4, w - 8, h - 8, (h - 8) / 2);
            Set(cr, on ? pal::Glass : pal::TileDark.Mix(pal::Umber, 0.4));
            cairo_fill(cr);
            // The knob's centre is at x = 32 when off and 88 when on. Its radius of 22 leaves 6
            // pixels to the pill's edge all round.
            cairo_arc(cr, on ? w - h / 2 : h / 2, h / 2, h / 2 - 10, 0, 2 * kPi);
            Set(cr, pal::Bone);
            cairo_fill(cr);
        });
    }
    Make("UI_SliderTrack", 600, 32, [](cairo_t* cr, double w, double h, Rng&) {
        RoundRect(cr, 2, 8, w - 4, h - 16, 8);
        Set(cr, pal::UmberDark.Alpha(0.8));
        cairo_fill(cr);
    });
    Make("UI_SliderKnob", 56, 56, [](cairo_t* cr, double w, double h, Rng&) {
        Glow(cr, w / 2, h / 2, w / 2, pal::Glass.Alpha(0.6));
        cairo_arc(cr, w / 2, h / 2, w * 0.3, 0, 2 * kPi);
        Set(cr, pal::GlassLight);
        cairo_fill(cr);
    });
    Make("UI_Cursor", 64, 64, [](cairo_t* cr, double w, double h, Rng&) {
        Glow(cr, w / 2, h / 2, w / 2, pal::GlassLight.Alpha(0.9));
        cairo_arc(cr, w / 2, h / 2, 8, 0, 2 * kPi);
        Set(cr, pal::Bone);
        cairo_fill(cr);
    });
    Make("UI_StoryBand", 1560, 420, [](cairo_t* cr, double w, double h, Rng&) {
        // Fades in over the first 12 percent of the width, holds at 0.85, and fades out over the
        // last 12. At 1560 pixels the full strength runs from about 187 to 1373.
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
        for (auto [o, a] : {std::pair{0.0, 0.0}, {0.12, 0.85}, {0.88, 0.85}, {1.0, 0.0}})
            cairo_pattern_add_color_stop_rgba(p, o, pal::UmberDark.r, pal::UmberDark.g, pal::UmberDark.b, a);
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        for (double y : {6.0, h - 6}) {
            // Running from 15 to 85 percent keeps both lines within the part of full strength, so
            // neither hangs over the faded ends.
            cairo_move_to(cr, w * 0.15, y);
            cairo_line_to(cr, w * 0.85, y);
        }
        Set(cr, pal::Sun.Alpha(0.8));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    });
    // The game's name, in each language's own words, in the pack's rounded face.
    const std::vector<std::pair<std::string, std::string>> logos = {
        {"UI_Logo", "The Glass Caravan"}, {"UI_Logo_en_US", "The Glass Caravan"}, {"UI_Logo_ru_RU", "Стеклянный караван"}};
    for (auto& [name, text] : logos) {
        Make(name, 1200, 260, [&](cairo_t* cr, double w, double h, Rng&) {
            Glow(cr, w / 2, h / 2, w * 0.45, pal::Sun.Alpha(0.3));
            // The same words twice: a dark copy shifted 5 right and 6 down, then the bright one
            // over it. In the other order the shadow would cover the letters.
            art::CenteredText(cr, text, "Comfortaa", 112, w / 2 + 5, h / 2 + 6, pal::UmberDark.Alpha(0.85), true);
            art::CenteredText(cr, text, "Comfortaa", 112, w / 2, h / 2, pal::SunHot, true);
        });
    }
    // The save indicator: a reed pen writing on a slip of glazed tile.
    Make("UI_SaveSheet", 128, 96, [](cairo_t* cr, double w, double h, Rng& rng) {
        RoundRect(cr, 4, 4, w - 8, h - 8, 12);
        cairo_clip(cr);
        Glaze(cr, w, h, rng, pal::Bone);
        // As on the card back, the clip has to go before the rim, which is stroked on the same
        // box.
        cairo_reset_clip(cr);
        RoundRect(cr, 4, 4, w - 8, h - 8, 12);
        Set(cr, pal::Terracotta);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    });
    Make("UI_SaveInk", 88, 24, [](cairo_t* cr, double w, double h, Rng&) {
        cairo_move_to(cr, 4, h / 2);
        // Each curve advances 11 pixels, swinging up and then down, and starts and ends at
        // mid-height so the next joins smoothly. Eight are drawn; the last starts at x = 81 and
        // ends at 92, so the line runs out over the right edge of the 88 wide picture.
        for (double x = 4; x < w - 4; x += 11) cairo_curve_to(cr, x + 3, 2, x + 6, h - 2, x + 11, h / 2);
        Set(cr, pal::Indigo);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    });
    Make("UI_SaveQuill", 96, 96, [](cairo_t* cr, double w, double h, Rng&) {
        cairo_move_to(cr, 4, h - 4);
        cairo_line_to(cr, w - 10, 12);
        Set(cr, pal::SandDeep);
        cairo_set_line_width(cr, 9);
        cairo_stroke(cr);
        // The point starts at the same lower left end as the shaft and is drawn over it in ink
        // colour.
        cairo_move_to(cr, 4, h - 4);
        cairo_line_to(cr, 16, h - 24);
        Set(cr, pal::Indigo);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    });
}

// ---------------------------------------------------------------------------------- glyphs
// The round HUD and menu buttons' glyphs: light lines on a shadow, one glass touch each.
void Glyph(const std::string& name, const std::function<void(cairo_t*)>& path, const std::function<void(cairo_t*)>& accent) {
    // Runs the path twice, for shadow and for line, so the callback may only build a path and must
    // leave colour and stroking to this function. No size is passed on: callbacks use fixed
    // coordinates on the 128 pixel square.
    Make(name, 128, 128, [&](cairo_t* cr, double, double, Rng&) {
        cairo_save(cr);
        cairo_translate(cr, 2, 3);
        path(cr);
        Set(cr, pal::Night.Alpha(0.7));
        // Wider than the light line's 8, so the shadow shows on both sides as well as at its
        // offset.
        cairo_set_line_width(cr, 11);
        cairo_stroke(cr);
        cairo_restore(cr);
        path(cr);
        Set(cr, pal::Bone);
        cairo_set_line_width(cr, 8);
        cairo_stroke(cr);
        // The stroke before it has emptied the path, so the fill touches just the accent.
        accent(cr);
        Set(cr, pal::GlassLight);
        cairo_fill(cr);
    });
}

void Glyphs() {
    // Captures by value because the returned function runs after dot has ended; references to its
    // parameters would dangle.
    auto dot = [](double x, double y, double r) { return [=](cairo_t* cr) { cairo_arc(cr, x, y, r, 0, 2 * kPi); }; };
    Glyph(
        "UI_IconMenu",
        [](cairo_t* cr) {
            for (double y : {36.0, 64.0, 92.0}) {
                cairo_move_to(cr, 30, y);
                cairo_line_to(cr, 98, y);
            }
        },
        dot(104, 36, 6));
    Glyph(
        "UI_IconBook",
        [](cairo_t* cr) {
            // One unbroken line: from the top of the spine round the left page to its foot, round
            // the right page back to the top, and finally down the spine.
            cairo_move_to(cr, 64, 40);
            cairo_curve_to(cr, 50, 30, 30, 30, 20, 36);
            cairo_line_to(cr, 20, 96);
            cairo_curve_to(cr, 30, 90, 50, 90, 64, 100);
            cairo_curve_to(cr, 78, 90, 98, 90, 108, 96);
            cairo_line_to(cr, 108, 36);
            cairo_curve_to(cr, 98, 30, 78, 30, 64, 40);
            cairo_line_to(cr, 64, 100);
        },
        dot(64, 24, 6));
    Glyph(
        "UI_IconStatuses",
        [](cairo_t* cr) {
            // The sides cross over: the top right corner joins the bottom left, and closing the
            // path joins the bottom right to the top left. They meet at (64, 64), making two
            // triangles tip to tip, with the dot in the lower one.
            cairo_move_to(cr, 36, 24);
            cairo_line_to(cr, 92, 24);
            cairo_line_to(cr, 36, 104);
            cairo_line_to(cr, 92, 104);
            cairo_close_path(cr);
        },
        dot(64, 88, 8));
    Glyph(
        "UI_IconMap",
        [](cairo_t* cr) {
            // Each bottom corner lies 68 below the top corner at the same x, so the zigzag edges
            // run parallel like a folded sheet.
            cairo_move_to(cr, 20, 34);
            cairo_line_to(cr, 48, 24);
            cairo_line_to(cr, 80, 36);
            cairo_line_to(cr, 108, 26);
            cairo_line_to(cr, 108, 94);
            cairo_line_to(cr, 80, 104);
            cairo_line_to(cr, 48, 92);
            cairo_line_to(cr, 20, 102);
            cairo_close_path(cr);
        },
        dot(64, 64, 8));
    Glyph(
        "UI_IconCommunity",
        [](cairo_t* cr) {
            for (double x : {36.0, 64.0, 92.0}) {
                // An arc joins itself to the current point with a line, so without a new sub-path
                // each head after the first would be tied to the shoulders before it.
                cairo_new_sub_path(cr);
                cairo_arc(cr, x, 48, 12, 0, 2 * kPi);
                cairo_move_to(cr, x - 18, 96);
                cairo_curve_to(cr, x - 16, 72, x + 16, 72, x + 18, 96);
            }
        },
        dot(64, 24, 6));
    Glyph(
        "UI_IconMessage",
        [](cairo_t* cr) {
            RoundRect(cr, 20, 26, 88, 62, 18);
            // The tail starts and ends on the bubble's lower edge, 26 + 62 = 88, and is left open
            // there.
            cairo_move_to(cr, 44, 88);
            cairo_line_to(cr, 36, 106);
            cairo_line_to(cr, 60, 88);
        },
        dot(64, 57, 7));
}

}  // namespace

// Returns 2 for a wrong argument count and 1 for an unreadable chapter map. The map is read before
// anything is drawn, so a bad one leaves the sprites folder untouched.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: quillmark-caravan-art <sprites folder> <chapters.json>\n");
        return 2;
    }
    gOut = argv[1];
    std::ifstream chaptersFile(argv[2]);
    // The last argument turns exceptions off: a missing file or broken JSON gives a discarded
    // value, which the next test catches.
    nlohmann::json chapters = nlohmann::json::parse(chaptersFile, nullptr, false);
    if (chapters.is_discarded() || !chapters.contains("Paths")) {
        std::fprintf(stderr, "quillmark-caravan-art: cannot read the chapter map %s\n", argv[2]);
        return 1;
    }
    // The groups can run in any order, since each picture has its own canvas and its own seed.
    Cards();
    Portraits();
    Icons();
    Backgrounds();
    ChapterMapArt(chapters);
    Chrome();
    Glyphs();
    gWritten += art::DrawButtonPrompts(gOut);
    std::printf("quillmark-caravan-art: %d pictures\n", gWritten);
    return 0;
}
