// The caravan pack's palette and the shapes its pictures are made of: smooth dunes, the sun, palms,
// camels, tents, mud-brick walls and glass.
//
// Art direction "sun and glass": a desert at every hour in sand golds, terracotta and umber, skies
// from dawn pink to noon turquoise to night indigo, and one cool colour, glass green, for every
// made thing that matters to the story (the rain-glass, the buried city, the compass's star).
// Shapes are flat and rounded, with no outlines on scenery; cards and icons are glazed tiles with
// a geometric border. Every picture is seeded by its name (art::Rng), so runs give the same bytes.
#pragma once

#include "../art/Paint.h"

namespace caravan {

using art::Color;
using art::Hex;
using art::kPi;
using art::Rng;

namespace pal {
inline const Color Night = Hex(0x1b1d3f);
inline const Color Indigo = Hex(0x2d2f63);
inline const Color Dusk = Hex(0x6a3f6e);
inline const Color Rose = Hex(0xe9967a);
inline const Color Dawn = Hex(0xf7c98e);
inline const Color SkyPale = Hex(0xf6e6c0);
inline const Color Sky = Hex(0x8fcad3);
inline const Color SkyHigh = Hex(0x4f9fb3);
inline const Color SandLight = Hex(0xf3d59a);
inline const Color Sand = Hex(0xe2aa5e);
inline const Color SandDeep = Hex(0xc07b3c);
inline const Color Terracotta = Hex(0xa9472f);
inline const Color Umber = Hex(0x4b2b1d);
inline const Color UmberDark = Hex(0x2a1710);
inline const Color Glass = Hex(0x3fae95);
inline const Color GlassLight = Hex(0xa9e6d2);
inline const Color Sun = Hex(0xffd35c);
inline const Color SunHot = Hex(0xfff1b8);
inline const Color Bone = Hex(0xfff4de);
inline const Color Salt = Hex(0xf2efe8);
inline const Color Tile = Hex(0xf1e2c4);
inline const Color TileDark = Hex(0xd9bf8f);
inline const Color Blue = Hex(0x2f5f9e);
}  // namespace pal

using art::Set;

// A dune line from left to right: a sum of two slow waves, filled down to `bottom`, with a lighter
// crest band so each dune reads against the one behind it.
void Dune(cairo_t* cr, double w, double baseY, double amp, double phase, double waves, const Color& c, double bottom,
          const Color* crest = nullptr);
void SunDisk(cairo_t* cr, double x, double y, double r, const Color& c);
void Palm(cairo_t* cr, double x, double baseY, double s, const Color& c);
void Camel(cairo_t* cr, double x, double baseY, double s, const Color& c, bool loaded);
void Tent(cairo_t* cr, double x, double baseY, double w, double h, const Color& c, const Color& stripe);
void MudWall(cairo_t* cr, Rng& rng, double x0, double x1, double baseY, double h, const Color& c, bool windows);
void GlassSpire(cairo_t* cr, double x, double baseY, double w, double h, double alpha);
void RainBell(cairo_t* cr, double x, double y, double s);
void Haze(cairo_t* cr, Rng& rng, double w, double y0, double y1, const Color& c, int count);

}  // namespace caravan
