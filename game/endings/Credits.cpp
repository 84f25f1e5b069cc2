/*
 * Turns two lists into the credits' node tree: the people and fonts read from the pack's JSON, and
 * a fixed table of third-party components. ReadPackCredits yields plain values, which
 * BuildCreditsContent lays out from top to bottom with one running offset, creating the text nodes
 * through Line. Texts that are pack keys get a Localize component each, while font and component
 * lines are registered with a single CreditsLines component that sets their font and composes
 * component texts through CreditsLine. ComponentOfLibrary searches the same table by shared
 * library name.
 */
#include "game/endings/Credits.h"

#include <fmt/format.h>

#include "engine/Widgets.h"
#include "game/Game.h"
#include "game/content/GamePack.h"
#include "game/content/LangSystem.h"
#include "game/content/Localize.h"
#include "game/endings/FinalPanelLayout.h"

namespace qm {

namespace {
constexpr const char* kPublicDomain = "public domain";
const Color Cream = Color::RGBA8(246, 236, 212);
const Color Gold = Color::RGBA8(232, 196, 120);
}  // namespace

// [SECTION] What the program is built with

// Every library `ldd` shows for the program, grouped by the project that makes it, less the C
// library itself (libc, libm, libpthread, the loader). tests/app/CreditsTest.cpp compares this
// list with the built program, so a new dependency that is not named here fails the tests.
const std::vector<CreditsComponent>& ThirdPartyComponents() {
    // Built on the first call and kept until the program exits, so the pointers ComponentOfLibrary
    // hands out stay valid. The order here is the order on screen, read down each column. An entry
    // with no libraries cannot be found by ComponentOfLibrary and only shows in the credits.
    static const std::vector<CreditsComponent> list = {
        {"SDL2", "zlib", {"libSDL2-2.0"}},
        {"SDL2_image", "zlib", {"libSDL2_image-2.0"}},
        {"SDL2_ttf", "zlib", {"libSDL2_ttf-2.0"}},
        {"SDL2_mixer", "zlib", {"libSDL2_mixer-2.0"}},
        {"SQLite", kPublicDomain, {"libsqlite3"}},
        {"{fmt}", "MIT", {"libfmt"}},
        {"JSON for Modern C++", "MIT", {}},
        {"CLI11", "BSD-3-Clause", {}},
        {"libcurl", "curl", {"libcurl"}},
        {"OpenSSL", "Apache-2.0", {"libssl", "libcrypto"}},
        {"nghttp2", "MIT", {"libnghttp2"}},
        {"libssh2", "BSD-3-Clause", {"libssh2"}},
        {"librtmp", "LGPL-2.1+", {"librtmp"}},
        {"libpsl", "MIT", {"libpsl"}},
        {"libidn2", "LGPL-3.0+ / GPL-2.0+", {"libidn2"}},
        {"libunistring", "LGPL-3.0+ / GPL-2.0+", {"libunistring"}},
        {"GnuTLS", "LGPL-2.1+", {"libgnutls"}},
        {"Nettle", "LGPL-3.0+ / GPL-2.0+", {"libnettle", "libhogweed"}},
        {"GMP", "LGPL-3.0+ / GPL-2.0+", {"libgmp"}},
        {"libtasn1", "LGPL-2.1+", {"libtasn1"}},
        {"p11-kit", "BSD-3-Clause", {"libp11-kit"}},
        {"MIT Kerberos", "MIT", {"libgssapi_krb5", "libkrb5", "libk5crypto", "libkrb5support"}},
        {"com_err", "MIT", {"libcom_err"}},
        {"keyutils", "LGPL-2.1+", {"libkeyutils"}},
        {"OpenLDAP", "OLDAP-2.8", {"libldap-2.5", "liblber-2.5"}},
        {"Cyrus SASL", "BSD-4-Clause", {"libsasl2"}},
        {"libstdc++", "GPL-3.0-with-GCC-exception", {"libstdc++"}},
        {"libgcc", "GPL-3.0-with-GCC-exception", {"libgcc_s"}},
        {"libgomp", "GPL-3.0-with-GCC-exception", {"libgomp"}},
        {"Ogg", "BSD-3-Clause", {"libogg"}},
        {"Vorbis", "BSD-3-Clause", {"libvorbis", "libvorbisfile", "libvorbisenc"}},
        {"Opus, opusfile", "BSD-3-Clause", {"libopus", "libopusfile"}},
        {"FLAC", "BSD-3-Clause", {"libFLAC"}},
        {"mpg123", "LGPL-2.1", {"libmpg123"}},
        {"LAME", "LGPL-2.0+", {"libmp3lame"}},
        {"libmodplug", kPublicDomain, {"libmodplug"}},
        {"FluidSynth", "LGPL-2.1+", {"libfluidsynth"}},
        {"libInstPatch", "LGPL-2.1", {"libinstpatch-1.0"}},
        {"libsndfile", "LGPL-2.1+", {"libsndfile"}},
        {"libsamplerate", "BSD-2-Clause", {"libsamplerate"}},
        {"ALSA", "LGPL-2.1+", {"libasound"}},
        {"PulseAudio", "LGPL-2.1+", {"libpulse", "libpulse-simple", "libpulsecommon-"}},
        {"JACK", "LGPL-2.1+", {"libjack"}},
        {"libasyncns", "LGPL-2.1+", {"libasyncns"}},
        {"libpng", "Libpng", {"libpng16"}},
        {"libjpeg-turbo", "IJG, BSD-3-Clause", {"libjpeg"}},
        {"LibTIFF", "libtiff", {"libtiff"}},
        {"libwebp", "BSD-3-Clause", {"libwebp", "libwebpmux"}},
        {"LERC", "Apache-2.0", {"libLerc"}},
        {"JBIG-KIT", "GPL-2.0+", {"libjbig"}},
        {"libdeflate", "MIT", {"libdeflate"}},
        {"FreeType", "FTL", {"libfreetype"}},
        {"HarfBuzz", "MIT", {"libharfbuzz"}},
        {"Graphite", "LGPL-2.1+ / MPL-2.0", {"libgraphite2"}},
        {"Brotli", "MIT", {"libbrotlidec", "libbrotlicommon", "libbrotlienc"}},
        {"zlib", "zlib", {"libz"}},
        {"libzip", "BSD-3-Clause", {"libzip"}},
        {"bzip2", "bzip2-1.0.6", {"libbz2"}},
        {"Zstandard", "BSD-3-Clause", {"libzstd"}},
        {"XZ Utils", kPublicDomain, {"liblzma"}},
        {"LZ4", "BSD-2-Clause", {"liblz4"}},
        {"X.Org X11",
         "MIT",
         {"libX11", "libX11-xcb", "libXext", "libXcursor", "libXi", "libXfixes", "libXrandr", "libXss", "libXrender", "libXau",
          "libXdmcp"}},
        {"XCB", "MIT", {"libxcb", "libxcb-dri3", "libxcb-render", "libxcb-shm"}},
        {"libdrm", "MIT", {"libdrm"}},
        {"Mesa GBM", "MIT", {"libgbm"}},
        {"Wayland", "MIT", {"libwayland-egl", "libwayland-client", "libwayland-cursor", "libwayland-server"}},
        {"libxkbcommon", "MIT", {"libxkbcommon"}},
        {"libdecor", "MIT", {"libdecor-0"}},
        {"GLib", "LGPL-2.1+", {"libglib-2.0", "libgmodule-2.0", "libgobject-2.0", "libgio-2.0"}},
        {"PCRE2", "BSD-3-Clause", {"libpcre2-8"}},
        {"libffi", "MIT", {"libffi"}},
        {"Expat", "MIT", {"libexpat"}},
        {"D-Bus", "AFL-2.1 / GPL-2.0+", {"libdbus-1"}},
        {"systemd", "LGPL-2.1+", {"libsystemd"}},
        {"libcap", "BSD-3-Clause / GPL-2.0", {"libcap"}},
        {"Libgcrypt", "LGPL-2.1+", {"libgcrypt"}},
        {"libgpg-error", "LGPL-2.1+", {"libgpg-error"}},
        {"GNU Readline", "GPL-3.0+", {"libreadline"}},
        {"ncurses", "MIT", {"libtinfo"}},
        {"Berkeley DB", "Sleepycat", {"libdb-5.3"}},
        {"libbsd", "BSD-3-Clause, ISC", {"libbsd"}},
        {"libmd", "BSD-3-Clause, ISC", {"libmd"}},
        // The attract video's decoder and what Debian's build of it brings along.
        {"FFmpeg", "GPL-2.0+ (Debian's build)", {"libavcodec", "libavformat", "libavutil", "libswscale", "libswresample"}},
        {"OpenCL ICD Loader", "Apache-2.0", {"libOpenCL"}},
        {"SVT-AV1", "BSD-3-Clause-Clear", {"libSvtAv1Enc"}},
        {"libaom", "BSD-2-Clause", {"libaom"}},
        {"dav1d", "BSD-2-Clause", {"libdav1d"}},
        {"rav1e", "BSD-2-Clause", {"librav1e"}},
        {"x264", "GPL-2.0+", {"libx264"}},
        {"x265", "GPL-2.0+", {"libx265"}},
        {"Xvid", "GPL-2.0+", {"libxvidcore"}},
        {"libvpx", "BSD-3-Clause", {"libvpx"}},
        {"Theora", "BSD-3-Clause", {"libtheoradec", "libtheoraenc"}},
        {"OpenJPEG", "BSD-2-Clause", {"libopenjp2"}},
        {"JPEG XL", "BSD-3-Clause", {"libjxl", "libjxl_threads"}},
        {"Highway", "Apache-2.0", {"libhwy"}},
        {"Little CMS", "MIT", {"liblcms2"}},
        {"codec2", "LGPL-2.1", {"libcodec2"}},
        {"GSM 06.10", "TU-Berlin-2.0", {"libgsm"}},
        {"Speex", "BSD-3-Clause", {"libspeex"}},
        {"shine", "LGPL-2.0+", {"libshine"}},
        {"TwoLAME", "LGPL-2.1+", {"libtwolame"}},
        {"SoX Resampler", "LGPL-2.1+", {"libsoxr"}},
        {"Game Music Emu", "LGPL-2.1+", {"libgme"}},
        {"libopenmpt", "BSD-3-Clause", {"libopenmpt"}},
        {"Chromaprint", "LGPL-2.1+", {"libchromaprint"}},
        {"ZVBI", "GPL-2.0+", {"libzvbi"}},
        {"libbluray", "LGPL-2.1+", {"libbluray"}},
        {"libudfread", "LGPL-2.1+", {"libudfread"}},
        {"libva", "MIT", {"libva", "libva-drm", "libva-x11"}},
        {"VDPAU", "MIT", {"libvdpau"}},
        {"Intel Media SDK", "MIT", {"libmfx"}},
        {"SRT", "MPL-2.0", {"libsrt-gnutls"}},
        {"librist", "BSD-2-Clause", {"librist"}},
        {"cJSON", "MIT", {"libcjson"}},
        {"Mbed TLS", "Apache-2.0", {"libmbedcrypto"}},
        {"libssh", "LGPL-2.1+", {"libssh-gcrypt"}},
        {"ZeroMQ", "MPL-2.0", {"libzmq"}},
        {"libsodium", "ISC", {"libsodium"}},
        {"OpenPGM", "LGPL-2.1+", {"libpgm-5.3"}},
        {"NORM", "NRL (BSD-like)", {"libnorm"}},
        {"RabbitMQ C client", "MIT", {"librabbitmq"}},
        {"Snappy", "BSD-3-Clause", {"libsnappy"}},
        {"bzip2", "bzip2-1.0.6", {"libbz2"}},
        {"libxml2", "MIT", {"libxml2"}},
        {"ICU", "Unicode-DFS-2016", {"libicuuc", "libicudata"}},
        {"numactl", "LGPL-2.1", {"libnuma"}},
        {"librsvg", "LGPL-2.1+", {"librsvg-2"}},
        {"cairo", "LGPL-2.1 / MPL-1.1", {"libcairo", "libcairo-gobject"}},
        {"pixman", "MIT", {"libpixman-1"}},
        {"Pango", "LGPL-2.0+", {"libpango-1.0", "libpangocairo-1.0", "libpangoft2-1.0"}},
        {"FriBidi", "LGPL-2.1+", {"libfribidi"}},
        {"libthai, libdatrie", "LGPL-2.1+", {"libthai", "libdatrie"}},
        {"Fontconfig", "MIT", {"libfontconfig"}},
        {"GdkPixbuf", "LGPL-2.1+", {"libgdk_pixbuf-2.0"}},
        {"util-linux", "LGPL-2.1+", {"libblkid", "libmount"}},
        {"libselinux", kPublicDomain, {"libselinux"}},
    };
    return list;
}

// Returns the first component with a stem that begins `soname` and leaves a rest starting with
// ".so". For "libpulse-simple.so.0" the stem "libpulse" leaves "-simple.so.0" and is refused; the
// next stem, "libpulse-simple", leaves ".so.0" and matches. Only a stem ending in '-' may have
// more text before ".so".
const CreditsComponent* ComponentOfLibrary(const std::string& soname) {
    // "libpulse" must not take "libpulse-simple.so.0": a stem matches only up to ".so".
    for (const auto& c : ThirdPartyComponents())
        for (const auto& stem : c.libraries) {
            // Searching backwards from position 0 can only find the stem at the very start, so
            // this is a prefix test.
            if (soname.rfind(stem, 0) != 0) continue;
            std::string rest = soname.substr(stem.size());
            // "libpulsecommon-16.1.so" carries its version before ".so".
            if (rest.rfind(".so", 0) == 0 || (stem.back() == '-' && rest.find(".so") != std::string::npos)) return &c;
        }
    return nullptr;
}

// [SECTION] What the pack says

PackCredits ReadPackCredits(const GamePack& pack, Log& log) {
    // Both lists are optional: a missing key leaves its list empty without an error, while a key
    // of the wrong type is logged and also gives an empty list. Bad entries are dropped one by one
    // and the others keep their order.
    PackCredits out;
    const auto& section = pack.Section("Credits");
    if (auto it = section.find("Lines"); it != section.end()) {
        if (!it->is_array())
            log.Error("Credits.Lines is not a list of text keys", GamePack::FileName);
        else
            for (std::size_t i = 0; i < it->size(); ++i) {
                const auto& v = (*it)[i];
                // Only the JSON type is checked here, not whether the key has a text. The index in
                // the message counts from 0, whereas the node names built later count from 1 and
                // only over the lines that were kept.
                if (v.is_string())
                    out.lines.push_back(v.get<std::string>());
                else
                    log.Error(fmt::format("Credits.Lines[{}] is not a text key", i), GamePack::FileName);
            }
    }
    if (auto it = section.find("Fonts"); it != section.end()) {
        if (!it->is_array())
            log.Error("Credits.Fonts is not a list of fonts", GamePack::FileName);
        else
            for (std::size_t i = 0; i < it->size(); ++i) {
                const auto& v = (*it)[i];
                // Gives the field's text, or an empty string when the entry is not an object,
                // lacks the key or holds something other than a string. All these cases then fall
                // under the one emptiness test below.
                auto field = [&](const char* key) {
                    auto f = v.is_object() ? v.find(key) : v.end();
                    return v.is_object() && f != v.end() && f->is_string() ? f->get<std::string>() : std::string{};
                };
                // The braces fill CreditsFont in the order its members are declared; as all three
                // are strings, reordering the members would swap the values without a compile
                // error.
                CreditsFont font{field("Name"), field("File"), field("License")};
                if (font.name.empty() || font.file.empty() || font.licence.empty())
                    log.Error(fmt::format("Credits.Fonts[{}] needs a Name, a File and a License", i), GamePack::FileName);
                else
                    out.fonts.push_back(std::move(font));
            }
    }
    return out;
}

// [SECTION] The content

std::string CreditsLine(Game& game, const std::string& name, const std::string& licence) {
    // Only a licence that is exactly "public domain" is translated, and only when the pack has the
    // key; otherwise the English words stay. A combined licence that merely contains these words
    // would be shown as written.
    std::string shown = licence;
    if (licence == kPublicDomain && containsLocalizationKey(game.gm.LocalizeText, "CREDITS_PUBLIC_DOMAIN"))
        shown = getLocalization(game.gm.LocalizeText, game.storage.NodesData.Language, "CREDITS_PUBLIC_DOMAIN", game.log);
    return name + " \u2014 " + shown;
}

namespace {

// Keeps the credits' own lines (the fonts, the components) in the profile's font and says "public
// domain" in the player's language, also after either changes: one component for all of them, as
// the credits hold some eighty lines.
class CreditsLines : public Component {
public:
    explicit CreditsLines(Game& game) : _game(&game) {}
    struct Line {
        Text* text;
        std::string name, licence;  // a component's; empty for a line kept as it is
    };
    // Filled by BuildCreditsContent after the component has been created. An entry added after an
    // Apply waits for the next enable, or for a change of language or font, before its font and
    // text are set.
    std::vector<Line> lines;
    void OnEnable() override { Apply(); }
    void FixedUpdate() override {
        const auto& profile = _game->storage.NodesData;
        if (profile.Language != _lang || profile.FontNum != _fontNum) Apply();
    }

private:
    // Records the language and font number first, even when the number has no font, so that
    // FixedUpdate does not repeat the work at every step while the profile stays the same.
    void Apply() {
        const auto& profile = _game->storage.NodesData;
        _lang = profile.Language;
        _fontNum = profile.FontNum;
        const auto& fonts = _game->Fonts;
        // A number outside the font list leaves each line with the font it already had, and the
        // texts are still refreshed. The test against 0 must come before the cast below, where -1
        // would become a huge index.
        const bool hasFont = _fontNum >= 0 && _fontNum < static_cast<int>(fonts.size());
        for (auto& l : lines) {
            if (hasFont) l.text->font = fonts[static_cast<std::size_t>(_fontNum)];
            // A fonts line has an empty name and keeps the text given when it was built; composing
            // it here would replace that text with a bare dash.
            if (!l.name.empty()) l.text->text = CreditsLine(*_game, l.name, l.licence);
        }
    }
    Game* _game;
    std::string _lang;
    int _fontNum = -1;
};

// Creates a text box hung from the parent's top centre: `top` is the distance from the parent's
// upper edge down to the box's upper edge, and `x` shifts the box's centre sideways from the
// parent's middle. The text is left empty for the caller or a component to fill.
Text* Line(Node* parent, const std::string& name, Vec2 size, float top, float x, float fontSize, TextAlign align, Color color) {
    Node* n = parent->AddChild(name);
    n->anchorMin = n->anchorMax = {0.5f, 0};
    n->pivot = {0.5f, 0};
    n->sizeDelta = size;
    n->localPosition = {x, top};
    auto* t = n->AddComponent<Text>();
    t->fontSize = fontSize;
    t->alignment = align;
    t->color = color;
    t->raycastTarget = false;
    t->wrap = true;
    return t;
}

}  // namespace

// Places the game's name, the pack's lines, the fonts, the components and the thanks below each
// other. `top` holds where the next block starts, so a new block must also move it by its own
// height or the following one will overlap it.
Node* BuildCreditsContent(Game& game, Node* parent, const PackCredits& credits) {
    using namespace layout;
    Node* root = parent->AddChild("CreditsContent");
    root->Stretch();
    auto* own = root->AddComponent<CreditsLines>(game);
    const float width = CreditsLineBox.x;
    float top = CreditsTop;
    // Localize is given the key, so these lines are not registered in `own`. The lambda holds
    // `top` by reference and moves it past the line, which makes the order of the calls the order
    // on screen.
    auto keyLine = [&](const std::string& name, const std::string& key, float height, float size, Color color) {
        Text* t = Line(root, name, {width, height}, top, 0, size, TextAlign::MiddleCenter, color);
        t->node().AddComponent<Localize>(game, key);
        top += height;
    };
    keyLine("CreditsGameName", "GAME_NAME", 80, CreditsTitleSize, Gold);
    top += 10;
    for (std::size_t i = 0; i < credits.lines.size(); ++i)
        keyLine("CreditsLine" + std::to_string(i + 1), credits.lines[i], CreditsLineBox.y, CreditsLineSize, Cream);
    top += 16;
    if (!credits.fonts.empty()) {
        keyLine("CreditsFontsHeading", "CREDITS_FONTS", 44, CreditsHeadingSize, Gold);
        std::string fonts;
        // All fonts share one text, with the separator before every font but the first: A under
        // MIT and B under OFL give "A — MIT   ·   B — OFL".
        for (const auto& f : credits.fonts) fonts += (fonts.empty() ? "" : "   \u00b7   ") + f.name + " \u2014 " + f.licence;
        Text* t = Line(root, "CreditsFonts", {width, 36}, top, 0, CreditsComponentSize + 4, TextAlign::MiddleCenter, Cream);
        t->text = fonts;
        // The empty name tells CreditsLines::Apply to set only the font.
        own->lines.push_back({t, {}, {}});
        top += 36 + 16;
    }
    keyLine("CreditsComponentsHeading", "CREDITS_COMPONENTS", 44, CreditsHeadingSize, Gold);
    top += 6;
    const auto& components = ThirdPartyComponents();
    const int columns = CreditsComponentColumns;
    // Rounds up so that the last, partly filled column still fits: 10 components in 3 columns need
    // (10 + 2) / 3 = 4 rows.
    const int rows = (static_cast<int>(components.size()) + columns - 1) / columns;
    const float columnsWidth = CreditsComponentBox.x * static_cast<float>(columns);
    for (int i = 0; i < static_cast<int>(components.size()); ++i) {
        // Fills down a column before starting the next: with 4 rows, index 5 lands in column 1,
        // row 1, and index 9 in column 2, row 1. Because `rows` was rounded up, `column` stays
        // below `columns`.
        const int column = i / rows, row = i % rows;
        // The centre of the column, measured from the parent's middle: 3 columns of width 400 give
        // -600 + 200 = -400, then 0, then 400.
        const float x = -columnsWidth / 2 + CreditsComponentBox.x * (static_cast<float>(column) + 0.5f);
        const auto& c = components[static_cast<std::size_t>(i)];
        Text* t = Line(root, "Component" + std::to_string(i + 1), CreditsComponentBox,
                       top + CreditsComponentBox.y * static_cast<float>(row), x, CreditsComponentSize, TextAlign::MiddleLeft, Cream);
        // The next row starts right below this cell, so a wrapped name could run into it.
        t->wrap = false;
        // The text is still empty here; Apply composes it from the name and the licence, in the
        // language set at that time.
        own->lines.push_back({t, c.name, c.licence});
    }
    // `top` stayed put while the cells were placed from it, so the height of the whole grid is
    // added once, with a gap.
    top += CreditsComponentBox.y * static_cast<float>(rows) + 14;
    keyLine("CreditsThanks", "CREDITS_THANKS", CreditsLineBox.y, CreditsLineSize, Gold);
    return root;
}

}  // namespace qm
