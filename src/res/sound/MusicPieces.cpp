/*
 * Builds looping scores from text: a theme sets its tempo and reverb, reads a chord progression
 * and a tune, then adds parts that pair an instrument with notes. Instruments are stacks of Tone
 * layers wrapped as struck, drum or held, which decides how a note's written length acts on them,
 * and some are then given echoes. Within a theme the accompaniment comes from one list of chords,
 * so changing a chord moves those parts together. The texts are written for 16 bars of 16 steps
 * and have to change along with the bar count.
 */
#include "res/sound/MusicPieces.hpp"

#include "res/sound/Arranger.hpp"
#include "res/sound/Notation.hpp"

namespace velmora::res {

namespace {

using Wave = Tone::Wave;
using Filter = Tone::Filter;
using Instrument = Score::Instrument;

// A layer of a held instrument: its pitch as a ratio of the note's. The sequencer sets its gate
// from each note's written length, so the layer keeps the tone's default one.
Tone layer(Wave wave, double ratio, double gain, Tone::Envelope env) {
    return Tone::of(wave, ratio, Tone{}.gate, env, gain);
}

Score::Part part(const char* name, Instrument instrument, std::vector<Score::Note> notes) {
    return {name, std::move(instrument), std::move(notes)};
}

// The kinds of instrument, told apart by what a note's written length does to them.

// Struck or plucked: each layer keeps its own gate whatever the written length.
Instrument struck(std::vector<Tone> layers, double gain, double pan, double reverbSend) {
    Instrument inst{std::move(layers)};
    inst.fixedGate = true;
    inst.gain = gain;
    inst.pan = pan;
    inst.reverbSend = reverbSend;
    return inst;
}

// A drum: struck, and at the layers' own pitch (their frequencies are in Hz, not ratios).
Instrument drum(std::vector<Tone> layers, double gain, double pan, double reverbSend) {
    Instrument kit = struck(std::move(layers), gain, pan, reverbSend);
    kit.pitched = false;
    return kit;
}

// Held: a note sounds for `legato` of its written length (pads, basses, leads).
Instrument held(std::vector<Tone> layers, double legato, double gain, double reverbSend) {
    Instrument inst{std::move(layers)};
    inst.legato = legato;
    inst.gain = gain;
    inst.reverbSend = reverbSend;
    return inst;
}

// Adds `count` quieter repeats `steps` apart, each `feedback` of the one before, alternating
// left and right by `pan`.
Instrument echoing(Instrument inst, int count, int steps, double feedback, double pan) {
    inst.echoes = count;
    inst.echoSteps = steps;
    inst.echoFeedback = feedback;
    inst.echoPan = pan;
    return inst;
}

// --- drums: the same kit shapes in every piece, tuned by the caller's gains ---

Instrument kick(double gain) {
    // The pitch falls from 150 to 46 Hz, which gives the thump. The kick and the basses have the
    // smallest reverb sends, since reverb on low notes soon turns muddy.
    const Tone body = Tone::of(Wave::Sine, 150, 0.03, {0.001, 0.11, 0.0, 0.09}).glideTo(46, 0.07);
    const Tone click = Tone::of(Wave::Noise, 1, 0.004, {0.0005, 0.006, 0.0, 0.01}, 0.18).through(Filter::LowPass, 3000);
    return drum({body, click}, gain, 0.0, 0.05);
}

Instrument snare(double gain, double pan = 0.0) {
    const Tone rattle =
        Tone::of(Wave::Noise, 1, 0.01, {0.001, 0.07, 0.0, 0.09}, 0.8).through(Filter::BandPass, 2200, 0, 0.6);
    const Tone body = Tone::of(Wave::Triangle, 210, 0.01, {0.001, 0.04, 0.0, 0.05}, 0.5).glideTo(170);
    return drum({rattle, body}, gain, pan, 0.25);
}

// `decay` goes in as the envelope's second value and sets how long the tick rings; thirdTheme
// passes 0.03 for a longer one.
Instrument hat(double gain, double pan, double decay = 0.02) {
    const Tone tick = Tone::of(Wave::Noise, 1, 0.005, {0.0008, decay, 0.0, 0.03}).through(Filter::HighPass, 7500);
    return drum({tick}, gain, pan, 0.1);
}

Instrument shaker(double gain, double pan) {
    // The envelope's first value, 0.012, is at least twelve times that of the other drums, so the
    // grain swells in rather than ticking.
    const Tone grain = Tone::of(Wave::Noise, 1, 0.03, {0.012, 0.03, 0.0, 0.04}).through(Filter::BandPass, 6500, 0, 0.8);
    return drum({grain}, gain, pan, 0.3);
}

// --- pitched instruments ---

Instrument softPad(double gain) {
    const Tone warm =
        layer(Wave::Triangle, 1.0, 0.55, {0.45, 1.2, 0.75, 1.1}).through(Filter::LowPass, 1600).panned(-0.35);
    // A ratio of 1.004 is about 7 cents sharp: beside a layer at 440 Hz this one is at 441.76 Hz,
    // so the two beat slowly, about 1.8 times a second.
    const Tone air = layer(Wave::Sine, 1.004, 0.45, {0.6, 1.2, 0.8, 1.2}).panned(0.35);
    return held({warm, air}, 1.0, gain, 0.6);
}

Instrument stringPad(double gain) {
    const Tone saw = layer(Wave::Saw, 1.0, 0.4, {0.3, 1.0, 0.8, 0.6}).through(Filter::LowPass, 1100).panned(-0.4);
    const Tone detuned = layer(Wave::Saw, 1.006, 0.4, {0.35, 1.0, 0.8, 0.6}).through(Filter::LowPass, 1100).panned(0.4);
    return held({saw, detuned}, 1.0, gain, 0.5);
}

Instrument pluck(Wave wave, double gain, double pan, double decay, double brightness) {
    // The filter's second frequency and the glide time follow from the arguments: a brightness of
    // 2400 and a decay of 0.22 give 720 and 0.44, so the shape is kept when either is tuned.
    const Tone t = Tone::of(wave, 1.0, 0.03, {0.003, decay, 0.0, decay})
                       .through(Filter::LowPass, brightness, brightness * 0.3, 0.9)
                       .glideFor(decay * 2);
    return struck({t}, gain, pan, 0.4);
}

Instrument roundBass(double gain) {
    const Tone body = layer(Wave::Sine, 1.0, 0.8, {0.01, 0.4, 0.6, 0.2});
    const Tone edge = layer(Wave::Triangle, 1.0, 0.35, {0.01, 0.25, 0.4, 0.15}).through(Filter::LowPass, 900);
    return held({body, edge}, 0.95, gain, 0.05);
}

Instrument drivingBass(double gain) {
    const Tone saw =
        layer(Wave::Saw, 1.0, 0.6, {0.003, 0.09, 0.55, 0.04}).through(Filter::LowPass, 1100, 500, 1.3).glideFor(0.1);
    const Tone body = layer(Wave::Sine, 1.0, 0.5, {0.003, 0.2, 0.8, 0.04});
    // 0.8 of a 2-step note is 1.6 steps, which keeps the running eighths of battleTheme apart.
    return held({saw, body}, 0.8, gain, 0.03);
}

Instrument bouncyBass(double gain) {
    const Tone body = layer(Wave::Triangle, 1.0, 0.7, {0.004, 0.15, 0.3, 0.06});
    const Tone sub = layer(Wave::Sine, 1.0, 0.5, {0.004, 0.2, 0.5, 0.06});
    // The lowest legato of the held instruments: a 4-step note sounds for 2.2 steps, and the gap
    // after it gives the bounce.
    return held({body, sub}, 0.55, gain, 0.05);
}

Instrument flute(double gain) {
    const Tone t =
        layer(Wave::Triangle, 1.0, 0.8, {0.07, 0.4, 0.85, 0.3}).through(Filter::LowPass, 2600).vibrato(5.0, 0.12);
    // An octave above the note (ratio 2) but at a gain of only 0.12, so it colours the tone
    // without standing out as a second note.
    const Tone breath = layer(Wave::Sine, 2.0, 0.12, {0.09, 0.4, 0.7, 0.3});
    // The repeats come 6 and 12 steps after the note, at 0.25 and 0.0625 of its level.
    Instrument lead = echoing(held({t, breath}, 0.92, gain, 0.55), 2, 6, 0.25, 0.5);
    lead.pan = 0.1;
    return lead;
}

Instrument synthLead(double gain) {
    const Tone saw =
        layer(Wave::Saw, 1.0, 0.5, {0.008, 0.25, 0.75, 0.1}).through(Filter::LowPass, 2600, 0, 1.0).vibrato(5.5, 0.1);
    const Tone square =
        layer(Wave::Square, 1.004, 0.35, {0.008, 0.25, 0.7, 0.1}).through(Filter::LowPass, 2200).pulse(0.4);
    return echoing(held({saw, square}, 0.9, gain, 0.3), 1, 3, 0.25, 0.6);
}

Instrument stab(double gain) {
    // Both layers share one gate and one envelope, so they start and stop as a single hit. As the
    // instrument is struck, the 0.09 gate holds however long the note is written.
    const Tone square = Tone::of(Wave::Square, 1.0, 0.09, {0.003, 0.12, 0.2, 0.08}, 0.45)
                            .through(Filter::LowPass, 2400, 700, 0.9)
                            .pulse(0.35)
                            .glideFor(0.15)
                            .panned(-0.3);
    const Tone saw = Tone::of(Wave::Saw, 1.005, 0.09, {0.003, 0.12, 0.2, 0.08}, 0.35)
                         .through(Filter::LowPass, 2000, 600, 0.9)
                         .glideFor(0.15)
                         .panned(0.3);
    return struck({square, saw}, gain, 0.0, 0.25);
}

Instrument bell(double gain) {
    const Tone fundamental = Tone::of(Wave::Sine, 1.0, 0.05, {0.002, 0.45, 0.0, 0.5}, 0.8);
    // Ratios 2.76 and 5.4 are not whole multiples of the note, which makes the sound metallic:
    // over 440 Hz they give 1214.4 and 2376 Hz. The higher a layer, the quieter and shorter it is,
    // so the strike starts bright and ends close to a pure sine.
    const Tone overtone = Tone::of(Wave::Sine, 2.76, 0.03, {0.002, 0.15, 0.0, 0.2}, 0.22);
    const Tone shimmer = Tone::of(Wave::Sine, 5.4, 0.02, {0.002, 0.06, 0.0, 0.1}, 0.08);
    return echoing(struck({fundamental, overtone, shimmer}, gain, -0.15, 0.45), 1, 3, 0.3, 0.5);
}

// A looping piece of 16 bars at `bpm`, in the room described by `reverb`.
Score piece(int bpm, Reverb::Settings reverb) {
    // The parts are left for the caller to add. With four beats to a bar the loop lasts 16 * 4 *
    // 60 / bpm seconds, which is 38.4 at 100 bpm.
    Score s;
    s.bpm = bpm;
    s.bars = 16;
    s.reverb = reverb;
    return s;
}

} // namespace

// D major, 100 bpm, 16 bars (38.4 s). The tune enters after four bars of pads and arpeggio.
Score MusicPieces::menuTheme() {
    Score s = piece(100, {0.86, 0.45, 0.35});
    const int bar = s.stepsPerBar();
    // Sixteen symbols for sixteen bars; the bar signs here mark off groups of four, not single
    // bars. The closing Asus4 leads back to the opening D across the loop's seam.
    auto chords = Arranger::progression(
        "Dmaj7 Bm7 Gmaj7 A | Dmaj7 F#m7 Gmaj7 Asus4 | Bm7 Gmaj7 Dmaj7 A | Gmaj7 F#m7 Em7 Asus4");
    // In a tune the bar signs are checked: the steps before one must fill whole bars, or Notation
    // throws. The first E5 starts at step 3 * 16 + 12 = 60, a four-step pickup into the fifth bar.
    auto tune = Notation::melody(
        "-/16 | -/16 | -/16 | -/12 E5/2 F#5/2 | "
        "A5/6 F#5/2 E5/4 D5/4 | C#5/6 E5/2 A4/8 | B4/4 D5/4 F#5/4 E5/4 | E5/12 -/4 | "
        "F#5/6 A5/2 B5/4 A5/4 | F#5/6 D5/2 B4/8 | A4/4 D5/4 E5/4 F#5/4 | E5/8 C#5/4 A4/4 | "
        "B4/6 D5/2 G5/4 F#5/4 | E5/6 C#5/2 A4/8 | G4/4 B4/4 D5/4 E5/4 | E5/12 -/4",
        bar, 0.8);

    s.parts.push_back(part("pad", softPad(0.22), Arranger::pads(chords, bar, 55, 1.0)));
    s.parts.push_back(part("bass", roundBass(0.42), Arranger::bass(chords, "0/8 7/4 12/4", bar, 38, 1.0)));
    // The echoes fall 3 and 6 steps after a note, at 0.35 and 0.1225 of its level. The notes are 2
    // steps apart, so the first echo lands between two of them.
    const Instrument arp = echoing(pluck(Wave::Triangle, 0.4, -0.2, 0.22, 2400), 2, 3, 0.35, 0.5);
    s.parts.push_back(part("arpeggio", arp,
                           Arranger::arpeggio(chords, "0/2 1/2 2/2 3/2 4/2 3/2 2/2 1/2", bar, 62, 0.7)));
    s.parts.push_back(part("tune", flute(0.75), tune));
    s.parts.push_back(part("shaker", shaker(0.3, 0.4),
                           Arranger::inBars(Arranger::repeat("..o...x...o...x.", s.bars, bar), bar, 4, 16)));
    return s;
}

// E minor, 140 bpm, 16 bars (27.4 s). Drums and bass drive throughout; the lead enters at bar 5.
Score MusicPieces::battleTheme() {
    Score s = piece(140, {0.72, 0.35, 0.2});
    const int bar = s.stepsPerBar();
    auto chords = Arranger::progression("Em C D B | Em C Am B | C D Bm Em | C D B B");
    // The pickup starts half a bar early: B4 falls on step 3 * 16 + 8 = 56, and the fifth bar
    // begins at step 64.
    auto lead = Notation::melody(
        "-/16 | -/16 | -/16 | -/8 B4/4 D#5/4 | "
        "E5/6 B4/2 E5/4 G5/4 | G5/6 E5/2 C5/4 E5/4 | A5/6 G5/2 E5/4 C5/4 | B4/6 D#5/2 F#5/8 | "
        "G5/4 E5/2 G5/2 C6/8 | A5/4 F#5/2 A5/2 D6/8 | B5/6 A5/2 F#5/4 D5/4 | E5/12 -/4 | "
        "E5/2 G5/2 C6/4 B5/4 G5/4 | F#5/2 A5/2 D6/4 C6/4 A5/4 | B5/8 A5/4 F#5/4 | D#5/4 F#5/4 B5/8",
        bar, 0.85);

    s.parts.push_back(part("kick", kick(0.9), Arranger::repeat("x...x...x...x...", s.bars, bar)));
    // The bars listed by number swap in a busier pattern as a fill.
    s.parts.push_back(part("snare", snare(0.9, 0.05),
                           Arranger::repeat("....x.......x...", s.bars, bar,
                                            {{7, "....x.......x.xo"}, {15, "....x...x.x.xoxx"}})));
    s.parts.push_back(part("hat", hat(0.35, 0.3), Arranger::repeat("x.o.x.o.x.o.x.oo", s.bars, bar)));
    s.parts.push_back(part("bass", drivingBass(0.7), Arranger::bass(chords, "0/2 0/2 12/2 0/2 0/2 0/2 12/2 7/2", bar, 40, 1.0)));
    // Hits at steps 0, 3, 6, 10 and 13 cut across the kick's 0, 4, 8 and 12, meeting it only at
    // the start of the bar.
    s.parts.push_back(part("stabs", stab(0.2), Arranger::stabs(chords, "x..x..x...x..x..", bar, 59, 2, 1.0)));
    // The part plays a note on every step, one each 60 / 140 / 4 = 0.107 s, so a much longer decay
    // than 0.08 would blur them together.
    const Instrument pulse = echoing(pluck(Wave::Square, 0.09, 0.35, 0.08, 3000), 1, 3, 0.4, 0.5);
    s.parts.push_back(part("pulse", pulse,
                           Arranger::arpeggio(chords, "0/1 1/1 2/1 1/1 0/1 1/1 2/1 3/1 0/1 1/1 2/1 1/1 0/1 1/1 2/1 3/1",
                                              bar, 64, 0.7)));
    s.parts.push_back(part("lead", synthLead(0.5), lead));
    return s;
}

// F major, 126 bpm, 16 bars (30.5 s): an oom-pah march under a bell tune.
Score MusicPieces::thirdTheme() {
    Score s = piece(126, {0.8, 0.4, 0.28});
    const int bar = s.stepsPerBar();
    // The last chord, C, is the dominant of F, so the end of the loop pulls back to its first bar.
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
    // The chords fall on steps 2, 6, 10 and 14 together with the hat, halfway between the beats at
    // 0, 4, 8 and 12 where the bass plays.
    s.parts.push_back(part("oom-pah", pluck(Wave::Triangle, 0.24, 0.25, 0.12, 2200),
                           Arranger::stabs(chords, "..x...x...x...x.", bar, 57, 2, 1.0)));
    s.parts.push_back(part("strings", stringPad(0.1), Arranger::pads(chords, bar, 53, 1.0)));
    s.parts.push_back(part("bells", bell(0.6), tune));
    return s;
}

} // namespace velmora::res
