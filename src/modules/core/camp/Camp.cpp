/*
 * Builds a camp on the harbor and places its bar and count after Harbor::show has run.
 */
#include "modules/core/camp/Camp.hpp"

#include "modules/core/res/ResData.hpp"

namespace velmora {

Camp::Camp(std::shared_ptr<CampVO> record) : Harbor(std::move(record)) { prefix = ResData::CAMP_PREFIX; }

void Camp::show() {
    Harbor::show();
    hpBar->move(20, -60);
    quantity->move(40, -60);
}

} // namespace velmora
