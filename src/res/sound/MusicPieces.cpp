#include "res/sound/MusicPieces.hpp"

#include "res/sound/Arranger.hpp"
#include "res/sound/Notation.hpp"

namespace velmora::res {

namespace {

using Wave = Tone::Wave;
using Filter = Tone::Filter;
using Instrument = Score::Instrument;

Tone layer(Wave wave, double ratio, double gain, Tone::Envelope env) {
    Tone t;
    t.wave = wave;
    t.freq = ratio;
    t.gain = gain;
    t.env = env;
    return t;
}

Tone filtered(Tone t, Filter filter, double cutoff, double resonance = 0.707, double cutoffEnd = 0) {
    t.filter = filter;
    t.cutoff = cutoff;
    t.cutoffEnd = cutoffEnd;
    t.resonance = resonance;
    return t;
}

Tone gated(Tone t, double gate) {
    t.gate = gate;
    return t;
}

Score::Part part(const char* name, Instrument instrument, std::vector<Score::Note> notes) {
    return {name, std::move(instrument), std::move(notes)};
}

// --- drums: the same kit shapes in every piece, tuned by the caller's gains ---

Instrument kick(double gain) {
    Tone body = gated(layer(Wave::Sine, 150, 1.0, {0.001, 0.11, 0.0, 0.09}), 0.03);
    body.freqEnd = 46;
    body.glide = 0.07;
    Tone click = gated(filtered(layer(Wave::Noise, 1, 0.18, {0.0005, 0.006, 0.0, 0.01}), Filter::LowPass, 3000), 0.004);
    Instrument kit{{body, click}};
    kit.pitched = false;
    kit.fixedGate = true;
    kit.gain = gain;
    kit.reverbSend = 0.05;
    return kit;
}

Instrument snare(double gain, double pan = 0.0) {
    Tone rattle = gated(filtered(layer(Wave::Noise, 1, 0.8, {0.001, 0.07, 0.0, 0.09}), Filter::BandPass, 2200, 0.6), 0.01);
    Tone body = gated(layer(Wave::Triangle, 210, 0.5, {0.001, 0.04, 0.0, 0.05}), 0.01);
    body.freqEnd = 170;
    Instrument kit{{rattle, body}};
    kit.pitched = false;
    kit.fixedGate = true;
    kit.gain = gain;
    kit.pan = pan;
    kit.reverbSend = 0.25;
    return kit;
}

Instrument hat(double gain, double pan, double decay = 0.02) {
    Tone tick = gated(filtered(layer(Wave::Noise, 1, 1.0, {0.0008, decay, 0.0, 0.03}), Filter::HighPass, 7500), 0.005);
    Instrument kit{{tick}};
    kit.pitched = false;
    kit.fixedGate = true;
    kit.gain = gain;
    kit.pan = pan;
    kit.reverbSend = 0.1;
    return kit;
}

Instrument shaker(double gain, double pan) {
    Tone grain = gated(filtered(layer(Wave::Noise, 1, 1.0, {0.012, 0.03, 0.0, 0.04}), Filter::BandPass, 6500, 0.8), 0.03);
    Instrument kit{{grain}};
    kit.pitched = false;
    kit.fixedGate = true;
    kit.gain = gain;
    kit.pan = pan;
    kit.reverbSend = 0.3;
    return kit;
}

// --- pitched instruments ---

Instrument softPad(double gain) {
    Tone warm = filtered(layer(Wave::Triangle, 1.0, 0.55, {0.45, 1.2, 0.75, 1.1}), Filter::LowPass, 1600);
    warm.pan = -0.35;
    Tone air = layer(Wave::Sine, 1.004, 0.45, {0.6, 1.2, 0.8, 1.2});
    air.pan = 0.35;
    Instrument pad{{warm, air}};
    pad.legato = 1.0;
    pad.gain = gain;
    pad.reverbSend = 0.6;
    return pad;
}

Instrument stringPad(double gain) {
    Tone saw = filtered(layer(Wave::Saw, 1.0, 0.4, {0.3, 1.0, 0.8, 0.6}), Filter::LowPass, 1100);
    saw.pan = -0.4;
    Tone detuned = filtered(layer(Wave::Saw, 1.006, 0.4, {0.35, 1.0, 0.8, 0.6}), Filter::LowPass, 1100);
    detuned.pan = 0.4;
    Instrument pad{{saw, detuned}};
    pad.legato = 1.0;
    pad.gain = gain;
    pad.reverbSend = 0.5;
    return pad;
}

Instrument pluck(Wave wave, double gain, double pan, double decay, double brightness) {
    Tone t = gated(filtered(layer(wave, 1.0, 1.0, {0.003, decay, 0.0, decay}), Filter::LowPass, brightness, 0.9,
                            brightness * 0.3),
                   0.03);
    t.glide = decay * 2;
    Instrument inst{{t}};
    inst.fixedGate = true;
    inst.gain = gain;
    inst.pan = pan;
    inst.reverbSend = 0.4;
    return inst;
}

Instrument roundBass(double gain) {
    Tone body = layer(Wave::Sine, 1.0, 0.8, {0.01, 0.4, 0.6, 0.2});
    Tone edge = filtered(layer(Wave::Triangle, 1.0, 0.35, {0.01, 0.25, 0.4, 0.15}), Filter::LowPass, 900);
    Instrument bass{{body, edge}};
    bass.legato = 0.95;
    bass.gain = gain;
    bass.reverbSend = 0.05;
    return bass;
}

Instrument drivingBass(double gain) {
    Tone saw = filtered(layer(Wave::Saw, 1.0, 0.6, {0.003, 0.09, 0.55, 0.04}), Filter::LowPass, 1100, 1.3, 500);
    saw.glide = 0.1;
    Tone body = layer(Wave::Sine, 1.0, 0.5, {0.003, 0.2, 0.8, 0.04});
    Instrument bass{{saw, body}};
    bass.legato = 0.8;
    bass.gain = gain;
    bass.reverbSend = 0.03;
    return bass;
}

Instrument bouncyBass(double gain) {
    Tone body = layer(Wave::Triangle, 1.0, 0.7, {0.004, 0.15, 0.3, 0.06});
    Tone sub = layer(Wave::Sine, 1.0, 0.5, {0.004, 0.2, 0.5, 0.06});
    Instrument bass{{body, sub}};
    bass.legato = 0.55;
    bass.gain = gain;
    bass.reverbSend = 0.05;
    return bass;
}

Instrument flute(double gain) {
    Tone t = filtered(layer(Wave::Triangle, 1.0, 0.8, {0.07, 0.4, 0.85, 0.3}), Filter::LowPass, 2600);
    t.vibratoHz = 5.0;
    t.vibratoSemitones = 0.12;
    Tone breath = layer(Wave::Sine, 2.0, 0.12, {0.09, 0.4, 0.7, 0.3});
    Instrument lead{{t, breath}};
    lead.legato = 0.92;
    lead.gain = gain;
    lead.pan = 0.1;
    lead.reverbSend = 0.55;
    lead.echoes = 2;
    lead.echoSteps = 6;
    lead.echoFeedback = 0.25;
    lead.echoPan = 0.5;
    return lead;
}

Instrument synthLead(double gain) {
    Tone saw = filtered(layer(Wave::Saw, 1.0, 0.5, {0.008, 0.25, 0.75, 0.1}), Filter::LowPass, 2600, 1.0);
    saw.vibratoHz = 5.5;
    saw.vibratoSemitones = 0.1;
    Tone square = filtered(layer(Wave::Square, 1.004, 0.35, {0.008, 0.25, 0.7, 0.1}), Filter::LowPass, 2200);
    square.pulseWidth = 0.4;
    Instrument lead{{saw, square}};
    lead.legato = 0.9;
    lead.gain = gain;
    lead.reverbSend = 0.3;
    lead.echoes = 1;
    lead.echoSteps = 3;
    lead.echoFeedback = 0.25;
    lead.echoPan = 0.6;
    return lead;
}

Instrument stab(double gain) {
    Tone square = gated(filtered(layer(Wave::Square, 1.0, 0.45, {0.003, 0.12, 0.2, 0.08}), Filter::LowPass, 2400, 0.9, 700),
                        0.09);
    square.pulseWidth = 0.35;
    square.glide = 0.15;
    square.pan = -0.3;
    Tone saw = gated(filtered(layer(Wave::Saw, 1.005, 0.35, {0.003, 0.12, 0.2, 0.08}), Filter::LowPass, 2000, 0.9, 600), 0.09);
    saw.glide = 0.15;
    saw.pan = 0.3;
    Instrument inst{{square, saw}};
    inst.fixedGate = true;
    inst.gain = gain;
    inst.reverbSend = 0.25;
    return inst;
}

Instrument bell(double gain) {
    Tone fundamental = gated(layer(Wave::Sine, 1.0, 0.8, {0.002, 0.45, 0.0, 0.5}), 0.05);
    Tone overtone = gated(layer(Wave::Sine, 2.76, 0.22, {0.002, 0.15, 0.0, 0.2}), 0.03);
    Tone shimmer = gated(layer(Wave::Sine, 5.4, 0.08, {0.002, 0.06, 0.0, 0.1}), 0.02);
    Instrument inst{{fundamental, overtone, shimmer}};
    inst.fixedGate = true;
    inst.gain = gain;
    inst.pan = -0.15;
    inst.reverbSend = 0.45;
    inst.echoes = 1;
    inst.echoSteps = 3;
    inst.echoFeedback = 0.3;
    inst.echoPan = 0.5;
    return inst;
}

} // namespace

// D major, 100 bpm, 16 bars (38.4 s). The tune enters after four bars of pads and arpeggio.
Score MusicPieces::menuTheme() {
    Score s;
    s.bpm = 100;
    s.bars = 16;
    s.reverb = {0.86, 0.45, 0.35};
    const int bar = s.stepsPerBar();
    auto chords = Arranger::progression(
        "Dmaj7 Bm7 Gmaj7 A | Dmaj7 F#m7 Gmaj7 Asus4 | Bm7 Gmaj7 Dmaj7 A | Gmaj7 F#m7 Em7 Asus4");
    auto tune = Notation::melody(
        "-/16 | -/16 | -/16 | -/12 E5/2 F#5/2 | "
        "A5/6 F#5/2 E5/4 D5/4 | C#5/6 E5/2 A4/8 | B4/4 D5/4 F#5/4 E5/4 | E5/12 -/4 | "
        "F#5/6 A5/2 B5/4 A5/4 | F#5/6 D5/2 B4/8 | A4/4 D5/4 E5/4 F#5/4 | E5/8 C#5/4 A4/4 | "
        "B4/6 D5/2 G5/4 F#5/4 | E5/6 C#5/2 A4/8 | G4/4 B4/4 D5/4 E5/4 | E5/12 -/4",
        bar, 0.8);

    s.parts.push_back(part("pad", softPad(0.22), Arranger::pads(chords, bar, 55, 1.0)));
    s.parts.push_back(part("bass", roundBass(0.42), Arranger::bass(chords, "0/8 7/4 12/4", bar, 38, 1.0)));
    Instrument arp = pluck(Wave::Triangle, 0.4, -0.2, 0.22, 2400);
    arp.echoes = 2;
    arp.echoSteps = 3;
    arp.echoFeedback = 0.35;
    s.parts.push_back(part("arpeggio", arp,
                           Arranger::arpeggio(chords, "0/2 1/2 2/2 3/2 4/2 3/2 2/2 1/2", bar, 62, 0.7)));
    s.parts.push_back(part("tune", flute(0.75), tune));
    s.parts.push_back(part("shaker", shaker(0.3, 0.4),
                           Arranger::inBars(Arranger::repeat("..o...x...o...x.", s.bars, bar), bar, 4, 16)));
    return s;
}

// E minor, 140 bpm, 16 bars (27.4 s). Drums and bass drive throughout; the lead enters at bar 5.
Score MusicPieces::battleTheme() {
    Score s;
    s.bpm = 140;
    s.bars = 16;
    s.reverb = {0.72, 0.35, 0.2};
    const int bar = s.stepsPerBar();
    auto chords = Arranger::progression("Em C D B | Em C Am B | C D Bm Em | C D B B");
    auto lead = Notation::melody(
        "-/16 | -/16 | -/16 | -/8 B4/4 D#5/4 | "
        "E5/6 B4/2 E5/4 G5/4 | G5/6 E5/2 C5/4 E5/4 | A5/6 G5/2 E5/4 C5/4 | B4/6 D#5/2 F#5/8 | "
        "G5/4 E5/2 G5/2 C6/8 | A5/4 F#5/2 A5/2 D6/8 | B5/6 A5/2 F#5/4 D5/4 | E5/12 -/4 | "
        "E5/2 G5/2 C6/4 B5/4 G5/4 | F#5/2 A5/2 D6/4 C6/4 A5/4 | B5/8 A5/4 F#5/4 | D#5/4 F#5/4 B5/8",
        bar, 0.85);

    s.parts.push_back(part("kick", kick(0.9), Arranger::repeat("x...x...x...x...", s.bars, bar)));
    s.parts.push_back(part("snare", snare(0.9, 0.05),
                           Arranger::repeat("....x.......x...", s.bars, bar,
                                            {{7, "....x.......x.xo"}, {15, "....x...x.x.xoxx"}})));
    s.parts.push_back(part("hat", hat(0.35, 0.3), Arranger::repeat("x.o.x.o.x.o.x.oo", s.bars, bar)));
    s.parts.push_back(part("bass", drivingBass(0.7), Arranger::bass(chords, "0/2 0/2 12/2 0/2 0/2 0/2 12/2 7/2", bar, 40, 1.0)));
    s.parts.push_back(part("stabs", stab(0.2), Arranger::stabs(chords, "x..x..x...x..x..", bar, 59, 2, 1.0)));
    Instrument pulse = pluck(Wave::Square, 0.09, 0.35, 0.08, 3000);
    pulse.echoes = 1;
    pulse.echoSteps = 3;
    s.parts.push_back(part("pulse", pulse,
                           Arranger::arpeggio(chords, "0/1 1/1 2/1 1/1 0/1 1/1 2/1 3/1 0/1 1/1 2/1 1/1 0/1 1/1 2/1 3/1",
                                              bar, 64, 0.7)));
    s.parts.push_back(part("lead", synthLead(0.5), lead));
    return s;
}

// F major, 126 bpm, 16 bars (30.5 s): an oom-pah march under a bell tune.
Score MusicPieces::thirdTheme() {
    Score s;
    s.bpm = 126;
    s.bars = 16;
    s.reverb = {0.8, 0.4, 0.28};
    const int bar = s.stepsPerBar();
    auto chords = Arranger::progression("F C Dm Bb | F C Bb C | Dm Am Bb F | Gm C F C");
    auto tune = Notation::melody(
        "C5/4 F5/4 A5/4 F5/4 | G5/4 E5/4 C5/8 | D5/4 F5/4 A5/4 D6/4 | D6/6 C6/2 Bb5/8 | "
        "A5/4 C6/4 A5/4 F5/4 | G5/4 Bb5/2 A5/2 G5/8 | F5/4 D5/4 Bb4/4 D5/4 | E5/8 G5/8 | "
        "F5/6 E5/2 D5/4 A4/4 | C5/6 D5/2 E5/8 | D5/4 F5/4 Bb5/8 | A5/6 G5/2 F5/8 | "
        "G5/4 Bb5/4 D6/4 Bb5/4 | C6/6 Bb5/2 G5/4 E5/4 | F5/4 A5/4 C6/4 A5/4 | G5/8 E5/4 -/4",
        bar, 0.9);

    s.parts.push_back(part("kick", kick(0.6), Arranger::repeat("x.......x.......", s.bars, bar)));
    s.parts.push_back(part("snare", snare(0.55, -0.1),
                           Arranger::repeat("....x.......x..o", s.bars, bar, {{15, "....x...o.x.xoxo"}})));
    s.parts.push_back(part("hat", hat(0.25, 0.35, 0.03), Arranger::repeat("..x...x...x...x.", s.bars, bar)));
    s.parts.push_back(part("bass", bouncyBass(0.45), Arranger::bass(chords, "0/4 7/4 0/4 7/2 12/2", bar, 41, 1.0)));
    s.parts.push_back(part("oom-pah", pluck(Wave::Triangle, 0.24, 0.25, 0.12, 2200),
                           Arranger::stabs(chords, "..x...x...x...x.", bar, 57, 2, 1.0)));
    s.parts.push_back(part("strings", stringPad(0.1), Arranger::pads(chords, bar, 53, 1.0)));
    s.parts.push_back(part("bells", bell(0.6), tune));
    return s;
}

} // namespace velmora::res
