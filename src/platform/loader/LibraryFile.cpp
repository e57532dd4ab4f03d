/*
 * Turns parsed definitions into live clips and sounds. registerInto gives a class space one
 * factory per name, and a factory ends in instantiate or makeSound. build creates a clip with one
 * child per slot, and makeSlot calls build again for symbols of the same file or asks the external
 * lookup for others. Frames never create children: they place, show or hide the instances made
 * once by build. Factories and frame setups share ownership of the file because they read its
 * definitions later.
 */
#include "platform/loader/LibraryFile.hpp"

#include "platform/display/MovieClip.hpp"
#include "platform/display/TextField.hpp"
#include "platform/loader/ClassSpace.hpp"
#include "platform/loader/LibraryLimits.hpp"
#include "platform/loader/LibraryParser.hpp"

namespace platform {

namespace {

// The parser bounds how deep a file's own symbols nest; this stops a chain that goes through
// other class spaces as well, instead of recursing for ever.
constexpr int MAX_DEPTH = 32;

void drawShape(Graphics& g, const LibraryFile::ShapeDef& s) {
    using Kind = LibraryFile::ShapeDef::Kind;
    const auto& p = s.paint;
    // The line style is set for every shape, with or without a line, so that one shape's line
    // doesn't carry over to the next.
    if (p.line) g.lineStyle(p.lineWidth, *p.line, p.lineAlpha);
    else g.lineStyle();
    if (p.fill) g.beginFill(*p.fill, p.fillAlpha);
    switch (s.kind) {
    case Kind::Rect: g.drawRect(s.x, s.y, s.width, s.height); break;
    case Kind::RoundRect: g.drawRoundRect(s.x, s.y, s.width, s.height, s.rx, s.ry); break;
    // A circle keeps its radius in width.
    case Kind::Circle: g.drawCircle(s.x, s.y, s.width); break;
    case Kind::Ellipse: g.drawEllipse(s.x, s.y, s.width, s.height); break;
    case Kind::Polygon: g.drawPolygon(s.points); break;
    case Kind::Path: {
        // The point of the latest 'M', to which 'Z' draws back: after M 10 10, L 50 10, L 50 40, a
        // Z adds the line to (10, 10).
        Point start{};
        for (const auto& step : s.path) {
            const auto& a = step.args;
            switch (step.op) {
            case 'M': g.moveTo(a[0], a[1]); start = {a[0], a[1]}; break;
            case 'L': g.lineTo(a[0], a[1]); break;
            case 'Q': g.curveTo(a[0], a[1], a[2], a[3]); break;
            case 'C': g.cubicTo(a[0], a[1], a[2], a[3], a[4], a[5]); break;
            case 'Z': g.lineTo(start.x, start.y); break;
            }
        }
        break;
    }
    }
    if (p.fill) g.endFill();
}

std::shared_ptr<TextField> makeText(const LibraryFile::TextDef& t) {
    auto field = std::make_shared<TextField>();
    TextFormat format;
    format.font = t.font;
    format.size = t.size;
    format.color = t.color;
    format.bold = t.bold;
    format.italic = t.italic;
    format.underline = t.underline;
    // 1 is centre and 2 is right; any other value falls back to left.
    format.align = t.align == 1 ? TextFormat::Align::Center : t.align == 2 ? TextFormat::Align::Right
                                                                           : TextFormat::Align::Left;
    field->setDefaultTextFormat(format);
    field->setBoxSize(t.width, t.height);
    field->setWordWrap(t.wrap);
    field->setMultiline(t.multiline);
    field->setSelectable(false);
    if (t.html) field->setHtmlText(t.content);
    else field->setText(t.content);
    return field;
}

// Shows the frame's placed instances where it puts them and hides the rest.
void enterFrame(MovieClip& clip, const LibraryFile::FrameDef& frame,
                const std::vector<std::weak_ptr<DisplayObject>>& slots) {
    std::vector<const LibraryFile::Placement*> placed(slots.size(), nullptr);
    // The slot is used as an index unchecked, so it must be below slots.size(). With three slots
    // and placements for 0 and 2, entry 1 stays null and that instance is hidden. If two
    // placements name one slot, the later wins.
    for (const auto& p : frame.placements) placed[static_cast<size_t>(p.slot)] = &p;
    for (size_t i = 0; i < slots.size(); ++i) {
        auto obj = slots[i].lock();
        if (!obj || obj->parent() != &clip) continue; // taken away by the game: leave it be
        const LibraryFile::Placement* p = placed[i];
        if (!p) {
            // Hidden and not removed, so a later frame can show the same instance again.
            obj->setVisible(false);
            continue;
        }
        obj->setX(p->x);
        obj->setY(p->y);
        obj->setScaleX(p->scaleX);
        obj->setScaleY(p->scaleY);
        obj->setRotation(p->rotation);
        obj->setAlpha(p->alpha);
        obj->setVisible(p->visible);
    }
}

} // namespace

std::shared_ptr<const LibraryFile> LibraryFile::parse(const std::string& xml, std::string* error,
                                                      const OutsideSize& outside) {
    LibraryParser parser;
    auto file = parser.parse(xml, outside);
    if (!file && error) *error = parser.error();
    return file;
}

std::vector<std::string> LibraryFile::names() const { return order_; }

bool LibraryFile::defines(const std::string& name) const {
    return symbols_.count(name) > 0 || sounds_.count(name) > 0;
}

// Slots with an empty symbol are texts and need no class. A name is listed once for each slot that
// uses it, so it can appear several times.
std::vector<std::string> LibraryFile::unresolved(const ClassSpace& space) const {
    std::vector<std::string> missing;
    for (const auto& [name, def] : symbols_)
        for (const auto& slot : def.slots)
            if (!slot.symbol.empty() && !defines(slot.symbol) && !space.has(slot.symbol))
                missing.push_back(slot.symbol);
    return missing;
}

std::vector<std::string> LibraryFile::registerInto(ClassSpace& space, Lookup external) const {
    // Needs the file to be owned by a shared_ptr already. Each factory holds this reference, so
    // the definitions live as long as any factory does.
    auto self = shared_from_this();
    std::vector<std::string> skipped;
    for (const auto& name : order_) {
        ClassSpace::Factory factory;
        if (symbols_.count(name)) factory = [self, name, external] { return self->instantiate(name, external); };
        else factory = [self, name] { return self->makeSound(name); };
        // A name already taken keeps its present class, and the caller gets it back in the list.
        if (!space.addClass(name, std::move(factory))) skipped.push_back(name);
    }
    return skipped;
}

std::shared_ptr<MovieClip> LibraryFile::instantiate(const std::string& symbol, const Lookup& external) const {
    auto it = symbols_.find(symbol);
    if (it == symbols_.end()) return nullptr;
    return build(it->second, external, 0);
}

std::shared_ptr<Sound> LibraryFile::makeSound(const std::string& name) const {
    auto it = sounds_.find(name);
    if (it == sounds_.end()) return nullptr;
    // The first request creates an empty entry and fills it below; later sounds of that name share
    // the same samples without rendering again.
    auto& pcm = rendered_[name];
    if (!pcm) {
        const SoundDef& def = it->second;
        pcm = ToneSynth::render(def.tones, def.lengthMs, LibraryLimits::SAMPLE_RATE, def.seed);
    }
    return std::make_shared<Sound>(pcm);
}

std::shared_ptr<DisplayObject> LibraryFile::makeSlot(const Slot& slot, const Lookup& external, int depth) const {
    std::shared_ptr<DisplayObject> obj;
    // The file's own symbols are looked up before the external ones, so inside this file its own
    // definition wins over an outside class of the same name.
    if (slot.symbol.empty()) {
        obj = makeText(slot.text);
    } else if (auto it = symbols_.find(slot.symbol); it != symbols_.end()) {
        obj = build(it->second, external, depth + 1);
    } else if (depth < MAX_DEPTH && external) {
        obj = std::dynamic_pointer_cast<DisplayObject>(external(slot.symbol));
    }
    // A symbol that is missing (or no display object) still takes its place and name.
    if (!obj) obj = std::make_shared<MovieClip>();
    if (!slot.name.empty()) obj->setName(slot.name);
    return obj;
}

std::shared_ptr<MovieClip> LibraryFile::build(const SymbolDef& def, const Lookup& external, int depth) const {
    auto clip = std::make_shared<MovieClip>();
    // The requested symbol is at depth 0, so depths 0 to 32 get their content and depth 33 comes
    // back as an empty clip.
    if (depth > MAX_DEPTH) return clip;
    // One list of the instances for all the frames' setups.
    auto slots = std::make_shared<std::vector<std::weak_ptr<DisplayObject>>>();
    slots->reserve(def.slots.size());
    // Slots are made in definition order because placements refer to them by index. All must exist
    // before the first frame is added, since its setup reads the list right away.
    for (const Slot& slot : def.slots) {
        auto obj = makeSlot(slot, external, depth);
        clip->addChild(obj);
        // Held weakly, so an instance the game removes and lets go of can be freed; enterFrame
        // then skips it.
        slots->push_back(obj);
    }
    // The frame setups point into this file's definitions, so they keep the file alive.
    auto keep = shared_from_this();
    for (const FrameDef& frame : def.frames) {
        auto draw = [&frame](Graphics& g) {
            for (const ShapeDef& s : frame.shapes) drawShape(g, s);
        };
        // Frame 1's setup runs as soon as it is added.
        clip->addFrame(draw, [keep, &frame, slots](MovieClip& c) { enterFrame(c, frame, *slots); });
    }
    return clip;
}

} // namespace platform
