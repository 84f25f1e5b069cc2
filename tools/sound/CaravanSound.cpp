// quillmark-caravan-sound: makes the caravan pack's music and sounds as Ogg Vorbis files.
//
//     quillmark-caravan-sound <music folder> <sounds folder>
//
// The desert's music: plucked strings in the hijaz mode (a flattened second and a raised third,
// D Eb F# G A Bb C) over drones, a frame drum's low "dum" and dry "tek", and glass bells for the
// rain-glass. The same synthesiser as the demo's (Synth.h), other scales, rhythms and timbres.
#include <cstdio>
#include <string>
#include <vector>

#include "Synth.h"

namespace {

using namespace synth;

// Hijaz on D, two octaves from D3, as MIDI notes.
const std::vector<int> kHijaz = {50, 51, 54, 55, 57, 58, 60, 62, 63, 66, 67, 69, 70, 72, 74};

// The frame drum: a low open stroke and a dry rim tap.
void Dum(Buffer& b, Rng& rng, double t, double vol) { Drum(b, rng, t, vol, 55); }
void Tek(Buffer& b, Rng& rng, double t, double vol, double pan) {
    Noise(
        b, rng, t, 0.08, vol, pan, [](double) { return 3200.0; }, [](double s) { return std::exp(-s * 60) * std::min(1.0, s * 800); }, 2.5);
}

// The main menu: a slow oud-like line over a D drone, the drum in a 4/4 "dum tek-tek dum tek".
Buffer Theme() {
    const double beat = 60.0 / 84;
    Buffer b(beat * 4 * 16, true);
    Rng rng(101);
    const int line[] = {9, 8, 7, 8, 9, 11, 10, 9, 8, 7, 6, 5, 4, 5, 6, 7, 9, 10, 11, 12, 11, 10, 9, 7, 8, 7, 5, 4, 3, 2, 1, 0};
    for (int bar = 0; bar < 16; ++bar) {
        double t0 = bar * 4 * beat;
        Pad(b, t0, 4 * beat, {38, 45, 50}, 0.05, 600);
        Dum(b, rng, t0, 0.4);
        Tek(b, rng, t0 + beat, 0.25, 0.3);
        Tek(b, rng, t0 + 1.5 * beat, 0.18, 0.3);
        Dum(b, rng, t0 + 2 * beat, 0.3);
        Tek(b, rng, t0 + 3 * beat, 0.25, -0.3);
        if (bar >= 2) {
            for (int k = 0; k < 2; ++k) {
                int n = kHijaz[static_cast<std::size_t>(line[((bar - 2) * 2 + k) % 32])];
                Pluck(b, rng, t0 + k * 2 * beat, n + 12, 0.2, -0.15, 0.9965);
                Pluck(b, rng, t0 + k * 2 * beat + beat, n + 12, 0.08, -0.15, 0.995);  // the tremolo's echo
            }
        }
    }
    Reverb(b, 0.25);
    Normalize(b, 0.955);
    return b;
}

// The market of Tamr: quick arpeggios on A hijaz with a busy drum, 100 bpm.
Buffer Market() {
    const double beat = 60.0 / 100;
    Buffer b(beat * 4 * 20, true);
    Rng rng(102);
    const std::vector<std::vector<int>> chords = {{57, 58, 61, 62}, {55, 58, 62, 65}, {57, 61, 64, 69}, {53, 57, 60, 65}};
    for (int bar = 0; bar < 20; ++bar) {
        const auto& c = chords[(bar / 2) % 4];
        double t0 = bar * 4 * beat;
        Pad(b, t0, 4 * beat, {c[0] - 24, c[0] - 12}, 0.04, 500);
        for (int k = 0; k < 8; ++k)
            Pluck(b, rng, t0 + k * beat / 2, c[(k * 3) % 4] + (k % 4 == 3 ? 12 : 0), 0.15, k % 2 ? 0.4 : -0.4, 0.994);
        Dum(b, rng, t0, 0.4);
        Dum(b, rng, t0 + 1.5 * beat, 0.25);
        for (int k = 0; k < 8; ++k)
            if (k != 0 && k != 3) Tek(b, rng, t0 + k * beat / 2, k % 2 ? 0.14 : 0.22, k % 2 ? 0.5 : -0.5);
    }
    Reverb(b, 0.2);
    Normalize(b, 0.93);
    return b;
}

// The singing dunes: the sand's low hum, wind, and far glass bells, E, 60 seconds.
Buffer Dunes() {
    Buffer b(60, true);
    Rng rng(103);
    for (int i = 0; i < 4; ++i) Pad(b, i * 15, 15, {40, 47, i % 2 ? 53 : 52}, 0.07, 350);
    Noise(
        b, rng, 0, 60, 0.1, 0.2, [](double s) { return 700 + 400 * std::sin(s * 2 * kPi / 15); },
        [](double s) { return 0.55 + 0.45 * std::sin(s * 2 * kPi / 10); }, 1.8);
    const int bells[] = {76, 77, 80, 81, 83, 80, 77, 76, 71, 72, 76, 77};
    for (int i = 0; i < 12; ++i) Bell(b, 1.5 + i * 5 + rng.Next() * 1.5, bells[i], 0.06, rng.Noise() * 0.8, 4.5);
    for (int i = 0; i < 20; ++i) Pluck(b, rng, i * 3 + 0.5, (i % 3 ? 52 : 53) + (i % 5 == 4 ? 7 : 0), 0.05, rng.Noise() * 0.4, 0.9985);
    Reverb(b, 0.55);
    Normalize(b, 0.58);
    return b;
}

// The rain: glass bells ringing upward over bright strings, D major with its raised fourth.
Buffer Rain() {
    const double beat = 60.0 / 90;
    Buffer b(beat * 4 * 16, true);
    Rng rng(104);
    const std::vector<std::vector<int>> chords = {{50, 57, 62, 66, 68}, {47, 54, 59, 62, 66}, {43, 50, 55, 59, 62}, {45, 52, 57, 61, 64}};
    for (int bar = 0; bar < 16; ++bar) {
        const auto& c = chords[(bar / 2) % 4];
        double t0 = bar * 4 * beat;
        Pad(b, t0, 4 * beat, {c[0], c[1], c[3]}, 0.05, 1500);
        for (int k = 0; k < 8; ++k) Pluck(b, rng, t0 + k * beat / 2, c[1 + (k % 4)] + 12, 0.12, k % 2 ? 0.45 : -0.45);
        for (int k = 0; k < 4; ++k) Bell(b, t0 + k * beat + 0.02 * rng.Noise(), c[4] + 12 + (k % 2) * 7, 0.05, rng.Noise() * 0.6, 2.5);
        if (bar % 4 == 0)
            Noise(
                b, rng, t0, 4 * beat, 0.04, 0, [](double) { return 5000.0; }, [](double) { return 0.6; }, 0.7);  // rain
    }
    Reverb(b, 0.4);
    Normalize(b, 0.624);
    return b;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: quillmark-caravan-sound <music folder> <sounds folder>\n");
        return 2;
    }
    std::string music = argv[1], sounds = argv[2];
    int serial = 2000;
    // Each track's peak (its Normalize) is chosen so that all four play at about -17 LUFS
    // (ffmpeg's ebur128), as the demo's do: a change of track changes no loudness.
    WriteOgg(Theme(), music + "/tamr_theme.ogg", 0.3f, serial++);
    WriteOgg(Market(), music + "/market.ogg", 0.3f, serial++);
    WriteOgg(Dunes(), music + "/dunes.ogg", 0.3f, serial++);
    WriteOgg(Rain(), music + "/rain.ogg", 0.3f, serial++);

