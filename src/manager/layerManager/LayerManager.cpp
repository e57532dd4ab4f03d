/*
 * Builds a fixed stack of display layers under one container and keeps track of the objects shown
 * on them. initLayers attaches the stack to a stage and subscribes to its resizes; until then
 * STAGE is null, and sizes and positions fall back to zero. popUp, remove and upToTop change the
 * display tree, and the first two also change one shared registry, which the query methods search
 * by object address. On a resize the clips are renewed first, then the modal backgrounds are
 * refitted, and last the event bus is told.
 */
#include "manager/layerManager/LayerManager.hpp"

#include <algorithm>

#include "events/JEvent.hpp"
#include "manager/eventManager/EventManager.hpp"
#include "manager/layerManager/Layer.hpp"

namespace velmora {

namespace {
// The shared_ptr itself is allocated on the heap and never deleted, so the returned reference
// stays valid for the whole run, even while static objects are being destroyed at exit.
const std::shared_ptr<platform::Sprite>& makeLayer() {
    auto* layer = new std::shared_ptr<platform::Sprite>(std::make_shared<platform::Sprite>());
    (*layer)->setMouseEnabled(false);
    return *layer;
}
} // namespace

// These references are set during static initialization, so static initializers in other source
// files cannot count on them being bound yet.
const std::shared_ptr<platform::Sprite>& LayerManager::CONTAINER =
    *new std::shared_ptr<platform::Sprite>(std::make_shared<platform::Sprite>());
const std::shared_ptr<platform::Sprite>& LayerManager::LAYER0 = makeLayer();
const std::shared_ptr<platform::Sprite>& LayerManager::LAYER1 = makeLayer();
const std::shared_ptr<platform::Sprite>& LayerManager::LAYER2 = makeLayer();
const std::shared_ptr<platform::Sprite>& LayerManager::LAYER3 = makeLayer();
const std::shared_ptr<platform::Sprite>& LayerManager::LAYER4 = makeLayer();
const std::shared_ptr<platform::Sprite>& LayerManager::LAYER5 = makeLayer();
const std::shared_ptr<platform::Sprite>& LayerManager::LAYER6 = makeLayer();
const std::shared_ptr<platform::Sprite>& LayerManager::LAYER7 = makeLayer();
const std::shared_ptr<platform::Sprite>& LayerManager::LAYER8 = makeLayer();
const std::shared_ptr<platform::Sprite>& LayerManager::LAYER9 = makeLayer();
const std::shared_ptr<platform::Sprite>& LayerManager::LAYER10 = makeLayer();
const std::shared_ptr<platform::Sprite>& LayerManager::LAYER11 = makeLayer();
const std::shared_ptr<platform::Sprite>& LayerManager::LAYER12 = makeLayer();
const std::shared_ptr<platform::Sprite>& LayerManager::LAYER13 = makeLayer();
const std::shared_ptr<platform::Sprite>& LayerManager::LAYER14 = makeLayer();
const std::shared_ptr<platform::Sprite>& LayerManager::LAYER15 = makeLayer();
const std::shared_ptr<platform::Sprite>& LayerManager::LAYER16 = makeLayer();
const std::shared_ptr<platform::Sprite>& LayerManager::LAYER17 = makeLayer();
const std::shared_ptr<platform::Sprite>& LayerManager::LAYER18 = makeLayer();
const std::shared_ptr<platform::Sprite>& LayerManager::LAYER19 = makeLayer();
const std::shared_ptr<platform::Sprite>& LayerManager::LAYER20 = makeLayer();
const std::shared_ptr<platform::Sprite>& LayerManager::LAYER21 = makeLayer();
const std::shared_ptr<platform::Sprite>& LayerManager::LAYER22 = makeLayer();
const std::shared_ptr<platform::Sprite>& LayerManager::LAYER23 = makeLayer();
const std::shared_ptr<platform::Sprite>& LayerManager::LAYER24 = makeLayer();
const std::shared_ptr<platform::Sprite>& LayerManager::LAYER25 = makeLayer();
const std::shared_ptr<platform::Sprite>& LayerManager::LAYER26 = makeLayer();
const std::shared_ptr<platform::Sprite>& LayerManager::LAYER27 = makeLayer();
const std::shared_ptr<platform::Sprite>& LayerManager::LAYER28 = makeLayer();
const std::shared_ptr<platform::Sprite>& LayerManager::LAYER29 = makeLayer();
const std::shared_ptr<platform::Sprite>& LayerManager::LAYER30 = makeLayer();
const std::shared_ptr<platform::Sprite>& LayerManager::LAYER31 = makeLayer();
const std::shared_ptr<platform::Sprite>& LayerManager::LAYER32 = makeLayer();
const std::shared_ptr<platform::Sprite>& LayerManager::LAYER33 = makeLayer();
const std::shared_ptr<platform::Sprite>& LayerManager::LAYER34 = makeLayer();
const std::shared_ptr<platform::Sprite>& LayerManager::LAYER35 = makeLayer();
const std::shared_ptr<platform::Sprite>& LayerManager::LAYER36 = makeLayer();
const std::shared_ptr<platform::Sprite>& LayerManager::LAYER37 = makeLayer();
const std::shared_ptr<platform::Sprite>& LayerManager::LAYER38 = makeLayer();
const std::shared_ptr<platform::Sprite>& LayerManager::LAYER39 = makeLayer();
const std::shared_ptr<platform::Sprite>& LayerManager::LAYER40 = makeLayer();
const std::shared_ptr<platform::Sprite>& LayerManager::LAYER41 = makeLayer();
const std::shared_ptr<platform::Sprite>& LayerManager::LAYER42 = makeLayer();
const std::shared_ptr<platform::Sprite>& LayerManager::LAYER43 = makeLayer();
const std::shared_ptr<platform::Sprite>& LayerManager::LAYER44 = makeLayer();
const std::shared_ptr<platform::Sprite>& LayerManager::LAYER45 = makeLayer();
const std::shared_ptr<platform::Sprite>& LayerManager::LAYER46 = makeLayer();
const std::shared_ptr<platform::Sprite>& LayerManager::LAYER47 = makeLayer();
const std::shared_ptr<platform::Sprite>& LayerManager::LAYER48 = makeLayer();
const std::shared_ptr<platform::Sprite>& LayerManager::LAYER49 = makeLayer();
// Must stay below the layer definitions: initializers within one source file run from top to
// bottom, and this list copies the pointers the lines above create. Position in the list equals
// the layer's number and decides the stacking order in initLayers.
const std::vector<std::shared_ptr<platform::Sprite>>& LayerManager::LAYERS = *new std::vector<std::shared_ptr<platform::Sprite>>{
    LAYER0, LAYER1, LAYER2, LAYER3, LAYER4, LAYER5, LAYER6, LAYER7, LAYER8, LAYER9, LAYER10, LAYER11, LAYER12, LAYER13, LAYER14, LAYER15, LAYER16, LAYER17, LAYER18, LAYER19, LAYER20, LAYER21, LAYER22, LAYER23, LAYER24, LAYER25, LAYER26, LAYER27, LAYER28, LAYER29, LAYER30, LAYER31, LAYER32, LAYER33, LAYER34, LAYER35, LAYER36, LAYER37, LAYER38, LAYER39, LAYER40, LAYER41, LAYER42, LAYER43, LAYER44, LAYER45, LAYER46, LAYER47, LAYER48, LAYER49};
std::shared_ptr<platform::Stage> LayerManager::STAGE;

// The other methods are static, but the resize handler is a member function and needs an object to
// be bound to; this single instance serves for that.
LayerManager& LayerManager::listener() {
    static const std::shared_ptr<LayerManager> instance(new LayerManager());
    return *instance;
}

std::vector<LayerManager::Entry>& LayerManager::registry() {
    static std::vector<Entry> entries;
    return entries;
}

// Can be called again with another stage: the handler is taken off the old stage before STAGE is
// overwritten, since afterwards the old one could no longer be reached here. A null stage ends
// after that step, leaving STAGE null. No clip is set here; that happens in keepToStage or on the
// next resize.
void LayerManager::initLayers(const std::shared_ptr<platform::Stage>& stage) {
    const auto onResize = platform::listener(&listener(), &LayerManager::onStageResize);
    if (STAGE) STAGE->removeEventListener(platform::Event::RESIZE, onResize);
    STAGE = stage;
    if (!stage) return;
    stage->addEventListener(platform::Event::RESIZE, onResize);
    stage->addChild(CONTAINER);
    // Adding in list order puts each layer above the one before it.
    for (const auto& layer : LAYERS) {
        layer->setMouseEnabled(false);
        CONTAINER->addChild(layer);
    }
}

// Returns end() when nothing matches, which includes null, as popUp never registers a null child.
// The iterator is good only until the registry next changes.
std::vector<LayerManager::Entry>::iterator LayerManager::find(const platform::DisplayObject* child) {
    auto& entries = registry();
    return std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.child.get() == child; });
}

