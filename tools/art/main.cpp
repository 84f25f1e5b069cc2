// quillmark-art: draws every picture of the demo pack into games/demo/sprites/.
//
//     quillmark-art <sprites folder> <travel.json>
//
// One art direction throughout (see docs/art-direction.md): a night coast in ink blues and sea
// teals, engraved silhouettes, soft fog, and ember orange for every light that matters. Cards,
// icons and the interface are parchment with ink. Every picture is seeded by its own name, so
// the output is the same on every run.
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Animations.h"
#include "MapArt.h"
#include "Endings.h"
#include "Motifs.h"
#include "Paint.h"
#include "Prompts.h"
#include "Scenes.h"

using namespace art;

namespace {

// Set once in main before the first painter runs; Save joins it to the picture name with a slash,
// so it is given as a folder without one at the end.
std::string gOut;
// Counts the pictures that went through Save. main adds the number returned by DrawButtonPrompts
// before it prints the total.
int gWritten = 0;

// Ends the whole run with status 1 at the first picture that cannot be written, so a run that
// reaches its closing line has saved everything that came through here. Pictures written before
// the failure stay on disk.
void Save(Picture& p, const std::string& name) {
    std::string file = gOut + "/" + name + ".png";
    if (!p.Save(file)) {
        std::fprintf(stderr, "quillmark-art: cannot write %s\n", file.c_str());
        std::exit(1);
    }
    ++gWritten;
}

// Paints a picture of the given size with `draw` and saves it under `name`.
void Make(const std::string& name, int w, int h, const std::function<void(cairo_t*, double, double, Rng&)>& draw) {
    // The picture lives only for this call and draw has finished before Make returns, so callers
    // may capture loop variables and locals by reference. Several painters defined elsewhere
    // receive Make itself as an argument, which gives their pictures the same seeding, saving and
    // counting.
    Picture p(w, h);
    // The seed is the file name without folder or extension, so renaming a picture also changes
    // its random details.
    Rng rng(name);
    draw(p.cr, w, h, rng);
    Save(p, name);
}

// ---------------------------------------------------------------------------------- cards
constexpr int kCardW = 480, kCardH = 640;

// Fills the whole area without clipping, so a caller that wants rounded corners or a smaller sheet
// has to set its clip first. It also takes random values for the fibres, and whatever the caller
// paints afterwards with the same rng depends on how many were taken here.
void Parchment(cairo_t* cr, double w, double h, Rng& rng, const Color& tint = pal::Parchment) {
    // The bright centre sits a little above the middle and the radius is three quarters of the
    // longer side. On a 480 x 640 card the radius is 480 and the farthest corner is about 426
    // away, so the corners reach roughly 0.89 of the way to the edge colour.
    cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h * 0.45, 0, w / 2, h * 0.45, std::max(w, h) * 0.75);
    cairo_pattern_add_color_stop_rgb(p, 0, tint.r, tint.g, tint.b);
    // The rim is derived from the tint, so a caller that passes another tint gets a rim that goes
    // with it.
    Color edge = tint.Mix(pal::ParchmentDark, 0.9);
    cairo_pattern_add_color_stop_rgb(p, 1, edge.r, edge.g, edge.b);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    Set(cr, pal::Rust.Alpha(0.06));  // a few fibres so it reads as paper, not flat colour
    cairo_set_line_width(cr, 1.2);
    for (int i = 0; i < 60; ++i) {
        double x = rng.Next() * w, y = rng.Next() * h;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + rng.Range(-30, 30), y + rng.Range(-4, 4));
    }
    // All sixty fibres are collected in one path and stroked once, so places where they cross do
    // not become darker, as they would with a translucent stroke per fibre.
    cairo_stroke(cr);
}

// The insets are fixed pixel distances, not shares of the size, so the frame is equally heavy on a
// 480 x 640 card and on the 720 x 960 one. Callers draw it last, over the parchment and the motif,
// and with any scaling already undone.
void CardBorder(cairo_t* cr, double w, double h) {
    Set(cr, pal::Ink.Alpha(0.85));
    cairo_set_line_width(cr, 4);
    cairo_rectangle(cr, 16, 16, w - 32, h - 32);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 1.5);
    cairo_rectangle(cr, 26, 26, w - 52, h - 52);
    cairo_stroke(cr);
    // The dots sit on the corners of the thin inner line. With radius 6 around 26 they cover 20 to
    // 32, which stays clear of the heavy outer line (14 to 18) and of the picture window that
    // starts at 34.
    for (double cx : {26.0, w - 26}) {
        for (double cy : {26.0, h - 26}) {
            Set(cr, pal::Ember);
            cairo_arc(cr, cx, cy, 6, 0, 2 * kPi);
            cairo_fill(cr);
        }
    }
}

// The motif is drawn around its own origin, so the context is moved to a point slightly above the
// card's middle and enlarged before Motif runs. The frame number goes straight to Motif; the still
// cards leave it at 0.
void MotifCard(const std::string& name, const std::string& motif, int frame = 0) {
    Make(name, kCardW, kCardH, [&](cairo_t* cr, double w, double h, Rng& rng) {
        Parchment(cr, w, h, rng);
        cairo_save(cr);
        cairo_translate(cr, w / 2, h * 0.47);
        cairo_scale(cr, 1.25, 1.25);
        Motif(cr, rng, motif, frame);
        cairo_restore(cr);
        CardBorder(cr, w, h);
    });
}

// A small landscape framed as a card: the same painters as the backgrounds.
void VistaCard(const std::string& name, const std::function<void(cairo_t*, double, double, Rng&)>& scene) {
    // The scene receives the size of the window, 412 x 572 on a 480 x 640 card, and after the
    // translation its own (0, 0) is the window's corner. It therefore composes itself for the card
    // just as it would for a full background.
    Make(name, kCardW, kCardH, [&](cairo_t* cr, double w, double h, Rng& rng) {
        Parchment(cr, w, h, rng);
        cairo_save(cr);
        // The clip has to be set before the translation, because the rectangle is given in card
        // coordinates. It cuts off whatever a scene draws past its area and keeps the parchment
        // margin visible.
        RoundRect(cr, 34, 34, w - 68, h - 68, 6);
        cairo_clip(cr);
        cairo_translate(cr, 34, 34);
        scene(cr, w - 68, h - 68, rng);
        // Drops both the clip and the shift; without this the border would be moved by 34 pixels
        // and cut off at the window.
        cairo_restore(cr);
        CardBorder(cr, w, h);
    });
}

void Cards() {
    const std::vector<std::pair<std::string, std::string>> still = {
        {"Card_lantern", "lantern"}, {"Card_knife", "knife"}, {"Card_coin", "coin"}, {"Card_bread", "bread"}, {"Card_boat", "boat"},
        {"Card_oar", "oar"},         {"Card_key", "key"},     {"Card_book", "book"}, {"Card_hand", "hand"},   {"Card_road", "road"},
        {"Card_door", "door"},       {"Card_talk", "talk"},   {"Card_run", "run"},   {"Card_fire", "fire"},   {"Card_candle", "candle"},
        {"Card_rope", "rope"},       {"Card_cards", "cards"}, {"Card_horn", "horn"}, {"Card_star", "star"},   {"Card_lens", "lens"},
        {"Card_shawl", "shawl"},     {"Card_fight", "fight"}, {"Card_give", "give"}, {"Card_grab", "grab"},   {"Card_eye", "eye"},
    };
    for (auto& [name, motif] : still) MotifCard(name, motif);
    // Frame-cycled pictures: the first frame doubles as the still picture.
    for (int f = 1; f <= 4; ++f) MotifCard("Card_flame_" + std::to_string(f), "flame", f);
    // Uses frame 1 again under a name without a number. The parchment fibres follow the name's own
    // seed.
    MotifCard("Card_flame", "flame", 1);
    for (int f = 1; f <= 3; ++f) MotifCard("Card_fog_" + std::to_string(f), "fog", f);
    MotifCard("Card_fog", "fog", 1);
    // Layered pictures: a base and three transparent layers that move apart on hover.
    Make("Card_sea", kCardW, kCardH, [](cairo_t* cr, double w, double h, Rng& rng) {
        // Only the base carries parchment and border. The numbered layers leave their background
        // transparent so that they can be stacked on it, and they are laid out in the same card
        // coordinates.
        Parchment(cr, w, h, rng);
        VerticalGradient(cr, 34, 34, w - 68, h - 68, {{0, pal::Dusk.Mix(pal::Parchment, 0.3)}, {1, pal::Sea.Mix(pal::Parchment, 0.2)}});
        CardBorder(cr, w, h);
    });
    Make("Card_sea_1", kCardW, kCardH, [](cairo_t* cr, double w, double h, Rng& rng) {
        // The same window that the base fills with its gradient, so the water lines cannot run
        // over the parchment margin or the border.
        cairo_rectangle(cr, 34, 34, w - 68, h - 68);
        cairo_clip(cr);
        WaterLines(cr, rng, w - 80, h * 0.5, h * 0.62, pal::SeaLight, 30);
        Lighthouse(cr, w * 0.75, h * 0.5, 0.6, pal::Ink, true);
    });
    Make("Card_sea_2", kCardW, kCardH, [](cairo_t* cr, double w, double h, Rng&) { Boat(cr, w * 0.45, h * 0.66, 1.1, pal::Ink, true); });
    Make("Card_sea_3", kCardW, kCardH, [](cairo_t* cr, double w, double h, Rng& rng) {
        cairo_rectangle(cr, 34, 34, w - 68, h - 68);
        cairo_clip(cr);
        // Four wave lines, 26 pixels apart. Each starts at x = 40 and adds eight humps of 50,
        // ending at 440, just inside the window's right edge at 446. The relative curves need the
        // starting point set by the move, and the stroke clears the path before the next line
        // begins.
        for (int i = 0; i < 4; ++i) {
            cairo_move_to(cr, 40, h * 0.72 + i * 26);
            for (int k = 0; k < 8; ++k) cairo_rel_curve_to(cr, 12, -12, 38, -12, 50, 0);
            Set(cr, pal::Deep);
            cairo_set_line_width(cr, 9);
            cairo_stroke(cr);
        }
        FogBand(cr, rng, w, h * 0.8, 50, pal::Fog.Alpha(0.4), 8);
    });
    // Card_sky: a night base under stars, clouds and the copper dome.
    Make("Card_sky", kCardW, kCardH, [](cairo_t* cr, double w, double h, Rng& rng) {
        Parchment(cr, w, h, rng);
        VerticalGradient(cr, 34, 34, w - 68, h - 68, {{0, pal::Night}, {1, pal::Dusk.Mix(pal::Parchment, 0.2)}});
        CardBorder(cr, w, h);
    });
    Make("Card_sky_1", kCardW, kCardH, [](cairo_t* cr, double w, double h, Rng& rng) {
        cairo_rectangle(cr, 40, 40, w - 80, h * 0.55);
        cairo_clip(cr);
        Stars(cr, rng, w, h * 0.6, 90);
    });
    Make("Card_sky_2", kCardW, kCardH, [](cairo_t* cr, double w, double h, Rng& rng) {
        cairo_rectangle(cr, 34, 34, w - 68, h - 68);
        cairo_clip(cr);
        // Each cloud is a round glow of radius 40 stretched to 100 across. The save and restore
        // belong inside the loop, otherwise every cloud would be placed and stretched relative to
        // the one before it.
        for (int i = 0; i < 5; ++i) {
            cairo_save(cr);
            cairo_translate(cr, rng.Range(80, w - 80), rng.Range(120, h * 0.5));
            cairo_scale(cr, 2.5, 1);
            Glow(cr, 0, 0, 40, pal::Fog.Alpha(0.6));
            cairo_restore(cr);
        }
    });
    Make("Card_sky_3", kCardW, kCardH, [](cairo_t* cr, double w, double h, Rng& rng) {
        cairo_rectangle(cr, 34, 34, w - 68, h - 68);
        cairo_clip(cr);
        // The crags come first, since the dome is painted over them.
        Crags(cr, rng, w - 80, h * 0.75, 120, 3, pal::Ink, h - 40);
        Dome(cr, w * 0.4, h * 0.66, 0.7, pal::Copper.Mix(pal::Ink, 0.5), true);
    });
    Make("Card_0", kCardW, kCardH, [](cairo_t* cr, double w, double h, Rng& rng) {
        Parchment(cr, w, h, rng);
        VerticalGradient(cr, 34, 34, w - 68, h - 68, {{0, pal::Night.Mix(pal::Parchment, 0.15)}, {1, pal::Dusk.Mix(pal::Parchment, 0.35)}});
        CardBorder(cr, w, h);
    });
    Make("Card_stub", kCardW, kCardH, [](cairo_t* cr, double w, double h, Rng& rng) {
        // A different tint sets this card apart from the ordinary parchment. The motif is also
        // left at its own scale here instead of the 1.25 that MotifCard applies.
        Parchment(cr, w, h, rng, pal::Parchment.Mix(pal::FogDim, 0.3));
        cairo_save(cr);
        cairo_translate(cr, w / 2, h * 0.47);
        Motif(cr, rng, "question");
        cairo_restore(cr);
        CardBorder(cr, w, h);
    });
    // Layered scenes are called with -1, so that one picture holds all their layers.
    VistaCard("Card_vista_beacon", [](cairo_t* cr, double w, double h, Rng& r) { SceneCape(cr, w, h, r, -1, false); });
    VistaCard("Card_vista_marsh", [](cairo_t* cr, double w, double h, Rng& r) { SceneMarshRoad(cr, w, h, r); });
    VistaCard("Card_vista_chapel", [](cairo_t* cr, double w, double h, Rng& r) { SceneChapel(cr, w, h, r, -1); });
    VistaCard("Card_vista_heights", [](cairo_t* cr, double w, double h, Rng& r) { SceneMountainRoad(cr, w, h, r); });
    VistaCard("Card_vista_storm", [](cairo_t* cr, double w, double h, Rng& r) { SceneLampRoom(cr, w, h, r, 0); });
    VistaCard("Card_vista_dawn", [](cairo_t* cr, double w, double h, Rng& r) { SceneMill(cr, w, h, r); });
    VistaCard("Card_vista_stars", [](cairo_t* cr, double w, double h, Rng& r) { SceneObservatory(cr, w, h, r, -1); });
}

