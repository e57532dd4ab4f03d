#include "platform/display/TextField.hpp"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <pango/pangocairo.h>

#include "platform/display/TextFieldMarkup.hpp"
#include "platform/render/PixelRect.hpp"

namespace platform {

namespace {

constexpr double kGutter = 2; // text sits this far inside the box

void setRgb(cairo_t* cr, uint32_t rgb) {
    cairo_set_source_rgb(cr, ((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0);
}

// Scaled alike both ways (a screen drawn at its own resolution scales the whole stage so) and
// moved, not turned, to a place whose whole pixels fit an int: the text can be kept as pixels of
// that scale and copied, on whole pixels, wherever it goes.
bool isUprightUniform(const cairo_matrix_t& m) {
    constexpr double far = 1 << 24;
    return m.xx > 0 && m.xx == m.yy && m.xy == 0 && m.yx == 0 && std::isfinite(m.xx) && std::abs(m.x0) < far &&
           std::abs(m.y0) < far;
}

} // namespace

#if defined(__SANITIZE_ADDRESS__)
// Blocks that system libraries keep for the whole process, which the leak checker reports at
// exit. Each is named by its library: a leak allocated by the game's own code, with none of
// these libraries on its allocation stack, is still reported and fails the run. Pango's
// shared font map holds fontconfig's caches through offset-encoded pointers the checker cannot
// follow; D-Bus (which SDL opens for the screen saver and input methods), the X
// libraries and the graphics drivers keep their connections' and extensions' state. The window
// keeps every library loaded to the end (see WindowHost), so their frames keep their names.
// Defined here so that every program that lays out text gets it (sanitizer builds only).
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n"
           "leak:libX11.so\n"
           "leak:libX11-xcb.so\n"
           "leak:libxcb.so\n"
           "leak:libxcb-\n"
           "leak:libXext.so\n"
           "leak:libXi.so\n"
           "leak:libXcursor.so\n"
           "leak:libXrandr.so\n"
           "leak:libXfixes.so\n"
           "leak:libXrender.so\n"
           "leak:libGL.so\n"
           "leak:libGLX\n"
           "leak:libGLdispatch.so\n"
           "leak:libEGL\n"
           "leak:libglapi.so\n"
           "leak:libgallium\n"
           "leak:_dri.so\n"
           "leak:libLLVM\n"
           "leak:libdrm\n";
}
#endif

struct TextField::Layout {
    PangoContext* context = nullptr;
    PangoLayout* layout = nullptr;
    bool dirty = true;
    double textW = 0, textH = 0;
    int lines = 1;
    double alignOffset = 0;
    Rectangle reach; // where drawing can land, own space
    // The text as pixels, for drawing at one scale and one sub-pixel phase.
    cairo_surface_t* raster = nullptr;
    bool rasterValid = false;
    double rasterScale = 1, phaseX = 0, phaseY = 0;
    PixelRect rasterRect;

