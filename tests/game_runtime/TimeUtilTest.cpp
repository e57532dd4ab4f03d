/*
 * Compares the text of formatAsTimeCode with a table of seconds: fractions are cut off, so 59.9
 * ends in 59, hours may grow past two digits, and NaN or infinity reads as zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "utils/TimeUtil.hpp"

TEST(TimeUtilTest, FormatsSecondsAsHoursMinutesSeconds) {
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {0, "00:00:00"},
        {59.9, "00:00:59"},
        {125, "00:02:05"},
        {3599, "00:59:59"},
        {3600, "01:00:00"},
        {36000 + 600 + 10, "10:10:10"},
        {100 * 3600, "100:00:00"},
        {NAN, "00:00:00"},
        {std::numeric_limits<double>::infinity(), "00:00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(velmora::TimeUtil::formatAsTimeCode(c.seconds), c.text) << c.seconds;
}
