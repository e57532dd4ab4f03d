#pragma once
// Library files: vector art and tone sounds as data, in an XML format of our own. Loading one
// runs no code: it only adds symbols (named factories of new clips and sounds) to a class space.
//
//   <library version="1" root="demo.Panel">
//     <symbol name="demo.Panel">
//       <frame>
//         <rect x="0" y="0" width="120" height="40" fill="#336699" fillAlpha="1"
//               line="#000000" lineWidth="2" lineAlpha="1"/>
//         <roundRect x y width height radius="8"/>         (or ellipseWidth / ellipseHeight)
//         <circle x y radius/>
//         <ellipse x y width height/>                       (x, y: top left of its box)
//         <polygon points="0,0 10,0 5,8"/>                  (closed)
//         <path d="M 0 0 L 10 0 Q 12 2 10 4 C 8 6 4 6 2 4 Z"/>
//         <text name="label" x y width="100" height="20" size="14" color="#ffffff"
//               font="DejaVu Sans" bold italic underline align="left|center|right"
//               wrap multiline html>Play</text>
//         <child symbol="demo.Button" name="ok" x y scaleX scaleY rotation alpha visible/>
//       </frame>
//       <frame> ... </frame>
//     </symbol>
//     <sound name="demo.Beep" duration="250" seed="7">
//       <tone wave="sine|square|triangle|saw|noise" start="0" duration="120" frequency="440"
//             endFrequency="880" volume="0.5" attack="5" release="40"/>
//     </sound>
//   </library>
//
// Rules:
// - `root` (optional) names a symbol of the file; the load's data is a new instance of it, or
//   an empty clip without a root. `version`, when given, must be 1.
// - Every symbol is a multi-frame clip (frames numbered from 1 in file order). A symbol with no
//   <frame> element is one frame made of its own content.
// - Shapes: a paint is `fill` (colour "#rrggbb" or "0xrrggbb") with `fillAlpha`, and/or `line`
//   with `lineWidth` and `lineAlpha`; a shape must have at least one of them (an alpha-0 fill
//   makes an invisible area that still takes the pointer). Numbers default to 0, sizes must not
//   be negative. Path commands: M x y, L x y, Q cx cy x y, C c1x c1y c2x c2y x y, Z; numbers
//   after a command repeat it.
// - A frame's shapes are drawn first, in order; its texts and children sit above them.
// - Texts and children are instances made once per clip. A `name` used in several frames is the
//   same instance (the same symbol) placed anew on each of those frames; unnamed ones belong to
//   their frame. On entering a frame, the instances it places take its attributes and show
//   (unless visible="false"); all others hide. Their stacking order is the order in which they
//   first appear. A text's content comes from its first appearance; rich text (html="true")
//   goes in a CDATA section.
// - `child symbol` names a symbol of the same file, or one the class space already has when the
//   file loads. Symbols may not contain themselves.
// - Sounds are rendered from their tones (ms, Hz, 0..1) once, when one is first made, so a file
//   whose sounds are never played costs no synthesis; `duration` defaults to the end of the last
//   tone. Noise is seeded by `seed`.
// - Names are full linkage names, unique within the file. A file only adds names: a name the
//   class space already has keeps its class, and the file's symbol of that name is skipped
//   (children of the file that name it still get the file's own symbol).
// - What a file may make the program build is bounded (LibraryLimits.hpp): its size, its names,
//   frames and items, its numbers, how deep symbols nest and how many display objects one
//   instance makes, and the length and total samples of its sounds. A file over a limit is
//   refused whole, before anything is built.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/geom/Point.hpp"
#include "platform/loader/InstanceSize.hpp"
#include "platform/sound/Sound.hpp"
#include "platform/sound/ToneSynth.hpp"

namespace platform {

class ClassSpace;
class DisplayObject;
class MovieClip;
class Object;

class LibraryFile : public std::enable_shared_from_this<LibraryFile> {
public:
    // What an instance of a symbol from outside the file builds (none: nothing of that name).
    using OutsideSize = std::function<std::optional<InstanceSize>(const std::string& symbol)>;
    // Null (and the reason in `error`) when the text is not a valid library. The limits count
    // each child from outside as what `outside` says it builds (one placeholder clip without).
    static std::shared_ptr<const LibraryFile> parse(const std::string& xml, std::string* error = nullptr,
                                                    const OutsideSize& outside = {});

