/*
 * Checks text fields by measuring them and by drawing them into bitmaps whose pixels are counted
 * or boxed, and checks the markup translator by its output strings. The field tests share one
 * path: set up a field, draw it at the origin of a bitmap, and compare the ink with a second field
 * or with the same field before a change. The translator tests call the static functions directly
 * and hand the result to Pango's own parser. Thresholds are mostly loose, because exact glyph
 * sizes depend on the installed fonts.
 */
#include <algorithm>
#include <gtest/gtest.h>
#include <pango/pango.h>

#include "RenderTestUtil.hpp"
#include "platform/display/TextField.hpp"
#include "platform/display/TextFieldMarkup.hpp"

using namespace platform;
using namespace rendertest;

namespace {

// Holds no newline, so a line count above one can come only from wrapping.
const char* kSentence = "The quick brown fox jumps over the lazy dog near the river bank";

std::shared_ptr<TextField> field(double w = 300, double h = 100) {
    auto tf = std::make_shared<TextField>();
    tf->setBoxSize(w, h);
    return tf;
}

// Draws with no transform, so a pixel's coordinates in the result are the field's own coordinates.
std::shared_ptr<BitmapData> rendered(const TextField& tf, int w, int h) {
    auto bmp = std::make_shared<BitmapData>(w, h);
    bmp->draw(tf);
    return bmp;
}

// The markup without the outer span that carries the base format.
std::string body(const std::string& markup) {
    // Cuts at the first '>' and drops one closing span from the end, so it needs markup wrapped in
    // exactly one outer span whose attributes contain no '>'.
    const size_t open = markup.find('>');
    const std::string close = "</span>";
    return markup.substr(open + 1, markup.size() - open - 1 - close.size());
}

bool pangoAccepts(const std::string& markup) {
    // A length of -1 means the string ends at its null byte, and 0 means no accelerator marker.
    // The null outputs discard the attributes, the text and the error, leaving only whether it
    // parsed.
    return pango_parse_markup(markup.c_str(), -1, 0, nullptr, nullptr, nullptr, nullptr);
}

} // namespace

TEST(TextField, HeightGrowsWithWrapping) {
    auto wide = field(1000);
    wide->setText(kSentence);
    auto narrow = field(90);
    narrow->setWordWrap(true);
    narrow->setText(kSentence);
    EXPECT_EQ(wide->numLines(), 1);
    EXPECT_GT(narrow->numLines(), 3);
    EXPECT_GT(narrow->textHeight(), 3 * wide->textHeight());
    // The 4 is both side gutters together, so the text may be at most 86 wide, with half a pixel
    // of tolerance.
    EXPECT_LE(narrow->textWidth(), 90 - 4 + 0.5); // fits inside the box's gutters
    EXPECT_GT(wide->textWidth(), 300);
    // Narrower still: more lines again.
    auto narrower = field(60);
    narrower->setWordWrap(true);
    narrower->setText(kSentence);
    EXPECT_GT(narrower->textHeight(), narrow->textHeight());
}

TEST(TextField, AutoSizeGrowsTheBoxToTheText) {
    auto tf = field(50, 10);
    tf->setText(kSentence);
    // The sentence is far wider than 50, yet without auto-size the bounds stay as they were set.
    EXPECT_EQ(tf->contentBounds(), (Rectangle{0, 0, 50, 10})); // a fixed box
    tf->setAutoSize(true);
    EXPECT_NEAR(tf->contentBounds().width, tf->textWidth() + 4, 1e-9);
    EXPECT_NEAR(tf->contentBounds().height, tf->textHeight() + 4, 1e-9);
    // Wrapping keeps the width and grows only the height.
    tf->setWordWrap(true);
    // The width asked for has to outlast the auto-sized one: the box had grown to the whole
    // sentence, and wrapping brings it back to 50.
    EXPECT_EQ(tf->contentBounds().width, 50);
    EXPECT_GT(tf->contentBounds().height, 3 * 14);
    // Hits follow the wrapped box: x = 49 is inside the width of 50 and x = 51 is outside, though
    // the unwrapped box would have reached it.
    EXPECT_TRUE(tf->hitContent(49, 1));
    EXPECT_FALSE(tf->hitContent(51, 1));
}

TEST(TextField, EmptyTextHasNoSize) {
    auto tf = field();
    EXPECT_EQ(tf->textWidth(), 0);
    EXPECT_EQ(tf->textHeight(), 0);
    EXPECT_TRUE(alphaBox(*rendered(*tf, 50, 20)).empty());
}

TEST(TextField, BoldIsWiderAndBiggerSizeIsTaller) {
    auto plain = field(), bold = field(), big = field();
    plain->setHtmlText("Garrison");
    bold->setHtmlText("<b>Garrison</b>");
    big->setHtmlText("<font size=\"28\">Garrison</font>");
    EXPECT_GT(bold->textWidth(), plain->textWidth() + 1);
    EXPECT_GT(big->textHeight(), plain->textHeight() * 1.6);
    EXPECT_EQ(bold->text(), "Garrison");
}

