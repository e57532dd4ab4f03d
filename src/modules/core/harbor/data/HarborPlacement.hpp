#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "modules/core/res/AttributeConversion.hpp"
#include "utils/Debug.hpp"

namespace velmora {

// What the four kinds of building placement (base, camp, cannon, gate) do alike. Each placement
// class keeps its own fields, names and extra values; these fill the fields they all have.
class HarborPlacement {
public:
    // How a kind's items give the position: bases and camps keep fractions, while cannons and
    // gates stand on whole pixels (their position goes through the integer conversion).
    enum class Position { Fractional, Whole };

    // Reads the type id (which looks the type up), the side and the position of one `item`.
    template <class Placement>
    static void read(Placement& placement, const pugi::xml_node& item, Position position) {
        using C = AttributeConversion;
        placement.setCfID(C::integer(item, "cfID"));
        placement.side = C::integer(item, "side");
        placement.x = coordinate(item, "x", position);
        placement.y = coordinate(item, "y", position);
    }

    // A fresh runtime record holding the type's and the placement's shared values, for the kind
    // to complete. Null (with a debug trace) when the catalogue lacks the placement's type: such
    // a placement makes no harbor.
    template <class Record, class Placement, class Type>
    static std::shared_ptr<Record> record(const Placement& placement, const std::shared_ptr<Type>& type,
                                          const std::string& kind) {
        if (!type) {
            Debug::trace(kind + " placement names a missing " + kind + " type; no harbor made", placement.cfID());
            return nullptr;
        }
        auto vo = std::make_shared<Record>();
        vo->cfID = placement.cfID();
        vo->name = type->name;
        vo->hp = type->hp;
        vo->attack = type->attack;
        vo->des = type->des;
        vo->x = placement.x;
        vo->y = placement.y;
        vo->side = placement.side;
        return vo;
    }

private:
    static double coordinate(const pugi::xml_node& item, const char* name, Position position) {
        if (position == Position::Whole) return AttributeConversion::integer(item, name);
        return AttributeConversion::real(item, name);
    }
};

} // namespace velmora
