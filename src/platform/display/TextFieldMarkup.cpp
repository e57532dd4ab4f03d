/*
 * Converts a small HTML dialect, or plain text, into Pango markup together with the bare text and
 * an optional alignment. For HTML, a scanner splits the input at angle brackets, hands text runs
 * and parsed tags to a builder in source order, and then asks it to finish. The builder appends to
 * the markup and the plain text side by side, and keeps a stack of open tags plus a stack of font
 * sizes, so that the markup stays properly nested and relative sizes can be resolved. Text reaches
 * the markup through the escaping function after its entities have been decoded, so a decoded '<'
 * cannot become a tag.
 */
#include "platform/display/TextFieldMarkup.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <glib.h>
#include <map>
#include <vector>

namespace platform {

namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative values, which
// bytes of UTF-8 text can be where char is signed.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// g_unichar_to_utf8 writes no terminating zero, so the append relies on the returned length.
void appendUtf8(std::string& out, uint32_t cp) {
    char buf[8];
    const int n = g_unichar_to_utf8(cp, buf);
    out.append(buf, n);
}

// Pango sizes are 1024ths of a point; fields lay out at 72 dpi, so a point is a pixel.
long pangoSize(double px) { return std::lround(std::clamp(px, 1.0, 1000.0) * 1024); }

// Masks off the top byte, so the result is always '#' plus six digits, which with the terminator
// fills the buffer exactly.
std::string hexColor(uint32_t rgb) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%06x", unsigned(rgb & 0xFFFFFF));
    return buf;
}

// Accepts six hex digits, bare or after '#' or "0x"; "#fff" gives nullopt, and the caller then
// leaves the colour out, so the enclosing one stays in force. Checking the digits first keeps
// std::stoul from throwing.
std::optional<uint32_t> parseColor(std::string v) {
    if (!v.empty() && v[0] == '#') v.erase(0, 1);
    else if (v.size() > 2 && v[0] == '0' && (v[1] == 'x' || v[1] == 'X')) v.erase(0, 2);
    if (v.size() != 6 || !std::all_of(v.begin(), v.end(), [](unsigned char c) { return std::isxdigit(c); }))
        return std::nullopt;
    return static_cast<uint32_t>(std::stoul(v, nullptr, 16));
}

// Name and attribute keys are stored in lower case, so later lookups can compare with lower-case
// literals. A repeated attribute keeps its last value, and one without a value is stored as an
// empty string.
struct Tag {
    std::string name;
    bool closing = false;
    std::map<std::string, std::string> attrs;
};

// Parses the inside of <...>; returns false for something that is not a tag.
bool parseTag(const std::string& body, Tag& tag) {
    size_t i = 0;
    const size_t n = body.size();
    auto skipSpace = [&] { while (i < n && std::isspace((unsigned char)body[i])) ++i; };
    skipSpace();
    if (i < n && body[i] == '/') { tag.closing = true; ++i; }
    const size_t start = i;
    if (i >= n || !std::isalpha((unsigned char)body[i])) return false; // "a <3 b>" is text
    while (i < n && std::isalnum((unsigned char)body[i])) ++i;
    tag.name = lower(body.substr(start, i - start));
    while (i < n) {
        skipSpace();
        // Skips the slash of a self-closing tag such as "br/", which is then handled like a plain
        // one.
        if (i < n && body[i] == '/') { ++i; continue; }
        const size_t ks = i;
        while (i < n && !std::isspace((unsigned char)body[i]) && body[i] != '=' && body[i] != '/') ++i;
        // No key was read, as with a stray '=' or at the end of the body; stepping on guarantees
        // that the loop ends.
        if (i == ks) { ++i; continue; }
        std::string key = lower(body.substr(ks, i - ks)), value;
        skipSpace();
        if (i < n && body[i] == '=') {
            ++i;
            skipSpace();
            if (i < n && (body[i] == '"' || body[i] == '\'')) {
                const char q = body[i++];
                const size_t vs = i;
                while (i < n && body[i] != q) ++i;
                value = body.substr(vs, i - vs);
                // Steps over the closing quote. If it is missing, the value has taken the rest of
                // the body.
                if (i < n) ++i;
            } else {
                const size_t vs = i;
                while (i < n && !std::isspace((unsigned char)body[i])) ++i;
                value = body.substr(vs, i - vs);
            }
        }
        tag.attrs[key] = TextFieldMarkup::decodeEntities(value);
    }
    return true;
}

