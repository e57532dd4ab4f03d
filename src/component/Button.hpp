#pragma once
#include <cstdint>
#include <string>

#include "component/Component.hpp"
#include "platform/display/TextField.hpp"
#include "platform/events/MouseEvent.hpp"

namespace velmora {

// A five-frame button over an artist's clip: 1 normal, 2 pointer over, 3 pressed, 4 disabled,
// 5 selected. An optional text child `label` shows the label in the state's colour.
// Dispatches ButtonEvent "over", "out", "down", "up" and "click" on itself.
class Button : public Component {
public:
    explicit Button(Clip clip, uint32_t offColor = 0xFFFFFF, uint32_t overColor = 0xFFFFFF,
                    uint32_t downColor = 0xFFFFFF, uint32_t disabledColor = 0x666666,
                    uint32_t selectColor = 0xFFFFFF);

    void init() override;
    void draw() override;
    void destroy() override;

    bool selected() const { return selected_; }
    void setSelected(bool v);
    bool mouseOver() const { return over_; }
    bool mousePressed() const { return pressed_; }
    bool toggle() const { return toggle_; }
    void setToggle(bool v) { toggle_ = v; }
    bool disable() const { return disable_; }
    void setDisable(bool v);
    const std::string& label() const { return label_; }
    void setLabel(const std::string& text);

    // The clip's index inside a tab bar or radio group (its `id`), -1 elsewhere.
    int id() const { return id_; }
    void setId(int v) { id_ = v; }

    void _off();
    void _over();
    void _down();
    void _disabled();
    void _selected();

    uint32_t offColor, overColor, downColor, disabledColor, selectColor;

private:
    void showState(int frame, uint32_t labelColor);
    void onRollOver(platform::MouseEvent& e);
    void onRollOut(platform::MouseEvent& e);
    void onPress(platform::MouseEvent& e);
    void onReleaseAnywhere(platform::MouseEvent& e);
    void onClick(platform::MouseEvent& e);
    void send(const char* type);

    std::shared_ptr<platform::TextField> labelField_;
    // Where the release listener was put (the stage the clip was on when pressed).
    std::weak_ptr<platform::DisplayObject> releaseStage_;
    bool selected_ = false, over_ = false, pressed_ = false, toggle_ = false, disable_ = false;
    std::string label_;
    int id_ = -1;
};

} // namespace velmora
