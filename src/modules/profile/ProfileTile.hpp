#pragma once
#include "component/tile/Tile.hpp"

namespace velmora {

// The three slot items; a plain tile group.
class ProfileTile : public Tile {
public:
    using Tile::Tile;
};

} // namespace velmora
