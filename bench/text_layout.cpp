// Text layout of a word too long for its line: one localization cell of N letters without a space
// (25 KB, 100 KB, 400 KB), as an author's slip or a broken export makes it.
//
// Two paths, each with the demo pack's three fonts through SDL_ttf (headless):
//   - the check's text fit (FindTextOverflows, what `quillmark check` runs on every text), for one
//     event whose text is the word;
//   - the game's layout of the event scroll (LayoutText at the scroll's box and font size, what
//     the scroll's rich text runs when the event is first drawn).
// For each it prints the wall time, the text measures asked of the font and the bytes they
// measured, so a layout that measures growing prefixes shows at once. The letters are random, so
// the lines differ as a real word's would. Usage: bench_text_layout [pack]   (default games/demo)
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/TextLayout.h"
#include "game/content/TextKeys.h"
#include "game/events/GameScreenLayout.h"
#include "game/events/TextFit.h"
#include "platform/SdlPlatform.h"

using namespace qm;
using Wall = std::chrono::steady_clock;

namespace {

// Counts what the layout asks of the real measure.
class CountingMeasure : public TextMeasure {
public:
    explicit CountingMeasure(TextMeasure& inner) : _inner(inner) {}
    float Width(std::string_view font, float size, std::string_view utf8) override {
        ++calls;
        bytes += utf8.size();
        return _inner.Width(font, size, utf8);
    }
    FontMetrics Metrics(std::string_view font, float size) override { return _inner.Metrics(font, size); }
    long long calls = 0, bytes = 0;

private:
    TextMeasure& _inner;
};

std::string Word(std::size_t n) {
    std::mt19937 rng(1);
    std::string w(n, 'a');
    for (auto& c : w) c = static_cast<char>('a' + rng() % 26);
    return w;
}

struct Figures {
    double seconds;
    long long calls, bytes;
};

template <class F>
Figures Time(CountingMeasure& m, F&& run) {
    m.calls = m.bytes = 0;
    auto t0 = Wall::now();
    run();
    return {std::chrono::duration<double>(Wall::now() - t0).count(), m.calls, m.bytes};
}

}  // namespace

int main(int argc, char** argv) {
    const std::string pack = argc > 1 ? argv[1] : "games/demo";
    const std::vector<std::string> fonts{"fonts/EBGaramond12-Regular.otf", "fonts/LinLibertine_R.otf", "fonts/DejaVuSans.ttf"};
    std::string error;
    PlatformOptions po;
    po.headless = true;
    po.fontFolders = {pack, std::filesystem::path(pack) / "fonts"};
    auto platform = SdlPlatform::Create(po, error);
    if (!platform) {
        std::fprintf(stderr, "bench_text_layout: %s\n", error.c_str());
        return 1;
    }
    CountingMeasure measure(platform->textMeasure());

    std::printf("| one-word cell | path | wall time | measures | bytes measured | bytes measured / cell |\n");
    std::printf("| ---: | --- | ---: | ---: | ---: | ---: |\n");
    for (std::size_t n : {25000u, 100000u, 400000u}) {
        const std::string word = Word(n);
        GameManager gm;
        GameEvents event;
        event.EventNum = 1;
        gm.GameEventsText.set(1, event);
        gm.LocalizeText[keys::Event(1)] = {{"en_US", word}};

        std::size_t found = 0;
        Figures fit = Time(measure, [&] { found = FindTextOverflows(gm, fonts, fonts, measure).size(); });
        int lines = 0;
        Figures game = Time(measure, [&] {
            for (const auto& font : fonts) {
                TextLayoutInput in;
                in.text = word;
                in.font = font;
                in.fontSize = layout::EventTextSize;
                in.richText = true;
                in.width = layout::EventTextBox.x;
                in.height = layout::EventTextBox.y;
                lines += LayoutText(in, measure).lineCount;
            }
        });
        if (found != fonts.size()) std::fprintf(stderr, "bench_text_layout: %zu overflows found, %zu expected\n", found, fonts.size());
        for (auto [path, f] : {std::pair{"check text fit, 3 fonts", fit}, std::pair{"game layout, 3 fonts", game}})
            std::printf("| %zu KB | %s | %.3f s | %lld | %lld | %.1f |\n", n / 1000, path, f.seconds, f.calls, f.bytes,
                        static_cast<double>(f.bytes) / static_cast<double>(n));
        std::printf("|  | (%d lines laid out in the game's 3 layouts) |  |  |  |  |\n", lines);
    }
    return 0;
}
