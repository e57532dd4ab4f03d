#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "component/Component.hpp"
#include "platform/display/TextField.hpp"

namespace velmora {

// A harbor's count: the number of its own side's soldiers standing there, shown in the text
// child `total` of the library clip CLIP; nothing at all when the number is 0.
class Quantity : public Component {
public:
    static inline const std::string CLIP = "velmora.modules.harbor.res.Quantity";

    Quantity();

    int32_t total() const { return total_; }
    void setTotal(int32_t value);
    // What the text shows.
    std::string text() const;

private:
    int32_t total_ = 0;
    std::shared_ptr<platform::TextField> field_;
};

} // namespace velmora
