#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.hpp"

typedef struct _cairo_surface cairo_surface_t;

namespace platform {

struct TextFormat {
    std::string font = "DejaVu Sans";
    double size = 14;
    uint32_t color = 0x000000;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    enum class Align { Left, Center, Right } align = Align::Left;
    double leading = 0; // extra pixels between lines
};

// A box of laid-out text (Pango). Plain text, or rich text in the game's small HTML dialect:
// <b> <i> <u> <br> <p> <font color="#rrggbb" size="n" face="name">, and &lt; &gt; &amp; &quot;.
// The box is boxWidth() x boxHeight() unless autoSize grows it to the text (its height always,
// its width when not wrapping); text sits 2 px inside the box and is clipped to it. Sizes are
// pixels. Hit by its rectangle. Note that DisplayObject::setWidth scales the field like any
// object; to change the box itself use setBoxSize.
//
// The default format applies to the whole text (html tags override it). A field with multiline
// false shows html text on one line (<br> and paragraph breaks dropped); plain text keeps its
// line breaks either way. Drawn unscaled and unrotated, the laid-out text is kept as pixels and
// redrawn only when the field changes.
class TextField : public DisplayObject {
public:
    TextField();
    ~TextField() override;

    const std::string& text() const { return text_; } // plain text (tags stripped from html)
    void setText(std::string t);
    const std::string& htmlText() const { return html_; }
    void setHtmlText(std::string html);
    void appendText(const std::string& t);

    const TextFormat& defaultTextFormat() const { return format_; }
    void setDefaultTextFormat(const TextFormat& f);
    uint32_t textColor() const { return format_.color; }
    void setTextColor(uint32_t c);

    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool v);
    bool multiline() const { return multiline_; }
    void setMultiline(bool v);
    // Box size (independent of autoSize, which grows the box to the text).
    double boxWidth() const { return boxW_; }
    double boxHeight() const { return boxH_; }
    void setBoxSize(double w, double h);
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool v);
    bool selectable() const { return selectable_; }
    void setSelectable(bool v) { selectable_ = v; }
    // Outline around the glyphs (for counts over busy ground); width 0 for none.
    void setOutline(double width, uint32_t color);
    // Size of the laid-out text itself.
    double textWidth() const;
    double textHeight() const;
    int numLines() const;
    // Characters that no installed font can show (drawn as boxes).
    int missingGlyphs() const;
    void scrollToEnd() {} // the box always shows its first lines; console panels keep them short

    Rectangle contentBounds() const override;
    bool hitContent(double lx, double ly) const override;
    void renderContent(cairo_t* cr) const override;
    // Paints the text faded by `alpha`.
    void paintWithAlpha(cairo_t* cr, double alpha) const;
    // When drawing through `toDevice` (own space -> target pixels) is a plain copy of the text's
    // kept raster (unscaled and unrotated), that raster, made when due, and the device pixel its
    // top-left corner lands on; false when the text is drawn through a transform or is empty.
    bool pixelCopy(const Matrix& toDevice, cairo_surface_t*& pixels, int& x, int& y) const;

    // The font families installed on the system, sorted.
    static std::vector<std::string> systemFontFamilies();

    struct Layout; // internal, cached Pango layout
private:
    // What the text shows, in own space (clipped to the box unless it sizes itself).
    Rectangle paintedArea() const;
    // The kept raster of the text at `scale` for a sub-pixel offset (fx, fy), made afresh when
    // the text, the scale or the offset changed; null when nothing shows.
    cairo_surface_t* rasterAt(double scale, double fx, double fy, const Rectangle& area) const;
    // Whether `area` at `scale` is small enough to keep as pixels.
    static bool rasterFits(double scale, const Rectangle& area);

    void changed();
    Layout& layout() const;
    void drawText(cairo_t* cr) const;
    void refreshPlainFromHtml();
    double shownWidth() const;
    double shownHeight() const;
    std::string text_, html_;
    bool isHtml_ = false;
    TextFormat format_;
    bool wordWrap_ = false, multiline_ = false, autoSize_ = false, selectable_ = true;
    double boxW_ = 100, boxH_ = 100;
    double outlineWidth_ = 0;
    uint32_t outlineColor_ = 0;
    mutable Layout* layout_ = nullptr;
};

} // namespace platform
