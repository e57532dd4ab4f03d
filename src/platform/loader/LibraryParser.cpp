#include "platform/loader/LibraryParser.hpp"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>
#include <sstream>

#include <pugixml.hpp>

#include "platform/sound/ToneSynth.hpp"

namespace platform {

namespace {

constexpr int MAX_TONES = 4096;

std::optional<double> parseNumber(const char* text) {
    if (!text || !*text) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(text, &end);
    while (end && (*end == ' ' || *end == '\t')) ++end;
    if (errno == ERANGE || !end || *end != '\0' || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<uint32_t> parseColour(const std::string& s) {
    std::string hex;
    if (s.size() == 7 && s[0] == '#') hex = s.substr(1);
    else if (s.size() == 8 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) hex = s.substr(2);
    else return std::nullopt;
    uint32_t v = 0;
    for (char c : hex) {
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
        if (!cur.empty()) out.push_back(cur);
        cur.clear();
    };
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

size_t argCount(char op) {
    switch (op) {
    case 'M': case 'L': return 2;
    case 'Q': return 4;
    case 'C': return 6;
    default: return 0;
    }
}

} // namespace

bool LibraryParser::fail(const pugi::xml_node& at, const std::string& why) {
    if (error_.empty()) {
        std::string where = at ? std::string("<") + at.name() + ">" : "library";
        if (at && at.attribute("name")) where += " '" + std::string(at.attribute("name").value()) + "'";
        error_ = where + ": " + why;
    }
    return false;
}

bool LibraryParser::number(const pugi::xml_node& node, const char* attr, double& out, bool nonNegative) {
    const pugi::xml_attribute a = node.attribute(attr);
    if (!a) return true;
    auto v = parseNumber(a.value());
    if (!v) return fail(node, std::string("'") + attr + "' is not a number: '" + a.value() + "'");
    if (nonNegative && *v < 0) return fail(node, std::string("'") + attr + "' must not be negative");
    out = *v;
    return true;
}

bool LibraryParser::flag(const pugi::xml_node& node, const char* attr, bool& out) {
    const pugi::xml_attribute a = node.attribute(attr);
    if (!a) return true;
    const std::string v = a.value();
    if (v == "true" || v == "1") out = true;
    else if (v == "false" || v == "0") out = false;
    else return fail(node, std::string("'") + attr + "' must be true or false");
    return true;
}

bool LibraryParser::colour(const pugi::xml_node& node, const char* attr, std::optional<uint32_t>& out) {
    const pugi::xml_attribute a = node.attribute(attr);
    if (!a) return true;
    out = parseColour(a.value());
    if (!out) return fail(node, std::string("'") + attr + "' is not a colour (#rrggbb): '" + a.value() + "'");
    return true;
}

bool LibraryParser::claimName(const pugi::xml_node& node, const std::string& name) {
    if (name.empty()) return fail(node, "has no name");
    if (file_->defines(name)) return fail(node, "the name is used twice");
    file_->order_.push_back(name);
    return true;
}

std::shared_ptr<LibraryFile> LibraryParser::parse(const std::string& xml) {
    error_.clear();
    file_ = std::shared_ptr<LibraryFile>(new LibraryFile());
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        error_ = std::string("not XML: ") + parsed.description() + " at offset " + std::to_string(parsed.offset);
        return nullptr;
    }
    const pugi::xml_node lib = doc.document_element();
    if (std::strcmp(lib.name(), "library") != 0) {
        fail(lib, "the document is not a <library>");
        return nullptr;
    }
    if (lib.attribute("version") && std::string(lib.attribute("version").value()) != "1") {
        fail(lib, "unknown version");
        return nullptr;
    }
    for (const pugi::xml_node& n : lib.children()) {
        if (n.type() != pugi::node_element) continue;
        const std::string kind = n.name();
        bool ok = false;
        if (kind == "symbol") ok = readSymbol(n);
        else if (kind == "sound") ok = readSound(n);
        else ok = fail(n, "unknown element");
        if (!ok) return nullptr;
    }
    file_->root_ = lib.attribute("root").value();
    if (!file_->root_.empty() && !file_->symbols_.count(file_->root_)) {
        fail(lib, "the root '" + file_->root_ + "' is not a symbol of the file");
        return nullptr;
    }
    if (!checkNoCycles()) return nullptr;
    return file_;
}

bool LibraryParser::readSymbol(const pugi::xml_node& node) {
    const std::string name = node.attribute("name").value();
    if (!claimName(node, name)) return false;
    LibraryFile::SymbolDef symbol;
    symbol.name = name;
    bool hasFrames = false;
    for (const pugi::xml_node& f : node.children("frame")) {
        hasFrames = true;
        if (!readFrame(f, symbol)) return false;
    }
    if (hasFrames) {
        for (const pugi::xml_node& n : node.children())
            if (n.type() == pugi::node_element && std::string(n.name()) != "frame")
                return fail(n, "a symbol with frames keeps its content in them");
    } else if (!readFrame(node, symbol)) {
        return false;
    }
    file_->symbols_[name] = std::move(symbol);
    return true;
}

bool LibraryParser::readFrame(const pugi::xml_node& node, LibraryFile::SymbolDef& symbol) {
    LibraryFile::FrameDef frame;
    for (const pugi::xml_node& n : node.children()) {
        if (n.type() != pugi::node_element) continue;
        const std::string kind = n.name();
        if (kind == "frame") return fail(n, "frames don't nest");
        if (kind == "child" || kind == "text") {
            const std::string name = n.attribute("name").value();
            const std::string sym = kind == "child" ? n.attribute("symbol").value() : "";
            if (kind == "child" && sym.empty()) return fail(n, "has no 'symbol'");
            int slot = -1;
            if (!name.empty())
                for (size_t i = 0; i < symbol.slots.size(); ++i)
                    if (symbol.slots[i].name == name) slot = static_cast<int>(i);
            if (slot >= 0 && symbol.slots[static_cast<size_t>(slot)].symbol != sym)
                return fail(n, "the name '" + name + "' already stands for something else in this symbol");
            for (const auto& p : frame.placements)
                if (slot >= 0 && p.slot == slot) return fail(n, "the name '" + name + "' is placed twice in one frame");
            if (slot < 0) {
                LibraryFile::Slot s;
                s.name = name;
                s.symbol = sym;
                if (kind == "text" && !readText(n, s.text)) return false;
                symbol.slots.push_back(std::move(s));
                slot = static_cast<int>(symbol.slots.size() - 1);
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
    const std::string kind = n.name();
    if (!number(n, "x", s.x) || !number(n, "y", s.y)) return false;
    if (kind == "rect" || kind == "roundRect" || kind == "ellipse") {
        if (!number(n, "width", s.width, true) || !number(n, "height", s.height, true)) return false;
        s.kind = kind == "rect" ? Kind::Rect : kind == "ellipse" ? Kind::Ellipse : Kind::RoundRect;
        if (s.kind == Kind::RoundRect) {
            double radius = 0;
            if (!number(n, "radius", radius, true)) return false;
            s.rx = s.ry = radius * 2; // the drawing API takes the corner ellipse's size
            if (!number(n, "ellipseWidth", s.rx, true)) return false;
            s.ry = s.rx;
            if (!number(n, "ellipseHeight", s.ry, true)) return false;
        }
    } else if (kind == "circle") {
        s.kind = Kind::Circle;
        if (!number(n, "radius", s.width, true)) return false;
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
    if (!number(n, "fillAlpha", p.fillAlpha, true) || !number(n, "lineAlpha", p.lineAlpha, true) ||
        !number(n, "lineWidth", p.lineWidth, true))
        return false;
    if (!p.fill && !p.line) return fail(n, "has neither 'fill' nor 'line'");
    if (p.fillAlpha > 1 || p.lineAlpha > 1) return fail(n, "alpha goes from 0 to 1");
    return true;
}

bool LibraryParser::readPoints(const pugi::xml_node& n, const std::string& text, LibraryFile::ShapeDef& s) {
    const auto t = tokens(text);
    if (t.size() < 6 || t.size() % 2 != 0) return fail(n, "'points' needs at least three x,y pairs");
    for (size_t i = 0; i < t.size(); i += 2) {
        auto x = parseNumber(t[i].c_str());
        auto y = parseNumber(t[i + 1].c_str());
        if (!x || !y) return fail(n, "'points' holds something that is not a number");
        s.points.push_back({*x, *y});
    }
    return true;
}

bool LibraryParser::readPath(const pugi::xml_node& n, const std::string& d, LibraryFile::ShapeDef& s) {
    const auto t = tokens(d);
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
            return fail(n, "'d' must start each run of numbers with a command (M, L, Q, C)");
        }
        const size_t count = argCount(op);
        if (i + count > t.size()) return fail(n, std::string("'d': ") + op + " needs " + std::to_string(count) + " numbers");
        LibraryFile::PathStep step{op, {}};
        for (size_t k = 0; k < count; ++k) {
            auto v = parseNumber(t[i + k].c_str());
            if (!v) return fail(n, "'d' holds something that is not a number: '" + t[i + k] + "'");
            step.args.push_back(*v);
        }
        i += count;
        s.path.push_back(std::move(step));
        if (op == 'M') op = 'L'; // numbers after a move draw lines, as in SVG
    }
    if (s.path.empty() || s.path.front().op != 'M') return fail(n, "'d' must begin with M");
    return true;
}

bool LibraryParser::readText(const pugi::xml_node& n, LibraryFile::TextDef& t) {
    t.content = n.text().get();
    std::optional<uint32_t> c;
    if (!colour(n, "color", c)) return false;
    if (c) t.color = *c;
    if (n.attribute("font")) t.font = n.attribute("font").value();
    const std::string align = n.attribute("align").value();
    if (align == "center") t.align = 1;
    else if (align == "right") t.align = 2;
    else if (!align.empty() && align != "left") return fail(n, "'align' is left, center or right");
    return number(n, "width", t.width, true) && number(n, "height", t.height, true) &&
           number(n, "size", t.size, true) && flag(n, "bold", t.bold) && flag(n, "italic", t.italic) &&
           flag(n, "underline", t.underline) && flag(n, "wrap", t.wrap) && flag(n, "multiline", t.multiline) &&
           flag(n, "html", t.html);
}

bool LibraryParser::readPlacement(const pugi::xml_node& n, LibraryFile::Placement& p) {
    if (!number(n, "x", p.x) || !number(n, "y", p.y) || !number(n, "scaleX", p.scaleX) ||
        !number(n, "scaleY", p.scaleY) || !number(n, "rotation", p.rotation) || !number(n, "alpha", p.alpha, true) ||
        !flag(n, "visible", p.visible))
        return false;
    if (p.alpha > 1) return fail(n, "alpha goes from 0 to 1");
    return true;
}

bool LibraryParser::readSound(const pugi::xml_node& node) {
    const std::string name = node.attribute("name").value();
    if (!claimName(node, name)) return false;
    double length = -1, seed = 1;
    if (!number(node, "duration", length, true) || !number(node, "seed", seed, true)) return false;
    std::vector<Tone> tones;
    for (const pugi::xml_node& n : node.children()) {
        if (n.type() != pugi::node_element) continue;
        if (std::string(n.name()) != "tone") return fail(n, "unknown element");
        if (tones.size() >= MAX_TONES) return fail(node, "too many tones");
        Tone t;
        const std::string wave = n.attribute("wave").value();
        if (wave.empty() || wave == "sine") t.wave = Tone::Wave::Sine;
        else if (wave == "square") t.wave = Tone::Wave::Square;
        else if (wave == "triangle") t.wave = Tone::Wave::Triangle;
        else if (wave == "saw") t.wave = Tone::Wave::Saw;
        else if (wave == "noise") t.wave = Tone::Wave::Noise;
        else return fail(n, "unknown wave '" + wave + "'");
        if (!number(n, "start", t.startMs, true) || !number(n, "duration", t.durationMs, true) ||
            !number(n, "frequency", t.frequency, true) || !number(n, "endFrequency", t.endFrequency, true) ||
            !number(n, "volume", t.volume, true) || !number(n, "attack", t.attackMs, true) ||
            !number(n, "release", t.releaseMs, true))
            return false;
        if (t.volume > 1) return fail(n, "volume goes from 0 to 1");
        tones.push_back(t);
    }
    file_->sounds_[name] = ToneSynth::render(tones, length, 44100, static_cast<uint32_t>(seed));
    return true;
}

bool LibraryParser::checkNoCycles() {
    // Depth-first over the file's own symbols; a symbol met again on the current path contains
    // itself.
    std::map<std::string, int> state; // 1 on the path, 2 done
    std::function<bool(const std::string&)> visit = [&](const std::string& name) -> bool {
        auto it = file_->symbols_.find(name);
        if (it == file_->symbols_.end()) return true; // outside the file
        int& st = state[name];
        if (st == 2) return true;
        if (st == 1) {
            error_ = "<symbol> '" + name + "': contains itself";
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

} // namespace platform
