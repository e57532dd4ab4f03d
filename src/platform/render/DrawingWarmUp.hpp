#pragma once

namespace platform {

class Bitmap;
class DisplayObject;
struct Matrix;
class TextField;

// Does ahead what the first drawing of a scene would otherwise do inside a frame: every visible
// object's vector drawing is compiled, every visible text is laid out (the very first text of a
// process also loads the fonts, several milliseconds) and rasterised where it stands on the
// stage, and every visible bitmap's painted and opaque parts are found (a scan of all its
// pixels: a battle's ground alone takes a couple of milliseconds). Nothing changes in how
// anything looks: these are the caches the renderer fills on first use, filled earlier. Called
// while a screen loads, so that the screen's first frame costs what later ones do.
class DrawingWarmUp {
public:
    static void prepare(const DisplayObject& root);

private:
    static void prepareBitmap(const Bitmap& bitmap, const Matrix& toStage);
    static void prepareText(const TextField& text, const Matrix& toStage);
};

} // namespace platform
