#pragma once
#include <memory>
#include <vector>

#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"

namespace velmora {

class Layer;

// The 50 stacked display layers under one container, the registry of objects popped up onto
// them (each with an optional full-screen background that makes it modal), and the
// "stageResized" notice on the event bus after every resize of the stage.
class LayerManager : public platform::Object {
public:
    // The container and the layers live for the whole run and are never destroyed, so nothing
    // shown on them is torn down after main() returns.
    // Holds every layer; shifting it moves everything at once.
    static const std::shared_ptr<platform::Sprite>& CONTAINER;
    // LAYER0 is at the bottom, LAYER49 at the top. A layer never takes pointer input itself.
    static const std::shared_ptr<platform::Sprite>& LAYER0;
    static const std::shared_ptr<platform::Sprite>& LAYER1;
    static const std::shared_ptr<platform::Sprite>& LAYER2;
    static const std::shared_ptr<platform::Sprite>& LAYER3;
    static const std::shared_ptr<platform::Sprite>& LAYER4;
    static const std::shared_ptr<platform::Sprite>& LAYER5;
    static const std::shared_ptr<platform::Sprite>& LAYER6;
    static const std::shared_ptr<platform::Sprite>& LAYER7;
    static const std::shared_ptr<platform::Sprite>& LAYER8;
    static const std::shared_ptr<platform::Sprite>& LAYER9;
    static const std::shared_ptr<platform::Sprite>& LAYER10;
    static const std::shared_ptr<platform::Sprite>& LAYER11;
    static const std::shared_ptr<platform::Sprite>& LAYER12;
    static const std::shared_ptr<platform::Sprite>& LAYER13;
    static const std::shared_ptr<platform::Sprite>& LAYER14;
    static const std::shared_ptr<platform::Sprite>& LAYER15;
    static const std::shared_ptr<platform::Sprite>& LAYER16;
    static const std::shared_ptr<platform::Sprite>& LAYER17;
    static const std::shared_ptr<platform::Sprite>& LAYER18;
    static const std::shared_ptr<platform::Sprite>& LAYER19;
    static const std::shared_ptr<platform::Sprite>& LAYER20;
    static const std::shared_ptr<platform::Sprite>& LAYER21;
    static const std::shared_ptr<platform::Sprite>& LAYER22;
    static const std::shared_ptr<platform::Sprite>& LAYER23;
    static const std::shared_ptr<platform::Sprite>& LAYER24;
    static const std::shared_ptr<platform::Sprite>& LAYER25;
    static const std::shared_ptr<platform::Sprite>& LAYER26;
    static const std::shared_ptr<platform::Sprite>& LAYER27;
    static const std::shared_ptr<platform::Sprite>& LAYER28;
    static const std::shared_ptr<platform::Sprite>& LAYER29;
    static const std::shared_ptr<platform::Sprite>& LAYER30;
    static const std::shared_ptr<platform::Sprite>& LAYER31;
    static const std::shared_ptr<platform::Sprite>& LAYER32;
    static const std::shared_ptr<platform::Sprite>& LAYER33;
    static const std::shared_ptr<platform::Sprite>& LAYER34;
    static const std::shared_ptr<platform::Sprite>& LAYER35;
    static const std::shared_ptr<platform::Sprite>& LAYER36;
    static const std::shared_ptr<platform::Sprite>& LAYER37;
    static const std::shared_ptr<platform::Sprite>& LAYER38;
    static const std::shared_ptr<platform::Sprite>& LAYER39;
    static const std::shared_ptr<platform::Sprite>& LAYER40;
    static const std::shared_ptr<platform::Sprite>& LAYER41;
    static const std::shared_ptr<platform::Sprite>& LAYER42;
    static const std::shared_ptr<platform::Sprite>& LAYER43;
    static const std::shared_ptr<platform::Sprite>& LAYER44;
    static const std::shared_ptr<platform::Sprite>& LAYER45;
    static const std::shared_ptr<platform::Sprite>& LAYER46;
    static const std::shared_ptr<platform::Sprite>& LAYER47;
    static const std::shared_ptr<platform::Sprite>& LAYER48;
    static const std::shared_ptr<platform::Sprite>& LAYER49;
    // The 50 layers in order.
    static const std::vector<std::shared_ptr<platform::Sprite>>& LAYERS;
    // The stage, set by initLayers: its size is what backgrounds and centring use.
    static std::shared_ptr<platform::Stage> STAGE;

    static constexpr const char* STAGE_RESIZED = "stageResized";

    // Remembers the stage, listens to its resizes and puts the container with its 50 layers on it.
    static void initLayers(const std::shared_ptr<platform::Stage>& stage);
    // The container shows what the screen shows (the stage, and on a screen of another shape
    // more of the field beside it); `layers` show only what lies on the stage itself. Kept
    // so on every resize.
    static void keepToStage(const std::vector<std::shared_ptr<platform::Sprite>>& layers);
    // Clips the container and the stage-bound layers to the stage's current screen.
    static void clipToScreen();

    // Shows `child` on top of `layer` and registers it, replacing any earlier entry of it. A modal
    // pop-up gets a background of the stage's size below it, which takes pointer input even at
    // alpha 0, so nothing beneath it can be clicked.
    static void popUp(const std::shared_ptr<platform::DisplayObject>& child,
                      const std::shared_ptr<platform::DisplayObjectContainer>& layer, bool center = false,
                      bool mode = false, double alpha = 0, uint32_t color = 0);
    // Takes a registered child and its background off their layer and forgets the entry. An
    // object that was put on a layer by other means is left alone.
    static void remove(const platform::DisplayObject* child);
    // Brings a registered child, and its background right below it, to the top of its layer.
    static void upToTop(const platform::DisplayObject* child);
    // Registered, and its layer still holds it.
    static bool hasChild(const platform::DisplayObject* child);

    // What the dump and tests see of the registry.
    struct PopUpInfo {
        std::shared_ptr<platform::DisplayObject> child;
        std::shared_ptr<Layer> bg;
        std::shared_ptr<platform::DisplayObjectContainer> layer;
    };
    static std::vector<PopUpInfo> popUps();
    // Index of a layer in LAYERS, or -1.
    static int layerIndex(const platform::DisplayObjectContainer* layer);

private:
    struct Entry {
        std::shared_ptr<platform::DisplayObject> child;
        std::shared_ptr<Layer> bg;
        std::weak_ptr<platform::DisplayObjectContainer> layer;
    };
    LayerManager() = default;
    static LayerManager& listener();
    static std::vector<Entry>& registry();
    static std::vector<Entry>::iterator find(const platform::DisplayObject* child);
    void onStageResize(platform::Event& event);
    static std::vector<std::weak_ptr<platform::Sprite>>& stageBound();
};

} // namespace velmora
