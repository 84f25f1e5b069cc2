// The synthesiser shared by the packs' sound generators: a seeded random source, a stereo buffer
// that can wrap round (a loop rendered into it has no seam), the instruments (plucked strings,
// FM bells, detuned pads, a drum, band-passed noise), a comb-filter reverb and the Ogg Vorbis
// writer with a fixed serial number, so every run gives the same bytes.
#pragma once

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace synth {

// Sets both the synthesis and the encoder rate. A new value would also change whatever is counted
// in samples rather than seconds: the comb delays in Reverb and the attack ramps in Pluck and
// Bell.
constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

class Rng {
public:
    // The + 1 gives seed 0 a state of 1; an all-zero state would stay zero through every shift
    // below.
    explicit Rng(std::uint64_t seed) : _s(seed * 2654435761u + 1) {}
    double Next() {  // [0, 1)
        _s ^= _s >> 12;
        _s ^= _s << 25;
        _s ^= _s >> 27;
        // The shift keeps the top 53 bits, as many as a double holds exactly, and the divisor is
        // 2^53, so the result never rounds up to 1.
        return static_cast<double>((_s * 2685821657736338717ull) >> 11) / 9007199254740992.0;
    }
    double Noise() { return Next() * 2 - 1; }

private:
    std::uint64_t _s;
};

// A stereo buffer. With `circular` set, writes past the end wrap to the start.
struct Buffer {
    // `l` must stay declared before `r`, whose size is read from it during construction.
    std::vector<float> l, r;
    bool circular = false;
    explicit Buffer(double seconds, bool loop = false) : l(static_cast<std::size_t>(seconds * kRate)), r(l.size()), circular(loop) {}
    std::size_t Size() const { return l.size(); }
    void Add(long i, double v, double pan) {  // pan -1 left .. 1 right
        // C++'s % keeps the sign of a negative index, hence the second wrap: with 100 samples, -3
        // becomes -3, then 97. A circular buffer must not be empty, as its size is the divisor.
        if (circular) i = ((i % static_cast<long>(Size())) + static_cast<long>(Size())) % static_cast<long>(Size());
        else if (i < 0 || i >= static_cast<long>(Size())) return;
        // The two gains' squares add up to 1, so a sound keeps its power wherever it is panned;
        // the centre gives 0.707 on each side. A pan outside -1 .. 1 would take the root of a
        // negative number.
        l[i] += static_cast<float>(v * std::sqrt(0.5 * (1 - pan)));
        r[i] += static_cast<float>(v * std::sqrt(0.5 * (1 + pan)));
    }
};

inline double Freq(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// ---------------------------------------------------------------------------------- instruments
inline void Pluck(Buffer& b, Rng& rng, double t, int midi, double vol, double pan, double decay = 0.996) {
    // The delay line holds one cycle in whole samples, so pitch is rounded: note 69 (440 Hz) needs
    // 100.2 samples, gets 100 and sounds at 441 Hz.
    int period = std::max(2, static_cast<int>(kRate / Freq(midi)));
    std::vector<double> line(period);
    // Takes `period` values from the shared generator, so changing one note's pitch alters all the
    // random values drawn after it.
    for (auto& x : line) x = rng.Noise();
    long start = static_cast<long>(t * kRate), len = static_cast<long>(kRate * 3.5);
    double prev = 0;
    for (long i = 0; i < len; ++i) {
        double& x = line[i % period];
        double out = x;
        // Averaging each sample with its neighbour from the same cycle wears away the high
        // partials first, as on a real string; `decay` just under 1 sets how long the note rings.
        // `prev` keeps the unfiltered value.
        x = decay * 0.5 * (x + prev);
        prev = out;
        double env = i < 40 ? i / 40.0 : 1;
        b.Add(start + i, out * vol * env, pan);
    }
}

inline void Bell(Buffer& b, double t, int midi, double vol, double pan, double length = 4) {
    double f = Freq(midi);
    long start = static_cast<long>(t * kRate), len = static_cast<long>(length * kRate);
    for (long i = 0; i < len; ++i) {
        double s = static_cast<double>(i) / kRate, env = std::exp(-s * 1.6) * std::min(1.0, i / 60.0);
        // The modulation fades faster than the loudness (2.5 against 1.6), so the strike is bright
        // and the ring nears a plain sine: the depth falls from 2.2 to about 0.18 after one
        // second.
        double mod = std::sin(2 * kPi * f * 3.5 * s) * 2.2 * std::exp(-s * 2.5);
        b.Add(start + i, std::sin(2 * kPi * f * s + mod) * env * vol, pan);
    }
}

inline void Pad(Buffer& b, double t, double length, const std::vector<int>& chord, double vol, double cutoff) {
    long start = static_cast<long>(t * kRate), len = static_cast<long>(length * kRate);
    // Short chords get proportionally shorter ramps: a 2.4 s bar has a 0.96 s attack and a 1.2 s
    // release.
    double attack = std::min(2.5, length * 0.4), release = std::min(3.0, length * 0.5);
    for (std::size_t n = 0; n < chord.size(); ++n) {
        for (int voice = 0; voice < 2; ++voice) {
            double f = Freq(chord[n]) * (voice ? 1.004 : 0.996), phase = n * 0.37 + voice * 0.5, lp = 0;
            double a = 1 - std::exp(-2 * kPi * cutoff / kRate);
            // The two detuned voices of a note sit on opposite sides, and the sides swap from one
            // chord note to the next.
            double pan = (voice ? 0.4 : -0.4) * (n % 2 ? 1 : -1);
            // The release is added after `length`, so a chord fades out beneath the attack of the
            // one that follows it.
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

inline void Drum(Buffer& b, Rng& rng, double t, double vol, double pitch = 70) {
    long start = static_cast<long>(t * kRate), len = static_cast<long>(0.6 * kRate);
    double phase = 0;
    for (long i = 0; i < len; ++i) {
        // The pitch starts at three times `pitch` and drops quickly: 165 Hz to about 60 Hz within
        // 0.1 s for a pitch of 55. Phase is therefore summed step by step, as multiplying a
        // changing frequency by time would bend it wrongly.
        double s = static_cast<double>(i) / kRate, f = pitch * (1 + 2 * std::exp(-s * 30));
        phase += f / kRate;
        double v = std::sin(2 * kPi * phase) * std::exp(-s * 7) + rng.Noise() * 0.15 * std::exp(-s * 40);
        b.Add(start + i, v * vol, 0);
    }
}

// Noise through a resonant band-pass whose centre follows `centre(s)` (s in seconds).
template <class F, class E>
inline void Noise(Buffer& b, Rng& rng, double t, double length, double vol, double pan, F centre, E envelope, double q = 4) {
    long start = static_cast<long>(t * kRate), len = static_cast<long>(length * kRate);
    double low = 0, band = 0;
    for (long i = 0; i < len; ++i) {
        double s = static_cast<double>(i) / kRate;
        // The centre is capped at 0.45 of the sample rate, 19845 Hz. `centre` and `envelope` count
        // time from the start of this noise, so in a loop-long wind their cycles should fit its
        // length a whole number of times.
        double f = 2 * std::sin(kPi * std::min(0.45, centre(s) / kRate));
        double in = rng.Noise();
        // `low` is updated before `high` and `band` use it; the filter depends on this order. A
        // larger `q` feeds back less damping and narrows the band.
        low += f * band;
        double high = in - low - band / q;
        band += f * high;
        b.Add(start + i, band * envelope(s) * vol, pan);
    }
}

// A simple stereo reverb: a few feedback comb filters, run twice over a circular buffer so the
// tail of the end reaches the start as well.
inline void Reverb(Buffer& b, double mix) {
    const int delays[] = {1557, 1617, 1491, 1422, 1277, 1356};
    std::vector<float> outL(b.Size()), outR(b.Size());
    // In a loop the first pass only fills the delay lines with the ending's tail, and the second
    // is the one recorded.
    int passes = b.circular ? 2 : 1;
    for (int d = 0; d < 6; ++d) {
        std::vector<float> line(delays[d]);
        std::size_t pos = 0;
        float lp = 0;
        // Even combs read and feed the left side, odd ones the right: three each, hence the
        // division by 3 in the mix. They write to separate outputs so that each comb hears the dry
        // signal.
        const std::vector<float>& in = d % 2 ? b.r : b.l;
        std::vector<float>& out = d % 2 ? outR : outL;
        for (int pass = 0; pass < passes; ++pass) {
            for (std::size_t i = 0; i < b.Size(); ++i) {
                float y = line[pos];
                // Smoothing inside the feedback path makes high echoes die sooner. Its weights add
                // up to 1, so the 0.82 below keeps the loop gain under 1 and the tail decays.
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

inline void Normalize(Buffer& b, double peak) {
    // The tiny floor avoids a division by zero on a silent buffer. One gain serves both channels,
    // which preserves the panning. Run this after Reverb, which changes the level.
    float m = 1e-6f;
    for (std::size_t i = 0; i < b.Size(); ++i) m = std::max({m, std::abs(b.l[i]), std::abs(b.r[i])});
    float g = static_cast<float>(peak / m);
    for (std::size_t i = 0; i < b.Size(); ++i) {
        b.l[i] *= g;
        b.r[i] *= g;
    }
}

// Short sounds fade out at their very end so they never click.
inline void FadeTail(Buffer& b, double seconds) {
    std::size_t n = std::min(b.Size(), static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < n; ++i) {
        float g = static_cast<float>(i) / n;
        // `i` counts back from the end, so the very last sample is multiplied by 0 and the gain
        // rises towards 1 further in.
        b.l[b.Size() - 1 - i] *= g;
        b.r[b.Size() - 1 - i] *= g;
    }
}

// ---------------------------------------------------------------------------------- encoding
inline void WriteOgg(const Buffer& b, const std::string& file, float quality, int serial) {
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
    // Flushing forces out the header pages even when part full, because Vorbis audio must begin on
    // a fresh page.
    while (ogg_stream_flush(&os, &og)) {
        std::fwrite(og.header, 1, og.header_len, f);
        std::fwrite(og.body, 1, og.body_len, f);
    }
    const std::size_t chunk = 4096;
    bool eos = false;
    for (std::size_t pos = 0; !eos;) {
        std::size_t n = std::min(chunk, b.Size() - pos);
        if (n == 0) {
            // Writing zero samples tells the encoder the input is over. For 10000 samples the
            // chunks are 4096, 4096, 1808, then 0; the loop ends once the page marked as last is
            // written.
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (std::size_t i = 0; i < n; ++i) {
                // Lossy or not, samples beyond full scale are cut here, so a Normalize peak above
                // 1 would distort.
                buf[0][i] = std::clamp(b.l[pos + i], -1.0f, 1.0f);
                buf[1][i] = std::clamp(b.r[pos + i], -1.0f, 1.0f);
            }
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            pos += n;
        }
        // One chunk may yield no block or several, so each stage is drained before more input is
        // given. Packets go through the bitrate calls, which is why vorbis_analysis gets no packet
        // of its own.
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
    // Cleared in reverse order of set-up: the block and the encoder state refer to `vi`, which
    // must go last.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    std::fclose(f);
}

}  // namespace synth
