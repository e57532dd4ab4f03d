#pragma once

namespace platform {

// Easing curves: progress 0..1 in, eased progress out. Every curve gives exactly 0 at 0 and
// exactly 1 at 1; elastic and back curves overshoot in between.
using Ease = double (*)(double);

class Easing {
public:
    static double linear(double t);
    static double quadIn(double t);
    static double quadOut(double t);
    static double quadInOut(double t);
    static double backIn(double t);
    static double backOut(double t);
    static double backInOut(double t);
    static double elasticIn(double t);
    static double elasticOut(double t);
    static double elasticInOut(double t);
    static double bounceIn(double t);
    static double bounceOut(double t);
    static double bounceInOut(double t);
};

} // namespace platform
