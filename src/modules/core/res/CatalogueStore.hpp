#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <pugixml.hpp>

namespace velmora {

// What every catalogue store does alike: it keeps its records in document order, one per child
// element of its section, and a lookup takes the first record with the id (a document may
// repeat an id; the later record is kept but never found).
class CatalogueStore {
public:
    // Appends one new record per `tag` child of the section, each filled from its element by
    // `fill(record, element)`.
    template <class Record, class Fill>
    static void appendEach(std::vector<std::shared_ptr<Record>>& store, const pugi::xml_node& section, const char* tag,
                           Fill fill) {
        for (const pugi::xml_node& e : section.children(tag)) {
            auto vo = std::make_shared<Record>();
            fill(*vo, e);
            store.push_back(std::move(vo));
        }
    }

    // The first record with this id, or null.
    template <class Record>
    static std::shared_ptr<Record> firstWithId(const std::vector<std::shared_ptr<Record>>& store, int32_t id) {
        for (const auto& vo : store)
            if (vo->id == id) return vo;
        return nullptr;
    }
};

} // namespace velmora
