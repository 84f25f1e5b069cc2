// quillmark-sound: makes the demo pack's music and sounds as Ogg Vorbis files.
//
//     quillmark-sound <music folder> <sounds folder>
//
// Everything is synthesised from a fixed seed: plucked strings (Karplus-Strong), FM bells,
// detuned pads and filtered noise. A music track is rendered into a circular buffer as long as
// the loop, so notes that ring past the end sound on at the start: played on repeat, a track
// has no seam. The encoder gets a fixed serial number, so the files are the same on every run.
#include <cstdio>
#include <string>
#include <vector>

#include "Synth.h"

namespace {

using namespace synth;

// ---------------------------------------------------------------------------------- music
// Chords are MIDI note lists; a bar is four beats.
struct Piece {
    double bpm;
    int bars;
    std::vector<std::vector<int>> chords;  // one per bar, repeating
};

// The main theme of Saltgrave: a slow harp over a pad, D dorian, 48 seconds.
// The tracks' peaks are set so that their loudness matches (about -17 LUFS integrated, measured
// with ffmpeg's ebur128 filter): peaks alone left the heights 3 LU quieter than the theme.
Buffer Theme() {
    const double beat = 60.0 / 72;
    Buffer b(beat * 4 * 14, true);
    Rng rng(1);
    const std::vector<std::vector<int>> chords = {{50, 57, 62, 65}, {48, 55, 60, 64}, {46, 53, 58, 62}, {45, 52, 57, 60},
                                                  {50, 57, 62, 65}, {43, 50, 55, 59}, {45, 52, 57, 61}};
    const int melody[] = {74, 72, 69, 72, 74, 77, 76, 72, 70, 69, 67, 69, 72, 74, 69, 0, 74, 76, 77, 76, 74, 72, 69, 67, 69, 72, 71, 69, 0, 0};
    int mi = 0;
    for (int bar = 0; bar < 14; ++bar) {
        const auto& c = chords[bar % chords.size()];
        double t0 = bar * 4 * beat;
        Pad(b, t0, 4 * beat, {c[0] - 12, c[1], c[2]}, 0.05, 900);
        for (int k = 0; k < 8; ++k) Pluck(b, rng, t0 + k * beat / 2, c[k % 4] + (k >= 4 ? 12 : 0), 0.18, k % 2 ? 0.3 : -0.3);
        for (int k = 0; k < 2; ++k) {
            int n = melody[mi++ % 30];
            if (n) Bell(b, t0 + k * 2 * beat, n, 0.09, 0.1, 3);
        }
    }
    Reverb(b, 0.35);
    Normalize(b, 0.61);
    return b;
}

// The marsh in fog: drones, far bells and wind, A minor, 60 seconds.
Buffer Marsh() {
    Buffer b(60, true);
    Rng rng(2);
    const std::vector<std::vector<int>> chords = {{45, 52, 57}, {41, 48, 57}, {43, 50, 55}, {40, 47, 55}};
    for (int i = 0; i < 4; ++i) Pad(b, i * 15, 15, chords[i], 0.06, 500);
    Noise(b, rng, 0, 60, 0.09, -0.2, [](double s) { return 500 + 300 * std::sin(s * 2 * kPi / 20); },
          [](double s) { return 0.6 + 0.4 * std::sin(s * 2 * kPi / 12); }, 2);
    const int bells[] = {69, 72, 76, 74, 64, 67, 71, 69, 72, 76, 79, 76};
    for (int i = 0; i < 12; ++i) Bell(b, 2 + i * 5 + rng.Next(), bells[i], 0.07, rng.Noise() * 0.7, 4.5);
    for (int i = 0; i < 16; ++i) Pluck(b, rng, i * 3.75 + 1, (i % 2 ? 57 : 52) + (i % 4 == 3 ? 7 : 0), 0.06, rng.Noise() * 0.5, 0.998);
    Reverb(b, 0.5);
    Normalize(b, 0.63);
    return b;
}

// The heights in storm: a drum pulse, a low pad and a fiddle-like line, E minor, 48 seconds.
Buffer Heights() {
    const double beat = 60.0 / 80;
    Buffer b(beat * 4 * 16, true);
    Rng rng(3);
    const std::vector<std::vector<int>> chords = {{40, 47, 52, 55}, {36, 43, 48, 52}, {38, 45, 50, 54}, {35, 42, 47, 54}};
    const int line[] = {64, 67, 71, 69, 67, 66, 64, 62, 64, 67, 69, 71, 72, 71, 69, 66};
    for (int bar = 0; bar < 16; ++bar) {
        const auto& c = chords[bar % 4];
        double t0 = bar * 4 * beat;
        Pad(b, t0, 4 * beat, {c[0], c[1], c[2]}, 0.055, 700);
        for (int k = 0; k < 4; ++k) Drum(b, rng, t0 + k * beat, k == 0 ? 0.5 : 0.28, k == 0 ? 60 : 80);
        Drum(b, rng, t0 + 3.5 * beat, 0.18, 90);
        if (bar >= 4) {
            for (int k = 0; k < 4; ++k) Pluck(b, rng, t0 + k * beat, line[(bar * 4 + k) % 16] - (bar % 2 ? 0 : 12), 0.14, 0.35, 0.9975);
        }
        Noise(b, rng, t0, 4 * beat, 0.03, -0.4, [](double s) { return 1200 + 400 * s; }, [](double) { return 0.7; }, 1.5);
    }
    Reverb(b, 0.3);
    Normalize(b, 0.89);
    return b;
}

// The beacon: rising bright arpeggios, C lydian, 40 seconds.
Buffer Beacon() {
    const double beat = 60.0 / 96;
    Buffer b(beat * 4 * 16, true);
    Rng rng(4);
    const std::vector<std::vector<int>> chords = {{48, 55, 60, 64, 66}, {45, 52, 57, 60, 64}, {43, 50, 55, 59, 62}, {41, 48, 53, 57, 60}};
    for (int bar = 0; bar < 16; ++bar) {
        const auto& c = chords[(bar / 2) % 4];
        double t0 = bar * 4 * beat;
        Pad(b, t0, 4 * beat, {c[0], c[2], c[3]}, 0.05, 1400);
        for (int k = 0; k < 8; ++k) Pluck(b, rng, t0 + k * beat / 2, c[1 + k % 4] + 12, 0.15, k % 2 ? 0.5 : -0.5);
        if (bar % 2 == 0) Bell(b, t0, c[4] + 12, 0.08, 0, 3.5);
    }
    Reverb(b, 0.35);
    Normalize(b, 0.62);
    return b;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: quillmark-sound <music folder> <sounds folder>\n");
        return 2;
    }
    std::string music = argv[1], sounds = argv[2];
    int serial = 1000;
    WriteOgg(Theme(), music + "/saltgrave_theme.ogg", 0.3f, serial++);
    WriteOgg(Marsh(), music + "/marsh_fog.ogg", 0.3f, serial++);
    WriteOgg(Heights(), music + "/harrow_heights.ogg", 0.3f, serial++);
    WriteOgg(Beacon(), music + "/beacon.ogg", 0.3f, serial++);

