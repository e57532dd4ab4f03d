#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/loader/InstanceSize.hpp"
#include "platform/loader/LibraryFile.hpp"
#include "platform/sound/ToneSynth.hpp"

namespace pugi {
class xml_node;
}

namespace platform {

// Reads the XML of a library file (the format is described in LibraryFile.hpp) into a
// LibraryFile, checking everything a later instance would trip over: bad numbers and colours,
// unknown elements, duplicate names, a name reused for a different symbol, self-containing
// symbols, and every limit of LibraryLimits. The first problem found is the error, with the
// element it was found in. Nothing is built here (sounds are synthesised when first made), so
// a refused file costs no more than reading its text.
class LibraryParser {
public:
    // What an instance of a symbol from outside the file (one of the program's own) builds;
    // none when nothing of that name is known.
    using OutsideSize = LibraryFile::OutsideSize;
    // `outside` is asked once for each outside symbol the file places; without it such a
    // child counts as the one placeholder clip it would be.
    std::shared_ptr<LibraryFile> parse(const std::string& xml, OutsideSize outside = {});
    const std::string& error() const { return error_; }

private:
    bool fail(const pugi::xml_node& at, const std::string& why);
    bool readLibrary(const pugi::xml_node& lib);
    bool readSymbol(const pugi::xml_node& node);
    bool readFrame(const pugi::xml_node& node, LibraryFile::SymbolDef& symbol);
    bool readShape(const pugi::xml_node& node, LibraryFile::ShapeDef& shape);
    bool readPaint(const pugi::xml_node& node, LibraryFile::Paint& paint);
    bool readPath(const pugi::xml_node& node, const std::string& d, LibraryFile::ShapeDef& shape);
    bool readPoints(const pugi::xml_node& node, const std::string& text, LibraryFile::ShapeDef& shape);
    bool readText(const pugi::xml_node& node, LibraryFile::TextDef& text);
    bool readPlacement(const pugi::xml_node& node, LibraryFile::Placement& placement);
    bool readSound(const pugi::xml_node& node);
    bool readTone(const pugi::xml_node& node, Tone& tone);
    // A number attribute within [lo, hi]; a missing attribute leaves `out` as it is.
    bool number(const pugi::xml_node& node, const char* attr, double& out, double lo, double hi);
    bool coordinate(const pugi::xml_node& node, const char* attr, double& out);
    bool size(const pugi::xml_node& node, const char* attr, double& out);
    bool flag(const pugi::xml_node& node, const char* attr, bool& out);
    bool colour(const pugi::xml_node& node, const char* attr, std::optional<uint32_t>& out);
    bool claimName(const pugi::xml_node& node, const std::string& name);
    bool checkNoCycles();
    bool checkInstanceSizes();
    bool checkSounds();
    InstanceSize outsideSize(const std::string& symbol);

    std::shared_ptr<LibraryFile> file_;
    std::set<std::string> names_;
    // The named slots of the symbol being read.
    std::unordered_map<std::string, int> slotsByName_;
    std::string error_;
    OutsideSize outside_;
    std::map<std::string, InstanceSize> outsideSizes_;
};

} // namespace platform