    // `peak`: a bright tone (the click) is kept lower than noises of the same peak, so that at the
    // game's interface volumes each sound sits a few dB under the music.
    auto sound = [&](const std::string& name, double seconds, auto draw, double peak = 0.8) {
        Buffer b(seconds);
        Rng rng(static_cast<std::uint64_t>(serial));
        draw(b, rng);
        Normalize(b, peak);
        FadeTail(b, std::min(0.05, seconds / 4));
        WriteOgg(b, sounds + "/" + name + ".ogg", 0.4f, serial++);
    };
    // 0: a glazed card set down on a table: a dry clack with a short brush of sand.
    sound("card_flip", 0.25, [](Buffer& b, Rng& r) {
        Noise(
            b, r, 0, 0.25, 1, 0, [](double s) { return 1800 + 4000 * s; },
            [](double s) { return std::exp(-s * 4) * std::min(1.0, s * 400); }, 1.6);
        Tek(b, r, 0.02, 0.8, 0);
    });
    // 1: an interface click: a small glass tap.
    sound(
        "click", 0.12, [](Buffer& b, Rng&) { Bell(b, 0, 96, 0.6, 0, 0.12); }, 0.25);
    std::printf("quillmark-caravan-sound: 4 tracks in %s, 2 sounds in %s\n", music.c_str(), sounds.c_str());
    return 0;
}
