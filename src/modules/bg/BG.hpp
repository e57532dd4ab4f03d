#pragma once
#include <memory>

#include "dialog/Dialog.hpp"
#include "display/movieclip/SMovieClip.hpp"
#include "utils/Singleton.hpp"

namespace velmora {

// The menus' backdrop: covers the battlefield while the menus are shown, hidden during a battle.
// Its view is a plain container holding one cached animation held on frame 1.
class BG : public Dialog, public Singleton<BG> {
public:
    static constexpr const char* ART = "velmora.modules.bg.res.BG";

    BG();

    const std::shared_ptr<SMovieClip>& node() const { return bg1_; }

protected:
    void initUI() override;
    void showExec(const Args& args) override;
    void hideExec(const Args& args) override;
    void resizeStage(platform::Event* e = nullptr) override;

private:
    std::shared_ptr<SMovieClip> bg1_;
};

} // namespace velmora
