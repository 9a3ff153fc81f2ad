// Synthesis of the sound effects.
#include "Sounds.hpp"

#include "Encoders.hpp"
#include "Folders.hpp"
#include "Rng.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kPeak = 0.708f;  // -3 dBFS

std::vector<float> Silence(float seconds)
{
    return std::vector<float>(static_cast<std::size_t>(seconds * kSampleRate), 0.0f);
}

void Normalize(std::vector<float>& s)
{
    // Brings the loudest sample to kPeak, so the effects can mix their parts at any level
    // beforehand. A silent clip has peak 0 and skips the division.
    float peak = 0;
    for (const float v : s)
        peak = std::max(peak, std::fabs(v));
    if (peak > 0)
        for (float& v : s)
            v *= kPeak / peak;
    // Short fades so no clip starts or ends with a click.
    const std::size_t fade = std::min<std::size_t>(s.size() / 4, 64);
    for (std::size_t i = 0; i < fade; ++i) {
        s[i] *= static_cast<float>(i) / fade;
        s[s.size() - 1 - i] *= static_cast<float>(i) / fade;
    }
}

// A struck bell-like tone added at time t0.
void AddBell(std::vector<float>& s, float t0, float freq, float amp, float decay)
{
    // Adds to what is already there, so bells may overlap. A start beyond the end of the clip adds
    // nothing.
    const std::size_t start = static_cast<std::size_t>(t0 * kSampleRate);
    for (std::size_t i = start; i < s.size(); ++i) {
        const float t = static_cast<float>(i - start) / kSampleRate;
        // A linear rise over 4 ms avoids a click at the strike, then the level falls to about 37%
        // for each decay seconds that pass.
        const float env = std::exp(-t / decay) * std::min(1.0f, t / 0.004f);
        // The two overtones have extra decays of their own, so the tone is bright when struck and
        // rings out nearly pure. The factor 3.01 is slightly off a whole multiple, which gives a
        // metallic colour.
        s[i] += amp * env *
                (std::sin(2 * kPi * freq * t) + 0.35f * std::sin(2 * kPi * freq * 2 * t) * std::exp(-t / (decay * 0.5f)) +
                 0.12f * std::sin(2 * kPi * freq * 3.01f * t) * std::exp(-t / (decay * 0.3f)));
    }
}

std::vector<float> ItemFocus()
{
    std::vector<float> s = Silence(0.05f);
    float phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        const float f = 1400 + 500 * (t / 0.05f);
        // Phase is summed sample by sample because the pitch moves from 1400 towards 1900 Hz;
        // sin(2 * kPi * f * t) with a changing f would glide too far.
        phase += 2 * kPi * f / kSampleRate;
        const float env = std::min(1.0f, t / 0.002f) * std::exp(-t / 0.012f);
        s[i] = env * (std::sin(phase) + 0.2f * std::sin(2 * phase));
    }
    Normalize(s);
    return s;
}

std::vector<float> BlockDelete()
{
    std::vector<float> s = Silence(0.45f);
    Rng rng(31);
    float low = 0, phase = 0, chime = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        // The pop: a short filtered noise burst over a falling thump.
        low += (rng.Range(-1, 1) - low) * 0.25f;
        const float pop = low * std::exp(-t / 0.006f) * 1.4f;
        // The thump falls from 320 towards 120 Hz within a few hundredths of a second.
        phase += 2 * kPi * (120 + 200 * std::exp(-t / 0.02f)) / kSampleRate;
        const float thump = std::sin(phase) * std::exp(-t / 0.03f) * 0.6f;
        // The chime gliding down a fifth.
        const float f = 880 + 440 * std::exp(-t / 0.09f);
        chime += 2 * kPi * f / kSampleRate;
        const float env = std::min(1.0f, t / 0.01f) * std::exp(-t / 0.12f);
        s[i] = pop + thump + 0.55f * env * (std::sin(chime) + 0.25f * std::sin(2.76f * chime));
    }
    Normalize(s);
    return s;
}

std::vector<float> LevelComplete()
{
    std::vector<float> s = Silence(1.5f);
    // The notes C5, E5, G5 and C6 of a C major chord.
    const float notes[4] = {523.25f, 659.25f, 783.99f, 1046.5f};
    // First the notes one by one, 0.11 s apart, then all four together at 0.48 s over a C an
    // octave below the lowest. The sum may pass 1; Normalize brings it back.
    for (int i = 0; i < 4; ++i)
        AddBell(s, i * 0.11f, notes[i], 0.5f, 0.18f);
    for (int i = 0; i < 4; ++i)
        AddBell(s, 0.48f, notes[i], 0.32f, 0.45f);
    AddBell(s, 0.48f, 261.63f, 0.3f, 0.5f);
    Normalize(s);
    return s;
}

std::vector<float> BombDetonation()
{
    std::vector<float> s = Silence(0.8f);
    Rng rng(47);
    float lp = 0, lp2 = 0, phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        // The share of new noise let through per sample drops from 0.55 towards 0.05, so the blast
        // starts sharp and turns into a dull rumble. Filtering twice removes more of the hiss.
        const float cutoff = 0.05f + 0.5f * std::exp(-t / 0.06f);
        lp += (rng.Range(-1, 1) - lp) * cutoff;
        lp2 += (lp - lp2) * cutoff;
        const float noise = lp2 * std::min(1.0f, t / 0.003f) * std::exp(-t / 0.2f) * 3.0f;
        phase += 2 * kPi * (36 + 50 * std::exp(-t / 0.08f)) / kSampleRate;
        const float thump = std::sin(phase) * std::exp(-t / 0.16f);
        // Squeezes the sum smoothly into -1..1, which thickens the loud start instead of letting a
        // few peaks set the level in Normalize.
        s[i] = std::tanh(1.6f * (noise + thump));
    }
    Normalize(s);
    return s;
}

std::vector<float> Teleport()
{
    std::vector<float> s = Silence(0.8f);
    Rng rng(59);
    float phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        const float u = t / 0.8f;
        // The base pitch rises from 300 to 1800 Hz in equal ratios, which sounds even, with a 4%
        // wobble 28 times a second.
        const float f = 300 * std::pow(6.0f, u) * (1 + 0.04f * std::sin(2 * kPi * 28 * t));
        phase += 2 * kPi * f / kSampleRate;
        // The arch reaches zero at u = 1 / 1.05, about 0.76 s, so the last few hundredths of a
        // second are silent.
        const float env = std::sin(kPi * std::min(1.0f, u * 1.05f)) * std::min(1.0f, t / 0.02f);
        const float tone = std::sin(phase + 1.5f * std::sin(phase * 0.5f));
        // About one sample in fifty gets a click. The second draw happens only then, so changing
        // the threshold also shifts all later random values.
        const float crackle = rng.Unit() < 0.02f ? rng.Range(-1, 1) : 0.0f;
        s[i] = env * (0.7f * tone + 0.5f * crackle);
    }
    Normalize(s);
    return s;
}

} // namespace

void MakeSounds(DataTree& tree)
{
    const std::string& d = folders::kSound;
    tree.Add(d + "item_focus.wav", EncodeWav(ItemFocus(), kSampleRate));
    tree.Add(d + "block_delete.wav", EncodeWav(BlockDelete(), kSampleRate));
    tree.Add(d + "level_complete.wav", EncodeWav(LevelComplete(), kSampleRate));
    tree.Add(d + "bomb_detonation.wav", EncodeWav(BombDetonation(), kSampleRate));
    tree.Add(d + "teleport.wav", EncodeWav(Teleport(), kSampleRate));
}