// ---------------------------------------------------------------------------------- backgrounds
void Backgrounds() {
    const int W = 1920, H = 1080;
    // A layer is reached by painting the ones behind it first, so one background costs 1 + 2 + 3 =
    // 6 scene calls, and the four layered ones 24.
    for (int layer = 1; layer <= 3; ++layer) {
        std::string n = "_" + std::to_string(layer);
        // Layers share the scene's seed so the three of them line up into one picture.
        auto layered = [&](const std::string& base, auto scene) {
            Picture p(W, H);
            // Seeded by the shared base name, not by the name of the file. This is why the layers
            // do not go through Make, which would seed them with the number attached and give each
            // one a different scenery.
            Rng rng(base);
            for (int skip = 3; skip > layer; --skip) {  // advance the random source past the layers behind
                // The scratch picture is thrown away; only the random values the scene takes while
                // painting it matter. For layer 1 the loop paints 3 and then 2, for layer 2 just
                // 3, and for layer 3 nothing. A scene must therefore take the same random values
                // for a layer whichever picture it is painting on.
                Picture scratch(W, H);
                scene(scratch.cr, W, H, rng, skip);
            }
            scene(p.cr, W, H, rng, layer);
            Save(p, base + n);
        };
        layered("Fon_1", SceneSaltgrave);
        layered("Fon_5", SceneChapel);
        layered("Fon_9", SceneObservatory);
        // This scene takes one argument more than the others, so a lambda fixes it and gives the
        // shape that layered expects.
        layered("Fon_10", [](cairo_t* cr, double w, double h, Rng& r, int l) { SceneCape(cr, w, h, r, l, false); });
    }
    Make("Fon_2", W, H, [](cairo_t* cr, double w, double h, Rng& r) { SceneWorkshop(cr, w, h, r); });
    Make("Fon_3", W, H, [](cairo_t* cr, double w, double h, Rng& r) { SceneFerry(cr, w, h, r, ""); });
    // The ferry's signpost is written in the player's language.
    Make("Fon_3_en_US", W, H, [](cairo_t* cr, double w, double h, Rng& r) { SceneFerry(cr, w, h, r, "FERRY"); });
    // The sign texts hold letters outside ASCII, and cairo's text functions take UTF-8, so this
    // source has to stay saved and compiled as UTF-8.
    Make("Fon_3_ru_RU", W, H, [](cairo_t* cr, double w, double h, Rng& r) { SceneFerry(cr, w, h, r, "ПАРОМ"); });
    Make("Fon_3_de_DE", W, H, [](cairo_t* cr, double w, double h, Rng& r) { SceneFerry(cr, w, h, r, "FÄHRE"); });
    Make("Fon_4", W, H, [](cairo_t* cr, double w, double h, Rng& r) { SceneMill(cr, w, h, r); });
    Make("Fon_6", W, H, [](cairo_t* cr, double w, double h, Rng& r) { SceneSluice(cr, w, h, r, false); });
    Make("Fon_7", W, H, [](cairo_t* cr, double w, double h, Rng& r) { SceneInn(cr, w, h, r); });
    Make("Fon_8", W, H, [](cairo_t* cr, double w, double h, Rng& r) { SceneQuarry(cr, w, h, r); });
    Make("Fon_11", W, H, [](cairo_t* cr, double w, double h, Rng& r) { SceneMarshRoad(cr, w, h, r); });
    Make("Fon_12", W, H, [](cairo_t* cr, double w, double h, Rng& r) { SceneMountainRoad(cr, w, h, r); });
    Make("Fon_13", W, H, [](cairo_t* cr, double w, double h, Rng& r) { SceneLampRoom(cr, w, h, r, 0); });
    Make("Fon_14", W, H, [](cairo_t* cr, double w, double h, Rng& r) { SceneNave(cr, w, h, r); });
    Make("Fon_20", W, H, [](cairo_t* cr, double w, double h, Rng& r) { SceneDeathFog(cr, w, h, r); });
    Make("Fon_21", W, H, [](cairo_t* cr, double w, double h, Rng& r) { SceneDeathEmber(cr, w, h, r); });
    // Info texts, chapter ends and finals.
    Make("Fon_22", W, H, [](cairo_t* cr, double w, double h, Rng& r) { SceneGreyTide(cr, w, h, r); });
    Make("Fon_23", W, H, [](cairo_t* cr, double w, double h, Rng& r) { SceneHarrowHeights(cr, w, h, r); });
    Make("UI_StoryBand", 1560, 420, [](cairo_t* cr, double w, double h, Rng&) { StoryBand(cr, w, h); });
    // The final and chapter pictures reuse the painters of the backgrounds and differ by a flag or
    // variant: the sluice is passed open as true here, while Fon_6 passes false.
    Make("ChapterEnd_1_1", W, H, [](cairo_t* cr, double w, double h, Rng& r) { SceneSluice(cr, w, h, r, true); });
    Make("ChapterEnd_2_1", W, H, [](cairo_t* cr, double w, double h, Rng& r) { SceneLampRoom(cr, w, h, r, 3); });
    Make("GameFinal_1_1", W, H, [](cairo_t* cr, double w, double h, Rng& r) { SceneCape(cr, w, h, r, -1, true); });
    Make("GameFinal_2_1", W, H, [](cairo_t* cr, double w, double h, Rng& r) { SceneLampRoom(cr, w, h, r, 2); });
    Make("GameFinal_3_1", W, H, [](cairo_t* cr, double w, double h, Rng& r) { SceneDawnSea(cr, w, h, r); });
}

// ---------------------------------------------------------------------------------- portraits
struct HeroLook {
    // Alpha counts for the cloak and the skin: HERO_5 and HERO_9 pass translucent colours, and the
    // background and glow then show through the figure.
    Color bg, cloak, skin;
    // Selects the branch in Portrait, with 1 to 9 in use. A number without a branch would leave a
    // plain head and shoulders.
    int feature;  // what makes the silhouette theirs
};

