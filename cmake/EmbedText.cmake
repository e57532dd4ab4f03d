# Turns a text file into a C++ source that defines `std::string_view <FUNCTION>()` returning the
# file's bytes. Run as: cmake -DINPUT=... -DOUTPUT=... -DFUNCTION=ns::Class::method
#                        -DHEADER=path/rooted/at/src.hpp -P EmbedText.cmake
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hexLength)
math(EXPR size "${hexLength} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
# Break the byte list into lines of 16 so the generated file stays readable.
string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){16})" "\\1\n    " bytes "${bytes}")
file(WRITE "${OUTPUT}"
"// Generated from ${INPUT} at build time; do not edit.
#include \"${HEADER}\"

#include <cstddef>

namespace {
const unsigned char embeddedBytes[] = {
    ${bytes}0x00};
constexpr std::size_t embeddedSize = ${size};
} // namespace

std::string_view ${FUNCTION}() {
    return std::string_view(reinterpret_cast<const char*>(embeddedBytes), embeddedSize);
}
")
