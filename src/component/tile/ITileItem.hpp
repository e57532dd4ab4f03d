/*
 * Declares the abstract interface that events use to hand out a tile's item without naming its
 * concrete class.
 */
#pragma once
#include <any>
#include <memory>

#include "platform/display/MovieClip.hpp"

namespace velmora {

// What a tile expects of its items.
class ITileItem {
public:
    virtual ~ITileItem() = default;
    virtual const std::shared_ptr<platform::MovieClip>& view() const = 0;
    virtual void setView(std::shared_ptr<platform::MovieClip> v) = 0;
    virtual int index() const = 0;
    virtual void setIndex(int i) = 0;
    // Returned by reference, so an implementer has to store the record; a reference to a temporary
    // would dangle.
    virtual const std::any& itemData() const = 0;
    virtual void setItemData(const std::any& data) = 0;
    virtual bool selected() const = 0;
    virtual void setSelected(bool v) = 0;
    virtual double x() const = 0;
    virtual double y() const = 0;
    virtual void setX(double v) = 0;
    virtual void setY(double v) = 0;
    virtual void destroy() = 0;
};

} // namespace velmora