// Painted strictly from back to front: background, glow, shoulders, head, eyes, then the feature
// over the face, and last the ring. A feature that covers the eyes, such as the mask, relies on
// being drawn after them.
void Portrait(const std::string& name, const HeroLook& look) {
    Make(name, 400, 400, [&](cairo_t* cr, double w, double h, Rng& rng) {
        // Everything but the ring is held inside a disc of radius 194. The ring's heavy line is
        // centred on that same radius and covers 189 to 199, so it hides the edge of the clip.
        cairo_arc(cr, w / 2, h / 2, w / 2 - 6, 0, 2 * kPi);
        cairo_clip(cr);
        VerticalGradient(cr, 0, 0, w, h, {{0, look.bg.Mix(pal::Night, 0.3)}, {1, look.bg}});
        Glow(cr, w * 0.5, h * 0.45, w * 0.45, pal::Ember.Alpha(look.feature == 5 ? 0.1 : 0.35));
        double cx = w / 2, cy = h * 0.46;
        // shoulders and head
        cairo_move_to(cr, cx - 170, h);
        cairo_curve_to(cr, cx - 160, h * 0.72, cx - 90, h * 0.66, cx, h * 0.66);
        cairo_curve_to(cr, cx + 90, h * 0.66, cx + 160, h * 0.72, cx + 170, h);
        cairo_close_path(cr);
        Set(cr, look.cloak);
        cairo_fill(cr);
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        // Squeezes a circle of radius 78 into a head about 64 wide and 78 high, measured from the
        // centre.
        cairo_scale(cr, 0.82, 1);
        cairo_arc(cr, 0, 0, 78, 0, 2 * kPi);
        // Restoring does not discard the path, which cairo keeps apart from the saved state, so
        // the fill below still gets the ellipse. The same pattern recurs wherever a circle is
        // flattened; where such a shape is stroked, it keeps the line evenly thick.
        cairo_restore(cr);
        Set(cr, look.skin);
        cairo_fill(cr);
        Set(cr, pal::Ink.Alpha(0.7));  // closed, calm eyes: engraved strokes
        cairo_set_line_width(cr, 4);
        // One pass for each side, at 26 left and right of the centre. The angles run through the
        // lower half of the circle, because y grows downwards, and stop 0.2 short at both ends.
        // Stroking inside the loop clears the path, so no line joins the two eyes.
        for (int s = -1; s <= 1; s += 2) {
            cairo_arc(cr, cx + s * 26, cy - 4, 12, 0.2, kPi - 0.2);
            cairo_stroke(cr);
        }
        switch (look.feature) {
            case 1:  // Orrin: white beard and a soot cap
                cairo_move_to(cr, cx - 56, cy + 20);
                cairo_curve_to(cr, cx - 50, cy + 120, cx + 50, cy + 120, cx + 56, cy + 20);
                Set(cr, pal::Bone);
                cairo_fill(cr);
                // From pi to twice pi is the upper half of the circle in a picture whose y grows
                // downwards, which makes a cap rather than a bowl.
                cairo_arc(cr, cx, cy - 40, 66, kPi, 2 * kPi);
                Set(cr, pal::Ink);
                cairo_fill(cr);
                break;
            case 2:  // Hesk: a deep hood
            case 3:  // Abeline: a nun's veil
                // One closed outline: up the outer edge from the left hem, over the top and down
                // to the right hem, then back along the inner edge. The area left out is the
                // opening for the face, and its top at cy - 82 lies just above the top of the head
                // at cy - 78.
                cairo_move_to(cr, cx - 110, h);
                cairo_curve_to(cr, cx - 120, cy - 40, cx - 70, cy - 120, cx, cy - 115);
                cairo_curve_to(cr, cx + 70, cy - 120, cx + 120, cy - 40, cx + 110, h);
                cairo_line_to(cr, cx + 70, h);
                cairo_curve_to(cr, cx + 80, cy, cx + 60, cy - 80, cx, cy - 82);
                cairo_curve_to(cr, cx - 60, cy - 80, cx - 80, cy, cx - 70, h);
                cairo_close_path(cr);
                Set(cr, look.feature == 2 ? pal::Ink : pal::FogDim.Mix(pal::Ink, 0.4));
                cairo_fill(cr);
                if (look.feature == 3) {
                    // The halo goes down before the candle, so that the light does not wash over
                    // the stick.
                    Glow(cr, cx + 110, cy + 90, 60, pal::Ember.Alpha(0.8));
                    Set(cr, pal::Bone);
                    cairo_rectangle(cr, cx + 104, cy + 92, 12, 50);
                    cairo_fill(cr);
                }
                break;
            case 4:  // Tamsin: a headscarf tied under the chin
                cairo_move_to(cr, cx - 80, cy + 30);
                cairo_curve_to(cr, cx - 96, cy - 110, cx + 96, cy - 110, cx + 80, cy + 30);
                cairo_curve_to(cr, cx + 60, cy - 50, cx - 60, cy - 50, cx - 80, cy + 30);
                Set(cr, pal::Rust);
                cairo_fill(cr);
                break;
            case 5:  // Ansel, drowned: fog and dripping water
            case 9:  // Ansel at peace: the same figure, warm
                cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
                // These two looks are the ones that take random values; the other portraits have
                // fixed shapes. The drops scatter from 40 to 200 below the face's centre, and the
                // lower ones may fall outside the disc, where the clip removes them.
                for (int i = 0; i < 14; ++i) {
                    double x = cx + rng.Range(-90, 90), y = cy + rng.Range(40, 200);
                    Set(cr, (look.feature == 5 ? pal::SeaLight : pal::EmberHot).Alpha(0.6));
                    cairo_arc(cr, x, y, rng.Range(3, 7), 0, 2 * kPi);
                    cairo_fill(cr);
                }
                // Laid over the finished face and the drops, so the haze veils them instead of
                // standing behind them.
                Glow(cr, cx, cy, 150, (look.feature == 5 ? pal::Fog : pal::EmberHot).Alpha(0.45));
                break;
            case 6:  // Bram: broad-brimmed hat and a crook
                cairo_save(cr);
                cairo_translate(cr, cx, cy - 60);
                // Turns the circle of radius 70 into a brim 147 wide and 28 high from its centre.
                // The ink set after the restore also serves for the crown and the crook.
                cairo_scale(cr, 2.1, 0.4);
                cairo_arc(cr, 0, 0, 70, 0, 2 * kPi);
                cairo_restore(cr);
                Set(cr, pal::Ink);
                cairo_fill(cr);
                cairo_arc(cr, cx, cy - 70, 60, kPi, 2 * kPi);
                cairo_fill(cr);
                cairo_set_line_width(cr, 12);
                cairo_move_to(cr, cx + 140, h);
                cairo_line_to(cr, cx + 140, cy - 60);
                // The arc begins at angle 0, which is cx + 115 + 25 = cx + 140, exactly where the
                // shaft ends, so shaft and hook form one unbroken line.
                cairo_arc(cr, cx + 115, cy - 60, 25, 0, kPi);
                cairo_stroke(cr);
                break;
            case 7:  // Cinder: silver mask and ash-red hair
                cairo_move_to(cr, cx - 90, cy + 90);
                cairo_curve_to(cr, cx - 120, cy - 130, cx + 120, cy - 130, cx + 90, cy + 90);
                cairo_curve_to(cr, cx + 70, cy - 60, cx - 70, cy - 60, cx - 90, cy + 90);
                Set(cr, pal::EmberDeep);
                cairo_fill(cr);
                // Spans cy - 26 to cy + 16 and so covers the closed eyes stroked earlier around cy
                // - 4; the open round ones are then drawn on top of it.
                RoundRect(cr, cx - 66, cy - 26, 132, 42, 20);
                Set(cr, Hex(0xc9d1d8));
                cairo_fill(cr);
                Set(cr, pal::Ink);
                // Both circles go into one path. cairo links the second to the first with a
                // straight line at the height of their centres, but that line encloses no area, so
                // the fill shows just two discs.
                cairo_arc(cr, cx - 26, cy - 5, 8, 0, 2 * kPi);
                cairo_arc(cr, cx + 26, cy - 5, 8, 0, 2 * kPi);
                cairo_fill(cr);
                break;
            case 8:  // Ysolde: a fur collar and a brass telescope
                // Eighteen tufts in steps of 17, from cx - 150 to cx + 139. Their radius of 18
                // makes neighbours overlap into one collar, and the sine gives an uneven edge
                // without taking random values.
                for (int i = 0; i < 18; ++i) {
                    cairo_arc(cr, cx - 150 + i * 17, h * 0.7 + std::sin(i) * 6, 18, 0, 2 * kPi);
                    Set(cr, pal::ParchmentDark.Mix(pal::Rust, 0.3));
                    cairo_fill(cr);
                }
                cairo_save(cr);
                cairo_translate(cr, cx + 110, cy + 40);
                cairo_rotate(cr, -0.6);
                cairo_rectangle(cr, -14, -90, 28, 160);
                Set(cr, pal::Copper);
                cairo_fill(cr);
                cairo_restore(cr);
                break;
        }
        // The ring reaches out to radius 199 while the clip ends at 194, so the clip has to go
        // first or the outer half of the line would be lost.
        cairo_reset_clip(cr);
        cairo_arc(cr, w / 2, h / 2, w / 2 - 6, 0, 2 * kPi);
        Set(cr, pal::Copper.Mix(pal::Ink, 0.3));
        cairo_set_line_width(cr, 10);
        cairo_stroke(cr);
        cairo_arc(cr, w / 2, h / 2, w / 2 - 16, 0, 2 * kPi);
        Set(cr, pal::Ember.Alpha(0.7));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    });
}

void Portraits() {
    const Color skin = Hex(0xd9b89a);
    Portrait("HERO_1", {pal::Rust.Mix(pal::Night, 0.4), pal::Ink, skin, 1});
    Portrait("HERO_2", {pal::Sea.Mix(pal::Night, 0.5), pal::Ink, skin.Mix(pal::FogDim, 0.4), 2});
    Portrait("HERO_3", {pal::Sea, pal::FogDim.Mix(pal::Ink, 0.4), skin.Mix(pal::Bone, 0.4), 3});
    Portrait("HERO_4", {pal::Moss, pal::Ink.Mix(pal::Moss, 0.4), skin, 4});
    Portrait("HERO_5", {pal::Deep, pal::Fog.Alpha(0.4), pal::Fog.Alpha(0.55), 5});
    Portrait("HERO_6", {pal::Rust, pal::Ink.Mix(pal::Rust, 0.3), skin.Mix(pal::Rust, 0.2), 6});
    Portrait("HERO_7", {pal::Night.Mix(pal::EmberDeep, 0.35), pal::Ink, skin.Mix(pal::Bone, 0.3), 7});
    Portrait("HERO_8", {pal::Dusk, pal::Deep, skin, 8});
    Portrait("HERO_9", {pal::Rust.Mix(pal::EmberHot, 0.4), pal::EmberHot.Alpha(0.35), pal::Bone.Alpha(0.8), 9});
}