TEST(TextField, FontColourChangesThePixels) {
    auto plain = field(200, 30), red = field(200, 30);
    plain->setHtmlText("Attack");
    red->setHtmlText("<font color=\"#FF0000\">Attack</font>");
    // Requiring alpha above 128 leaves out the faint antialiased edges of the glyphs. Pure red has
    // a red channel of 255, so no pixel can count as both red and dark.
    auto isRed = [](uint32_t p) { return alphaOf(p) > 128 && redOf(p) > 200 && greenOf(p) < 60; };
    auto isDark = [](uint32_t p) { return alphaOf(p) > 128 && redOf(p) < 60; };
    const auto a = rendered(*plain, 200, 30), b = rendered(*red, 200, 30);
    EXPECT_EQ(countPixels(*a, isRed), 0);
    EXPECT_GT(countPixels(*a, isDark), 20);
    EXPECT_GT(countPixels(*b, isRed), 20);
    EXPECT_EQ(countPixels(*b, isDark), 0);
    // The field's own colour applies to untagged text.
    plain->setTextColor(0xFF0000);
    // The html text is not set again, so the colour change alone must reach the next drawing.
    EXPECT_GT(countPixels(*rendered(*plain, 200, 30), isRed), 20);
}

TEST(TextField, PlainTextShowsTagsAsText) {
    auto tagged = field(), bare = field();
    tagged->setText("<b>x</b>");
    bare->setText("x");
    EXPECT_EQ(tagged->text(), "<b>x</b>");
    EXPECT_GT(tagged->textWidth(), bare->textWidth() * 3);
}

TEST(TextField, HtmlTextGivesItsPlainText) {
    auto tf = field();
    tf->setMultiline(true);
    tf->setHtmlText("<p><b>Hi</b></p><p>there &amp; you</p>");
    EXPECT_EQ(tf->text(), "Hi\nthere & you");
    EXPECT_EQ(tf->numLines(), 2);
    // Turning multiline off translates the html again: the paragraph break vanishes without
    // leaving a space, giving "Hithere".
    tf->setMultiline(false); // a single-line field keeps it on one line
    EXPECT_EQ(tf->text(), "Hithere & you");
    EXPECT_EQ(tf->numLines(), 1);
    // Appended text is plain, so "<now>" stays as typed instead of being dropped as an unknown
    // tag.
    tf->appendText(" <now>");
    EXPECT_EQ(tf->text(), "Hithere & you <now>");
}

TEST(TextField, OutlineDrawsAroundTheGlyphs) {
    auto tf = field(100, 30);
    tf->setTextColor(0xFFFFFF);
    tf->setText("12");
    auto isDark = [](uint32_t p) { return alphaOf(p) > 100 && redOf(p) < 80; };
    // White glyphs alone give no dark pixels, so those counted after setOutline belong to the
    // outline.
    EXPECT_EQ(countPixels(*rendered(*tf, 100, 30), isDark), 0);
    tf->setOutline(1.5, 0x000000);
    const auto withOutline = rendered(*tf, 100, 30);
    EXPECT_GT(countPixels(*withOutline, isDark), 20);
    // The white fill must still show, not be covered by the outline.
    EXPECT_GT(countPixels(*withOutline, [](uint32_t p) { return alphaOf(p) > 200 && redOf(p) > 200; }), 5);
}

TEST(TextField, AlignmentPlacesTextInTheBox) {
    TextFormat fmt;
    auto left = field(200, 30), centre = field(200, 30), right = field(200, 30);
    left->setText("Hi");
    fmt.align = TextFormat::Align::Center;
    centre->setDefaultTextFormat(fmt);
    centre->setText("Hi");
    // The format object is reused, so the centred field must keep the alignment it was given
    // before this change.
    fmt.align = TextFormat::Align::Right;
    right->setDefaultTextFormat(fmt);
    right->setText("Hi");
    const Box l = alphaBox(*rendered(*left, 200, 30)), c = alphaBox(*rendered(*centre, 200, 30)),
              r = alphaBox(*rendered(*right, 200, 30));
    EXPECT_LT(l.x0, 6);
    // The middle of a 200-wide box is 100; the 3 pixels allow for uneven space beside the glyphs.
    EXPECT_NEAR((c.x0 + c.x1) / 2.0, 100, 3);
    EXPECT_GT(r.x1, 190);
    // <p align> in html text does the same.
    auto html = field(200, 30);
    html->setHtmlText("<p align=\"center\">Hi</p>");
    const Box h = alphaBox(*rendered(*html, 200, 30));
    EXPECT_NEAR(h.x0, c.x0, 1);
}

