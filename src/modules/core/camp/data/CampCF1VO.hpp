#pragma once
#include <cstdint>
#include <memory>

#include <pugixml.hpp>

#include "modules/core/camp/data/CampCF0VO.hpp"
#include "modules/core/camp/data/CampVO.hpp"

namespace velmora {

// A camp placed in a level: a position and a side joined to a camp type of the catalogue.
// Never changes after the parse.
class CampCF1VO {
public:
    int32_t cfID() const { return cfID_; }
    // Stores the type id and looks the type up at once (null when the catalogue lacks it).
    void setCfID(int32_t id);

    double x = 0;
    double y = 0;
    int32_t side = 0;
    // Carried into the camp's record; no rule uses it.
    int32_t extra = 0;
    std::shared_ptr<CampCF0VO> campCF0VO;

    // Reads one `item` of a level's camp list.
    static std::shared_ptr<CampCF1VO> fromItem(const pugi::xml_node& item);
    // A fresh runtime record for one battle, or null (with a debug trace) when the placement
    // names a type that the catalogue lacks: such a placement makes no harbor.
    std::shared_ptr<CampVO> campVO() const;

private:
    int32_t cfID_ = 0;
};

} // namespace velmora
