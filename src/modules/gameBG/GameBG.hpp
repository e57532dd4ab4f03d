#pragma once
#include <memory>

#include "dialog/Dialog.hpp"
#include "display/movieclip/SMovieClip.hpp"
#include "utils/Singleton.hpp"

namespace velmora {

// The battlefield backdrop at the very bottom, always shown.
// Its view is a plain container holding one cached animation held on frame 1.
class GameBG : public Dialog, public Singleton<GameBG> {
public:
    static constexpr const char* ART = "velmora.modules.bg.res.GameBG";

    GameBG();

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