TEST(TextField, TextIsClippedToItsBox) {
    auto tf = field(40, 12);
    tf->setText(kSentence);
    // The bitmap is larger than the 40 by 12 box, so text spilling out would land on pixels and be
    // seen.
    const Box b = alphaBox(*rendered(*tf, 300, 40));
    ASSERT_FALSE(b.empty());
    EXPECT_LT(b.x1, 40);
    EXPECT_LT(b.y1, 12);
}

TEST(TextField, RedrawsAfterAChangeAndAtFractionalOffsets) {
    auto tf = field(100, 30);
    tf->setText("AAAA");
    const auto first = rendered(*tf, 100, 30);
    tf->setText("....");
    const auto second = rendered(*tf, 100, 30);
    auto opaque = [](uint32_t p) { return alphaOf(p) > 128; };
    // Dots cover much less than capitals, so pixels kept from the old text would fail this.
    EXPECT_GT(countPixels(*first, opaque), 2 * countPixels(*second, opaque));
    // At a half-pixel offset the text moves by half a pixel, not by a whole one or none.
    BitmapData shifted(100, 30);
    shifted.draw(*tf, {1, 0, 0, 1, 10.5, 0});
    BitmapData whole(100, 30);
    whole.draw(*tf, {1, 0, 0, 1, 10, 0});
    int differing = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 100; ++x) differing += whole.getPixel32(x, y) != shifted.getPixel32(x, y);
    // Rounding the offset to 10 would make both bitmaps equal; the two checks below rule out a
    // shift of more than one pixel or to the left.
    EXPECT_GT(differing, 10);
    EXPECT_LE(alphaBox(shifted).x0 - alphaBox(whole).x0, 1);
    EXPECT_GE(alphaBox(shifted).x0, alphaBox(whole).x0);
}

// A screen drawn at its own resolution scales every text alike both ways: the text is kept as
// pixels of that scale and copied, and lands as drawing it through the transform would put it,
// at any scale and sub-pixel offset, outlined or not. (A transform turned by a hair is
// drawn directly: the reference.) After a change of scale the kept pixels are made again.
TEST(TextField, ScaledTextCopiedFromItsPixelsLandsAsDrawnThroughTheTransform) {
    const struct { double scale, x, y; bool outlined; } cases[] = {
        {1.8, 10, 4, false}, {2.4, 10.3, 4.71, true}, {3.6, 3.5, 2.25, false},
        {0.75, 7.2, 1.9, true}, {3.2, 1.25, 0, false}, {1.35, 0.5, 0.5, true},
    };
    // One field serves all the cases, so each change of scale or outline must replace what was
    // kept for the case before.
    auto tf = field(120, 30);
    tf->setTextColor(0xFFEEAA);
    tf->setText("Level 27 12:05");
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << " at " << c.x << "," << c.y);
        tf->setOutline(c.outlined ? 1.5 : 0, 0x202020);
        // Large enough for the biggest case: 120 * 3.6 + 3.5 = 435.5 wide and 30 * 3.6 + 2.25 =
        // 110.25 high.
        BitmapData copied(460, 130), drawn(460, 130);
        copied.draw(*tf, Matrix{c.scale, 0, 0, c.scale, c.x, c.y});
        // Across the 120-wide field the 1e-13 moves a point by about 1e-11 of a pixel, so it
        // alters the matrix but not the picture.
        drawn.draw(*tf, Matrix{c.scale, 1e-13, 0, c.scale, c.x, c.y});
        int most = 0, painted = 0;
        for (int y = 0; y < 130; ++y)
            for (int x = 0; x < 460; ++x) {
                const uint32_t a = copied.getPixel32(x, y), b = drawn.getPixel32(x, y);
                painted += alphaOf(a) > 0;
                // Compares the four 8-bit channels separately and keeps the largest difference
                // found anywhere.
                for (int shift : {0, 8, 16, 24})
                    most = std::max(most, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
            }
        // Two blank bitmaps would also agree, so some ink is required first.
        EXPECT_GT(painted, 100) << "nothing was drawn";
        EXPECT_LE(most, 2) << "the copy differs from the text drawn through the transform";
    }
}

TEST(TextField, SystemFontsIncludeDejaVu) {
    const auto fonts = TextField::systemFontFamilies();
    // Needs the DejaVu fonts installed on the machine running the test.
    EXPECT_NE(std::find(fonts.begin(), fonts.end(), "DejaVu Sans"), fonts.end());
    // A face by name renders differently from the default.
    auto sans = field(), mono = field();
    sans->setHtmlText("iiiiii");
    mono->setHtmlText("<font face=\"DejaVu Sans Mono\">iiiiii</font>");
    // An "i" is narrow in a proportional face but takes a full cell in a monospaced one.
    EXPECT_GT(mono->textWidth(), sans->textWidth() * 1.5);
}

