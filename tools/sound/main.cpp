// quillmark-sound: makes the demo pack's music and sounds as Ogg Vorbis files.
//
//     quillmark-sound <music folder> <sounds folder>
//
// Everything is synthesised from a fixed seed: plucked strings (Karplus-Strong), FM bells,
// detuned pads and filtered noise. A music track is rendered into a circular buffer as long as
// the loop, so notes that ring past the end sound on at the start: played on repeat, a track
// has no seam. The encoder gets a fixed serial number, so the files are the same on every run.
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

class Rng {
public:
    explicit Rng(std::uint64_t seed) : _s(seed * 2654435761u + 1) {}
    double Next() {  // [0, 1)
        _s ^= _s >> 12;
        _s ^= _s << 25;
        _s ^= _s >> 27;
        return static_cast<double>((_s * 2685821657736338717ull) >> 11) / 9007199254740992.0;
    }
    double Noise() { return Next() * 2 - 1; }

private:
    std::uint64_t _s;
};

// A stereo buffer. With `circular` set, writes past the end wrap to the start.
struct Buffer {
    std::vector<float> l, r;
    bool circular = false;
    explicit Buffer(double seconds, bool loop = false) : l(static_cast<std::size_t>(seconds * kRate)), r(l.size()), circular(loop) {}
    std::size_t Size() const { return l.size(); }
    void Add(long i, double v, double pan) {  // pan -1 left .. 1 right
        if (circular) i = ((i % static_cast<long>(Size())) + static_cast<long>(Size())) % static_cast<long>(Size());
        else if (i < 0 || i >= static_cast<long>(Size())) return;
        l[i] += static_cast<float>(v * std::sqrt(0.5 * (1 - pan)));
        r[i] += static_cast<float>(v * std::sqrt(0.5 * (1 + pan)));
    }
};

