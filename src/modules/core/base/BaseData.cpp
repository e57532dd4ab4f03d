#include "modules/core/base/BaseData.hpp"

#include "modules/core/res/AttributeConversion.hpp"
#include "modules/core/res/CatalogueStore.hpp"

namespace velmora {

namespace {

std::shared_ptr<BaseCF0VO> readBase(const pugi::xml_node& e) {
    using C = AttributeConversion;
    auto vo = std::make_shared<BaseCF0VO>();
    vo->id = C::integer(e, "id");
    vo->name = C::text(e, "name");
    vo->hp = C::integer(e, "hp");
    vo->maxNum = C::integer(e, "maxNum");
    vo->interval = C::integer(e, "interval");
    vo->des = C::text(e, "des");
    return vo;
}

} // namespace

void BaseData::saveInBaseCF0Store(const pugi::xml_node& section) {
    CatalogueStore::appendEach(baseCF0Store, section, "base", readBase);
}

std::shared_ptr<BaseCF0VO> BaseData::getBaseCF0VO(int32_t id) const {
    return CatalogueStore::firstWithId(baseCF0Store, id);
}

} // namespace velmora
