#pragma once
#include <memory>
#include <string>

#include "dialog/Dialog.hpp"
#include "display/movieclip/SMovieClip.hpp"

namespace velmora {

// A full-stage backdrop: a plain view holding one cached animation of `art`, held on frame 1.
// The menus' backdrop and the battlefield's ground are both one of these.
class Backdrop : public Dialog {
public:
    const std::shared_ptr<SMovieClip>& node() const { return bg1_; }

protected:
    Backdrop(const std::string& name, std::string art, std::shared_ptr<platform::DisplayObjectContainer> layer);

    void initUI() override;
    void showExec(const Args& args) override;
    void hideExec(const Args& args) override;
    void resizeStage(platform::Event* e = nullptr) override;

private:
    std::string art_;
    std::shared_ptr<SMovieClip> bg1_;
};

} // namespace velmora