    // `peak`: a dense tone (the coins) is kept lower than noises of the same peak, so that no
    // sound stands out of the others.
    auto sound = [&](const std::string& name, double seconds, auto draw, double peak = 0.8) {
        Buffer b(seconds);
        Rng rng(serial);
        draw(b, rng);
        Normalize(b, peak);
        FadeTail(b, std::min(0.05, seconds / 4));
        WriteOgg(b, sounds + "/" + name + ".ogg", 0.4f, serial++);
    };
    // 0: a card turning over: a quick swish of paper. It dies away slowly enough that, at the
    // game's card-flip volume, it sits a few dB under the music instead of vanishing beneath it.
    sound("card_flip", 0.3, [](Buffer& b, Rng& r) {
        Noise(
            b, r, 0, 0.3, 1, 0, [](double s) { return 2500 + 9000 * s; },
            [](double s) { return std::exp(-s * 7) * std::min(1.0, s * 200); }, 1.2);
    });
    // 1: an interface click.
    sound("click", 0.06, [](Buffer& b, Rng&) {
        for (int i = 0; i < static_cast<int>(0.06 * kRate); ++i) {
            double s = static_cast<double>(i) / kRate;
            b.Add(i, std::sin(2 * kPi * 1800 * s) * std::exp(-s * 90), 0);
        }
    });
    // 2: the chapel bell.
    sound("bell", 3.5, [](Buffer& b, Rng&) {
        Bell(b, 0, 57, 0.8, 0, 3.5);
        Bell(b, 0, 69, 0.3, 0.2, 3);
    });
    // 3: thunder over the heights.
    sound("thunder", 3, [](Buffer& b, Rng& r) {
        Noise(b, r, 0, 3, 1, 0, [](double s) { return 120 + 200 * std::exp(-s * 2); },
              [](double s) { return std::min(1.0, s * 20) * std::exp(-s * 1.2) * (0.6 + 0.4 * std::sin(s * 9)); }, 1.5);
    });
    // 4: a splash in black water.
    sound("splash", 1, [](Buffer& b, Rng& r) {
        Noise(b, r, 0, 1, 1, 0, [](double s) { return 3000 * std::exp(-s * 3) + 300; }, [](double s) { return std::exp(-s * 5) * std::min(1.0, s * 300); }, 0.9);
    });
    // 5: the whispers of the Drowned.
    sound("whisper", 2.2, [](Buffer& b, Rng& r) {
        for (int v = 0; v < 3; ++v)
            Noise(b, r, v * 0.3, 1.6, 0.6, v - 1.0, [v](double s) { return 1400 + 600 * std::sin(s * (7 + v * 3)); },
                  [](double s) { return std::sin(std::min(1.0, s / 1.6) * kPi) * (0.5 + 0.5 * std::sin(s * 23)); }, 6);
    });
    // 6: the ember flaring up.
    sound("ember", 1.2, [](Buffer& b, Rng& r) {
        Noise(b, r, 0, 1.2, 0.8, 0, [](double s) { return 300 + 2500 * s; }, [](double s) { return std::sin(std::min(1.0, s / 1.2) * kPi); }, 1.5);
        for (int i = 0; i < 14; ++i) {  // crackles
            long at = static_cast<long>(r.Next() * 1.1 * kRate);
            for (int k = 0; k < 200; ++k) b.Add(at + k, r.Noise() * std::exp(-k / 30.0) * 0.9, r.Noise());
        }
    });
    // 7: coins.
    sound(
        "coin", 0.7,
        [](Buffer& b, Rng&) {
            Bell(b, 0, 96, 0.6, -0.2, 0.7);
            Bell(b, 0.09, 100, 0.5, 0.2, 0.6);
        },
        0.3);
    // [SECTION] The map creatures' calls. A voice is a few harmonics of a gliding pitch, roughened
    // by noise, under an envelope; `pitch(s)` and `env(s)` take the time since the call began.
    auto call = [](Buffer& b, Rng& r, double t, double length, double pan, double rough, auto pitch, auto env,
                   std::vector<double> harmonics) {
        double phase = 0;
        for (long i = 0; i < static_cast<long>(length * kRate); ++i) {
            double s = static_cast<double>(i) / kRate;
            phase += 2 * kPi * pitch(s) / kRate;
            double v = 0;
            for (std::size_t h = 0; h < harmonics.size(); ++h) v += harmonics[h] * std::sin(phase * static_cast<double>(h + 1));
            v *= 1 + rough * r.Noise();
            b.Add(static_cast<long>(t * kRate) + i, v * env(s), pan);
        }
    };
    // 8: a gull's cry over the water, "kee-ow" three times, fading.
    sound("gull", 1.3, [&](Buffer& b, Rng& r) {
        for (int k = 0; k < 3; ++k)
            call(
                b, r, k * 0.36, 0.3, 0.3 - k * 0.3, 0.25, [](double s) { return 1500 - 1700 * s + 120 * std::sin(s * 60); },
                [k](double s) { return (1.0 - k * 0.28) * std::min(1.0, s * 60) * std::exp(-s * 6); }, {0.5, 0.8, 0.45, 0.25, 0.12});
    });
    // 9: a heron's harsh croak, "fraank".
    sound("heron", 0.7, [&](Buffer& b, Rng& r) {
        call(
            b, r, 0, 0.6, 0, 0.6, [](double s) { return 330 - 90 * s; },
            [](double s) { return std::min(1.0, s * 40) * std::exp(-s * 3.5) * (0.6 + 0.4 * std::sin(s * 2 * kPi * 38)); },
            {0.6, 0.7, 0.55, 0.45, 0.35, 0.25, 0.15});
    });
    // 10: a frog's double "ribbit".
    sound("frog", 0.6, [&](Buffer& b, Rng& r) {
        for (int k = 0; k < 2; ++k)
            call(
                b, r, k * 0.2, 0.12, 0, 0.15, [](double s) { return 420 + 200 * s; },
                [](double s) { return std::min(1.0, s * 200) * std::exp(-s * 18) * (0.5 + 0.5 * std::sin(s * 2 * kPi * 55)); },
                {0.8, 0.5, 0.3});
    });
    std::printf("quillmark-sound: 4 tracks in %s, 11 sounds in %s\n", music.c_str(), sounds.c_str());
    return 0;
}
