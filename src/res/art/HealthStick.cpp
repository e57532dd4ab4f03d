#include "res/art/HealthStick.hpp"

#include <map>
#include <mutex>
#include <utility>

#include "res/art/Pen.hpp"

namespace velmora::res {

namespace {
constexpr uint32_t TONES[3] = {0x4FCB4A, 0xF2C630, 0xE2452F};

void drawTone(platform::Graphics& g, double width, double height, uint32_t color) {
    Pen pen(g);
    const double r = height / 2;
    pen.roundRect(0, 0, width, height, r, Style::flat(color));
    pen.roundRect(1, 0.5, width - 2, height * 0.4, r * 0.6, Style::flat(0xFFFFFF, 0.35));
}
} // namespace

std::shared_ptr<const HealthStick::Tones> HealthStick::tonesFor(double width, double height) {
    static std::mutex guard; // sticks are made on the thread that builds the game
    static std::map<std::pair<double, double>, std::shared_ptr<const Tones>> made;
    const std::lock_guard<std::mutex> lock(guard);
    auto& tones = made[{width, height}];
    if (!tones) {
        auto drawn = std::make_shared<Tones>();
        for (int i = 0; i < 3; ++i) drawTone((*drawn)[i], width, height, TONES[i]);
        tones = std::move(drawn);
    }
    return tones;
}

HealthStick::HealthStick(double width, double height) : tones_(tonesFor(width, height)) {
    // The clip's own frame is the full green bar: it gives the stick its bounds and its pointer
    // shape; what is drawn is picked by the scale at render time.
    addFrame([&](platform::Graphics& g) { drawTone(g, width, height, TONES[0]); });
}

int HealthStick::toneFor(double ratio) {
    if (ratio > 0.6) return 0;
    if (ratio > 0.3) return 1;
    return 2;
}

void HealthStick::renderContent(cairo_t* cr) const { (*tones_)[toneFor(scaleX())].replay(cr); }

// Only the tone shown is drawn, so that is what a kept raster of the stick is made of.
bool HealthStick::vectorContent(platform::VectorContent& out) const {
    out.add(&(*tones_)[toneFor(scaleX())]);
    return true;
}

} // namespace velmora::res
