/*
 * Registers one factory per catalogue number; each captures only the number and a shared bank, so
 * samples are asked for when the factory runs.
 */
#include "res/sound/SoundLibrary.hpp"

#include "platform/loader/ClassSpace.hpp"
#include "res/Library.hpp"
#include "res/sound/SoundCatalogue.hpp"

namespace velmora::res {

std::string SoundLibrary::className(int id) {
    return PREFIX + std::to_string(id);
}

void SoundLibrary::registerInto(platform::ClassSpace& space, std::shared_ptr<SoundBank> bank) {
    for (int id : SoundCatalogue::allIds()) {
        // The bank is captured by value as a shared pointer, so it lives as long as a registered
        // factory holds it.
        space.registerClass(className(id), [bank, id]() -> std::shared_ptr<platform::Object> {
            return bank->sound(id);
        });
    }
}

const std::shared_ptr<SoundBank>& SoundLibrary::programBank() {
    static const std::shared_ptr<SoundBank> bank = std::make_shared<SoundBank>();
    return bank;
}

void registerSounds(platform::ClassSpace& space) {
    SoundLibrary::registerInto(space, SoundLibrary::programBank());
}

} // namespace velmora::res
