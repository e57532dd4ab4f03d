/*
 * Loads ball types from XML and finds them by id; a lookup sees only what earlier loads have
 * appended, so the section has to be loaded before a ball is reset from it.
 */
#include "modules/core/ball/BallData.hpp"

#include "modules/core/res/AttributeConversion.hpp"
#include "modules/core/res/CatalogueStore.hpp"

namespace velmora {

void BallData::saveInBallStore(const pugi::xml_node& section) {
    CatalogueStore::appendEach(ballCFStore, section, "ball", [](BallCFVO& vo, const pugi::xml_node& e) {
        using C = AttributeConversion;
        vo.id = C::integer(e, "id");
        vo.name = C::text(e, "name");
        vo.attack = C::integer(e, "attack");
        vo.speed = C::integer(e, "speed");
        vo.hit = C::integer(e, "hit");
        vo.des = C::text(e, "des");
    });
}

std::shared_ptr<BallCFVO> BallData::getBallCFVO(int32_t id) const {
    // With duplicate ids the earlier entry wins, and the later one stays stored but out of reach
    // here.
    return CatalogueStore::firstWithId(ballCFStore, id);
}

} // namespace velmora
