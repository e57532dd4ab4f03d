#include "init/InitData.hpp"

#include "modules/core/res/GlobalXML.hpp"
#include "modules/core/res/ResData.hpp"

namespace velmora {

void InitData::start(Done done) {
    ResData::ins().parseGlobalXML(GlobalXML::parse());
    auto call = std::move(done); // called once, then forgotten
    if (call) call();
}

} // namespace velmora
