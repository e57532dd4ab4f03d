#include "modules/curtain/CurtainOpening.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "display/Frame.hpp"
#include "manager/resManager/ResManager.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/display/MovieClip.hpp"
#include "platform/display/Sprite.hpp"

namespace velmora {

namespace {

constexpr double STAGE_W = 800, STAGE_H = 600;
constexpr double DRAPE_W = STAGE_W / 2;
constexpr double TRIM_W = 8;
constexpr double CREST_X = STAGE_W / 2, CREST_Y = STAGE_H / 2 - 20;
// The beads repeat every 22 pixels; a piece of them holds 18, so pieces set this far apart
// keep the spacing across their joins.
constexpr double BEADS_PIECE_W = 18 * 22;
// How far above the drape's foot the beads' row runs, on a stage-high drape.
constexpr double BEADS_ABOVE_FOOT = 8;

// Ease in and out: slow off the mark, fast through the middle, slow into the open.
double eased(double t) { return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2; }

} // namespace

CurtainOpening::CurtainOpening() {
    left_ = makeDrape();
    right_ = makeDrape();
    crest_ = piece(CREST, *this);
    crest_->setX(CREST_X);
    crest_->setY(CREST_Y);
    hidePieces();
}

// The piece's first frame as a bitmap at its offset, in a holder the opening poses. Each
// picture is rasterised once, however many holders show it.
std::shared_ptr<platform::Sprite> CurtainOpening::piece(const std::string& name, platform::DisplayObjectContainer& parent) {
    if (!pictures_.count(name)) {
        auto fromLibrary = [name] { return ResManager::ins().getResObjectAs<platform::MovieClip>(name); };
        auto clip = fromLibrary();
        auto frames = clip ? convertClip(*clip, fromLibrary) : nullptr;
        pictures_[name] = highestFrame(frames) >= 1 ? (*frames)[1] : nullptr;
    }
    auto holder = std::make_shared<platform::Sprite>();
    holder->setMouseEnabled(false);
    holder->setMouseChildren(false);
    if (const auto& picture = pictures_[name]) {
        auto bitmap = std::make_shared<platform::Bitmap>(picture->buffer);
        bitmap->setX(picture->offsetX);
        bitmap->setY(picture->offsetY);
        holder->addChild(bitmap);
    }
    parent.addChild(holder);
    return holder;
}

CurtainOpening::Drape CurtainOpening::makeDrape() {
    Drape d;
    d.body = piece(DRAPE, *this);
    addNarrowerBodies(d);
    d.beadsFrame = std::make_shared<platform::Sprite>();
    addChild(d.beadsFrame);
    d.beads.push_back(piece(BEADS, *d.beadsFrame));
    d.trim = piece(TRIM, *this);
    return d;
}

// Shrinking a picture by more than a quarter asks the renderer to average many pixels into each
// (a convolution over the whole drape, several milliseconds a frame); from copies made once at
// a half, a quarter and an eighth of the width, bilinear sampling gives the same look at a fraction of that.
// Each copy sits where the picture does, stretched back to its width, so the body's bounds and
// hit area stay those of the picture.
void CurtainOpening::addNarrowerBodies(Drape& drape) {
    const auto& picture = pictures_[DRAPE];
    if (!picture || drape.body->numChildren() != 1) return;
    for (int k = 1; k <= NARROWER_BODIES; ++k) {
        auto& copy = narrower_[k - 1];
        const int factor = 1 << k;
        if (!copy) {
            const int width = std::max(1, (picture->buffer->width() + factor - 1) / factor);
            copy = std::make_shared<platform::BitmapData>(width, picture->buffer->height(), true, 0);
            copy->drawBitmap(*picture->buffer,
                             platform::Matrix{double(width) / picture->buffer->width(), 0, 0, 1, 0, 0}, std::nullopt, true);
        }
        auto bitmap = std::make_shared<platform::Bitmap>(copy);
        bitmap->setX(picture->offsetX);
        bitmap->setY(picture->offsetY);
        bitmap->setScaleX(double(picture->buffer->width()) / copy->width());
        bitmap->setVisible(false);
        drape.body->addChild(bitmap);
    }
}

void CurtainOpening::pickBody(const Drape& drape, double scale) {
    // The narrowest copy still drawn at three quarters of its own size or more.
    int chosen = 0;
    while (chosen < drape.body->numChildren() - 1 && scale * double(1 << chosen) < 0.75) ++chosen;
    for (int i = 0; i < drape.body->numChildren(); ++i) drape.body->getChildAt(i)->setVisible(i == chosen);
}

void CurtainOpening::start(platform::Callback<void()> done) {
    done_ = std::move(done);
    tick_ = 0;
    playing_ = true;
    hidePieces();
    setVisible(true);
}

void CurtainOpening::halt() {
    playing_ = false;
    done_ = {};
    hidePieces();
    setVisible(false);
}

void CurtainOpening::render() {
    if (!playing_) return;
    pose(tick_);
    if (++tick_ < FRAMES) return;
    playing_ = false;
    // Cleared before the call, so a callback that starts the opening again keeps its own.
    auto done = std::move(done_);
    done_ = {};
    if (done) done();
}

void CurtainOpening::setCover(const platform::Rectangle& screen) {
    if (screen.width <= 0 || screen.height <= 0) return;
    cover_ = screen;
    for (Drape* d : {&left_, &right_}) addBeadsFor(*d, cover_.width / 2);
}

void CurtainOpening::addBeadsFor(Drape& drape, double width) {
    while (!drape.beads.empty() && double(drape.beads.size()) * BEADS_PIECE_W < width) {
        auto more = piece(BEADS, *drape.beadsFrame);
        more->setVisible(drape.beads.front()->visible());
        drape.beads.push_back(more);
    }
}

void CurtainOpening::pose(int index) {
    const double t = index < HOLD ? 0 : double(index - HOLD + 1) / OPEN;
    const double e = eased(std::min(t, 1.0));
    const double half = cover_.width / 2;
    const double shift = e * half;
    showDrape(left_, cover_.x, half - shift, true);
    showDrape(right_, cover_.x + half + shift, half - shift, false);
    crest_->setVisible(t < 1);
    crest_->setAlpha(1 - e);
}

void CurtainOpening::showDrape(Drape& drape, double left, double width, bool trimOnRight) {
    const bool shown = width > 0;
    for (const auto& part : {drape.body, drape.trim}) part->setVisible(shown);
    for (const auto& beads : drape.beads) beads->setVisible(shown);
    if (!shown) return;
    // The body squeezes its folds and stretches to the screen's height; the beads keep their
    // spacing and size, start at the outer edge and run along the hem as high in it as on the
    // stage.
    const double tall = cover_.height / STAGE_H;
    drape.body->setX(left);
    drape.body->setY(cover_.y);
    drape.body->setScaleX(width / DRAPE_W);
    drape.body->setScaleY(tall);
    pickBody(drape, width / DRAPE_W);
    for (size_t i = 0; i < drape.beads.size(); ++i) {
        drape.beads[i]->setX(left + double(i) * BEADS_PIECE_W);
        drape.beads[i]->setY(cover_.bottom() - STAGE_H - BEADS_ABOVE_FOOT * (tall - 1));
    }
    drape.beadsFrame->setClipRect(platform::Rectangle{left, cover_.y, width, cover_.height});
    drape.trim->setX(trimOnRight ? left + width - TRIM_W : left);
    drape.trim->setY(cover_.y);
    drape.trim->setScaleY(tall);
}

void CurtainOpening::hidePieces() {
    for (Drape* d : {&left_, &right_}) {
        for (const auto& part : {d->body, d->trim}) part->setVisible(false);
        for (const auto& beads : d->beads) beads->setVisible(false);
    }
    crest_->setVisible(false);
}

} // namespace velmora