// Builds the markup while keeping Pango's nesting rules.
class Builder {
public:
    // The base size goes to the bottom of the stack and stays there, so sizes_.back() is valid
    // even outside a font tag.
    Builder(const TextFormat& base, bool multiline) : multiline_(multiline) { sizes_.push_back(base.size); }

    void text(const std::string& raw) {
        // Entities are decoded before line breaks are looked for, so "&#10;" acts as a line break
        // too.
        std::string t = TextFieldMarkup::decodeEntities(raw);
        std::string cleaned;
        for (size_t i = 0; i < t.size(); ++i) {
            const char c = t[i];
            if (c == '\r' || c == '\n') {
                // Consumes the second half of a CR LF pair, so that it counts as one break.
                if (c == '\r' && i + 1 < t.size() && t[i + 1] == '\n') ++i;
                if (multiline_) {
                    // The text gathered so far must go out before the break to keep the order.
                    flushText(cleaned);
                    cleaned.clear();
                    lineBreak();
                } else {
                    cleaned += ' ';
                }
                continue;
            }
            cleaned += c;
        }
        flushText(cleaned);
    }

    void tag(const Tag& t) {
        if (t.name == "br") { if (multiline_) lineBreak(); return; }
        if (t.name == "p") { paragraph(t); return; }
        if (t.name != "b" && t.name != "i" && t.name != "u" && t.name != "font") return; // unknown: dropped
        if (t.closing) close(t.name);
        else open(t);
    }

    TextFieldMarkup::Result finish(const TextFormat& base) {
        while (!open_.empty()) popOne();
        TextFieldMarkup::Result r;
        r.markup = TextFieldMarkup::openSpan(base) + out_ + "</span>";
        r.plain = plain_;
        r.align = align_;
        return r;
    }

private:
    // One entry of the open tag stack. The exact opening markup is kept so that the tag can be
    // reopened unchanged after a mis-nested close.
    struct Open {
        std::string name, openText;
        bool sized = false;
        double px = 0; // the size it set, when sized
    };

