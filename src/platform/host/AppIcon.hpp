#pragma once
#include <memory>
#include <string>

struct SDL_Surface;

namespace platform {

class BitmapData;
class ClassSpace;

// The program's icon, drawn from the library symbol that the game registers under kSymbol: the
// symbol is scaled to fit a square, centred, with a small margin, on a transparent ground. The
// window shows it, and the build writes it out in the sizes a desktop's icon theme asks for.
class AppIcon {
public:
    static constexpr const char* kSymbol = "velmora.app.res.Icon";

    // Null when the class space has no such symbol, or it draws nothing.
    static std::unique_ptr<BitmapData> draw(const ClassSpace& space, int size);
    // The picture as an SDL surface for SDL_SetWindowIcon (straight, not premultiplied, alpha).
    // The caller frees it.
    static SDL_Surface* toSurface(const BitmapData& picture);
};

} // namespace platform