    Layout() {
        context = pango_font_map_create_context(pango_cairo_font_map_get_default());
        // At 72 dpi a point is a pixel, so sizes mean pixels as the game expects.
        pango_cairo_context_set_resolution(context, 72);
        cairo_font_options_t* opts = cairo_font_options_create();
        cairo_font_options_set_antialias(opts, CAIRO_ANTIALIAS_GRAY);
        // Unhinted metrics keep glyph advances fractional instead of rounding them to whole
        // pixels.
        cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_SLIGHT);
        pango_cairo_context_set_font_options(context, opts);
        cairo_font_options_destroy(opts);
        layout = pango_layout_new(context);
    }
    ~Layout() {
        if (raster) cairo_surface_destroy(raster);
        g_object_unref(layout);
        g_object_unref(context);
    }
    Layout(const Layout&) = delete;
    Layout& operator=(const Layout&) = delete;
};

TextField::TextField() : DisplayObject(Kind::Text) {}

TextField::~TextField() { delete layout_; }

void TextField::changed() {
    // A field not yet laid out has nothing to mark, as a new Layout starts dirty.
    if (layout_) {
        layout_->dirty = true;
        layout_->rasterValid = false;
    }
    invalidate();
}

void TextField::refreshPlainFromHtml() { text_ = TextFieldMarkup::fromHtml(html_, format_, multiline_).plain; }

// Setting what is already shown changes nothing: no new layout, and the kept pixels of the
// field (and of whatever holds it) stay valid. Counters are often set every frame.
void TextField::setText(std::string t) {
    // An HTML field goes on even when its plain text equals t, because its markup has to be
    // dropped.
    if (!isHtml_ && t == text_) return;
    text_ = std::move(t);
    html_ = TextFieldMarkup::escape(text_);
    isHtml_ = false;
    changed();
}

void TextField::setHtmlText(std::string html) {
    html_ = std::move(html);
    isHtml_ = true;
    // Must follow the assignment to html_, from which text_ is derived.
    refreshPlainFromHtml();
    changed();
}

void TextField::appendText(const std::string& t) {
    if (isHtml_) {
        std::string escaped = TextFieldMarkup::escape(t);
        std::string withBreaks;
        // Breaks are inserted after escaping, so that they stay tags: "a\nb" is appended as
        // "a<br>b".
        for (char c : escaped) withBreaks += c == '\n' ? std::string("<br>") : std::string(1, c);
        setHtmlText(html_ + withBreaks);
    } else {
        setText(text_ + t);
    }
}

void TextField::setDefaultTextFormat(const TextFormat& f) {
    format_ = f;
    changed();
}

void TextField::setTextColor(uint32_t c) {
    // The top byte is ignored, so 0xFF112233 counts as the same colour as 0x112233.
    if (format_.color == (c & 0xFFFFFF)) return;
    format_.color = c & 0xFFFFFF;
    changed();
}

void TextField::setWordWrap(bool v) {
    if (v == wordWrap_) return;
    wordWrap_ = v;
    changed();
}

void TextField::setMultiline(bool v) {
    if (v == multiline_) return;
    multiline_ = v;
    // The plain form of HTML is derived with the multiline flag, so it has to be worked out again.
    // Plain text is kept as it was set.
    if (isHtml_) refreshPlainFromHtml();
    changed();
}

void TextField::setBoxSize(double w, double h) {
    // Negative, infinite and NaN sizes all become 0, which keeps the later wrap and clip
    // arithmetic finite.
    boxW_ = std::isfinite(w) ? std::max(0.0, w) : 0;
    boxH_ = std::isfinite(h) ? std::max(0.0, h) : 0;
    changed();
}

void TextField::setAutoSize(bool v) {
    if (v == autoSize_) return;
    autoSize_ = v;
    changed();
}

void TextField::setOutline(double width, uint32_t color) {
    outlineWidth_ = std::isfinite(width) ? std::clamp(width, 0.0, 16.0) : 0;
    outlineColor_ = color & 0xFFFFFF;
    changed();
}

// Returns the cached layout, rebuilding it first if dirty. It is const because measuring and
// painting are, so the first such call after a change pays for the rebuild.
TextField::Layout& TextField::layout() const {
    if (!layout_) layout_ = new Layout;
    Layout& L = *layout_;
    if (!L.dirty) return L;

    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, format_.font.empty() ? "DejaVu Sans" : format_.font.c_str());
    // Pango takes sizes in units of 1/1024, so 12.5 is passed as 12800.
    pango_font_description_set_size(desc, int(std::clamp(format_.size, 1.0, 1000.0) * PANGO_SCALE));
    pango_font_description_set_weight(desc, format_.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(desc, format_.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_layout_set_font_description(L.layout, desc);
    pango_font_description_free(desc);

    TextFormat::Align align = format_.align;
    std::string markup;
    if (isHtml_) {
        auto r = TextFieldMarkup::fromHtml(html_, format_, multiline_);
        markup = std::move(r.markup);
        // An alignment found in the markup overrides the format's, for the whole field.
        if (r.align) align = *r.align;
    } else {
        markup = TextFieldMarkup::fromPlain(text_, format_);
    }
    PangoAttrList* attrs = nullptr;
    char* plain = nullptr;
    if (pango_parse_markup(markup.c_str(), -1, 0, &attrs, &plain, nullptr, nullptr)) {
        // The layout copies the text and takes its own reference to the attributes, so both can be
        // released right after.
        pango_layout_set_text(L.layout, plain, -1);
        pango_layout_set_attributes(L.layout, attrs);
        pango_attr_list_unref(attrs);
        g_free(plain);
    } else { // cannot happen with escaped input; show the bare text rather than nothing
        pango_layout_set_attributes(L.layout, nullptr);
        pango_layout_set_text(L.layout, text_.c_str(), -1);
    }

    // Never below 1, because Pango reads a negative width as no wrapping: a box 3 wide would
    // otherwise give 3 - 4 = -1.
    const double wrapWidth = std::max(1.0, boxW_ - 2 * kGutter);
    pango_layout_set_width(L.layout, wordWrap_ ? int(wrapWidth * PANGO_SCALE) : -1);
    pango_layout_set_wrap(L.layout, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_spacing(L.layout, int(std::clamp(format_.leading, -100.0, 100.0) * PANGO_SCALE));
    pango_layout_set_alignment(L.layout, align == TextFormat::Align::Center  ? PANGO_ALIGN_CENTER
                                         : align == TextFormat::Align::Right ? PANGO_ALIGN_RIGHT
                                                                             : PANGO_ALIGN_LEFT);

    PangoRectangle ink, logical;
    pango_layout_get_extents(L.layout, &ink, &logical);
    // Pango gives an empty layout the height of one line; here an empty field measures 0 by 0,
    // though its line count still comes from Pango.
    const bool empty = text_.empty();
    L.textW = empty ? 0 : double(logical.width) / PANGO_SCALE;
    L.textH = empty ? 0 : double(logical.height) / PANGO_SCALE;
    L.lines = pango_layout_get_line_count(L.layout);
    // Unwrapped text is placed in the box by hand (Pango aligns only within a set width).
    L.alignOffset = 0;
    if (!wordWrap_ && !autoSize_ && align != TextFormat::Align::Left) {
        // In a box 100 wide, text 40 wide leaves 100 - 4 - 40 = 56, so centred text shifts by 28
        // and right-aligned text by 56. Text too wide for the box stays at the left gutter.
        const double room = boxW_ - 2 * kGutter - L.textW;
        if (room > 0) L.alignOffset = align == TextFormat::Align::Center ? room / 2 : room;
    }
    const double ox = kGutter + L.alignOffset, oy = kGutter;
    const Rectangle inkRect{ox + double(ink.x) / PANGO_SCALE, oy + double(ink.y) / PANGO_SCALE,
                            double(ink.width) / PANGO_SCALE, double(ink.height) / PANGO_SCALE};
    const Rectangle logRect{ox + double(logical.x) / PANGO_SCALE, oy + double(logical.y) / PANGO_SCALE, L.textW,
                            L.textH};
    // Ink can stick out of the logical box, as slanted glyphs do, so the reach has to cover both.
    Rectangle reach = inkRect.unite(logRect);
    // The outline extends its full width beyond the glyphs, and one more unit is kept as margin.
    // An outline of 2 adds 3 on each side.
    const double grow = outlineWidth_ + 1;
    reach = {reach.x - grow, reach.y - grow, reach.width + 2 * grow, reach.height + 2 * grow};
    L.reach = reach;
    L.dirty = false;
    L.rasterValid = false;
    return L;
}

double TextField::textWidth() const { return layout().textW; }
double TextField::textHeight() const { return layout().textH; }
int TextField::numLines() const { return layout().lines; }
int TextField::missingGlyphs() const { return pango_layout_get_unknown_glyphs_count(layout().layout); }

// A wrapping field keeps its box width even when auto-sized and grows only in height. Otherwise
// text 40 wide shows as 44, a gutter on each side.
double TextField::shownWidth() const { return autoSize_ && !wordWrap_ ? textWidth() + 2 * kGutter : boxW_; }
double TextField::shownHeight() const { return autoSize_ ? textHeight() + 2 * kGutter : boxH_; }

Rectangle TextField::contentBounds() const { return {0, 0, shownWidth(), shownHeight()}; }

bool TextField::hitContent(double lx, double ly) const { return contentBounds().contains(lx, ly); }

void TextField::renderContent(cairo_t* cr) const { paintWithAlpha(cr, 1.0); }

void TextField::drawText(cairo_t* cr) const {
    Layout& L = layout();
    cairo_save(cr);
    // Only a fixed box cuts off its text; paintedArea() applies the same limit and must stay in
    // step.
    if (!autoSize_) {
        cairo_rectangle(cr, 0, 0, boxW_, boxH_);
        cairo_clip(cr);
    }
    const double x = kGutter + L.alignOffset, y = kGutter;
    if (outlineWidth_ > 0) {
        cairo_move_to(cr, x, y);
        pango_cairo_layout_path(cr, L.layout);
        setRgb(cr, outlineColor_);
        cairo_set_line_width(cr, 2 * outlineWidth_); // half of the stroke falls under the glyph
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    // Stroking the outline clears the current point, so it is set again. The glyphs go on top and
    // cover the inner half of the stroke.
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout(cr, L.layout);
    cairo_restore(cr);
}

bool TextField::rasterFits(double scale, const Rectangle& area) {
    // A text shown larger than this (a title scaled up by a tween, say) is drawn directly.
    constexpr double kMostPixels = 2048.0 * 2048.0;
    return area.width * scale * area.height * scale <= kMostPixels && area.width * scale < 8192 &&
           area.height * scale < 8192;
}

Rectangle TextField::paintedArea() const {
    Rectangle area = layout().reach;
    if (!autoSize_) { // clipped to the box
        const double l = std::max(area.x, 0.0), t = std::max(area.y, 0.0);
        const double r = std::min(area.right(), boxW_), b = std::min(area.bottom(), boxH_);
        // Width or height can come out zero or negative when the text lies wholly outside the box,
        // so callers test isEmpty() first.
        area = {l, t, r - l, b - t};
    }
    return area;
}

cairo_surface_t* TextField::rasterAt(double scale, double fx, double fy, const Rectangle& area) const {
    Layout& L = layout();
    if (L.rasterValid && L.rasterScale == scale && L.phaseX == fx && L.phaseY == fy) return L.raster;
    const PixelRect rect = PixelRect::covering(
        {area.x * scale + fx, area.y * scale + fy, area.width * scale, area.height * scale});
    if (L.raster) cairo_surface_destroy(L.raster);
    L.raster = nullptr;
    if (rect.empty()) return nullptr;
    L.raster = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, rect.w, rect.h);
    cairo_t* c = cairo_create(L.raster);
    cairo_translate(c, fx - rect.x, fy - rect.y);
    cairo_scale(c, scale, scale);
    drawText(c);
    cairo_destroy(c);
    L.rasterRect = rect;
    L.rasterScale = scale;
    L.phaseX = fx;
    L.phaseY = fy;
    L.rasterValid = true;
    return L.raster;
}

bool TextField::pixelCopy(const Matrix& toDevice, cairo_surface_t*& pixels, int& x, int& y) const {
    const cairo_matrix_t m{toDevice.a, toDevice.b, toDevice.c, toDevice.d, toDevice.tx, toDevice.ty};
    if (text_.empty() || !isUprightUniform(m)) return false;
    const Rectangle area = paintedArea();
    if (area.isEmpty() || !rasterFits(m.xx, area)) return false;
    const double ox = std::floor(m.x0), oy = std::floor(m.y0);
    pixels = rasterAt(m.xx, m.x0 - ox, m.y0 - oy, area);
    if (!pixels) return false;
    const Layout& L = layout();
    x = static_cast<int>(ox) + L.rasterRect.x;
    y = static_cast<int>(oy) + L.rasterRect.y;
    return true;
}

void TextField::paintWithAlpha(cairo_t* cr, double alpha) const {
    if (!(alpha > 0) || text_.empty()) return;
    const Rectangle area = paintedArea();
    if (area.isEmpty()) return;

    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    const bool copied = isUprightUniform(m) && rasterFits(m.xx, area);
    if (!copied) { // turned, stretched or huge: drawn afresh through the transform
        if (alpha >= 1) {
            drawText(cr);
            return;
        }
        cairo_save(cr);
        cairo_rectangle(cr, area.x, area.y, area.width, area.height);
        cairo_clip(cr);
        cairo_push_group(cr);
        drawText(cr);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, alpha);
        cairo_restore(cr);
        return;
    }

    const double ox = std::floor(m.x0), oy = std::floor(m.y0);
    cairo_surface_t* raster = rasterAt(m.xx, m.x0 - ox, m.y0 - oy, area);
    if (!raster) return;
    const PixelRect& at = layout().rasterRect;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, raster, ox + at.x, oy + at.y);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_FAST);
    if (alpha >= 1) cairo_paint(cr);
    else cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

std::vector<std::string> TextField::systemFontFamilies() {
    PangoFontFamily** families = nullptr;
    int n = 0;
    pango_font_map_list_families(pango_cairo_font_map_get_default(), &families, &n);
    std::vector<std::string> names;
    for (int i = 0; i < n; ++i) names.emplace_back(pango_font_family_get_name(families[i]));
    // Frees only the array; the families in it belong to the font map.
    g_free(families);
    std::sort(names.begin(), names.end());
    // Removes adjacent duplicates only, which is why the names are sorted first.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

} // namespace platform