    void flushText(const std::string& t) {
        if (t.empty()) return;
        // A break owed by an earlier closing p is paid once more text arrives, so a final closing
        // p leaves no empty line at the end.
        if (pendingParagraph_) { pendingParagraph_ = false; lineBreak(); }
        out_ += TextFieldMarkup::escape(t);
        plain_ += t;
    }
    void lineBreak() {
        out_ += '\n';
        plain_ += '\n';
    }
    void paragraph(const Tag& t) {
        if (t.closing) {
            pendingParagraph_ = multiline_ && !plain_.empty();
            return;
        }
        // The first recognised align value wins; an unknown value leaves align_ unset, so a later
        // paragraph can still set it.
        if (!align_) {
            auto it = t.attrs.find("align");
            if (it != t.attrs.end()) {
                const std::string a = lower(it->second);
                if (a == "center") align_ = TextFormat::Align::Center;
                else if (a == "right") align_ = TextFormat::Align::Right;
                else if (a == "left") align_ = TextFormat::Align::Left;
            }
        }
        // Starts a new line if a break is owed or the current line has text. For
        // "<p>a</p><p>b</p>" the closing tag sets the flag, the second opening tag breaks and
        // clears it, and the plain text is "a\nb".
        if (multiline_ && (pendingParagraph_ || (!plain_.empty() && plain_.back() != '\n'))) lineBreak();
        pendingParagraph_ = false;
    }
    void open(const Tag& t) {
        Open o{t.name, "", false, 0};
        if (t.name == "b") o.openText = "<b>";
        else if (t.name == "i") o.openText = "<i>";
        else if (t.name == "u") o.openText = "<u>";
        else o.openText = fontSpan(t, o);
        out_ += o.openText;
        open_.push_back(std::move(o));
    }
    // Builds the opening span from the attributes that parse and ignores the others. With none
    // usable it is a bare span, which still needs its closing tag.
    std::string fontSpan(const Tag& t, Open& o) {
        std::string span = "<span";
        if (auto it = t.attrs.find("color"); it != t.attrs.end())
            if (auto c = parseColor(it->second)) span += " foreground=\"" + hexColor(*c) + "\"";
        if (auto it = t.attrs.find("face"); it != t.attrs.end() && !it->second.empty())
            span += " font_family=\"" + TextFieldMarkup::escape(it->second) + "\"";
        if (auto it = t.attrs.find("size"); it != t.attrs.end()) {
            const std::string& v = it->second;
            char* end = nullptr;
            const double n = std::strtod(v.c_str(), &end);
            if (end != v.c_str() && std::isfinite(n)) {
                // A leading sign makes the size relative to the enclosing one. With a base of 14,
                // "+4" gives 18, written as 18432 in Pango units, and "-2" nested inside that
                // gives 16.
                const bool relative = !v.empty() && (v[0] == '+' || v[0] == '-');
                const double px = std::clamp(relative ? sizes_.back() + n : n, 1.0, 1000.0);
                // Each size pushed here is matched by the sized flag, which tells popOne to remove
                // it again. Setting one without the other would shift all later relative sizes.
                sizes_.push_back(px);
                o.sized = true;
                o.px = px;
                span += " size=\"" + std::to_string(pangoSize(px)) + "\"";
            }
        }
        return span + ">";
    }
    // Requires a non-empty open_. The reference points into the vector, so it must not be used
    // after pop_back.
    void popOne() {
        const Open& o = open_.back();
        out_ += o.name == "font" ? "</span>" : "</" + o.name + ">";
        if (o.sized) sizes_.pop_back();
        open_.pop_back();
    }
    // Closes the innermost open tag of this name; tags opened inside it are closed and reopened.
    void close(const std::string& name) {
        auto it = std::find_if(open_.rbegin(), open_.rend(), [&](const Open& o) { return o.name == name; });
        if (it == open_.rend()) return; // stray closing tag
        // Turns the reverse position into a forward index. With b, i, u open and b closing, the
        // distance is 2 and the index 3 - 1 - 2 = 0.
        const size_t index = open_.size() - 1 - size_t(it - open_.rbegin());
        // The inner tags are copied before they are popped. In the same example the output is
        // "</u></i></b><i><u>".
        std::vector<Open> reopen(open_.begin() + index + 1, open_.end());
        while (open_.size() > index) popOne();
        for (auto& o : reopen) {
            // Restores the size already computed, as openText also holds it, so a relative size is
            // not applied a second time.
            if (o.sized) sizes_.push_back(o.px);
            out_ += o.openText;
            open_.push_back(o);
        }
    }

    bool multiline_;
    bool pendingParagraph_ = false;
    std::string out_, plain_;
    std::vector<Open> open_;
    // Holds the base size followed by one entry for each open font tag that set a size, innermost
    // last.
    std::vector<double> sizes_;
    std::optional<TextFormat::Align> align_;
};

} // namespace

// The text is repaired first because g_markup_escape_text expects valid UTF-8. Quotes are escaped
// as well, which lets the result be used inside a quoted attribute. Both GLib strings are owned
// here and freed with g_free.
std::string TextFieldMarkup::escape(const std::string& text) {
    gchar* valid = g_utf8_make_valid(text.c_str(), static_cast<gssize>(text.size()));
    std::string cleaned;
    for (const char* p = valid; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c < 0x20 && c != '\n' && c != '\t') continue;
        if (c == 0x7F) continue;
        cleaned += *p;
    }
    g_free(valid);
    gchar* esc = g_markup_escape_text(cleaned.c_str(), static_cast<gssize>(cleaned.size()));
    std::string out(esc);
    g_free(esc);
    return out;
}

