#pragma once

namespace velmora {

// The main object as the globals know it: the one operation that runs the start-up chain.
class IMain {
public:
    virtual ~IMain() = default;
    virtual void start() = 0;
};

} // namespace velmora