void LayerManager::popUp(const std::shared_ptr<platform::DisplayObject>& child,
                         const std::shared_ptr<platform::DisplayObjectContainer>& layer, bool center, bool mode,
                         double alpha, uint32_t color) {
    if (!child || !layer) return;
    // Dropping the earlier entry first keeps at most one entry per child, and also takes away its
    // old background.
    remove(child.get());
    const double stageW = STAGE ? STAGE->stageWidth() : 0;
    const double stageH = STAGE ? STAGE->stageHeight() : 0;
    std::shared_ptr<Layer> bg;
    if (mode) {
        // Over the whole screen, also where it shows more than the stage.
        const platform::Rectangle screen = STAGE ? STAGE->visibleArea() : platform::Rectangle{};
        // Added before the child, so that it lies beneath it.
        bg = std::make_shared<Layer>(screen.x, screen.y, screen.width, screen.height, 0, alpha, color);
        layer->addChild(bg);
    }
    layer->addChild(child);
    // Centres on the stage's size, not on the visible area the background uses. With a stage of
    // 800 by 600 and a child of 200 by 100, the child lands at (300, 250). Without a stage the
    // position is minus half the child's size.
    if (center) {
        child->setX((stageW - child->width()) / 2);
        child->setY((stageH - child->height()) / 2);
    }
    registry().push_back({child, bg, layer});
}