std::string TextFieldMarkup::decodeEntities(const std::string& text) {
    static const std::map<std::string, uint32_t> named = {
        {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}, {"nbsp", 0xA0}};
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') { out += text[i]; continue; }
        const size_t semi = text.find(';', i + 1);
        // The semicolon must be near, at most 12 bytes on; otherwise an ampersand in ordinary
        // prose could pair with a distant one.
        if (semi == std::string::npos || semi - i > 12) { out += '&'; continue; }
        const std::string name = text.substr(i + 1, semi - i - 1);
        uint32_t cp = 0;
        if (auto it = named.find(lower(name)); it != named.end()) {
            cp = it->second;
        } else if (name.size() > 1 && name[0] == '#') {
            const bool hex = name[1] == 'x' || name[1] == 'X';
            const std::string digits = name.substr(hex ? 2 : 1);
            const bool ok = !digits.empty() && std::all_of(digits.begin(), digits.end(), [hex](unsigned char c) {
                return hex ? std::isxdigit(c) : std::isdigit(c);
            });
            // Eight digits at most fit in 32 bits in either base, so std::stoul cannot overflow.
            // "&#65;" and "&#x41;" both give 'A'.
            if (ok && digits.size() <= 8) cp = static_cast<uint32_t>(std::stoul(digits, nullptr, hex ? 16 : 10));
            if (!g_unichar_validate(cp)) cp = 0;
        }
        if (cp == 0) { out += '&'; continue; } // not an entity: the ampersand is text
        appendUtf8(out, cp);
        // Moves to the semicolon; the loop's increment then passes it. Decoded output is not
        // scanned again, so "&amp;lt;" becomes the text "&lt;".
        i = semi;
    }
    return out;
}

std::string TextFieldMarkup::openSpan(const TextFormat& f) {
    std::string s = "<span font_family=\"" + escape(f.font.empty() ? "DejaVu Sans" : f.font) + "\"";
    s += " size=\"" + std::to_string(pangoSize(f.size)) + "\"";
    s += " foreground=\"" + hexColor(f.color) + "\"";
    if (f.bold) s += " weight=\"bold\"";
    if (f.italic) s += " style=\"italic\"";
    if (f.underline) s += " underline=\"single\"";
    return s + ">";
}

std::string TextFieldMarkup::fromPlain(const std::string& text, const TextFormat& base) {
    std::string t;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            // The '\r' of a CR LF pair is dropped and the '\n' is copied on the next pass, while a
            // lone '\r' becomes '\n'.
            if (i + 1 < text.size() && text[i + 1] == '\n') continue;
            t += '\n';
        } else {
            t += text[i];
        }
    }
    return openSpan(base) + escape(t) + "</span>";
}

TextFieldMarkup::Result TextFieldMarkup::fromHtml(const std::string& html, const TextFormat& base, bool multiline) {
    Builder b(base, multiline);
    size_t i = 0;
    while (i < html.size()) {
        const size_t lt = html.find('<', i);
        if (lt == std::string::npos) { b.text(html.substr(i)); break; }
        if (lt > i) b.text(html.substr(i, lt - i));
        // The first '>' ends the tag, even one inside a quoted attribute value.
        const size_t gt = html.find('>', lt + 1);
        Tag tag;
        if (gt == std::string::npos || !parseTag(html.substr(lt + 1, gt - lt - 1), tag)) {
            b.text("&lt;"); // a lone '<' is text
            // Advances past the '<' alone, so what follows is scanned again and may still contain
            // real tags. In "a <3 <b>x</b>" the first '<' is shown and the b tag still works.
            i = lt + 1;
            continue;
        }
        b.tag(tag);
        i = gt + 1;
    }
    return b.finish(base);
}

} // namespace platform
