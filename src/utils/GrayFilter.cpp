/*
 * Greys an object by giving it a one-filter list and undoes that with an empty list, so filters it
 * had before are not restored.
 */
#include "utils/GrayFilter.hpp"

#include <memory>

#include "platform/display/DisplayObject.hpp"
#include "platform/filters/ColorMatrixFilter.hpp"

namespace velmora {

void GrayFilter::set(platform::DisplayObject& object) {
    // One shared, immutable filter serves every object.
    static const auto grey = std::make_shared<const platform::ColorMatrixFilter>(MATRIX);
    object.setFilters({grey});
}

void GrayFilter::reset(platform::DisplayObject& object) { object.setFilters({}); }

} // namespace velmora