    const std::string& root() const { return root_; }
    // Symbols and sounds, in file order.
    std::vector<std::string> names() const;
    bool defines(const std::string& name) const;
    // Child symbols that are neither in the file nor in `space`.
    std::vector<std::string> unresolved(const ClassSpace& space) const;

    // What the file makes the program build, as the parser counted it.
    struct Stats {
        size_t symbols = 0, sounds = 0;
        size_t frames = 0, items = 0;   // over all symbols
        size_t deepestNesting = 0;      // levels of symbols in the deepest instance (1: no children)
        size_t largestInstance = 0;     // display objects of the largest instance
        size_t mostInstanceFrames = 0;  // frames of all the clips of one instance, at most
        size_t mostInstanceText = 0;    // bytes of all the texts of one instance, at most
        size_t mostInstanceDrawing = 0; // shape numbers of all the clips of one instance, at most
        size_t samples = 0;             // of all sounds
        size_t synthSamples = 0;        // tone samples computed to render them
    };
    const Stats& stats() const { return stats_; }

    // Adds the file's symbols and sounds to `space` under the names it does not have yet, and
    // gives the names it skipped because they were taken. Symbols found outside the file are
    // looked up through `external` when an instance is made.
    using Lookup = std::function<std::shared_ptr<Object>(const std::string& name)>;
    std::vector<std::string> registerInto(ClassSpace& space, Lookup external) const;
    // A new instance of a symbol of this file (null for other names).
    std::shared_ptr<MovieClip> instantiate(const std::string& symbol, const Lookup& external) const;
    std::shared_ptr<Sound> makeSound(const std::string& name) const;

    struct Paint {
        std::optional<uint32_t> fill;
        double fillAlpha = 1;
        std::optional<uint32_t> line;
        double lineWidth = 1;
        double lineAlpha = 1;
    };
    struct PathStep {
        char op; // M L Q C Z
        std::vector<double> args;
    };
    struct ShapeDef {
        enum class Kind { Rect, RoundRect, Circle, Ellipse, Polygon, Path } kind;
        double x = 0, y = 0, width = 0, height = 0, rx = 0, ry = 0;
        std::vector<Point> points;
        std::vector<PathStep> path;
        Paint paint;
    };
    struct TextDef {
        std::string content;
        bool html = false;
        double width = 100, height = 20, size = 14;
        uint32_t color = 0;
        std::string font = "DejaVu Sans";
        bool bold = false, italic = false, underline = false, wrap = false, multiline = false;
        int align = 0; // 0 left, 1 centre, 2 right
    };
    struct Placement {
        int slot;
        double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
        bool visible = true;
    };
    struct Slot {
        std::string name;   // empty for unnamed
        std::string symbol; // empty for a text
        TextDef text;
    };
    struct FrameDef {
        std::vector<ShapeDef> shapes;
        std::vector<Placement> placements;
    };
    struct SymbolDef {
        std::string name;
        std::vector<Slot> slots;
        std::vector<FrameDef> frames;
    };
    struct SoundDef {
        std::vector<Tone> tones;
        double lengthMs = -1; // < 0: until the last tone ends
        uint32_t seed = 1;
    };

private:
    std::shared_ptr<MovieClip> build(const SymbolDef& def, const Lookup& external, int depth) const;
    std::shared_ptr<DisplayObject> makeSlot(const Slot& slot, const Lookup& external, int depth) const;

    std::string root_;
    std::vector<std::string> order_;
    std::map<std::string, SymbolDef> symbols_;
    std::map<std::string, SoundDef> sounds_;
    // Each sound's samples, once first made (the program has one thread).
    mutable std::map<std::string, std::shared_ptr<const PcmData>> rendered_;
    Stats stats_;

    friend class LibraryParser;
};

} // namespace platform
