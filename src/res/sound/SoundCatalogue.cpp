#include "res/sound/SoundCatalogue.hpp"

#include <algorithm>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>

#include "res/sound/Mastering.hpp"
#include "res/sound/MusicPieces.hpp"
#include "res/sound/Reverb.hpp"
#include "res/sound/Sequencer.hpp"
#include "res/sound/Synth.hpp"
#include "res/sound/Track.hpp"

namespace velmora::res {

namespace {

using W = Tone::Wave;
using F = Tone::Filter;
using E = Tone::Envelope;
using Tones = std::vector<Tone>;

// Every one-shot ends with this fade, so a truncated reverb tail never stops on a step.
constexpr double END_FADE_SECONDS = 0.025;

struct EffectRecipe {
    double length;     // seconds, the whole sound
    // dBFS RMS of its loudest moment: small clicks sit lower, blasts higher, and every one of
    // them 4 to 5 dB over the music (-20 dBFS), so effects are heard without drowning it.
    double loudnessDb;
    double roomWet;    // a touch of small-room reverb (0: dry)
    std::function<Tones()> tones;
};

void append(Tones& to, const Tones& more) { to.insert(to.end(), more.begin(), more.end()); }

double hz(double midi) { return Synth::midiToHz(midi); }

// --- building blocks shared by several effects ---

// A struck piece of metal: inharmonic partials dying faster the higher they are, and the
// scrape of the contact.
Tones metalClink(double base, const std::vector<double>& ratios, double start, double decay, double gain, double pan) {
    Tones out;
    double level = gain;
    for (size_t i = 0; i < ratios.size(); ++i) {
        double d = decay / (1.0 + 0.6 * double(i));
        out.push_back(Tone::of(W::Sine, base * ratios[i], 0.002, E{0.0008, d, 0.0, d}, level).at(start).panned(pan));
        level *= 0.6;
    }
    out.push_back(Tone::of(W::Noise, 1, 0.002, E{0.0005, 0.006, 0.0, 0.012}, gain * 0.5)
                      .through(F::BandPass, 5000, 0, 1.2)
                      .at(start)
                      .panned(pan)
                      .seeded(uint32_t(base)));
    return out;
}

// A low body hit: a falling sine and a dull puff of noise.
Tones thud(double start, double fromHz, double toHz, double gain) {
    return {Tone::of(W::Sine, fromHz, 0.02, E{0.002, 0.07, 0.0, 0.12}, gain).glideTo(toHz, 0.08).at(start),
            Tone::of(W::Noise, 1, 0.01, E{0.001, 0.03, 0.0, 0.06}, gain * 0.45)
                .through(F::LowPass, 700, 0, 0.707)
                .at(start)
                .seeded(uint32_t(fromHz))};
}

// A brass-like note: two slightly detuned saws whose filter opens as the note swells, with
// the octave below for weight.
Tones brass(double midi, double start, double gate, double gain, double brightness, double droop = 1.0) {
    const double f = hz(midi);
    const E env{0.012, 0.12, 0.8, 0.09};
    auto saw = [&](double detune, double share, double pan) {
        return Tone::of(W::Saw, f * detune, gate, env, gain * share)
            .glideTo(f * detune * droop)
            .through(F::LowPass, brightness * 0.6, brightness, 0.9)
            .at(start)
            .panned(pan);
    };
    return {saw(1.0, 0.55, -0.2), saw(1.004, 0.45, 0.2),
            Tone::of(W::Triangle, f * 0.5, gate, env, gain * 0.5).glideTo(f * 0.5 * droop).at(start)};
}

// A bell-like ping with its characteristic out-of-tune overtone.
Tones bellPing(double f, double start, double gain, double pan, double decay = 0.18) {
    return {Tone::of(W::Sine, f, 0.01, E{0.002, decay, 0.0, decay}, gain).at(start).panned(pan),
            Tone::of(W::Sine, f * 2.76, 0.005, E{0.001, decay * 0.4, 0.0, decay * 0.4}, gain * 0.25).at(start).panned(pan)};
}

// --- the effects, one recipe each ---

// 0: the pointer comes over a button: a small, soft tick.
Tones buttonOver() {
    return {Tone::of(W::Sine, 2200, 0.004, E{0.001, 0.012, 0.0, 0.03}).glideTo(1700, 0.02),
            Tone::of(W::Triangle, 1100, 0.003, E{0.001, 0.01, 0.0, 0.02}, 0.3)};
}

// 1: a button is clicked: a crisp transient over a short falling knock.
Tones buttonClick() {
    return {Tone::of(W::Noise, 1, 0.002, E{0.0005, 0.004, 0.0, 0.008}, 0.7).through(F::BandPass, 3500, 0, 1.2),
            Tone::of(W::Sine, 1000, 0.006, E{0.001, 0.02, 0.0, 0.04}).glideTo(420, 0.03),
            Tone::of(W::Triangle, 2000, 0.003, E{0.0008, 0.008, 0.0, 0.015}, 0.25).glideTo(1500)};
}

// 3: a drop-down list opens: two falling blips.
Tones buttonDropDown() {
    return {Tone::of(W::Sine, 1320, 0.03, E{0.002, 0.03, 0.3, 0.04}, 0.9),
            Tone::of(W::Sine, 880, 0.04, E{0.002, 0.04, 0.3, 0.05}, 0.9).at(0.06),
            Tone::of(W::Noise, 1, 0.002, E{0.0005, 0.004, 0.0, 0.008}, 0.3).through(F::BandPass, 4000, 0, 1.0)};
}

// 50: a screen fades in or out: a soft, airy sweep.
Tones fadeInOrOut() {
    return {Tone::of(W::Noise, 1, 0.28, E{0.15, 0.3, 0.8, 0.18}).through(F::BandPass, 500, 2500, 0.9).glideFor(0.45),
            Tone::of(W::Noise, 1, 0.28, E{0.18, 0.3, 0.8, 0.18}, 0.4).through(F::LowPass, 900).panned(0.4).seeded(5),
            Tone::of(W::Sine, 220, 0.28, E{0.15, 0.3, 0.8, 0.18}, 0.15).glideTo(330)};
}

// 200: a fire cannon shoots: a deep thump, a blast of noise and the whoosh of the ball.
Tones fireStrike() {
    return {Tone::of(W::Sine, 140, 0.02, E{0.001, 0.12, 0.0, 0.2}).glideTo(42, 0.12),
            Tone::of(W::Noise, 1, 0.02, E{0.001, 0.09, 0.0, 0.2}, 0.8).through(F::LowPass, 3500, 250, 0.8).glideFor(0.25),
            Tone::of(W::Noise, 1, 0.003, E{0.0005, 0.01, 0.0, 0.015}, 0.3).through(F::HighPass, 2500).seeded(3),
            Tone::of(W::Noise, 1, 0.1, E{0.03, 0.2, 0.5, 0.2}, 0.35)
                .through(F::BandPass, 1800, 500, 1.0)
                .glideFor(0.3)
                .at(0.03)
                .panned(0.3)
                .seeded(4)};
}

// 202: a lightning cannon strikes: a buzzing zap with a falling spark and crackle.
Tones electricShock() {
    return {Tone::of(W::Saw, 90, 0.25, E{0.002, 0.1, 0.6, 0.1}, 0.7).vibrato(50, 5).through(F::LowPass, 3500, 1200, 1.5),
            Tone::of(W::Square, 2200, 0.12, E{0.001, 0.05, 0.4, 0.06}, 0.35).glideTo(300).through(F::LowPass, 5000),
            Tone::of(W::Noise, 1, 0.28, E{0.002, 0.1, 0.7, 0.08}, 0.4).through(F::BandPass, 5000, 0, 0.8).crackling(60).seeded(11)};
}

// 203: a soldier melts: a crackling sizzle over a bubbling drop.
Tones melt() {
    return {Tone::of(W::Noise, 1, 0.3, E{0.01, 0.2, 0.6, 0.18}, 0.9).through(F::BandPass, 5500, 0, 0.9).crackling(90).seeded(21),
            Tone::of(W::Noise, 1, 0.3, E{0.02, 0.2, 0.5, 0.15}, 0.25).through(F::BandPass, 8000, 0, 2.0).panned(0.3).seeded(22),
            Tone::of(W::Sine, 500, 0.25, E{0.01, 0.15, 0.4, 0.12}, 0.35).glideTo(180, 0.3).tremolo(18, 0.6)};
}

// 204-207: swords meeting, four different clinks.
Tones sword1() { return metalClink(1500, {1.0, 2.76, 5.40, 8.93}, 0.0, 0.22, 1.0, -0.1); }

Tones sword2() { return metalClink(1850, {1.0, 1.58, 2.95, 4.2}, 0.0, 0.2, 1.0, 0.15); }

Tones sword3() {
    Tones out = metalClink(1250, {1.0, 2.76, 5.40}, 0.0, 0.12, 0.8, -0.2);
    append(out, metalClink(1400, {1.0, 2.76, 5.40}, 0.09, 0.2, 1.0, 0.2));
    return out;
}

Tones sword4() {
    Tones out{Tone::of(W::Noise, 1, 0.08, E{0.01, 0.08, 0.6, 0.03}, 0.6).through(F::BandPass, 3000, 5000, 2.0).seeded(41)};
    append(out, metalClink(2300, {1.0, 2.2, 3.7}, 0.09, 0.2, 1.0, 0.1));
    return out;
}

// 208: one of the player's soldiers dies: a short groan ("uhh") and a body falling.
Tones deathPlayer() {
    Tones out{
        Tone::of(W::Saw, 230, 0.22, E{0.015, 0.15, 0.6, 0.12}, 0.6).glideTo(140, 0.3).vibrato(7, 0.3).through(F::LowPass, 1100),
        Tone::of(W::Saw, 230, 0.22, E{0.015, 0.15, 0.6, 0.12}, 0.5)
            .glideTo(140, 0.3)
            .vibrato(7, 0.3)
            .through(F::BandPass, 750, 600, 3.0)};
    append(out, thud(0.2, 110, 55, 0.7));
    return out;
}

// 209: one of the opponent's soldiers dies: a lower, rougher growl and a heavier fall.
Tones deathOpponent() {
    Tones out{
        Tone::of(W::Square, 130, 0.2, E{0.01, 0.15, 0.6, 0.12}, 0.6).glideTo(70, 0.28).vibrato(11, 0.6).through(F::LowPass, 700, 0, 1.5),
        Tone::of(W::Noise, 1, 0.18, E{0.01, 0.1, 0.4, 0.1}, 0.25).through(F::LowPass, 500).crackling(30).seeded(91)};
    append(out, thud(0.16, 90, 40, 0.9));
    return out;
}

// 210: a plain thud.
Tones death3() {
    Tones out = thud(0.0, 120, 40, 1.0);
    out.push_back(Tone::of(W::Triangle, 300, 0.05, E{0.005, 0.05, 0.3, 0.06}, 0.3).glideTo(200));
    return out;
}

// 211: a falling yelp, then the fall.
Tones death4() {
    Tones out{Tone::of(W::Triangle, 520, 0.15, E{0.01, 0.1, 0.6, 0.08}, 0.6).glideTo(260, 0.18).vibrato(6, 0.4)};
    append(out, thud(0.16, 100, 45, 0.8));
    return out;
}

// 220: a weapon swings: a band of noise sweeping up, passing from one side to the other.
Tones swing() {
    return {Tone::of(W::Noise, 1, 0.1, E{0.05, 0.1, 0.7, 0.1}).through(F::BandPass, 700, 2400, 1.3).glideFor(0.12).panned(-0.4),
            Tone::of(W::Noise, 1, 0.08, E{0.04, 0.1, 0.7, 0.08}, 0.7)
                .through(F::BandPass, 900, 2800, 1.3)
                .glideFor(0.1)
                .at(0.04)
                .panned(0.4)
                .seeded(7)};
}

// 230: a soldier is upgraded: a rising arpeggio of bells over an upward sweep and a shimmer.
Tones upgrade() {
    Tones out{Tone::of(W::Triangle, 400, 0.3, E{0.05, 0.2, 0.5, 0.15}, 0.22).glideTo(1600).through(F::LowPass, 3000),
              Tone::of(W::Noise, 1, 0.3, E{0.05, 0.2, 0.5, 0.15}, 0.08).through(F::HighPass, 8000).tremolo(25, 0.8).seeded(31)};
    const double notes[] = {72, 76, 79, 84, 88, 91}; // C5 E5 G5 C6 E6 G6
    for (int i = 0; i < 6; ++i) append(out, bellPing(hz(notes[i]), 0.05 * i, 0.55, -0.4 + 0.16 * i));
    return out;
}

// 231: a soldier goes through a gate: two wobbling sweeps crossing, up and down.
Tones transmit() {
    return {Tone::of(W::Sine, 300, 0.3, E{0.02, 0.3, 0.8, 0.12}, 0.7).glideTo(1500).vibrato(14, 1.5).panned(-0.3),
            Tone::of(W::Triangle, 1500, 0.3, E{0.02, 0.3, 0.8, 0.12}, 0.45).glideTo(300).vibrato(11, 1.5).through(F::LowPass, 2500).panned(0.3),
            Tone::of(W::Noise, 1, 0.3, E{0.1, 0.3, 0.6, 0.1}, 0.15).through(F::BandPass, 1200, 4000, 1.5).seeded(17)};
}

// 250: spell 0 is cast: an arcane chord swelling under a rising rush, with sparks.
Tones spell0() {
    Tones out;
    for (double midi : {57.0, 64.0, 69.0})
        out.push_back(Tone::of(W::Sine, hz(midi), 0.3, E{0.03, 0.2, 0.7, 0.2}, 0.35).vibrato(6, 0.2));
    out.push_back(Tone::of(W::Noise, 1, 0.25, E{0.05, 0.2, 0.6, 0.2}, 0.35).through(F::BandPass, 400, 3000, 1.2).seeded(51));
    const double sparks[][2] = {{0.05, 2637}, {0.11, 3520}, {0.16, 2960}, {0.22, 3951}, {0.28, 3136}, {0.34, 4186}};
    for (auto& s : sparks)
        out.push_back(Tone::of(W::Square, s[1], 0.005, E{0.001, 0.03, 0.0, 0.04}, 0.1).through(F::LowPass, 6000).at(s[0]).panned(
            s[1] > 3300 ? 0.5 : -0.5));
    return out;
}

// 251: spell 1 is cast: a glassy cascade of falling bells over a trembling low hum.
Tones spell1() {
    Tones out{Tone::of(W::Sine, hz(50), 0.35, E{0.04, 0.2, 0.7, 0.15}, 0.45).tremolo(9, 0.5)};
    const double notes[] = {91, 86, 81, 76, 74}; // G6 D6 A5 E5 D5
    for (int i = 0; i < 5; ++i) append(out, bellPing(hz(notes[i]), 0.055 * i, 0.5, 0.4 - 0.2 * i, 0.2));
    return out;
}

// 252: spell 2 is cast: something falls from the sky with a whistle and lands with a boom.
Tones spell2() {
    Tones out{Tone::of(W::Sine, 2400, 0.33, E{0.03, 0.3, 0.8, 0.04}, 0.4).glideTo(500).vibrato(9, 0.3),
              Tone::of(W::Noise, 1, 0.33, E{0.08, 0.3, 0.7, 0.04}, 0.3).through(F::BandPass, 3000, 600, 1.5).seeded(61)};
    out.push_back(Tone::of(W::Noise, 1, 0.02, E{0.001, 0.1, 0.0, 0.18}, 0.8).through(F::LowPass, 2500, 200).glideFor(0.2).at(0.36).seeded(62));
    append(out, thud(0.36, 110, 38, 1.0));
    return out;
}

// 253: spell 3 is cast: every enemy falls at once: a deep blast and a rumbling power chord.
Tones spell3() {
    Tones out{Tone::of(W::Noise, 1, 0.003, E{0.0005, 0.01, 0.0, 0.02}, 0.4).through(F::HighPass, 2000).seeded(71),
              Tone::of(W::Sine, 55, 0.3, E{0.005, 0.2, 0.7, 0.22}, 0.8).glideTo(40),
              Tone::of(W::Noise, 1, 0.3, E{0.01, 0.2, 0.5, 0.22}, 0.5).through(F::LowPass, 400, 200).crackling(25).seeded(72)};
    for (double midi : {45.0, 52.0, 57.0})
        out.push_back(Tone::of(W::Saw, hz(midi), 0.3, E{0.03, 0.25, 0.7, 0.2}, 0.3).through(F::LowPass, 400, 2000, 1.2));
    return out;
}

// 300: an explosion.
Tones exploded() {
    return {Tone::of(W::Noise, 1, 0.02, E{0.001, 0.18, 0.0, 0.35}).through(F::LowPass, 4000, 200, 0.8).glideFor(0.4).seeded(81),
            Tone::of(W::Noise, 1, 0.2, E{0.005, 0.12, 0.3, 0.15}, 0.35).through(F::BandPass, 2500, 0, 0.8).crackling(40).seeded(82),
            Tone::of(W::Sine, 90, 0.05, E{0.001, 0.2, 0.0, 0.3}).glideTo(30, 0.3)};
}

// 301: a base's door opens: a creaking hinge, then the door hits its stop.
Tones openDoor() {
    Tones out{Tone::of(W::Saw, 170, 0.25, E{0.03, 0.2, 0.8, 0.05}, 0.7).glideTo(125).through(F::BandPass, 1300, 0, 3.0).tremolo(32, 0.7),
              Tone::of(W::Saw, 343, 0.25, E{0.03, 0.2, 0.8, 0.05}, 0.3).glideTo(252).through(F::BandPass, 2400, 0, 3.0).tremolo(32, 0.7)};
    append(out, thud(0.3, 130, 60, 1.0));
    out.push_back(Tone::of(W::Triangle, 260, 0.01, E{0.001, 0.03, 0.0, 0.05}, 0.3).at(0.3));
    return out;
}

// 302: the player takes a harbor: a rising major fanfare.
Tones liberate() {
    Tones out;
    const double notes[] = {67, 72, 76}; // G4 C5 E5, then G5 held
    for (int i = 0; i < 3; ++i) append(out, brass(notes[i], 0.08 * i, 0.06, 0.8, 2600));
    append(out, brass(79, 0.24, 0.22, 1.0, 3200));
    out.push_back(Tone::of(W::Noise, 1, 0.05, E{0.002, 0.15, 0.0, 0.2}, 0.12).through(F::HighPass, 6000).at(0.24).seeded(93));
    return out;
}

// 303: the opponent takes a harbor: a falling minor fanfare ending low and dark.
Tones occupy() {
    Tones out;
    const double notes[] = {76, 72, 69}; // E5 C5 A4, then D#4 held and sagging
    for (int i = 0; i < 3; ++i) append(out, brass(notes[i], 0.08 * i, 0.06, 0.8, 2200));
    append(out, brass(63, 0.24, 0.22, 1.0, 1200, 0.97));
    return out;
}

// 304: a speech bubble appears: a quick double pop.
Tones bubble() {
    return {Tone::of(W::Sine, 350, 0.03, E{0.002, 0.03, 0.3, 0.04}).glideTo(1300, 0.035),
            Tone::of(W::Sine, 600, 0.02, E{0.002, 0.02, 0.3, 0.03}, 0.5).glideTo(1800, 0.025).at(0.045)};
}

const std::map<int, EffectRecipe>& effectRecipes() {
    static const std::map<int, EffectRecipe> recipes = {
        {0, {0.06, -16.0, 0.0, buttonOver}},
        {1, {0.08, -16.0, 0.0, buttonClick}},
        {3, {0.16, -16.0, 0.0, buttonDropDown}},
        {50, {0.48, -16.0, 0.0, fadeInOrOut}},
        {200, {0.45, -15.0, 0.1, fireStrike}},
        {202, {0.4, -15.5, 0.0, electricShock}},
        {203, {0.5, -16.0, 0.0, melt}},
        {204, {0.35, -16.0, 0.15, sword1}},
        {205, {0.35, -16.0, 0.15, sword2}},
        {206, {0.4, -16.0, 0.15, sword3}},
        {207, {0.4, -16.0, 0.15, sword4}},
        {208, {0.45, -15.5, 0.05, deathPlayer}},
        {209, {0.45, -15.5, 0.05, deathOpponent}},
        {210, {0.3, -15.5, 0.05, death3}},
        {211, {0.4, -15.5, 0.05, death4}},
        {220, {0.26, -16.0, 0.0, swing}},
        {230, {0.55, -15.5, 0.15, upgrade}},
        {231, {0.45, -16.0, 0.1, transmit}},
        {250, {0.55, -15.5, 0.15, spell0}},
        {251, {0.55, -15.5, 0.15, spell1}},
        {252, {0.6, -15.0, 0.1, spell2}},
        {253, {0.6, -15.0, 0.1, spell3}},
        {300, {0.6, -15.0, 0.1, exploded}},
        {301, {0.45, -16.0, 0.05, openDoor}},
        {302, {0.6, -15.0, 0.15, liberate}},
        {303, {0.6, -15.0, 0.15, occupy}},
        {304, {0.1, -16.0, 0.0, bubble}},
    };
    return recipes;
}

std::vector<int> keysOf(const std::map<int, EffectRecipe>& recipes) {
    std::vector<int> ids;
    for (const auto& entry : recipes) ids.push_back(entry.first);
    return ids;
}

} // namespace

const std::vector<int>& SoundCatalogue::effectIds() {
    static const std::vector<int> ids = keysOf(effectRecipes());
    return ids;
}

const std::vector<int>& SoundCatalogue::musicIds() {
    static const std::vector<int> ids = {MENU_MUSIC, BATTLE_MUSIC, THIRD_MUSIC};
    return ids;
}

std::vector<int> SoundCatalogue::allIds() {
    std::vector<int> ids = effectIds();
    ids.insert(ids.end(), musicIds().begin(), musicIds().end());
    std::sort(ids.begin(), ids.end());
    return ids;
}

bool SoundCatalogue::isMusic(int id) {
    const auto& music = musicIds();
    return std::find(music.begin(), music.end(), id) != music.end();
}

bool SoundCatalogue::has(int id) {
    return isMusic(id) || effectRecipes().count(id) > 0;
}

platform::PcmData SoundCatalogue::synthesise(int id) {
    if (isMusic(id)) return synthesiseMusic(id);
    if (effectRecipes().count(id)) return synthesiseEffect(id);
    throw std::out_of_range("no sound numbered " + std::to_string(id));
}

platform::PcmData SoundCatalogue::synthesiseEffect(int id) {
    const EffectRecipe& recipe = effectRecipes().at(id);
    Track dry(Synth::framesOf(recipe.length), false);
    for (const Tone& tone : recipe.tones()) dry.addTone(tone);
    if (recipe.roomWet > 0) {
        Track send = dry;
        Reverb({0.55, 0.4, recipe.roomWet}).apply(send, dry);
    }
    dry.fadeOut(END_FADE_SECONDS);
    Mastering::apply(dry, {recipe.loudnessDb, EFFECT_CEILING_DB, EFFECT_WINDOW_SECONDS});
    return dry.toPcm();
}

platform::PcmData SoundCatalogue::synthesiseMusic(int id) {
    Score score = id == MENU_MUSIC ? MusicPieces::menuTheme()
                : id == BATTLE_MUSIC ? MusicPieces::battleTheme()
                                     : MusicPieces::thirdTheme();
    Track loop = Sequencer::render(score);
    Mastering::apply(loop, {MUSIC_RMS_DB, MUSIC_CEILING_DB, 0.0});
    return loop.toPcm();
}

} // namespace velmora::res
