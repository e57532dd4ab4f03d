#pragma once
#include <memory>

#include "dialog/Dialog.hpp"
#include "modules/curtain/CurtainOpening.hpp"
#include "utils/Singleton.hpp"

namespace velmora {

// The one-shot animation over the field at a battle's start: shown, it plays its opening once
// and hides itself. Parameters of the show are kept and used when it hides: one parameter is
// called with nothing, two or more call the first with the second. Callable parameters are
// std::function<void()> / platform::Callback<void()>, and for two parameters
// std::function<void(const std::any&)> / platform::Callback<void(const std::any&)>.
class Curtain : public Dialog, public Singleton<Curtain> {
public:
    Curtain();

    const std::shared_ptr<CurtainOpening>& node() const { return bg1_; }
    const Args& paras() const { return paras_; }

protected:
    void initUI() override;
    void showExec(const Args& args) override;
    void hideExec(const Args& args) override;
    void resizeStage(platform::Event* e = nullptr) override;

private:
    void onPlayed();
    static void call(const std::any& fn);
    static void call(const std::any& fn, const std::any& arg);

    std::shared_ptr<CurtainOpening> bg1_;
    Args paras_;
};

} // namespace velmora
