#pragma once
#include <cstdint>
#include <memory>

#include <pugixml.hpp>

#include "modules/core/cannon/data/CannonCF0VO.hpp"
#include "modules/core/cannon/data/CannonVO.hpp"

namespace velmora {

// A cannon placed in a level: a position and a side joined to a cannon type of the catalogue.
// Never changes after the parse.
class CannonCF1VO {
public:
    int32_t cfID() const { return cfID_; }
    // Stores the type id and looks the type up at once (null when the catalogue lacks it).
    void setCfID(int32_t id);

    // Whole numbers: the position goes through the integer conversion.
    double x = 0;
    double y = 0;
    int32_t side = 0;
    // Ball type; each cannon kind uses it in its own way.
    int32_t ball = 0;
    std::shared_ptr<CannonCF0VO> cannonCF0VO;

    // Reads one `item` of a level's cannon list.
    static std::shared_ptr<CannonCF1VO> fromItem(const pugi::xml_node& item);
    // A fresh runtime record for one battle, or null (with a debug trace) when the placement
    // names a type that the catalogue lacks: such a placement makes no harbor.
    std::shared_ptr<CannonVO> cannonVO() const;

private:
    int32_t cfID_ = 0;
};

} // namespace velmora
