#pragma once
#include <cstdint>
#include <memory>

#include <pugixml.hpp>

#include "modules/core/gate/data/GateCF0VO.hpp"
#include "modules/core/gate/data/GateVO.hpp"

namespace velmora {

// A gate placed in a level: a position and a side joined to a gate type of the catalogue.
// Never changes after the parse.
class GateCF1VO {
public:
    int32_t cfID() const { return cfID_; }
    // Stores the type id and looks the type up at once (null when the catalogue lacks it).
    void setCfID(int32_t id);

    // Whole numbers: the position goes through the integer conversion.
    double x = 0;
    double y = 0;
    int32_t side = 0;
    std::shared_ptr<GateCF0VO> gateCF0VO;

    // Reads one `item` of a level's gate list.
    static std::shared_ptr<GateCF1VO> fromItem(const pugi::xml_node& item);
    // A fresh runtime record for one battle, or null (with a debug trace) when the placement
    // names a type that the catalogue lacks: such a placement makes no harbor.
    std::shared_ptr<GateVO> gateVO() const;

private:
    int32_t cfID_ = 0;
};

} // namespace velmora