// ---------------------------------------------------------------------------------- icons
enum class Badge { Item, Skill, Title, Ending };

// Lays down a path around the origin and neither fills nor strokes it. Icon calls it twice, at
// full size for the face and outline and at 0.88 of that for the thin inner line. Skills and
// endings share the circle and are told apart by the face colour.
void BadgeShape(cairo_t* cr, Badge b, double s) {
    switch (b) {
        case Badge::Item: RoundRect(cr, -s, -s, 2 * s, 2 * s, s * 0.22); break;
        case Badge::Skill:
        case Badge::Ending: cairo_arc(cr, 0, 0, s, 0, 2 * kPi); break;
        case Badge::Title:
            cairo_move_to(cr, -s * 0.85, -s * 0.9);
            cairo_line_to(cr, s * 0.85, -s * 0.9);
            cairo_curve_to(cr, s * 0.9, s * 0.2, s * 0.5, s * 0.7, 0, s);
            cairo_curve_to(cr, -s * 0.5, s * 0.7, -s * 0.9, s * 0.2, -s * 0.85, -s * 0.9);
            cairo_close_path(cr);
            break;
    }
}

void Icon(const std::string& name, Badge badge, const std::string& motif, int size = 256) {
    Make(name, size, size, [&](cairo_t* cr, double w, double h, Rng& rng) {
        // At 256 pixels this is about 113. Half of the outline adds 4.5, which makes 117 and stays
        // within the 128 from the centre to the picture's edge. All later measures are shares of
        // the width, so the 320 pixel icons look the same.
        double s = w * 0.44;
        cairo_translate(cr, w / 2, h / 2);
        BadgeShape(cr, badge, s);
        Color face = badge == Badge::Skill ? pal::Dusk.Mix(pal::SeaLight, 0.3)
                     : badge == Badge::Title ? pal::Parchment.Mix(pal::EmberHot, 0.2)
                     : badge == Badge::Ending ? pal::Deep : pal::Parchment;
        Set(cr, face);
        // Keeps the path, so the outline below follows the same shape without building it again.
        cairo_fill_preserve(cr);
        Set(cr, badge == Badge::Item ? pal::Ink : pal::Copper);
        cairo_set_line_width(cr, w * 0.035);
        cairo_stroke(cr);
        BadgeShape(cr, badge, s * 0.88);
        Set(cr, pal::Ember.Alpha(0.6));
        cairo_set_line_width(cr, w * 0.008);
        cairo_stroke(cr);
        // An empty motif name leaves the badge bare, which is how NO_TITLE is drawn.
        if (!motif.empty()) {
            cairo_save(cr);
            // Fits motif units to the badge: 190 units reach as far as its half size. That gives a
            // scale of about 0.59 at 256 pixels and 0.74 at 320.
            cairo_scale(cr, s / 190, s / 190);
            Motif(cr, rng, motif);
            cairo_restore(cr);
        }
    });
}

void Icons() {
    const std::vector<std::string> items = {"lantern", "token", "knife", "key", "rope", "bread", "shawl", "scroll", "horn", "lens"};
    // The position in the list becomes the number in the file name, so new entries belong at the
    // end; one put in the middle would renumber everything after it. The titles below work the
    // same way, while the skills carry their numbers explicitly.
    for (std::size_t i = 0; i < items.size(); ++i) Icon("ITEM_" + std::to_string(i + 1), Badge::Item, items[i]);
    const std::vector<std::pair<int, std::string>> skills = {{11, "eye"}, {12, "oar"}, {13, "book"}, {14, "mountain"}, {15, "cards"}, {16, "give"}};
    for (auto& [n, m] : skills) Icon("SKILL_" + std::to_string(n), Badge::Skill, m);
    const std::vector<std::string> titles = {"lantern", "boat", "book", "cards", "reeds", "lightning", "star", "flame"};
    for (std::size_t i = 0; i < titles.size(); ++i) Icon("TITLE_" + std::to_string(i + 1), Badge::Title, titles[i]);
    Icon("NO_TITLE", Badge::Title, "");
    Icon("UNKNOWN_TITLE", Badge::Title, "question");
    Icon("ENDING_1", Badge::Ending, "lens", 320);
    Icon("ENDING_2", Badge::Ending, "flame", 320);
    Icon("ENDING_3", Badge::Ending, "waves", 320);

    // Characteristic icons: health, ember, coins, renown. The HUD rows use Parameter_k and
    // ParameterLost_k; the inline icons of effect texts use AddParameter_k / RemoveParameter_k.
    const std::vector<std::string> params = {"heart", "ember", "coin", "renown"};
    // Four characteristics, each kept or lost and each in HUD or inline form, give sixteen
    // pictures. The place in the list is the k in all four names.
    for (std::size_t i = 0; i < params.size(); ++i) {
        std::string k = std::to_string(i + 1);
        for (int lost = 0; lost <= 1; ++lost) {
            for (int inlineIcon = 0; inlineIcon <= 1; ++inlineIcon) {
                std::string name = inlineIcon ? (lost ? "RemoveParameter_" : "AddParameter_") + k : (lost ? "ParameterLost_" : "Parameter_") + k;
                int size = inlineIcon ? 64 : 96;
                Make(name, size, size, [&](cairo_t* cr, double w, double, Rng& rng) {
                    cairo_translate(cr, w / 2, w / 2);
                    // The drawing below is in units of 1/340 of the width, so the strokes shrink
                    // with the icon. A strike reaching 120 units from the centre is about 34
                    // pixels on the 96 pixel icon, whose half width is 48.
                    double sc = w / 340;
                    cairo_scale(cr, sc, sc);
                    // The motif is first drawn on a transparent group, so the branches below can
                    // treat it as one image and paint it, use it as a mask or fade it as a whole.
                    cairo_push_group(cr);
                    Motif(cr, rng, params[i]);
                    cairo_pattern_t* drawn = cairo_pop_group(cr);
                    if (!lost) {
                        cairo_set_source(cr, drawn);
                        cairo_paint(cr);
                    } else if (inlineIcon) {  // an effect line's loss: in colour, struck through in bone on ink
                        cairo_set_source(cr, drawn);
                        cairo_paint(cr);
                        // The broad ink line goes first and the bone line over it, leaving 11
                        // units of ink on either side. On a 64 pixel icon that rim is about 2
                        // pixels wide.
                        for (auto [color, width] : {std::pair{pal::Ink, 44.0}, std::pair{pal::Bone, 22.0}}) {
                            Set(cr, color);
                            cairo_set_line_width(cr, width);
                            cairo_move_to(cr, -125, -125);
                            cairo_line_to(cr, 125, 125);
                            cairo_stroke(cr);
                        }
                    } else {  // drained of colour and struck through
                        Set(cr, pal::Stone.Alpha(0.8));
                        // Uses just the opacity of the group, which turns the motif into a flat
                        // stone silhouette. The original is then laid over it at a fifth of its
                        // strength, so its inner lines remain faintly visible.
                        cairo_mask(cr, drawn);
                        cairo_set_source(cr, drawn);
                        cairo_paint_with_alpha(cr, 0.2);
                        Set(cr, pal::EmberDeep);
                        cairo_set_line_width(cr, 26);
                        cairo_move_to(cr, -120, -120);
                        cairo_line_to(cr, 120, 120);
                        cairo_stroke(cr);
                    }
                    // cairo_pop_group hands its pattern to the caller, so it has to be released
                    // here, once, after whichever branch used it.
                    cairo_pattern_destroy(drawn);
                });
            }
        }
    }
}

// ---------------------------------------------------------------------------------- the travel maps
// Texts of the localization table by key and language, read for the titles drawn on the maps.
using Titles = std::map<std::string, std::map<std::string, std::string>>;

// The first row of the tab-separated table names the languages, and the first cell of each later
// row is its key. A cell belongs to the language in the same column: under the header key, en_US,
// de_DE, the third cell of a row is stored as out[key]["de_DE"]. A table that cannot be opened
// yields an empty result and no error, and Maps then draws its untitled pictures alone.
Titles ReadTitles(const std::string& file, const std::string& prefix) {
    Titles out;
    std::ifstream in(file);
    std::string line;
    std::vector<std::string> langs;
    auto split = [](std::string l) {
        // Tables saved with Windows line ends keep a carriage return after getline. Left in place
        // it would become part of the last language's name, and from there of a file name.
        if (!l.empty() && l.back() == '\r') l.pop_back();
        std::vector<std::string> cells;
        std::stringstream ss(l);
        std::string cell;
        while (std::getline(ss, cell, '\t')) cells.push_back(cell);
        return cells;
    };
    if (std::getline(in, line)) langs = split(line);
    while (std::getline(in, line)) {
        auto cells = split(line);
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // starts-with test. The check for an empty row has to come first, because the key is read
        // from cell 0.
        if (cells.empty() || cells[0].rfind(prefix, 0) != 0) continue;
        // Column 0 is the key, so languages start at 1. The loop stops at the shorter of the row
        // and the header: short rows just lack some languages, and cells without a header are
        // ignored. An empty cell is left out too, so that no ribbon without text is drawn for it.
        for (std::size_t i = 1; i < cells.size() && i < langs.size(); ++i)
            if (!cells[i].empty()) out[cells[0]][langs[i]] = cells[i];
    }
    return out;
}

// Map pictures are drawn at 100 pixels per world unit, centred on the map's Position, with the
// roads traced from the nodes of travel.json so the picture always matches the network.
constexpr double kPixelsPerUnit = 100;

