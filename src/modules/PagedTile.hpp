#pragma once
#include <memory>

#include "component/NumericStepper.hpp"
#include "component/event/NumericStepperEvent.hpp"
#include "component/tile/Tile.hpp"

namespace velmora {

// A tile group that shows a long list a page at a time: item i shows entry
// i + items × (page − 1), where the page is the value of the numeric stepper `stepper` (the
// tile's child of that name, step 1). Its buttons click and roll over with the usual sounds.
class PagedTile : public Tile {
public:
    PagedTile(Clip clip, ItemRender itemRender, int count, bool toggle = false);

    void init() override;
    void draw() override;

    // Keeps the list, bounds the stepper by the number of pages and redraws.
    void setDataProvider(std::vector<std::any> data);
    int pages() const;

    std::shared_ptr<NumericStepper> stepper;

protected:
    // Whether the stepper is hidden for this number of pages.
    virtual bool hidesStepper(int pages) const = 0;

private:
    void onPageChanged(NumericStepperEvent& e);
    void onStepperClick(platform::Event& e);
    void onStepperOver(platform::Event& e);

    int perPage_;
};

} // namespace velmora
