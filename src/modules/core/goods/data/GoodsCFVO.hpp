#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "modules/core/goods/data/GoodsVO.hpp"

namespace velmora {

// A goods entry of the catalogue.
class GoodsCFVO {
public:
    int32_t id = 0;
    std::string title;
    int32_t price = 0;
    int32_t time = 0;
    std::string des;
    int32_t effect = 0;

    // A new runtime copy, with cfID set to this entry's id.
    std::shared_ptr<GoodsVO> goodsVO() const {
        auto vo = std::make_shared<GoodsVO>();
        vo->cfID = id;
        vo->title = title;
        vo->price = price;
        vo->time = time;
        vo->des = des;
        vo->effect = effect;
        return vo;
    }
};

} // namespace velmora