void LayerManager::remove(const platform::DisplayObject* child) {
    if (!child) return;
    auto it = find(child);
    if (it == registry().end()) return;
    // Taken out of the registry first: removing a child from its layer may run code that pops
    // something up or removes something else.
    Entry entry = std::move(*it);
    // The local entry now owns the child, so the raw pointer stays valid to the end of this method
    // even if the registry held the last reference.
    registry().erase(it);
    auto layer = entry.layer.lock();
    // The background leaves whatever parent it has, but the child is removed only if it is still
    // on the layer it was registered with; one moved elsewhere since stays there.
    if (entry.bg && entry.bg->parent()) entry.bg->parent()->removeChild(entry.bg.get());
    if (layer && child->parent() == layer.get()) layer->removeChild(child);
}

void LayerManager::upToTop(const platform::DisplayObject* child) {
    auto it = find(child);
    if (it == registry().end()) return;
    // A copy, so the child and background stay alive and reachable even if re-adding them runs
    // code that changes the registry.
    const Entry entry = *it;
    auto layer = entry.layer.lock();
    if (!layer) return;
    // Background first, then child: each goes to the top in turn, so the child ends above its
    // background.
    if (entry.bg && entry.bg->parent() == layer.get()) layer->addChild(entry.bg);
    if (entry.child->parent() == layer.get()) layer->addChild(entry.child);
}

bool LayerManager::hasChild(const platform::DisplayObject* child) {
    auto it = find(child);
    if (it == registry().end()) return false;
    auto layer = it->layer.lock();
    return layer && child->parent() == layer.get();
}

std::vector<LayerManager::PopUpInfo> LayerManager::popUps() {
    std::vector<PopUpInfo> out;
    // Entries come in the order they were popped up, which upToTop does not alter. The layer is
    // null if it no longer exists.
    for (const auto& e : registry()) out.push_back({e.child, e.bg, e.layer.lock()});
    return out;
}

// Compares addresses, so LAYER3 gives 3, while null or any other container gives -1.
int LayerManager::layerIndex(const platform::DisplayObjectContainer* layer) {
    for (size_t i = 0; i < LAYERS.size(); ++i)
        if (LAYERS[i].get() == layer) return static_cast<int>(i);
    return -1;
}

// Weak references, so being listed here does not keep a layer alive.
std::vector<std::weak_ptr<platform::Sprite>>& LayerManager::stageBound() {
    static std::vector<std::weak_ptr<platform::Sprite>> layers;
    return layers;
}

void LayerManager::keepToStage(const std::vector<std::shared_ptr<platform::Sprite>>& layers) {
    // Replaces the earlier list rather than adding to it. Called before initLayers, it only stores
    // the layers, and the clipping waits for a later call with a stage set.
    stageBound().assign(layers.begin(), layers.end());
    clipToScreen();
}

void LayerManager::clipToScreen() {
    if (!STAGE) return;
    CONTAINER->setClipRect(STAGE->visibleArea());
    // Layers that have since been destroyed are skipped.
    for (const auto& weak : stageBound())
        if (auto layer = weak.lock()) layer->setClipRect(STAGE->stageClip());
}

void LayerManager::onStageResize(platform::Event&) {
    clipToScreen();
    // A modal background covers the whole screen, also where it reaches past the stage.
    const platform::Rectangle area = STAGE ? STAGE->visibleArea() : platform::Rectangle{};
    // Copied: nothing here should change the registry, but a resize must never walk a list that
    // moves under it.
    const std::vector<Entry> entries = registry();
    // Only backgrounds are refitted; a child centred by popUp keeps the position it had.
    for (const auto& e : entries) {
        if (!e.bg) continue;
        e.bg->resize(area.width, area.height);
        e.bg->move(area.x, area.y);
    }
    // Sent last, so listeners find the clips and backgrounds already matching the new size.
    JEvent resized(STAGE_RESIZED);
    EventManager::MAIL_MAN->dispatchEvent(resized);
}

} // namespace velmora
