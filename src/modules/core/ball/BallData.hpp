#pragma once
#include <memory>
#include <vector>

#include <pugixml.hpp>

#include "modules/core/ball/data/BallCFVO.hpp"
#include "utils/Singleton.hpp"

namespace velmora {

// The ball types, in document order.
class BallData : public Singleton<BallData> {
public:
    BallData() : Singleton("BallData has already existed") {}

    std::vector<std::shared_ptr<BallCFVO>> ballCFStore;

    // Appends one type per `ball` child of the section.
    void saveInBallStore(const pugi::xml_node& section);
    // The first type with this id, or null.
    std::shared_ptr<BallCFVO> getBallCFVO(int32_t id) const;
};

} // namespace velmora
