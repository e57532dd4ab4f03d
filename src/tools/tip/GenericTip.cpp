/*
 * Shows a text box beside a point and picks the side where it fits on the stage. showExec unpacks
 * the text and the point, then calls layOut before place, because place measures the view and
 * needs its final height. Arguments that don't fit leave the box as it was.
 */
#include "tools/tip/GenericTip.hpp"

#include "global/GameLayers.hpp"
#include "manager/layerManager/LayerManager.hpp"
#include "platform/display/TextField.hpp"

namespace velmora {

GenericTip::GenericTip() : Dialog("GenericTip"), Singleton("GenericTip has already existed") {
    iniParas(VIEW, "", nullptr, GameLayers::TIP);
}

void GenericTip::initUI() {
    Dialog::initUI();
    if (!view_) return;
    // The box never takes the pointer: it would steal the moves from what it describes.
    view_->setMouseEnabled(false);
    view_->setMouseChildren(false);
}

void GenericTip::showExec(const Args& args) {
    if (!view_ || args.size() < 2) return;
    // The stored types must match exactly: a string literal held as const char* fails this cast,
    // and the call then does nothing.
    const auto* text = std::any_cast<std::string>(&args[0]);
    const auto* point = std::any_cast<platform::Point>(&args[1]);
    if (!text || !point) return;
    layOut(*text, 15);
    place(*point);
    LayerManager::upToTop(view_.get());
}

void GenericTip::setContent(const std::string& text) {
    if (view_) layOut(text, 10);
    else _content = text;
}

void GenericTip::layOut(const std::string& text, double heightMargin) {
    _content = text;
    auto field = view_->child<platform::TextField>("contentField");
    auto bg = view_->getChildByName("bg");
    if (!field || !bg) return;
    // The width is set before the text because the wrapping, and so textHeight, depends on it. A
    // background 200 wide gives a field of 190, inset by 5 on both sides.
    field->setBoxSize(bg->width() - 10, field->boxHeight());
    field->setHtmlText(text);
    field->setBoxSize(field->boxWidth(), field->textHeight() + heightMargin);
    bg->setHeight(field->boxHeight());
    field->setX(5);
    field->setY(5);
}

void GenericTip::place(platform::Point p) {
    auto bg = view_->getChildByName("bg");
    auto tip = view_->getChildByName("tip");
    const double w = view_->width(), h = view_->height();
    const double W = LayerManager::STAGE ? LayerManager::STAGE->stageWidth() : 800;
    const double H = LayerManager::STAGE ? LayerManager::STAGE->stageHeight() : 600;
    const double bw = bg ? bg->width() : 0, bh = bg ? bg->height() : 0;
    // A scale of -1 mirrors the tip clip. Its x is the background's left or right edge, whichever
    // faces the point, and its y is 0.8 of the height when the box is above the point and 0.2 when
    // below.
    auto aim = [&](double sx, double sy, double x, double y) {
        if (!tip) return;
        tip->setScaleX(sx);
        tip->setScaleY(sy);
        tip->setX(x);
        tip->setY(y);
    };
    auto at = [&](double x, double y) {
        view_->setX(x);
        view_->setY(y);
    };
    // On an 800 by 600 stage with a 200 by 100 box and the point at (700, 300), 700 + 200 + 10.5
    // is past 800, so the left side is tried. There 489.5 and 200 are both above 0, and the box
    // goes to (489.5, 200).
    if (p.x + w + GAP < W) { // room to the right of the pointer
        if (p.y - h > 0) {
            at(p.x + GAP, p.y - h);
            aim(-1, 1, 0, 0.8 * bh);
        } else if (p.y + h + GAP < H) {
            at(p.x + GAP, p.y + GAP);
            aim(-1, -1, 0, 0.2 * bh);
        }
    } else if (p.x - w - GAP > 0) { // room to the left
        if (p.y - h > 0) {
            at(p.x - w - GAP, p.y - h);
            aim(1, 1, bw, 0.8 * bh);
        } else if (p.y + h < H) {
            // Here the box starts level with the point, and GAP applies only sideways.
            at(p.x - w - GAP, p.y);
            aim(1, -1, bw, 0.2 * bh);
        }
    }
    // Anywhere else the box stays where it was last placed.
}

} // namespace velmora