// Each map is drawn once without a title (for a language the pack has no name for) and once per
// language with its name, OPENED_PATHS_MAP_<n> of the localization table, as NAME_<lang>: the
// sprite lookup picks the player's language. Every variant is painted from the same seed, so
// only the title differs between them.
void Maps(const nlohmann::json& travel, const Titles& titles) {
    // Fields read with at() are required, and a missing one throws. The optional ones are read
    // further down with value() and a default.
    const auto& maps = travel.at("maps");
    for (std::size_t m = 0; m < maps.size(); ++m) {
        const auto& map = maps[m];
        // The world position that falls on the middle of the picture.
        double ox = map.at("Position")[0].get<double>(), oy = map.at("Position")[1].get<double>();
        const int W = 2400, H = 1500;
        // Two units east of the centre lands at 2 * 100 + 1200 = 1400. The width of 2400 thus
        // shows 12 units to either side.
        auto px = [&](double x) { return (x - ox) * kPixelsPerUnit + W / 2.0; };
        // World y grows upwards and picture y downwards, hence the subtraction: three units north
        // of the centre lands at 750 - 300 = 450. The height shows 7.5 units either way.
        auto py = [&](double y) { return H / 2.0 - (y - oy) * kPixelsPerUnit; };
        const std::string picture = map.at("Picture").get<std::string>();
        // Creates its own random source from the picture's base name. The one Make supplies is
        // seeded with the language suffix as well and is ignored by both callers. Nothing that
        // depends on the title may take random values, or the language versions would drift apart.
        auto paint = [&](cairo_t* cr, double w, double h, const std::string& title) {
            Rng rng(picture);
            Parchment(cr, w, h, rng);
            // The first map in the file is painted as the marsh and all later ones as heights, so
            // the order of the maps in travel.json matters.
            bool marsh = m == 0;
            if (marsh) {  // channels and pools of the marsh, the sea along the south
                VerticalGradient(cr, 0, h * 0.78, w, h * 0.22, {{0, pal::SeaLight.Alpha(0)}, {0.3, pal::SeaLight.Alpha(0.45)}, {1, pal::Sea.Alpha(0.7)}});
                for (int i = 0; i < 40; ++i) {
                    cairo_save(cr);
                    cairo_translate(cr, rng.Next() * w, rng.Range(0.1, 0.9) * h);
                    cairo_scale(cr, rng.Range(1.5, 4), 1);
                    cairo_arc(cr, 0, 0, rng.Range(12, 40), 0, 2 * kPi);
                    cairo_restore(cr);
                    Set(cr, pal::SeaLight.Alpha(0.25));
                    cairo_fill(cr);
                }
                for (int i = 0; i < 70; ++i) {
                    double x = rng.Next() * w, y = rng.Range(0.05, 0.85) * h;
                    Reeds(cr, rng, x - 20, x + 20, y, 30, pal::Moss.Alpha(0.6), 5);
                }
            } else {  // contour lines of the heights, the sea along the east
                for (int i = 0; i < 12; ++i) {
                    double cx = rng.Next() * w, cy = rng.Next() * h;
                    // The radii grow in steps of 28 and the random part adds at most 6, so two
                    // rings stay at least 22 apart and never cross.
                    for (int r = 1; r <= 5; ++r) {
                        cairo_save(cr);
                        cairo_translate(cr, cx, cy);
                        cairo_scale(cr, 1.6, 1);
                        cairo_arc(cr, 0, 0, r * 28 + rng.Range(0, 6), 0, 2 * kPi);
                        cairo_restore(cr);
                        Set(cr, pal::Rust.Alpha(0.18));
                        cairo_set_line_width(cr, 2);
                        cairo_stroke(cr);
                    }
                }
                // Both stops use the sea colour and differ only in opacity, so the sea fades in
                // over the last 15 percent of the width without a tinted edge.
                cairo_pattern_t* p = cairo_pattern_create_linear(w * 0.85, 0, w, 0);
                cairo_pattern_add_color_stop_rgba(p, 0, pal::Sea.r, pal::Sea.g, pal::Sea.b, 0);
                cairo_pattern_add_color_stop_rgba(p, 1, pal::Sea.r, pal::Sea.g, pal::Sea.b, 0.6);
                cairo_rectangle(cr, w * 0.85, 0, w * 0.15, h);
                cairo_set_source(cr, p);
                cairo_fill(cr);
                cairo_pattern_destroy(p);
                for (int i = 0; i < 26; ++i) {
                    // The x positions stop at 0.85 of the width, which keeps the centres of the
                    // peaks off the strip of sea.
                    double x = rng.Next() * w * 0.85, y = rng.Next() * h, s = rng.Range(20, 50);
                    cairo_move_to(cr, x - s, y + s * 0.6);
                    cairo_line_to(cr, x, y - s * 0.6);
                    cairo_line_to(cr, x + s, y + s * 0.6);
                    Set(cr, pal::Ink.Alpha(0.45));
                    cairo_set_line_width(cr, 3);
                    cairo_stroke(cr);
                }
            }
            if (marsh) {  // the tidal channel that the ferry crosses, running down to the sea
                // The bends are given in world units through px and py, so the channel stays in
                // place relative to the roads, while its ends are tied to the top and bottom of
                // the picture. It is painted before the landmarks and roads, which therefore lie
                // over it.
                cairo_move_to(cr, px(2.6), 0);
                cairo_curve_to(cr, px(1.2), py(3), px(3.6), py(0), px(2.3), py(-3.1));
                cairo_curve_to(cr, px(1.8), py(-4.5), px(2.8), py(-6), px(2.4), h);
                Set(cr, pal::SeaLight.Alpha(0.55));
                cairo_set_line_width(cr, 70);
                // Keeps the path, so the thin darker line is drawn along the middle of the wide
                // water.
                cairo_stroke_preserve(cr);
                Set(cr, pal::Sea.Alpha(0.5));
                cairo_set_line_width(cr, 4);
                cairo_stroke(cr);
            }
            // landmarks beside the places the story visits, engraved in ink
            for (const auto& pt : travel.at("points")) {
                // Points count their maps from 1, while m counts from 0.
                if (pt.at("MapNum").get<std::size_t>() != m + 1) continue;
                int num = pt.at("Num");
                // Shifted 110 pixels right and 40 down, so the landmark stands beside the point
                // and leaves its own spot free.
                double x = px(pt.at("Position")[0].get<double>()) + 110, y = py(pt.at("Position")[1].get<double>()) + 40;
                Color ink = pal::Ink.Alpha(0.8);
                // The number of the point chooses the landmark, and a number without a case simply
                // gets none.
                switch (num) {
                    case 1:
                        // The houses stand 34 apart but are 40 wide, so they overlap into a
                        // cluster, and every second one sits 8 pixels lower.
                        for (int k = 0; k < 5; ++k) House(cr, rng, x - 60 + k * 34, y + (k % 2) * 8, 40, 44, ink, 0.6);
                        break;
                    case 2:
                        Boat(cr, x, y, 0.45, ink, true);
                        break;
                    case 3:
                        Chapel(cr, x, y, 0.45, 0.09, ink, false);
                        break;
                    case 4:
                        Windmill(cr, x, y, 0.45, 0.3, ink, true);
                        break;
                    case 5:
                        House(cr, rng, x - 40, y, 90, 60, ink, 1);
                        break;
                    case 6:
                        for (int k = 0; k < 4; ++k) {
                            cairo_save(cr);
                            cairo_translate(cr, x, y - 30);
                            cairo_scale(cr, 1.8, 1);
                            cairo_arc(cr, 0, 0, 14 + k * 12, 0, 2 * kPi);
                            cairo_restore(cr);
                            Set(cr, ink);
                            cairo_set_line_width(cr, 3);
                            cairo_stroke(cr);
                        }
                        break;
                    case 7:
                        Dome(cr, x, y, 0.45, ink, false);
                        break;
                    case 8:
                        Lighthouse(cr, x, y, 0.5, ink, false);
                        break;
                }
            }
            // Roads: every edge once. A footpath is a pale trodden band under the engraver's dashes,
            // so it reads over reeds and pools alike; the boat's way between two figure-change
            // nodes is a dotted line over the water. Each edge keeps one curve for all its strokes.
            std::map<std::string, std::pair<double, double>> pos;
            std::map<std::string, bool> boatNode;
            for (const auto& n : travel.at("nodes")) {
                // All nodes are collected before any road is traced, because a road may lead to a
                // node that comes later in the list.
                pos[n.at("Id").get<std::string>()] = {n.at("Position")[0].get<double>(), n.at("Position")[1].get<double>()};
                // A node without this field counts as 0, meaning that the figure does not change
                // there.
                boatNode[n.at("Id").get<std::string>()] = n.value("NewFigureNum", 0) > 0;
            }
            struct Edge {
                // Both ends in pixels and the point the road bends towards. The bend is random, so
                // it is worked out once and stored; the pale band and the dashes would otherwise
                // take different ways.
                double ax, ay, bx, by, mx, my;
                bool boat;
            };
            std::vector<Edge> edges;
            std::vector<std::pair<std::string, std::string>> done;
            for (const auto& n : travel.at("nodes")) {
                std::string a = n.at("Id");
                for (const auto& b : n.value("RoadPoints", nlohmann::json::array())) {
                    std::string bs = b.get<std::string>();
                    // Two nodes usually name each other. A road already drawn from the other end
                    // is found here as the reversed pair and skipped, and a road named by just one
                    // of them is still drawn.
                    if (std::find(done.begin(), done.end(), std::make_pair(bs, a)) != done.end()) continue;
                    done.push_back({a, bs});
                    auto [ax, ay] = pos[a];
                    auto [bx, by] = pos[bs];
                    // The picture shows 12 units to either side of its centre, so a road may reach
                    // one unit beyond it before it is dropped, and one end too far away is enough.
                    // The test stands before the random bend, so roads of other maps do not shift
                    // the random values of this one.
                    if (std::abs(ax - ox) > 13 || std::abs(bx - ox) > 13) continue;  // another map's road
                    // Both ends must be figure-change nodes. A footpath that merely starts at a
                    // landing stays a footpath.
                    Edge e{px(ax), py(ay), px(bx), py(by), 0, 0, boatNode[a] && boatNode[bs]};
                    // The shifted midpoint serves as both control points of the curve, which
                    // passes three quarters of the way towards it. A shift of 24 pixels therefore
                    // bends the middle of the road by 18.
                    e.mx = (e.ax + e.bx) / 2 + rng.Range(-24, 24);
                    e.my = (e.ay + e.by) / 2 + rng.Range(-24, 24);
                    edges.push_back(e);
                }
            }
            // Lays down the path alone; the two loops below choose colour, width and dashes and do
            // the stroking.
            auto trace = [&](const Edge& e) {
                cairo_move_to(cr, e.ax, e.ay);
                cairo_curve_to(cr, e.mx, e.my, e.mx, e.my, e.bx, e.by);
            };
            // All bands are finished before the first dash is drawn. With band and dashes done
            // road by road, the band of a later road would cover the dashes of an earlier one at a
            // junction.
            for (const auto& e : edges) {
                if (e.boat) continue;
                trace(e);
                Set(cr, pal::ParchmentDark.Mix(pal::Rust, 0.15).Alpha(0.75));
                cairo_set_line_width(cr, 30);
                cairo_stroke(cr);
            }
            for (const auto& e : edges) {
                trace(e);
                if (e.boat) {
                    // The marks have almost no length, so their look comes from the width and the
                    // line cap in force, and the 16 sets their spacing.
                    const double dots[] = {0.1, 16};
                    cairo_set_dash(cr, dots, 2, 0);
                    Set(cr, pal::Deep.Alpha(0.85));
                    cairo_set_line_width(cr, 9);
                } else {
                    const double dashes[] = {20, 11};
                    cairo_set_dash(cr, dashes, 2, 0);
                    Set(cr, pal::Ink.Alpha(0.8));
                    cairo_set_line_width(cr, 7);
                }
                cairo_stroke(cr);
            }
            // The dash pattern stays on the context until it is cleared, and the ribbon and the
            // map's frame below would be drawn dashed.
            cairo_set_dash(cr, nullptr, 0, 0);
            // the compass rose and the region's name
            cairo_save(cr);
            cairo_translate(cr, w * 0.9, h * 0.14);
            cairo_scale(cr, 0.5, 0.5);
            Motif(cr, rng, "star");
            cairo_restore(cr);
            if (!title.empty()) {
                // the region's name on a ribbon in the top-left corner
                const double cx = w * 0.2, cy = h * 0.075, rw = 620, rh = 96;
                // The ribbon has a fixed size whatever the title is: on the 2400 x 1500 map it
                // spans 170 to 790 across and 64.5 to 160.5 down.
                RoundRect(cr, cx - rw / 2, cy - rh / 2, rw, rh, 18);
                Set(cr, pal::Parchment.Mix(pal::Bone, 0.4).Alpha(0.92));
                cairo_fill_preserve(cr);
                Set(cr, pal::Ink.Alpha(0.75));
                cairo_set_line_width(cr, 4);
                cairo_stroke(cr);
                for (double x : {cx - rw / 2 + 26, cx + rw / 2 - 26}) {
                    cairo_arc(cr, x, cy, 6, 0, 2 * kPi);
                    Set(cr, pal::Ember);
                    cairo_fill(cr);
                }
                CenteredText(cr, title, "EB Garamond", 60, cx, cy, pal::Ink.Alpha(0.85));
            }
            // The frame comes last, so it lies over the roads, water and reeds that run out to the
            // edge.
            Set(cr, pal::Ink.Alpha(0.8));
            cairo_set_line_width(cr, 10);
            cairo_rectangle(cr, 20, 20, w - 40, h - 40);
            cairo_stroke(cr);
        };
        Make(picture, W, H, [&](cairo_t* cr, double w, double h, Rng&) { paint(cr, w, h, ""); });
        // The titles are looked up by the map's number counted from 1. A map without an entry
        // keeps just the untitled picture drawn above.
        if (auto it = titles.find("OPENED_PATHS_MAP_" + std::to_string(m + 1)); it != titles.end())
            for (const auto& [lang, title] : it->second)
                Make(picture + "_" + lang, W, H, [&](cairo_t* cr, double w, double h, Rng&) { paint(cr, w, h, title); });
    }

    // The place in the list, counted from 1, is the number in the file name, so the order is fixed
    // by the pictures' numbers.
    const std::vector<std::string> pointMotifs = {"lantern", "boat", "candle", "bread", "fire", "horn", "star", "lens"};
    for (std::size_t i = 0; i < pointMotifs.size(); ++i) {
        Make("MapPoint_" + std::to_string(i + 1), 128, 128, [&](cairo_t* cr, double w, double h, Rng& rng) {
            cairo_translate(cr, w / 2, h / 2);
            cairo_arc(cr, 0, 0, w * 0.42, 0, 2 * kPi);
            Set(cr, pal::Parchment);
            cairo_fill_preserve(cr);
            Set(cr, pal::Ink);
            cairo_set_line_width(cr, 6);
            cairo_stroke(cr);
            // At this scale the 190 units that Icon fits to a badge come to 47.5 pixels, inside
            // the disc's radius of about 54.
            cairo_scale(cr, 0.25, 0.25);
            Motif(cr, rng, pointMotifs[i]);
        });
    }
    Make("MapPoint_Glow", 200, 200, [](cairo_t* cr, double w, double h, Rng&) { Glow(cr, w / 2, h / 2, w / 2, pal::EmberHot.Alpha(0.9)); });
    // Gets Make as its painter callback, so its pictures are seeded by name and counted like the
    // ones here.
    Gates(Make);
    // Hero figures: walking with the lantern, in the widow's shawl, and in Hesk's boat.
    for (int f = 1; f <= 3; ++f) {
        Make("MapHero_" + std::to_string(f), 96, 128, [&](cairo_t* cr, double w, double h, Rng&) {
            // The boat is drawn before the figure, which then stands in front of it and is smaller
            // than the walking one.
            if (f == 3) {
                Boat(cr, w / 2, h * 0.86, 0.36, pal::Ink, false);
                Figure(cr, w / 2, h * 0.8, 0.75, pal::Ink);
            } else {
                Figure(cr, w / 2, h * 0.95, 1.1, f == 2 ? pal::FogDim.Mix(pal::Ink, 0.35) : pal::Ink);
            }
            // The light has the same place in all three pictures, at about (69, 70), so it does
            // not jump when one hero figure is exchanged for another.
            Glow(cr, w * 0.72, h * 0.55, 26, pal::Ember.Alpha(0.9));
            Set(cr, pal::EmberHot);
            cairo_arc(cr, w * 0.72, h * 0.55, 6, 0, 2 * kPi);
            cairo_fill(cr);
        });
    }
    Make("MapBuilding_1", 200, 120, [](cairo_t* cr, double w, double h, Rng&) { Boat(cr, w / 2, h * 0.8, 0.7, pal::Ink, true); });
    Make("MapBuilding_2", 300, 300, [](cairo_t* cr, double w, double h, Rng&) {
        Glow(cr, w / 2, h / 2, w / 2, pal::EmberHot.Alpha(0.95));
        cairo_save(cr);
        cairo_translate(cr, w / 2, h / 2);
        cairo_scale(cr, 0.4, 0.4);
        // A source with its own fixed seed, so the star does not depend on the name of this
        // picture.
        Rng r("beam");
        Motif(cr, r, "star");
        cairo_restore(cr);
    });
    FogWall(Make);
}

