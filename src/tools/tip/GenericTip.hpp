#pragma once
#include <string>

#include "dialog/Dialog.hpp"
#include "platform/geom/Point.hpp"
#include "utils/Singleton.hpp"

namespace velmora {

// The floating text box beside the pointer (spell tiles, help pictures). show({text, point})
// with the text (std::string, rich text allowed) and the pointer's point in stage coordinates
// lays the text out and places the box where it fits, its pointer clip `tip` aimed at the point.
class GenericTip : public Dialog, public Singleton<GenericTip> {
public:
    static constexpr const char* VIEW = "game.modules.tips.res.GenericTip";
    static constexpr double GAP = 10.5;

    GenericTip();

    const std::string& content() const { return _content; }
    // Sets the text and sizes the box (a height margin of 10); nothing calls it.
    void setContent(const std::string& text);

protected:
    void initUI() override;
    void showExec(const Args& args) override;
    void resizeStage(platform::Event* = nullptr) override {} // the box stays where it was placed

private:
    void layOut(const std::string& text, double heightMargin);
    void place(platform::Point p);

    std::string _content;
};

} // namespace velmora
