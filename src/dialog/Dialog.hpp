#pragma once
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "component/Button.hpp"
#include "dialog/IDialog.hpp"
#include "platform/display/MovieClip.hpp"
#include "platform/events/MouseEvent.hpp"

namespace velmora {

class IDownloadSkin;

// Base of every screen and panel. The view is a library clip made on the first show, popped up
// on the dialog's layer through the layer manager; hide takes it off again and keeps it (and its
// controls and listeners) for the next show. Subclasses call iniParas from their constructor
// and override the template steps. The view's display name is the dialog's class name, so a
// script can find `TopBar.soundBtn`.
class Dialog : public platform::Object, public IDialog {
public:
    // Put in front of / after every resource address (set at start-up).
    static std::string prefix;
    static std::string suffix;

    // `name` is the dialog's class name (the view's display name).
    explicit Dialog(std::string name);
    ~Dialog() override;

    void show(const Args& args = {}) override;
    void hide(const Args& args = {}) override;
    void move(double x, double y);
    virtual void destroy();

    const std::any& dataProvider() const { return dataProvider_; }
    void setDataProvider(std::any d) { dataProvider_ = std::move(d); }
    bool isShow() const { return isShow_; }
    void setIsShow(bool v) { isShow_ = v; }

    const std::shared_ptr<platform::MovieClip>& view() const { return view_; }
    bool isInit() const { return isInit_; }
    const std::string& className() const { return className_; }
    const std::string& resUrl() const { return resUrl_; }
    const std::string& dialogName() const { return name_; }
    const std::shared_ptr<platform::DisplayObjectContainer>& layer() const { return layer_; }

    // Run when yes / no is clicked, before the dialog hides.
    std::function<void()> yesResult;
    std::function<void()> noResult;

protected:
    // Whether the screen shows more than the stage (a screen of another shape, filled).
    static bool screenIsNotTheStage();
    void iniParas(std::string className, std::string resUrl = "", std::shared_ptr<IDownloadSkin> loaderBar = nullptr,
                  std::shared_ptr<platform::DisplayObjectContainer> layer = nullptr, bool center = false,
                  bool mode = false, double alpha = 0, uint32_t color = 0);

    virtual void initUI();
    virtual void showExec(const Args&) {}
    virtual void hideExec(const Args&) {}
    virtual void addEvent();
    virtual void removeEvent();
    virtual void resizeStage(platform::Event* e = nullptr);

    void toTopLevel(platform::MouseEvent& e);
    void closeDlg(platform::Event& e);
    void yesHandler(platform::Event& e);
    void noHandler(platform::Event& e);
    void startDraging(platform::MouseEvent& e);
    void stopDraging(platform::MouseEvent& e);

    bool isInit_ = false;
    std::string className_;
    std::string resUrl_;
    std::shared_ptr<IDownloadSkin> loaderBar_;
    std::shared_ptr<platform::DisplayObjectContainer> layer_;
    std::shared_ptr<platform::MovieClip> view_;
    bool center_ = true;
    bool mode_ = false;
    double alpha_ = 0;
    uint32_t color_ = 0;
    std::optional<platform::Point> coordinate_;
    std::shared_ptr<platform::DisplayObject> bg_;
    std::shared_ptr<Button> close_, yes_, no_;
    std::shared_ptr<platform::Sprite> dragPane_;

private:
    void onStageResized(platform::Event& e);
    // resizeStage, with the view's shade (a child named "dim") stretched over the whole screen.
    void layOut(platform::Event* e = nullptr);
    void onLibraryLoaded(const std::any& data, const std::string& url, const Args& extra);
    bool viewClassAvailable() const;

    std::string name_;
    std::any dataProvider_;
    bool isShow_ = false;
};

} // namespace velmora