// ---------------------------------------------------------------------------------- interface chrome
void Chrome() {
    Make("UI_CardFace", 480, 720, [](cairo_t* cr, double w, double h, Rng& rng) {
        // The clip comes before the parchment, which fills the whole area; the corners outside the
        // rounded shape stay transparent.
        RoundRect(cr, 4, 4, w - 8, h - 8, 28);
        cairo_clip(cr);
        Parchment(cr, w, h, rng);
        CardBorder(cr, w, h);
    });
    Make("UI_CardBack", 480, 720, [](cairo_t* cr, double w, double h, Rng& rng) {
        RoundRect(cr, 4, 4, w - 8, h - 8, 28);
        cairo_clip(cr);
        VerticalGradient(cr, 0, 0, w, h, {{0, pal::Deep}, {1, pal::Night}});
        Set(cr, pal::Copper.Alpha(0.35));  // a lattice of waves
        cairo_set_line_width(cr, 3);
        // The waves are 40 wide, so twelve of them cross the 480 pixels exactly. All rows share
        // one path and are stroked together after the loop.
        for (double y = 40; y < h; y += 40) {
            cairo_move_to(cr, 0, y);
            for (double x = 0; x < w; x += 40) cairo_rel_curve_to(cr, 10, -12, 30, -12, 40, 0);
        }
        cairo_stroke(cr);
        cairo_save(cr);
        cairo_translate(cr, w / 2, h / 2);
        cairo_scale(cr, 0.9, 0.9);
        Motif(cr, rng, "lantern");
        cairo_restore(cr);
        // The clip is lifted so that the copper line, which runs along its edge, keeps its full
        // width of 8 instead of the inner half alone.
        cairo_reset_clip(cr);
        RoundRect(cr, 4, 4, w - 8, h - 8, 28);
        Set(cr, pal::Copper);
        cairo_set_line_width(cr, 8);
        cairo_stroke(cr);
    });
    Make("UI_BigCard", 720, 960, [](cairo_t* cr, double w, double h, Rng& rng) {
        RoundRect(cr, 6, 6, w - 12, h - 12, 36);
        cairo_clip(cr);
        Parchment(cr, w, h, rng);
        CardBorder(cr, w, h);
    });
    Make("UI_Scroll", 1200, 420, [](cairo_t* cr, double w, double h, Rng& rng) {
        // The sheet runs from 40 to 1160 and the rods cover 0 to 44 and 1156 to 1200, so each rod
        // hides 4 pixels of the sheet's end and no gap shows between them.
        cairo_rectangle(cr, 40, 30, w - 80, h - 60);
        cairo_clip(cr);
        Parchment(cr, w, h, rng);
        cairo_reset_clip(cr);
        for (double x : {22.0, w - 22}) {  // the two rods
            VerticalGradient(cr, x - 22, 10, 44, h - 20, {{0, pal::Rust}, {0.5, pal::Copper}, {1, pal::Rust}});
            Set(cr, pal::Ink);
            cairo_set_line_width(cr, 3);
            cairo_rectangle(cr, x - 22, 10, 44, h - 20);
            cairo_stroke(cr);
        }
    });
    Make("UI_Panel", 960, 720, [](cairo_t* cr, double w, double h, Rng& rng) {
        RoundRect(cr, 8, 8, w - 16, h - 16, 24);
        cairo_clip(cr);
        Parchment(cr, w, h, rng);
        cairo_reset_clip(cr);
        RoundRect(cr, 8, 8, w - 16, h - 16, 24);
        Set(cr, pal::Ink);
        cairo_set_line_width(cr, 8);
        cairo_stroke(cr);
        RoundRect(cr, 24, 24, w - 48, h - 48, 16);
        Set(cr, pal::Ember.Alpha(0.7));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    });
    for (int state = 0; state < 3; ++state) {
        // The order has to match the state numbers tested below: 0 at rest, 1 under the pointer, 2
        // pressed.
        const char* names[] = {"UI_Button", "UI_ButtonHover", "UI_ButtonPressed"};
        Make(names[state], 420, 110, [&](cairo_t* cr, double w, double h, Rng&) {
            RoundRect(cr, 6, 6, w - 12, h - 12, 22);
            // The lower end of the gradient is night in every state, so the pressed button, whose
            // top is night as well, comes out flat and dark.
            Color top = state == 1 ? pal::Dusk.Mix(pal::Ember, 0.25) : state == 2 ? pal::Night : pal::Dusk;
            cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
            cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
            cairo_pattern_add_color_stop_rgb(p, 1, pal::Night.r, pal::Night.g, pal::Night.b);
            cairo_set_source(cr, p);
            cairo_fill_preserve(cr);
            cairo_pattern_destroy(p);
            Set(cr, state == 1 ? pal::EmberHot : pal::Copper);
            cairo_set_line_width(cr, 5);
            cairo_stroke(cr);
        });
    }
    Make("UI_NextButton", 160, 160, [](cairo_t* cr, double w, double h, Rng&) {
        Glow(cr, w / 2, h / 2, w / 2, pal::Ember.Alpha(0.6));
        cairo_arc(cr, w / 2, h / 2, w * 0.36, 0, 2 * kPi);
        Set(cr, pal::Deep);
        cairo_fill_preserve(cr);
        Set(cr, pal::Copper);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
        cairo_move_to(cr, w * 0.42, h * 0.3);
        cairo_line_to(cr, w * 0.64, h * 0.5);
        cairo_line_to(cr, w * 0.42, h * 0.7);
        Set(cr, pal::EmberHot);
        cairo_set_line_width(cr, 12);
        cairo_stroke(cr);
    });
    for (int dir = 0; dir < 2; ++dir) {
        Make(dir ? "UI_ArrowRight" : "UI_ArrowLeft", 96, 96, [&](cairo_t* cr, double w, double h, Rng&) {
            // Mirrors the chevron about the middle. With 1 the tip lies about 17 pixels right of
            // the centre, with -1 as far to the left.
            double s = dir ? 1 : -1;
            cairo_move_to(cr, w / 2 - s * w * 0.18, h * 0.25);
            cairo_line_to(cr, w / 2 + s * w * 0.18, h * 0.5);
            cairo_line_to(cr, w / 2 - s * w * 0.18, h * 0.75);
            Set(cr, pal::Ink);
            cairo_set_line_width(cr, 12);
            cairo_stroke(cr);
        });
    }
    Make("UI_Dimmer", 64, 64, [](cairo_t* cr, double w, double h, Rng&) {
        Set(cr, pal::Night.Alpha(0.72));
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_fill(cr);
    });
    Make("UI_TitleBar", 720, 96, [](cairo_t* cr, double w, double h, Rng&) {
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, w, 0);
        cairo_line_to(cr, w - 40, h);
        cairo_line_to(cr, 40, h);
        cairo_close_path(cr);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
        cairo_pattern_add_color_stop_rgba(p, 0, pal::Night.r, pal::Night.g, pal::Night.b, 0.95);
        cairo_pattern_add_color_stop_rgba(p, 1, pal::Deep.r, pal::Deep.g, pal::Deep.b, 0.85);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        cairo_move_to(cr, 40, h - 4);
        cairo_line_to(cr, w - 40, h - 4);
        Set(cr, pal::Copper);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    });
    Make("UI_TopBar", 1920, 110, [](cairo_t* cr, double w, double h, Rng&) {
        VerticalGradient(cr, 0, 0, w, h, {{0, pal::Night.Alpha(0.9)}, {1, pal::Night.Alpha(0)}});
    });
    Make("UI_HeroFrame", 440, 440, [](cairo_t* cr, double w, double h, Rng&) {
        cairo_arc(cr, w / 2, h / 2, w / 2 - 10, 0, 2 * kPi);
        Set(cr, pal::Copper.Mix(pal::Ink, 0.2));
        cairo_set_line_width(cr, 18);
        cairo_stroke(cr);
        for (int i = 0; i < 8; ++i) {
            // Eight beads, one every 45 degrees, centred on the middle of the copper ring.
            double a = i * kPi / 4;
            cairo_arc(cr, w / 2 + std::cos(a) * (w / 2 - 10), h / 2 + std::sin(a) * (h / 2 - 10), 10, 0, 2 * kPi);
            Set(cr, pal::Ember);
            cairo_fill(cr);
        }
    });
    Make("UI_ItemSlot", 128, 128, [](cairo_t* cr, double w, double h, Rng&) {
        RoundRect(cr, 6, 6, w - 12, h - 12, 18);
        Set(cr, pal::Night.Alpha(0.6));
        cairo_fill_preserve(cr);
        Set(cr, pal::Copper);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    });
    Make("UI_RedCross", 128, 128, [](cairo_t* cr, double w, double h, Rng&) {
        Set(cr, pal::EmberDeep);
        cairo_set_line_width(cr, 16);
        cairo_move_to(cr, w * 0.2, h * 0.2);
        cairo_line_to(cr, w * 0.8, h * 0.8);
        cairo_move_to(cr, w * 0.8, h * 0.2);
        cairo_line_to(cr, w * 0.2, h * 0.8);
        cairo_stroke(cr);
    });
    Make("UI_DeathMark", 200, 200, [](cairo_t* cr, double w, double h, Rng& rng) {
        cairo_translate(cr, w / 2, h / 2);
        cairo_scale(cr, 0.5, 0.5);
        // The lantern is collected in a group and painted at half strength as one image. Fading
        // its parts one by one would let overlapping shapes show through each other.
        cairo_push_group(cr);
        Motif(cr, rng, "lantern");
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, 0.5);
        Set(cr, pal::EmberDeep);
        cairo_set_line_width(cr, 24);
        cairo_move_to(cr, -150, -150);
        cairo_line_to(cr, 150, 150);
        cairo_stroke(cr);
    });
    for (int on = 0; on <= 1; ++on) {
        Make(on ? "UI_ToggleOn" : "UI_ToggleOff", 120, 64, [&](cairo_t* cr, double w, double h, Rng&) {
            // The corner radius is half the track's height, which gives fully round ends.
            RoundRect(cr, 4, 4, w - 8, h - 8, (h - 8) / 2);
            Set(cr, on ? pal::Ember.Mix(pal::Rust, 0.3) : pal::Stone);
            cairo_fill(cr);
            // The knob sits half a height from either end, at x = 88 when on and x = 32 when off,
            // so it is centred in the round end of the track.
            cairo_arc(cr, on ? w - h / 2 : h / 2, h / 2, h / 2 - 10, 0, 2 * kPi);
            Set(cr, pal::Bone);
            cairo_fill(cr);
        });
    }
    Make("UI_SliderTrack", 600, 32, [](cairo_t* cr, double w, double h, Rng&) {
        RoundRect(cr, 2, 8, w - 4, h - 16, 8);
        Set(cr, pal::Ink.Alpha(0.8));
        cairo_fill(cr);
    });
    Make("UI_SliderKnob", 56, 56, [](cairo_t* cr, double w, double h, Rng&) {
        Glow(cr, w / 2, h / 2, w / 2, pal::Ember.Alpha(0.6));
        cairo_arc(cr, w / 2, h / 2, w * 0.3, 0, 2 * kPi);
        Set(cr, pal::EmberHot);
        cairo_fill(cr);
    });
    Make("UI_Cursor", 64, 64, [](cairo_t* cr, double w, double h, Rng&) {
        Glow(cr, w / 2, h / 2, w / 2, pal::EmberHot.Alpha(0.9));
        cairo_arc(cr, w / 2, h / 2, 8, 0, 2 * kPi);
        Set(cr, pal::Bone);
        cairo_fill(cr);
    });
    // The game's name, in each language's own words.
    const std::vector<std::pair<std::string, std::string>> logos = {{"UI_Logo", "The Ember Road"}, {"UI_Logo_en_US", "The Ember Road"},
                                                                    {"UI_Logo_ru_RU", "Дорога уголька"}, {"UI_Logo_de_DE", "Der Glutweg"}};
    for (auto& [name, text] : logos) {
        Make(name, 1200, 260, [&](cairo_t* cr, double w, double h, Rng&) {
            Glow(cr, w / 2, h / 2, w * 0.45, pal::Ember.Alpha(0.25));
            // A dark copy shifted by (4, 5) is written first and the bright text over it, so the
            // name stays readable on light and dark backgrounds.
            CenteredText(cr, text, "EB Garamond", 150, w / 2 + 4, h / 2 + 5, pal::Night.Alpha(0.8));
            CenteredText(cr, text, "EB Garamond", 150, w / 2, h / 2, pal::EmberHot);
        });
    }
}