// The dialect's translation: known tags become Pango's, everything else is escaped text.
TEST(TextFieldMarkup, TranslatesTheDialectSafely) {
    struct Case { const char* html; const char* markup; bool multiline; };
    // Attributes with unusable values are dropped while their span stays, so the closing tag still
    // has a partner. Crossed tags are nested properly: at "</b>" the open "<i>" is closed first
    // and then reopened. A stray closing tag vanishes, and an unclosed tag is closed at the end.
    // Quotes inside a face name stay escaped, so the name cannot end its attribute early.
    const Case cases[] = {
        {"<b>x</b>", "<b>x</b>", true},
        {"<B>x</B><I>y</I><u>z</u>", "<b>x</b><i>y</i><u>z</u>", true},
        {"a<br>b<br/>c<BR />d", "a\nb\nc\nd", true},
        {"<p>a</p><p>b</p>c", "a\nb\nc", true},
        {"<font color=\"#FF0000\">r</font>", "<span foreground=\"#ff0000\">r</span>", true},
        {"<font color='0x00ff00' size='20'>g</font>", "<span foreground=\"#00ff00\" size=\"20480\">g</span>", true},
        {"<font size=\"+2\">x<font size=\"-4\">y</font></font>", "<span size=\"16384\">x<span size=\"12288\">y</span></span>", true},
        {"<font color=\"red\" size=\"big\">x</font>", "<span>x</span>", true},
        {"1 &lt; 2 &amp;&amp; 3 &gt; 2 &quot;q&quot;", "1 &lt; 2 &amp;&amp; 3 &gt; 2 &quot;q&quot;", true},
        {"&#65;&#x42;&bogus; & ;", "AB&amp;bogus; &amp; ;", true},
        {"<script>alert(1)</script>", "alert(1)", true},
        {"<span foreground='red'>x</span>", "x", true},
        {"<b><i>x</b>y</i>", "<b><i>x</i></b><i>y</i>", true},
        {"</b>x<b>y", "x<b>y</b>", true},
        {"a <3 b > c", "a &lt;3 b &gt; c", true},
        {"a < b", "a &lt; b", true},
        {"x\ny\r\nz", "x\ny\nz", true},
        {"x\ny", "x y", false},
        {"a<br>b<p>c</p>", "abc", false},
        {"<font face=\"Sans&quot; weight=&quot;bold\">x</font>",
         "<span font_family=\"Sans&quot; weight=&quot;bold\">x</span>", true},
    };
    TextFormat base;
    // The relative sizes count from this: "+2" gives 16, and "-4" nested inside it gives 12. Pango
    // takes sizes in 1024ths of a point, hence 16384 and 12288.
    base.size = 14;
    for (const auto& c : cases) {
        const auto r = TextFieldMarkup::fromHtml(c.html, base, c.multiline);
        EXPECT_EQ(body(r.markup), c.markup) << c.html;
        EXPECT_TRUE(pangoAccepts(r.markup)) << c.html;
    }
}

TEST(TextFieldMarkup, AnyInputGivesMarkupPangoAccepts) {
    // Mixes broken tags, character references to null, a surrogate and a value beyond Unicode,
    // control characters, and bytes that are not UTF-8. Only acceptance by the parser is checked,
    // not the exact output.
    const char* inputs[] = {
        "<<<>>>", "<b", "<font color=\"#12345\">", "&", "&#0;&#xD800;&#99999999;", "\x01\x02 bell\x07",
        "\xff\xfe invalid utf8 \xc3", "<p align=center><p align='right'>x", "<font size=9999999>x</font>",
        "<i><b><u><font color='#000000'>deep</i>", "<a href=\"x\">link</a><img src='y'/>", "]]><![CDATA[x]]>",
    };
    TextFormat base;
    base.font = "Evil\" weight=\"heavy";
    for (const char* in : inputs) {
        for (bool multiline : {true, false}) {
            const auto r = TextFieldMarkup::fromHtml(in, base, multiline);
            EXPECT_TRUE(pangoAccepts(r.markup)) << in << " -> " << r.markup;
        }
        EXPECT_TRUE(pangoAccepts(TextFieldMarkup::fromPlain(in, base))) << in;
    }
}

TEST(TextFieldMarkup, PlainTextAndNonBreakingSpace) {
    TextFormat base;
    const auto r = TextFieldMarkup::fromHtml("a&nbsp;b", base, true);
    // The non-breaking space U+00A0 is C2 A0 in UTF-8. The literal is split because "b" is a hex
    // digit and would otherwise be read as part of the escape.
    EXPECT_EQ(r.plain, "a\xC2\xA0" "b");
    // Entity names match in either case.
    EXPECT_EQ(TextFieldMarkup::decodeEntities("&LT;&Gt;"), "<>");
}
