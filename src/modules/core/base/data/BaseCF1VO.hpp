#pragma once
#include <cstdint>
#include <memory>

#include <pugixml.hpp>

#include "modules/core/base/data/BaseCF0VO.hpp"
#include "modules/core/base/data/BaseVO.hpp"

namespace velmora {

// A base placed in a level: a position, a side and the soldier types it breeds, joined to a
// base type of the catalogue. Never changes after the parse.
class BaseCF1VO {
public:
    int32_t cfID() const { return cfID_; }
    // Stores the type id and looks the type up at once (null when the catalogue lacks it).
    void setCfID(int32_t id);

    double x = 0;
    double y = 0;
    // Multiplies the type's hp when the base is built.
    double scale = 0;
    int32_t side = 0;
    // Soldier type bred for the player ("friend" is a keyword in C++).
    int32_t friend_ = 0;
    // Soldier type bred for the opponent.
    int32_t enemey = 0;
    std::shared_ptr<BaseCF0VO> baseCF0VO;

    // Reads one `item` of a level's base list.
    static std::shared_ptr<BaseCF1VO> fromItem(const pugi::xml_node& item);
    // A fresh runtime record for one battle, or null (with a debug trace) when the placement
    // names a type that the catalogue lacks: such a placement makes no harbor.
    std::shared_ptr<BaseVO> baseVO() const;

private:
    int32_t cfID_ = 0;
};

} // namespace velmora