// ---------------------------------------------------------------------------------- location effects
// Small pictures the game screen scales up or scatters as particles (the pack's
// GameCanvas.WeatherEffects): a fog band, an ember spark and a rain streak.
void Weather() {
    // A band of fog puffs that thins out towards every edge, so a layer stretched wider than
    // the screen never shows where the picture ends.
    Make("Fx_Fog", 640, 240, [](cairo_t* cr, double w, double h, Rng& rng) {
        // Both fog bands go into one group, so the fade below acts on them together.
        cairo_push_group(cr);
        FogBand(cr, rng, w, h * 0.55, h * 0.5, pal::Fog.Alpha(0.55), 34);
        FogBand(cr, rng, w, h * 0.4, h * 0.3, pal::Fog.Mix(pal::FogDim, 0.4).Alpha(0.4), 18);
        cairo_pattern_t* band = cairo_pop_group(cr);
        // Only the opacity of this gradient matters when it is used as a mask. On the 240 pixel
        // height the fog fades in over the top 72 pixels and out over the bottom 60.
        cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, 0, h);
        cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 0);
        cairo_pattern_add_color_stop_rgba(fade, 0.3, 0, 0, 0, 1);
        cairo_pattern_add_color_stop_rgba(fade, 0.75, 0, 0, 0, 1);
        cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 0);
        cairo_set_source(cr, band);
        cairo_mask(cr, fade);
        // Both patterns belong to this painter, the gradient because it was created here and the
        // band because the popped group was handed over, so both are released.
        cairo_pattern_destroy(fade);
        cairo_pattern_destroy(band);
    });
    // A spark from the lamps: a hot core in an ember halo.
    Make("Fx_Ember", 32, 32, [](cairo_t* cr, double w, double h, Rng&) {
        Glow(cr, w / 2, h / 2, w / 2, pal::Ember.Alpha(0.9));
        Set(cr, pal::EmberHot);
        cairo_arc(cr, w / 2, h / 2, w * 0.09, 0, 2 * kPi);
        cairo_fill(cr);
    });
    // One slanted streak corner to corner of a square cell (particles are drawn square); its
    // slant matches the effect's velocity of about (-0.4, 1).
    Make("Fx_Rain", 32, 32, [](cairo_t* cr, double w, double h, Rng&) {
        // The gradient runs along the streak itself, clear at the top and strongest at the lower
        // end. It moves 12.8 pixels left over 32 down, which is the slant of -0.4 to 1 named
        // above.
        cairo_pattern_t* p = cairo_pattern_create_linear(w * 0.7, 0, w * 0.3, h);
        cairo_pattern_add_color_stop_rgba(p, 0, pal::Fog.r, pal::Fog.g, pal::Fog.b, 0);
        cairo_pattern_add_color_stop_rgba(p, 1, pal::Fog.r, pal::Fog.g, pal::Fog.b, 0.85);
        cairo_set_source(cr, p);
        cairo_set_line_width(cr, 1.6);
        cairo_move_to(cr, w * 0.7, 1);
        cairo_line_to(cr, w * 0.3, h - 1);
        cairo_stroke(cr);
        cairo_pattern_destroy(p);
    });
}

