#pragma once
#include <string>

namespace velmora {

class TimeUtil {
public:
    // Seconds as "hh:mm:ss"; each part has at least two digits, hours are not limited to two.
    // A value that is not a finite number gives "00:00:00".
    static std::string formatAsTimeCode(double seconds);
};

} // namespace velmora
