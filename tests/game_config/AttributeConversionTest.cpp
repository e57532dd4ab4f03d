/*
 * Pins down how an XML attribute is read as an integer, a real and a text. One table drives all
 * three conversions: each row builds a fresh element, with or without the attribute, and reads it
 * three ways. A text that is no number gives NaN as a real but 0 as an integer, while a missing or
 * empty one gives 0 for both.
 */
#include <cmath>
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "modules/core/res/AttributeConversion.hpp"

namespace velmora {
namespace {

struct Case {
    std::optional<std::string> text; // nullopt: the attribute is missing
    int32_t integer;
    double real; // NaN: a text that is no number
    std::string label;
};

// gtest finds this through argument-dependent lookup, so it has to stay in the namespace of Case.
void PrintTo(const Case& c, std::ostream* os) { *os << (c.text ? "\"" + *c.text + "\"" : "(missing)"); }

const double NaN = std::nan("");

// One element per case, the attribute `v` holding the case's text (or absent).
class ConversionTable : public ::testing::TestWithParam<Case> {
protected:
    // The node is only a handle into this document, which must outlive every read through it.
    pugi::xml_document doc;
    pugi::xml_node node;
    void SetUp() override {
        node = doc.append_child("e");
        if (GetParam().text) node.append_attribute("v") = GetParam().text->c_str();
    }
};

TEST_P(ConversionTable, IntegerRealAndText) {
    const Case& c = GetParam();
    EXPECT_EQ(AttributeConversion::integer(node, "v"), c.integer);
    const double r = AttributeConversion::real(node, "v");
    // NaN compares unequal even to itself, so it needs its own check.
    if (std::isnan(c.real)) EXPECT_TRUE(std::isnan(r)) << r;
    else EXPECT_DOUBLE_EQ(r, c.real);
    EXPECT_EQ(AttributeConversion::text(node, "v"), c.text.value_or(""));
}

// Past the range the integer wraps modulo 2^32: 4294967297 is 2^32 + 1 and gives 1. Labels become
// test names, so keep them unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Attributes, ConversionTable,
    ::testing::Values(
        Case{std::nullopt, 0, 0, "missing"},
        Case{"12", 12, 12, "whole"},
        Case{"12.75", 12, 12.75, "fraction_truncates"},
        Case{"-12.75", -12, -12.75, "negative_truncates_toward_zero"},
        Case{"-0.5", 0, -0.5, "small_negative"},
        Case{"  7  ", 7, 7, "blanks_around"},
        Case{"+3", 3, 3, "plus_sign"},
        Case{"1e3", 1000, 1000, "exponent"},
        Case{".5", 0, 0.5, "leading_point"},
        Case{"0x1A", 26, 26, "hex"},
        Case{"abc", 0, NaN, "letters"},
        Case{"12abc", 0, NaN, "trailing_letters"},
        Case{"1e", 0, NaN, "broken_exponent"},
        Case{"inf", 0, NaN, "c_infinity_is_no_number"},
        Case{"nan", 0, NaN, "c_nan_is_no_number"},
        Case{"Infinity", 0, INFINITY, "infinity"},
        Case{"-Infinity", 0, -INFINITY, "minus_infinity"},
        Case{"", 0, 0, "empty"},
        Case{"2147483647", 2147483647, 2147483647.0, "int_max"},
        Case{"2147483648", -2147483647 - 1, 2147483648.0, "wraps_past_int_max"},
        Case{"4294967297", 1, 4294967297.0, "wraps_modulo_2_32"},
        Case{"1e400", 0, INFINITY, "overflow_is_infinite"}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.label; });

TEST(AttributeConversion, TextIsTakenUnchanged) {
    pugi::xml_document doc;
    pugi::xml_node e = doc.append_child("e");
    e.append_attribute("des") = "  spaced, 'quoted' & <marked>  ";
    EXPECT_EQ(AttributeConversion::text(e, "des"), "  spaced, 'quoted' & <marked>  ");
}

} // namespace
} // namespace velmora
