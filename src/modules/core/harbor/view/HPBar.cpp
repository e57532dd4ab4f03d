/*
 * Looks the clip up by name and hands it to the horizontal progress bar beneath.
 */
#include "modules/core/harbor/view/HPBar.hpp"

#include "manager/resManager/ResManager.hpp"

namespace velmora {

HPBar::HPBar(const std::string& clipName)
    : ProgressBar(ResManager::ins().getResObjectAs<platform::MovieClip>(clipName), 0, 100, HORIZON) {}

} // namespace velmora