// ---------------------------------------------------------------------------------- button glyphs
// The pictures on the round HUD buttons and the main menu's web buttons: a light engraved line
// over a dark ink shadow, so that a glyph reads on the dark buttons and on a bright background
// alike, with one ember touch each. The web glyphs are generic (people, a message), never a
// real service's mark, so that any pack can use them for its own pages.
void Glyph(const std::string& name, const std::function<void(cairo_t*)>& path, const std::function<void(cairo_t*)>& ember) {
    // The path callback runs twice, for the shadow and for the light line, so it must only lay
    // down geometry and leave colour and stroking to this function. The ember callback runs once,
    // last, and does its own painting.
    Make(name, 128, 128, [&](cairo_t* cr, double, double, Rng&) {
        // Confines the shift of 3 and 4 pixels to the shadow. The restore also brings back the
        // earlier colour and width, which is why both are set again for the light line.
        cairo_save(cr);
        cairo_translate(cr, 3, 4);
        path(cr);
        Set(cr, pal::Night.Alpha(0.75));
        cairo_set_line_width(cr, 14);
        cairo_stroke(cr);
        cairo_restore(cr);
        path(cr);
        Set(cr, pal::Bone);
        cairo_set_line_width(cr, 9);
        cairo_stroke(cr);
        ember(cr);
    });
}

// The halo reaches 2.4 times the radius, so a dot of 5 glows out to 12. It is painted first,
// leaving the core sharp on top.
void EmberDot(cairo_t* cr, double x, double y, double r) {
    Glow(cr, x, y, r * 2.4, pal::Ember.Alpha(0.55));
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    Set(cr, pal::EmberHot);
    cairo_fill(cr);
}

void Glyphs() {
    // The menu: three bars, the top one lit.
    Glyph(
        "UI_IconMenu",
        [](cairo_t* cr) {
            for (double y : {40.0, 64.0, 88.0}) {
                cairo_move_to(cr, 34, y);
                cairo_line_to(cr, 94, y);
            }
        },
        [](cairo_t* cr) { EmberDot(cr, 20, 40, 5); });
    // The book: an open book seen from the front, its pages curving up from the spine.
    Glyph(
        "UI_IconBook",
        [](cairo_t* cr) {
            // Draws one page per pass, with s mirroring every x offset about the spine at x = 64.
            for (double s : {-1.0, 1.0}) {
                cairo_move_to(cr, 64, 44);
                cairo_curve_to(cr, 64 + s * 16, 34, 64 + s * 36, 32, 64 + s * 50, 38);
                cairo_line_to(cr, 64 + s * 50, 92);
                cairo_curve_to(cr, 64 + s * 36, 86, 64 + s * 16, 88, 64, 98);
                cairo_close_path(cr);
                cairo_new_sub_path(cr);
            }
            cairo_move_to(cr, 64, 44);
            cairo_line_to(cr, 64, 98);
        },
        [](cairo_t* cr) {
            // A ribbon marker hanging from the spine.
            cairo_move_to(cr, 70, 96);
            cairo_line_to(cr, 74, 116);
            Set(cr, pal::Ember);
            cairo_set_line_width(cr, 6);
            cairo_stroke(cr);
        });
    // The map: a sheet folded in three, a dotted road across it and an ember where it ends.
    Glyph(
        "UI_IconMap",
        [](cairo_t* cr) {
            // The edge alternates between 36 and 26 at the top, and the bottom runs 66 lower at
            // the same four x positions. Together with the two creases at 50 and 78 this reads as
            // three folded panels.
            cairo_move_to(cr, 22, 36);
            cairo_line_to(cr, 50, 26);
            cairo_line_to(cr, 78, 36);
            cairo_line_to(cr, 106, 26);
            cairo_line_to(cr, 106, 92);
            cairo_line_to(cr, 78, 102);
            cairo_line_to(cr, 50, 92);
            cairo_line_to(cr, 22, 102);
            cairo_close_path(cr);
            cairo_move_to(cr, 50, 26);
            cairo_line_to(cr, 50, 92);
            cairo_move_to(cr, 78, 36);
            cairo_line_to(cr, 78, 102);
        },
        [](cairo_t* cr) {
            const double dash[] = {5, 6};
            cairo_set_dash(cr, dash, 2, 0);
            cairo_move_to(cr, 32, 84);
            cairo_curve_to(cr, 48, 70, 60, 80, 70, 64);
            cairo_curve_to(cr, 78, 52, 86, 58, 92, 48);
            Set(cr, pal::Ember);
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
            // Ends the dashing, so it cannot carry over to anything stroked later on this context.
            cairo_set_dash(cr, nullptr, 0, 0);
            EmberDot(cr, 92, 46, 5);
        });
    // The statuses: an hourglass, its sand an ember glow.
    Glyph(
        "UI_IconStatuses",
        [](cairo_t* cr) {
            cairo_move_to(cr, 36, 22);
            cairo_line_to(cr, 92, 22);
            cairo_move_to(cr, 36, 106);
            cairo_line_to(cr, 92, 106);
            cairo_move_to(cr, 42, 24);
            // The two sides come within 8 pixels of each other at the neck, less than the line
            // width of 9, so the light strokes meet there and pinch the glass shut.
            cairo_curve_to(cr, 42, 50, 60, 56, 60, 64);
            cairo_curve_to(cr, 60, 72, 42, 78, 42, 104);
            cairo_move_to(cr, 86, 24);
            cairo_curve_to(cr, 86, 50, 68, 56, 68, 64);
            cairo_curve_to(cr, 68, 72, 86, 78, 86, 104);
        },
        [](cairo_t* cr) {
            cairo_move_to(cr, 50, 100);
            cairo_curve_to(cr, 54, 86, 74, 86, 78, 100);
            cairo_close_path(cr);
            Set(cr, pal::EmberHot);
            cairo_fill(cr);
            EmberDot(cr, 64, 74, 3);
        });
    // A community page: three heads and shoulders, the one in front lit.
    Glyph(
        "UI_IconCommunity",
        [](cairo_t* cr) {
            for (double x : {34.0, 94.0}) {
                // Starts a fresh piece of path, because cairo_arc would otherwise draw a line from
                // the end of the last shoulder to this head.
                cairo_new_sub_path(cr);
                cairo_arc(cr, x, 46, 11, 0, 2 * kPi);
                cairo_move_to(cr, x - 20, 86);
                cairo_curve_to(cr, x - 20, 66, x + 20, 66, x + 20, 86);
            }
            cairo_new_sub_path(cr);
            cairo_arc(cr, 64, 52, 14, 0, 2 * kPi);
            cairo_move_to(cr, 38, 104);
            cairo_curve_to(cr, 38, 76, 90, 76, 90, 104);
        },
        [](cairo_t* cr) { EmberDot(cr, 64, 52, 5); });
    // A message page: a speech bubble with three ember dots.
    Glyph(
        "UI_IconMessage",
        [](cairo_t* cr) {
            // The bubble spans 26 to 86 in height and the tail starts and ends at 86, so its two
            // lines grow straight out of the lower edge.
            RoundRect(cr, 20, 26, 88, 60, 18);
            cairo_move_to(cr, 44, 86);
            cairo_line_to(cr, 36, 106);
            cairo_line_to(cr, 62, 86);
        },
        [](cairo_t* cr) {
            // At y = 56 and centred on x = 64, the dots lie in the exact middle of the bubble.
            for (double x : {44.0, 64.0, 84.0}) EmberDot(cr, x, 56, 5);
        });
}
}  // namespace

// Returns 2 for wrong arguments and 1 when travel.json cannot be opened. Both are settled before
// the first picture is drawn, so such a run leaves the sprites folder as it was.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: quillmark-art <sprites folder> <travel.json>\n");
        return 2;
    }
    // Has to be set before any painter runs, since Save builds every path from it.
    gOut = argv[1];
    std::ifstream in(argv[2]);
    if (!in) {
        std::fprintf(stderr, "quillmark-art: cannot read %s\n", argv[2]);
        return 1;
    }
    // Malformed JSON throws here, still ahead of the first picture.
    nlohmann::json travel = nlohmann::json::parse(in);
    // The pack's localization table sits beside its maps folder.
    std::string tables = std::string(argv[2]);
    // Keeps the path up to its last slash: maps/travel.json becomes
    // maps/../tables/localization.tsv. Without a slash the search returns npos, adding 1 wraps it
    // to 0, and the table is looked up relative to the working folder.
    tables = tables.substr(0, tables.find_last_of('/') + 1) + "../tables/localization.tsv";
    Backgrounds();
    Cards();
    Portraits();
    Icons();
    Maps(travel, ReadTitles(tables, "OPENED_PATHS_MAP_"));
    // The painters that take Make save through it and need no counting of their own here.
    MapCreatures(Make);
    MapDecorations(Make);
    PathEntries(Make);
    Chrome();
    Weather();
    Glyphs();
    BackgroundAnimationParts(Make);
    SaveIndicator(Make);
    // This one gets the output folder instead of Make, so its pictures bypass Save and the number
    // it returns is added to the total.
    gWritten += DrawButtonPrompts(gOut);
    std::printf("quillmark-art: %d pictures in %s\n", gWritten, gOut.c_str());
    return 0;
}