double Freq(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// ---------------------------------------------------------------------------------- instruments
void Pluck(Buffer& b, Rng& rng, double t, int midi, double vol, double pan, double decay = 0.996) {
    int period = std::max(2, static_cast<int>(kRate / Freq(midi)));
    std::vector<double> line(period);
    for (auto& x : line) x = rng.Noise();
    long start = static_cast<long>(t * kRate), len = static_cast<long>(kRate * 3.5);
    double prev = 0;
    for (long i = 0; i < len; ++i) {
        double& x = line[i % period];
        double out = x;
        x = decay * 0.5 * (x + prev);
        prev = out;
        double env = i < 40 ? i / 40.0 : 1;
        b.Add(start + i, out * vol * env, pan);
    }
}

void Bell(Buffer& b, double t, int midi, double vol, double pan, double length = 4) {
    double f = Freq(midi);
    long start = static_cast<long>(t * kRate), len = static_cast<long>(length * kRate);
    for (long i = 0; i < len; ++i) {
        double s = static_cast<double>(i) / kRate, env = std::exp(-s * 1.6) * std::min(1.0, i / 60.0);
        double mod = std::sin(2 * kPi * f * 3.5 * s) * 2.2 * std::exp(-s * 2.5);
        b.Add(start + i, std::sin(2 * kPi * f * s + mod) * env * vol, pan);
    }
}

void Pad(Buffer& b, double t, double length, const std::vector<int>& chord, double vol, double cutoff) {
    long start = static_cast<long>(t * kRate), len = static_cast<long>(length * kRate);
    double attack = std::min(2.5, length * 0.4), release = std::min(3.0, length * 0.5);
    for (std::size_t n = 0; n < chord.size(); ++n) {
        for (int voice = 0; voice < 2; ++voice) {
            double f = Freq(chord[n]) * (voice ? 1.004 : 0.996), phase = n * 0.37 + voice * 0.5, lp = 0;
            double a = 1 - std::exp(-2 * kPi * cutoff / kRate);
            double pan = (voice ? 0.4 : -0.4) * (n % 2 ? 1 : -1);
            long total = len + static_cast<long>(release * kRate);
            for (long i = 0; i < total; ++i) {
                double s = static_cast<double>(i) / kRate;
                double env = s < attack ? s / attack : (s < length ? 1 : std::max(0.0, 1 - (s - length) / release));
                phase += f / kRate;
                double saw = 2 * (phase - std::floor(phase)) - 1;
                lp += a * (saw - lp);
                b.Add(start + i, lp * env * vol, pan);
            }
        }
    }
}

void Drum(Buffer& b, Rng& rng, double t, double vol, double pitch = 70) {
    long start = static_cast<long>(t * kRate), len = static_cast<long>(0.6 * kRate);
    double phase = 0;
    for (long i = 0; i < len; ++i) {
        double s = static_cast<double>(i) / kRate, f = pitch * (1 + 2 * std::exp(-s * 30));
        phase += f / kRate;
        double v = std::sin(2 * kPi * phase) * std::exp(-s * 7) + rng.Noise() * 0.15 * std::exp(-s * 40);
        b.Add(start + i, v * vol, 0);
    }
}

// Noise through a resonant band-pass whose centre follows `centre(s)` (s in seconds).
template <class F, class E>
void Noise(Buffer& b, Rng& rng, double t, double length, double vol, double pan, F centre, E envelope, double q = 4) {
    long start = static_cast<long>(t * kRate), len = static_cast<long>(length * kRate);
    double low = 0, band = 0;
    for (long i = 0; i < len; ++i) {
        double s = static_cast<double>(i) / kRate;
        double f = 2 * std::sin(kPi * std::min(0.45, centre(s) / kRate));
        double in = rng.Noise();
        low += f * band;
        double high = in - low - band / q;
        band += f * high;
        b.Add(start + i, band * envelope(s) * vol, pan);
    }
}

// A simple stereo reverb: a few feedback comb filters, run twice over a circular buffer so the
// tail of the end reaches the start as well.
void Reverb(Buffer& b, double mix) {
    const int delays[] = {1557, 1617, 1491, 1422, 1277, 1356};
    std::vector<float> outL(b.Size()), outR(b.Size());
    int passes = b.circular ? 2 : 1;
    for (int d = 0; d < 6; ++d) {
        std::vector<float> line(delays[d]);
        std::size_t pos = 0;
        float lp = 0;
        const std::vector<float>& in = d % 2 ? b.r : b.l;
        std::vector<float>& out = d % 2 ? outR : outL;
        for (int pass = 0; pass < passes; ++pass) {
            for (std::size_t i = 0; i < b.Size(); ++i) {
                float y = line[pos];
                lp = y * 0.7f + lp * 0.3f;
                line[pos] = in[i] + lp * 0.82f;
                pos = (pos + 1) % line.size();
                if (pass == passes - 1) out[i] += y;
            }
        }
    }
    for (std::size_t i = 0; i < b.Size(); ++i) {
        b.l[i] = static_cast<float>(b.l[i] * (1 - mix) + outL[i] * mix / 3);
        b.r[i] = static_cast<float>(b.r[i] * (1 - mix) + outR[i] * mix / 3);
    }
}

void Normalize(Buffer& b, double peak) {
    float m = 1e-6f;
    for (std::size_t i = 0; i < b.Size(); ++i) m = std::max({m, std::abs(b.l[i]), std::abs(b.r[i])});
    float g = static_cast<float>(peak / m);
    for (std::size_t i = 0; i < b.Size(); ++i) {
        b.l[i] *= g;
        b.r[i] *= g;
    }
}

// Short sounds fade out at their very end so they never click.
void FadeTail(Buffer& b, double seconds) {
    std::size_t n = std::min(b.Size(), static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < n; ++i) {
        float g = static_cast<float>(i) / n;
        b.l[b.Size() - 1 - i] *= g;
        b.r[b.Size() - 1 - i] *= g;
    }
}

// ---------------------------------------------------------------------------------- encoding
void WriteOgg(const Buffer& b, const std::string& file, float quality, int serial) {
    FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "quillmark-sound: cannot write %s\n", file.c_str());
        std::exit(1);
    }
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 2, kRate, quality) != 0) {
        std::fprintf(stderr, "quillmark-sound: the encoder refused its settings\n");
        std::exit(1);
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "ENCODER", "quillmark-sound");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, serial);
    ogg_packet header, comm, code;
    vorbis_analysis_headerout(&vd, &vc, &header, &comm, &code);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comm);
    ogg_stream_packetin(&os, &code);
    ogg_page og;
    while (ogg_stream_flush(&os, &og)) {
        std::fwrite(og.header, 1, og.header_len, f);
        std::fwrite(og.body, 1, og.body_len, f);
    }
    const std::size_t chunk = 4096;
    bool eos = false;
    for (std::size_t pos = 0; !eos;) {
        std::size_t n = std::min(chunk, b.Size() - pos);
        if (n == 0) {
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (std::size_t i = 0; i < n; ++i) {
                buf[0][i] = std::clamp(b.l[pos + i], -1.0f, 1.0f);
                buf[1][i] = std::clamp(b.r[pos + i], -1.0f, 1.0f);
            }
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            pos += n;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (!eos && ogg_stream_pageout(&os, &og)) {
                    std::fwrite(og.header, 1, og.header_len, f);
                    std::fwrite(og.body, 1, og.body_len, f);
                    if (ogg_page_eos(&og)) eos = true;
                }
            }
        }
    }
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    std::fclose(f);
}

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
    // 0: a card turning over: a quick swish of paper.
    sound("card_flip", 0.3, [](Buffer& b, Rng& r) {
        Noise(b, r, 0, 0.3, 1, 0, [](double s) { return 2500 + 9000 * s; }, [](double s) { return std::exp(-s * 14) * std::min(1.0, s * 200); }, 1.2);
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
