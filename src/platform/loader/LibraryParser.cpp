/*
 * Turns the XML text of a library into a LibraryFile, or into one error message when the text is
 * malformed, inconsistent or over a limit. parse() loads the document, then readLibrary walks it
 * in file order and hands each element to the reader for its kind, which copies checked values
 * into definitions stored in file_. Checks that need the whole file (cycles, instance sizes, sound
 * totals) run afterwards, because a symbol may refer to one defined later. Readers return false on
 * a problem, and callers pass that straight up. The file being built, the names taken and the
 * current symbol's named slots are members shared by the readers.
 */
#include "platform/loader/LibraryParser.hpp"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <set>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include <pugixml.hpp>

#include "platform/loader/LibraryLimits.hpp"

namespace platform {

namespace {

using Limits = LibraryLimits;

// A piece of the file's text as an error message shows it: cut to a readable length.
std::string shown(const std::string& text) {
    // Counted in bytes: a longer text comes out as its first 40 bytes plus three dots, so a huge
    // attribute can't flood the message.
    constexpr size_t MAX = 40;
    return text.size() <= MAX ? text : text.substr(0, MAX) + "...";
}

// A limit as a message shows it: whole numbers without a fraction.
std::string describe(double v) {
    // The bound on the size keeps the cast to long long in range. Without this branch the stream's
    // six significant digits would show the seed limit 4294967295 as 4.29497e+09.
    if (std::floor(v) == v && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
    std::ostringstream out;
    out << v;
    return out.str();
}

// The numbers a symbol's frames put into the drawing of each of its clips: a clip records its
// frames' shapes when it is made, so every instance holds its own copy.
size_t drawingNumbers(const LibraryFile::SymbolDef& def) {
    // A rect costs 4 and a triangle 4 + 2 * 3 = 10. The path "M 0 0 L 10 0 Z" costs 4 + 3 + 3 + 1
    // = 11, each command counting one besides its numbers.
    size_t n = 0;
    for (const auto& frame : def.frames)
        for (const auto& shape : frame.shapes) {
            n += 4 + 2 * shape.points.size();
            for (const auto& step : shape.path) n += 1 + step.args.size();
        }
    return n;
}

// Counts direct children that are elements. Text and comments between them are left out, so the
// way a file is laid out doesn't bring it nearer to a limit.
size_t elementCount(const pugi::xml_node& node) {
    size_t n = 0;
    for (const pugi::xml_node& c : node.children())
        if (c.type() == pugi::node_element) ++n;
    return n;
}

// Reads a whole attribute or token as one finite number, or gives nothing. Spaces and tabs after
// the number are skipped; whatever else follows it makes the text invalid.
std::optional<double> parseNumber(const char* text) {
    if (!text || !*text) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(text, &end);
    while (end && (*end == ' ' || *end == '\t')) ++end;
    // strtod also takes "inf" and "nan", which isfinite turns away, and flags "1e999" with ERANGE.
    // For "12px" it stops at the p, so end is not at the terminator. Range checks further on rely
    // on getting finite values, since comparisons with a NaN are false and would let it through.
    if (errno == ERANGE || !end || *end != '\0' || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Accepts exactly six hex digits after "#" or "0x", so the result fits in 24 bits: "#336699" and
// "0x336699" both give 0x336699. Short forms such as "#fff" fail on their length.
std::optional<uint32_t> parseColour(const std::string& s) {
    std::string hex;
    if (s.size() == 7 && s[0] == '#') hex = s.substr(1);
    else if (s.size() == 8 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) hex = s.substr(2);
    else return std::nullopt;
    uint32_t v = 0;
    for (char c : hex) {
        // Each digit moves the earlier ones up by four bits and fills the low four, so the first
        // digit ends up highest.
        v <<= 4;
        if (c >= '0' && c <= '9') v |= static_cast<uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f') v |= static_cast<uint32_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F') v |= static_cast<uint32_t>(c - 'A' + 10);
        else return std::nullopt;
    }
    return v;
}

// Splits on spaces and commas, keeping path command letters as tokens of their own.
std::vector<std::string> tokens(const std::string& text) {
    std::vector<std::string> out;
    std::string cur;
    auto flush = [&] {
        // Runs of separators, as in "0, 0", flush an empty token, which is dropped here.
        if (!cur.empty()) out.push_back(cur);
        cur.clear();
    };
    // "M0 0L10,0" gives M, 0, 0, L, 10, 0. The letter e is not a command, so "1e3" stays whole. A
    // minus sign doesn't split either: "10-5" stays one token, which parseNumber then refuses.
    for (char c : text) {
        if (c == ' ' || c == ',' || c == '\t' || c == '\n' || c == '\r') flush();
        else if (std::strchr("MLQCZmlqcz", c)) {
            flush();
            out.emplace_back(1, c);
        } else cur += c;
    }
    flush();
    return out;
}

// Numbers that one step of a command takes. Expects the upper-case letter, which readPath makes
// before calling.
size_t argCount(char op) {
    switch (op) {
    case 'M': case 'L': return 2;
    case 'Q': return 4;
    case 'C': return 6;
    default: return 0;
    }
}

} // namespace

// Records why the file is refused and returns false, so that a reader can report and leave in one
// statement. The first reason is kept and later ones are ignored. A null node is named simply as
// the library.
bool LibraryParser::fail(const pugi::xml_node& at, const std::string& why) {
    if (error_.empty()) {
        std::string where = at ? "<" + shown(at.name()) + ">" : "library";
        if (at && at.attribute("name")) where += " '" + shown(at.attribute("name").value()) + "'";
        error_ = where + ": " + why;
    }
    return false;
}

// Reads an optional number within lo and hi, both included. A missing attribute succeeds and
// leaves `out` as it was, which is how the defaults in the definitions survive; a refused value
// leaves it unchanged too.
bool LibraryParser::number(const pugi::xml_node& node, const char* attr, double& out, double lo, double hi) {
    const pugi::xml_attribute a = node.attribute(attr);
    if (!a) return true;
    const std::string name = std::string("'") + attr + "'";
    auto v = parseNumber(a.value());
    if (!v) return fail(node, name + " is not a number: '" + shown(a.value()) + "'");
    if (*v < lo)
        return fail(node, lo == 0 ? name + " must not be negative"
                                  : name + " is below the limit of " + describe(lo) + ": '" + shown(a.value()) + "'");
    if (*v > hi) return fail(node, name + " is over the limit of " + describe(hi) + ": '" + shown(a.value()) + "'");
    out = *v;
    return true;
}

bool LibraryParser::coordinate(const pugi::xml_node& node, const char* attr, double& out) {
    return number(node, attr, out, -Limits::COORDINATE, Limits::COORDINATE);
}

bool LibraryParser::size(const pugi::xml_node& node, const char* attr, double& out) {
    return number(node, attr, out, 0, Limits::COORDINATE);
}

// Takes only the exact words true, 1, false and 0; "True" is an error rather than a silent false.
bool LibraryParser::flag(const pugi::xml_node& node, const char* attr, bool& out) {
    const pugi::xml_attribute a = node.attribute(attr);
    if (!a) return true;
    const std::string v = a.value();
    if (v == "true" || v == "1") out = true;
    else if (v == "false" || v == "0") out = false;
    else return fail(node, std::string("'") + attr + "' must be true or false");
    return true;
}

// A missing attribute leaves `out` alone, so an empty optional afterwards means the paint was not
// given, which readPaint depends on.
bool LibraryParser::colour(const pugi::xml_node& node, const char* attr, std::optional<uint32_t>& out) {
    const pugi::xml_attribute a = node.attribute(attr);
    if (!a) return true;
    out = parseColour(a.value());
    if (!out) return fail(node, std::string("'") + attr + "' is not a colour (#rrggbb): '" + shown(a.value()) + "'");
    return true;
}

// Symbols and sounds draw on the same set of names, so a sound can't share a name with a symbol.
// The order of successful claims becomes the file's order of names.
bool LibraryParser::claimName(const pugi::xml_node& node, const std::string& name) {
    if (name.empty()) return fail(node, "has no name");
    if (!names_.insert(name).second) return fail(node, "the name is used twice");
    file_->order_.push_back(name);
    return true;
}

// Cost of one child whose symbol the file doesn't define. The answer is remembered per name, so
// `outside_` is asked once for a name however many slots use it.
InstanceSize LibraryParser::outsideSize(const std::string& symbol) {
    if (auto known = outsideSizes_.find(symbol); known != outsideSizes_.end()) return known->second;
    // Without a way to measure it (or for a name nothing bears), a placeholder clip is built.
    InstanceSize size{1, 1, 1, 0, 0};
    if (outside_)
        if (std::optional<InstanceSize> measured = outside_(symbol)) size = *measured;
    outsideSizes_[symbol] = size;
    return size;
}

// Starts by clearing what an earlier call left, so one parser can read several texts in turn. Null
// means failure, with the reason in error_.
std::shared_ptr<LibraryFile> LibraryParser::parse(const std::string& xml, OutsideSize outside) {
    error_.clear();
    outside_ = std::move(outside);
    outsideSizes_.clear();
    names_.clear();
    file_ = std::shared_ptr<LibraryFile>(new LibraryFile());
    // Tested before the XML parser runs, since the document tree it builds grows with the text.
    if (xml.size() > Limits::FILE_BYTES) {
        error_ = "the file is larger than the limit of " + std::to_string(Limits::FILE_BYTES >> 20) + " MB";
        return nullptr;
    }
    pugi::xml_document doc;
    // load_buffer works on its own copy and leaves `xml` unchanged. The nodes handed to the
    // readers are only handles into `doc`, so what must outlive this call is copied into the
    // file's own strings and vectors.
    const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        error_ = std::string("not XML: ") + parsed.description() + " at offset " + std::to_string(parsed.offset);
        return nullptr;
    }
    // The order matters: checkInstanceSizes recurses through child symbols and would never end on
    // a cycle, so checkNoCycles has to pass first. A failure at any step drops the partly filled
    // file.
    if (!readLibrary(doc.document_element()) || !checkNoCycles() || !checkInstanceSizes() || !checkSounds()) {
        file_.reset();
        return nullptr;
    }
    // Moving hands over the parser's own reference, leaving file_ empty.
    return std::move(file_);
}

bool LibraryParser::readLibrary(const pugi::xml_node& lib) {
    if (std::strcmp(lib.name(), "library") != 0) return fail(lib, "the document is not a <library>");
    if (lib.attribute("version") && std::string(lib.attribute("version").value()) != "1")
        return fail(lib, "unknown version");
    // Counted before anything is read, so an oversized file is refused without building its
    // definitions.
    if (elementCount(lib) > Limits::NAMES)
        return fail(lib, "more symbols and sounds than the limit of " + std::to_string(Limits::NAMES));
    for (const pugi::xml_node& n : lib.children()) {
        if (n.type() != pugi::node_element) continue;
        const std::string kind = n.name();
        bool ok = false;
        if (kind == "symbol") ok = readSymbol(n);
        else if (kind == "sound") ok = readSound(n);
        else ok = fail(n, "unknown element");
        if (!ok) return false;
    }
    // Looked up after the loop because the root may stand anywhere in the file. Only symbols
    // qualify; naming a sound as root is an error.
    file_->root_ = lib.attribute("root").value();
    if (!file_->root_.empty() && !file_->symbols_.count(file_->root_))
        return fail(lib, "the root '" + shown(file_->root_) + "' is not a symbol of the file");
    return true;
}

bool LibraryParser::readSymbol(const pugi::xml_node& node) {
    const std::string name = node.attribute("name").value();
    if (!claimName(node, name)) return false;
    LibraryFile::SymbolDef symbol;
    symbol.name = name;
    // Names of texts and children hold within one symbol. Without this, a name used in the
    // previous symbol would point to a slot number that means something else, or nothing, here.
    slotsByName_.clear();
    bool hasFrames = false;
    const auto frames = node.children("frame");
    if (static_cast<size_t>(std::distance(frames.begin(), frames.end())) > Limits::FRAMES_PER_SYMBOL)
        return fail(node, "more frames than the limit of " + std::to_string(Limits::FRAMES_PER_SYMBOL));
    for (const pugi::xml_node& f : frames) {
        hasFrames = true;
        if (!readFrame(f, symbol)) return false;
    }
    // With frames, loose elements beside them are refused, since they would belong to no frame.
    // Without frames, the symbol element itself is read as the single frame, so even an empty
    // symbol ends up with one.
    if (hasFrames) {
        for (const pugi::xml_node& n : node.children())
            if (n.type() == pugi::node_element && std::string(n.name()) != "frame")
                return fail(n, "a symbol with frames keeps its content in them");
    } else if (!readFrame(node, symbol)) {
        return false;
    }
    file_->stats_.symbols += 1;
    file_->stats_.frames += symbol.frames.size();
    file_->symbols_[name] = std::move(symbol);
    return true;
}

// Adds one frame to the symbol. Shapes go into the frame itself, while texts and children become
// slots of the symbol, with a placement in the frame pointing to a slot by index. If "ok" is slot
// 0 from frame 1, frame 2 finds it by name and adds only another placement of slot 0.
bool LibraryParser::readFrame(const pugi::xml_node& node, LibraryFile::SymbolDef& symbol) {
    const size_t items = elementCount(node);
    if (items > Limits::ITEMS_PER_FRAME)
        return fail(node, "more shapes, texts and children on one frame than the limit of " +
                              std::to_string(Limits::ITEMS_PER_FRAME));
    file_->stats_.items += items;
    LibraryFile::FrameDef frame;
    std::unordered_set<int> placed; // named slots this frame places
    for (const pugi::xml_node& n : node.children()) {
        if (n.type() != pugi::node_element) continue;
        const std::string kind = n.name();
        if (kind == "frame") return fail(n, "frames don't nest");
        if (kind == "child" || kind == "text") {
            const std::string name = n.attribute("name").value();
            const std::string sym = kind == "child" ? n.attribute("symbol").value() : "";
            if (kind == "child" && sym.empty()) return fail(n, "has no 'symbol'");
            int slot = -1;
            // An unnamed item always keeps -1 and so gets a slot of its own.
            if (auto named = slotsByName_.find(name); !name.empty() && named != slotsByName_.end()) slot = named->second;
            // A text has an empty symbol and a child can't, so this one comparison also catches a
            // name used for a text in one place and a child in another.
            if (slot >= 0 && symbol.slots[static_cast<size_t>(slot)].symbol != sym)
                return fail(n, "the name '" + shown(name) + "' already stands for something else in this symbol");
            // One instance can't stand in two places in the same frame, so a named slot may be
            // placed once per frame. `placed` starts empty for each frame, which leaves later
            // frames free to place it again.
            if (slot >= 0 && !placed.insert(slot).second)
                return fail(n, "the name '" + shown(name) + "' is placed twice in one frame");
            if (slot < 0) {
                // Every instance of the symbol makes each of its slots: more than an instance
                // may hold is refused here, before the rest of the file is read.
                if (symbol.slots.size() >= Limits::NODES_PER_INSTANCE)
                    return fail(n, "an instance makes more display objects than the limit of " +
                                       std::to_string(Limits::NODES_PER_INSTANCE));
                LibraryFile::Slot s;
                s.name = name;
                s.symbol = sym;
                // Read only when the slot is made: content, font and size come from the first
                // appearance, and later ones supply just a placement.
                if (kind == "text" && !readText(n, s.text)) return false;
                symbol.slots.push_back(std::move(s));
                // The index stays valid because slots are only ever appended. The limit checked
                // above keeps it well within an int.
                slot = static_cast<int>(symbol.slots.size() - 1);
                if (!name.empty()) {
                    slotsByName_[name] = slot;
                    placed.insert(slot);
                }
            }
            LibraryFile::Placement placement;
            placement.slot = slot;
            if (!readPlacement(n, placement)) return false;
            frame.placements.push_back(placement);
            continue;
        }
        LibraryFile::ShapeDef shape{};
        if (!readShape(n, shape)) return false;
        frame.shapes.push_back(std::move(shape));
    }
    symbol.frames.push_back(std::move(frame));
    return true;
}

bool LibraryParser::readShape(const pugi::xml_node& n, LibraryFile::ShapeDef& s) {
    using Kind = LibraryFile::ShapeDef::Kind;
    // The element's name picks both the kind and the fields that get filled; what a kind doesn't
    // use keeps its zero default.
    const std::string kind = n.name();
    if (!coordinate(n, "x", s.x) || !coordinate(n, "y", s.y)) return false;
    if (kind == "rect" || kind == "roundRect" || kind == "ellipse") {
        if (!size(n, "width", s.width) || !size(n, "height", s.height)) return false;
        s.kind = kind == "rect" ? Kind::Rect : kind == "ellipse" ? Kind::Ellipse : Kind::RoundRect;
        if (s.kind == Kind::RoundRect) {
            double radius = 0;
            if (!size(n, "radius", radius)) return false;
            // radius="8" gives 16 by 16. ellipseWidth="20" then makes it 20 by 20, and
            // ellipseHeight="10" makes it 20 by 10. The reads must stay in this order, as each one
            // takes the previous result as its default.
            s.rx = s.ry = radius * 2; // the drawing API takes the corner ellipse's size
            if (!size(n, "ellipseWidth", s.rx)) return false;
            s.ry = s.rx;
            if (!size(n, "ellipseHeight", s.ry)) return false;
        }
    } else if (kind == "circle") {
        s.kind = Kind::Circle;
        // A circle keeps its radius in `width`, not its diameter; code that draws the shape has to
        // know this.
        if (!size(n, "radius", s.width)) return false;
    } else if (kind == "polygon") {
        s.kind = Kind::Polygon;
        if (!readPoints(n, n.attribute("points").value(), s)) return false;
    } else if (kind == "path") {
        s.kind = Kind::Path;
        if (!readPath(n, n.attribute("d").value(), s)) return false;
    } else {
        return fail(n, "unknown element");
    }
    return readPaint(n, s.paint);
}

bool LibraryParser::readPaint(const pugi::xml_node& n, LibraryFile::Paint& p) {
    if (!colour(n, "fill", p.fill) || !colour(n, "line", p.line)) return false;
    constexpr double ANY = std::numeric_limits<double>::max(); // alphas are checked below, with their own words
    if (!number(n, "fillAlpha", p.fillAlpha, 0, ANY) || !number(n, "lineAlpha", p.lineAlpha, 0, ANY) ||
        !number(n, "lineWidth", p.lineWidth, 0, Limits::LINE_WIDTH))
        return false;
    // Tests whether a paint was given, not whether it can be seen, so a fill with alpha 0 passes.
    if (!p.fill && !p.line) return fail(n, "has neither 'fill' nor 'line'");
    if (p.fillAlpha > 1 || p.lineAlpha > 1) return fail(n, "alpha goes from 0 to 1");
    return true;
}

bool LibraryParser::readPoints(const pugi::xml_node& n, const std::string& text, LibraryFile::ShapeDef& s) {
    const auto t = tokens(text);
    if (t.size() > Limits::NUMBERS_PER_SHAPE)
        return fail(n, "'points' holds more numbers than the limit of " + std::to_string(Limits::NUMBERS_PER_SHAPE));
    // "0,0 10,0 5,8" gives six tokens, the smallest list allowed. The even count is also what lets
    // the loop read t[i + 1] without running past the end.
    if (t.size() < 6 || t.size() % 2 != 0) return fail(n, "'points' needs at least three x,y pairs");
    for (size_t i = 0; i < t.size(); i += 2) {
        auto x = parseNumber(t[i].c_str());
        auto y = parseNumber(t[i + 1].c_str());
        if (!x || !y) return fail(n, "'points' holds something that is not a number");
        if (std::fabs(*x) > Limits::COORDINATE || std::fabs(*y) > Limits::COORDINATE)
            return fail(n, "'points' holds a number over the limit of " + describe(Limits::COORDINATE));
        s.points.push_back({*x, *y});
    }
    return true;
}

// Turns the path text into steps, each holding one command and exactly the numbers it takes. "M 0
// 0 10 0 10 10 Z" becomes M 0 0, L 10 0, L 10 10, Z.
bool LibraryParser::readPath(const pugi::xml_node& n, const std::string& d, LibraryFile::ShapeDef& s) {
    const auto t = tokens(d);
    if (t.size() > Limits::NUMBERS_PER_SHAPE)
        return fail(n, "'d' holds more numbers and commands than the limit of " + std::to_string(Limits::NUMBERS_PER_SHAPE));
    // The command that numbers without a letter of their own continue; 0 until the first one is
    // met.
    char op = 0;
    size_t i = 0;
    while (i < t.size()) {
        if (t[i].size() == 1 && std::strchr("MLQCZmlqcz", t[i][0])) {
            op = static_cast<char>(std::toupper(static_cast<unsigned char>(t[i][0])));
            ++i;
            if (op == 'Z') {
                s.path.push_back({'Z', {}});
                continue;
            }
        } else if (op == 0 || op == 'Z') {
            // Z takes no numbers, so it can't be repeated by them: after it, as at the very start,
            // a letter must come next.
            return fail(n, "'d' must start each run of numbers with a command (M, L, Q, C)");
        }
        // At least 2 here, as Z has already been dealt with, so every pass moves `i` forward and
        // the loop ends.
        const size_t count = argCount(op);
        // Catches a list that runs out, as "L 10" does at the end. In "L 10 M 0 0" there are
        // enough tokens, and the M fails below as not being a number.
        if (i + count > t.size()) return fail(n, std::string("'d': ") + op + " needs " + std::to_string(count) + " numbers");
        LibraryFile::PathStep step{op, {}};
        for (size_t k = 0; k < count; ++k) {
            auto v = parseNumber(t[i + k].c_str());
            if (!v) return fail(n, "'d' holds something that is not a number: '" + shown(t[i + k]) + "'");
            if (std::fabs(*v) > Limits::COORDINATE)
                return fail(n, "'d' holds a number over the limit of " + describe(Limits::COORDINATE));
            step.args.push_back(*v);
        }
        i += count;
        s.path.push_back(std::move(step));
        if (op == 'M') op = 'L'; // numbers after a move draw lines, as in SVG
    }
    // Done last, so it covers an empty path as well as one that opens with another command such as
    // L or Z.
    if (s.path.empty() || s.path.front().op != 'M') return fail(n, "'d' must begin with M");
    return true;
}

bool LibraryParser::readText(const pugi::xml_node& n, LibraryFile::TextDef& t) {
    // pugixml gives the first plain or CDATA text inside the element, and an empty string when
    // there is none.
    t.content = n.text().get();
    std::optional<uint32_t> c;
    if (!colour(n, "color", c)) return false;
    if (c) t.color = *c;
    if (n.attribute("font")) t.font = n.attribute("font").value();
    const std::string align = n.attribute("align").value();
    if (align == "center") t.align = 1;
    else if (align == "right") t.align = 2;
    else if (!align.empty() && align != "left") return fail(n, "'align' is left, center or right");
    return size(n, "width", t.width) && size(n, "height", t.height) &&
           number(n, "size", t.size, 0, Limits::TEXT_SIZE) && flag(n, "bold", t.bold) && flag(n, "italic", t.italic) &&
           flag(n, "underline", t.underline) && flag(n, "wrap", t.wrap) && flag(n, "multiline", t.multiline) &&
           flag(n, "html", t.html);
}

// Where and how one frame shows a slot. Scales may be negative, which mirrors the instance;
// missing attributes keep the defaults of Placement.
bool LibraryParser::readPlacement(const pugi::xml_node& n, LibraryFile::Placement& p) {
    if (!coordinate(n, "x", p.x) || !coordinate(n, "y", p.y) ||
        !number(n, "scaleX", p.scaleX, -Limits::SCALE, Limits::SCALE) ||
        !number(n, "scaleY", p.scaleY, -Limits::SCALE, Limits::SCALE) ||
        !number(n, "rotation", p.rotation, -Limits::ROTATION, Limits::ROTATION) ||
        !number(n, "alpha", p.alpha, 0, std::numeric_limits<double>::max()) || !flag(n, "visible", p.visible))
        return false;
    if (p.alpha > 1) return fail(n, "alpha goes from 0 to 1");
    return true;
}

bool LibraryParser::readSound(const pugi::xml_node& node) {
    const std::string name = node.attribute("name").value();
    if (!claimName(node, name)) return false;
    LibraryFile::SoundDef sound;
    double seed = 1;
    // lengthMs starts at -1 and a given duration can't be negative, so a value below 0 still means
    // "until the last tone ends", and an explicit 0 stays distinct from it.
    if (!number(node, "duration", sound.lengthMs, 0, Limits::SOUND_MS) ||
        !number(node, "seed", seed, 0, std::numeric_limits<uint32_t>::max()))
        return false;
    // The range just checked makes this cast well defined; a fraction is cut off.
    sound.seed = static_cast<uint32_t>(seed);
    if (elementCount(node) > Limits::TONES_PER_SOUND)
        return fail(node, "more tones than the limit of " + std::to_string(Limits::TONES_PER_SOUND));
    for (const pugi::xml_node& n : node.children()) {
        if (n.type() != pugi::node_element) continue;
        if (std::string(n.name()) != "tone") return fail(n, "unknown element");
        Tone t;
        if (!readTone(n, t)) return false;
        sound.tones.push_back(t);
    }
    double lastEnd = 0;
    for (const Tone& t : sound.tones) lastEnd = std::max(lastEnd, t.startMs + t.durationMs);
    // Start and duration are each limited on their own, yet 50000 + 20000 ms would end at 70000.
    // This matters only when the tones set the length, because a given duration was already held
    // to the same limit.
    if (sound.lengthMs < 0 && lastEnd > Limits::SOUND_MS)
        return fail(node, "its tones last longer than the limit of " + describe(Limits::SOUND_MS) + " ms");
    file_->stats_.sounds += 1;
    file_->sounds_[name] = std::move(sound);
    return true;
}

// Overwrites just the attributes present, so the rest keep the defaults of Tone. A missing wave
// means sine.
bool LibraryParser::readTone(const pugi::xml_node& n, Tone& t) {
    const std::string wave = n.attribute("wave").value();
    if (wave.empty() || wave == "sine") t.wave = Tone::Wave::Sine;
    else if (wave == "square") t.wave = Tone::Wave::Square;
    else if (wave == "triangle") t.wave = Tone::Wave::Triangle;
    else if (wave == "saw") t.wave = Tone::Wave::Saw;
    else if (wave == "noise") t.wave = Tone::Wave::Noise;
    else return fail(n, "unknown wave '" + shown(wave) + "'");
    constexpr double MS = Limits::SOUND_MS, HZ = Limits::FREQUENCY;
    if (!number(n, "start", t.startMs, 0, MS) || !number(n, "duration", t.durationMs, 0, MS) ||
        !number(n, "frequency", t.frequency, 0, HZ) || !number(n, "endFrequency", t.endFrequency, 0, HZ) ||
        !number(n, "volume", t.volume, 0, std::numeric_limits<double>::max()) ||
        !number(n, "attack", t.attackMs, 0, MS) || !number(n, "release", t.releaseMs, 0, MS))
        return false;
    if (t.volume > 1) return fail(n, "volume goes from 0 to 1");
    return true;
}

bool LibraryParser::checkNoCycles() {
    // Depth-first over the file's own symbols; a symbol met again on the current path contains
    // itself.
    std::map<std::string, int> state; // 1 on the path, 2 done
    // Returns false once a cycle is found. With A holding B and B holding A, A is marked 1, then
    // B, and the second visit to A finds the 1. A symbol shared by two parents is already at 2
    // when met again, so it is no cycle and isn't walked twice.
    std::function<bool(const std::string&)> visit = [&](const std::string& name) -> bool {
        auto it = file_->symbols_.find(name);
        if (it == file_->symbols_.end()) return true; // outside the file
        int& st = state[name];
        if (st == 2) return true;
        if (st == 1) {
            error_ = "<symbol> '" + shown(name) + "': contains itself";
            return false;
        }
        st = 1;
        for (const auto& slot : it->second.slots)
            if (!slot.symbol.empty() && !visit(slot.symbol)) return false;
        state[name] = 2;
        return true;
    };
    for (const auto& entry : file_->symbols_)
        if (!visit(entry.first)) return false;
    return true;
}

bool LibraryParser::checkInstanceSizes() {
    // Over the symbols, which contain each other without cycles by now: how deep one instance
    // nests, and how many display objects, frames (every clip keeps a setup for each of its
    // frames), characters of text (every text field holds its own copy) and numbers of shapes
    // (every clip records its own drawing) it makes. A symbol from outside the file is counted
    // as what it builds. Counts stop just past their limit, so a file whose instances would
    // double at every level is measured without overflowing.
    constexpr InstanceSize CAPS{0, Limits::NODES_PER_INSTANCE + 1, Limits::FRAMES_PER_INSTANCE + 1,
                                Limits::TEXT_PER_INSTANCE + 1, Limits::DRAWING_PER_INSTANCE + 1};
    // Each symbol is measured once and then reused. Without this, symbols that each hold the next
    // one twice would take twice the work for every level.
    std::map<std::string, InstanceSize> known;
    std::function<InstanceSize(const LibraryFile::SymbolDef&)> measure = [&](const LibraryFile::SymbolDef& def) {
        if (auto k = known.find(def.name); k != known.end()) return k->second;
        // The symbol's own clip before its slots are added: one level, one display object, its
        // frames, no text, and its shapes.
        InstanceSize size{1, 1, def.frames.size(), 0, std::min(CAPS.drawing, drawingNumbers(def))};
        for (const auto& slot : def.slots) {
            // Assumed first and replaced below when the slot names a symbol. A text adds no level
            // of nesting but counts as one object with one frame.
            InstanceSize part{0, 1, 1, std::min(CAPS.text, slot.text.content.size()), 0}; // a text
            if (auto it = file_->symbols_.find(slot.symbol); !slot.symbol.empty() && it != file_->symbols_.end())
                part = measure(it->second);
            else if (!slot.symbol.empty())
                part = outsideSize(slot.symbol);
            size.addPart(part, CAPS);
        }
        known[def.name] = size;
        return size;
    };
    auto& stats = file_->stats_;
    for (const auto& [name, def] : file_->symbols_) {
        const InstanceSize size = measure(def);
        // Each maximum is taken by itself, so the figures in the stats may come from different
        // symbols.
        stats.deepestNesting = std::max(stats.deepestNesting, size.nesting);
        stats.largestInstance = std::max(stats.largestInstance, size.nodes);
        stats.mostInstanceFrames = std::max(stats.mostInstanceFrames, size.frames);
        stats.mostInstanceText = std::max(stats.mostInstanceText, size.text);
        stats.mostInstanceDrawing = std::max(stats.mostInstanceDrawing, size.drawing);
        std::string over;
        // The caps lie one past the limits, so a count that stopped at its cap still tests as
        // over. When several limits are broken, the first in this order is the one reported.
        if (size.nesting > Limits::NESTING)
            over = "symbols nest deeper than the limit of " + std::to_string(Limits::NESTING);
        else if (size.nodes > Limits::NODES_PER_INSTANCE)
            over = "an instance makes more display objects than the limit of " + std::to_string(Limits::NODES_PER_INSTANCE);
        else if (size.frames > Limits::FRAMES_PER_INSTANCE)
            over = "an instance holds more frames than the limit of " + std::to_string(Limits::FRAMES_PER_INSTANCE);
        else if (size.text > Limits::TEXT_PER_INSTANCE)
            over = "an instance holds more text than the limit of " + std::to_string(Limits::TEXT_PER_INSTANCE) +
                   " characters";
        else if (size.drawing > Limits::DRAWING_PER_INSTANCE)
            over = "an instance draws more shape numbers than the limit of " + std::to_string(Limits::DRAWING_PER_INSTANCE);
        if (!over.empty()) {
            error_ = "<symbol> '" + shown(name) + "': " + over;
            return false;
        }
    }
    return true;
}

bool LibraryParser::checkSounds() {
    auto& stats = file_->stats_;
    // Lengths are worked out from the tones' times; no sound is rendered here.
    for (const auto& [name, sound] : file_->sounds_) {
        // Each sound is at most SOUND_MS long, so these sums stay far from overflowing.
        stats.samples += ToneSynth::lengthSamples(sound.tones, sound.lengthMs, Limits::SAMPLE_RATE);
        stats.synthSamples += ToneSynth::work(sound.tones, sound.lengthMs, Limits::SAMPLE_RATE);
    }
    // Sounds that pass alone can fail together: 60 s at 44100 Hz is 2646000 samples, so two of
    // that length exceed the 4194304 allowed.
    if (stats.samples > Limits::TOTAL_SAMPLES) {
        error_ = "the sounds hold more samples than the limit of " + std::to_string(Limits::TOTAL_SAMPLES) +
                 " (" + std::to_string(Limits::TOTAL_SAMPLES / Limits::SAMPLE_RATE) + " s)";
        return false;
    }
    if (stats.synthSamples > Limits::SYNTH_SAMPLES) {
        error_ = "the sounds' tones make more samples than the limit of " + std::to_string(Limits::SYNTH_SAMPLES);
        return false;
    }
    return true;
}

} // namespace platform
