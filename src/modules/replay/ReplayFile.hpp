#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "modules/core/scenario/data/BattleRecord.hpp"

namespace velmora {

// The text form of a battle's record, for replays and for battles kept to be resumed:
//
//   velmora-replay 1              the format and its version
//   build 3f9c...                 the build that played it (only that build reads it)
//   level 12                      0 to 26
//   difficulty normal             easy, normal or hard (the level select's tabs)
//   seed 8812734                  the battle's random seed
//   ticks 9000                    how many ticks the record covers
//   412 pointerDown 231.5 270 0 0 the inputs, one a line: tick, kind, numbers (see kinds());
//   ...                           ticks never go down and none is past `ticks`
//   result win 32 3 125 850       a finished battle: win or loss, kills, losses, seconds, score
//   end 1234                      the number of input lines, which also shows the file is whole
//
// Reading is strict and bounded: a regular file of at most MAX_BYTES, every line in its place,
// every number whole where it must be and inside its range. Whatever is wrong is refused with one
// line that says where and what; nothing half-read is ever given back.
class ReplayFile {
public:
    static constexpr const char* MAGIC = "velmora-replay";
    static constexpr int VERSION = 1;
    static constexpr std::size_t MAX_BYTES = 16u << 20;
    static constexpr int LAST_LEVEL = 26;
    // Counts of the result line: far beyond any battle.
    static constexpr long long MAX_COUNT = 1000000000;

    struct Outcome {
        bool won = false;
        long long kills = 0, losses = 0, seconds = 0, score = 0;
        bool operator==(const Outcome&) const = default;
    };

    // What a file holds.
    struct Contents {
        std::string build;
        BattleRecord record;
        std::optional<Outcome> outcome;
        bool operator==(const Contents&) const = default;
    };

    struct Read {
        std::optional<Contents> contents;
        // Empty when read; otherwise one line saying what is wrong (with "line N: " in front
        // when it is one line's fault).
        std::string error;
        // Whole and well formed, but made by another build: kept apart so a caller can set it
        // aside rather than call it damaged.
        bool otherBuild = false;
        bool ok() const { return contents.has_value(); }
    };

    // The text of `contents`. Numbers are written so that they read back exactly.
    static std::string compose(const Contents& contents);
    // Reads a file's text; `build` is the build that may read it.
    static Read parse(std::string_view text, const std::string& build);
    // Reads the file at `path` (a regular file of at most MAX_BYTES).
    static Read load(const std::string& path, const std::string& build);

    // A kind of input as a line writes it: its name and its numbers, in order.
    struct Number {
        const char* name;
        bool whole; // whole numbers only
        double min, max;
        double (*get)(const platform::InputEvent&);
        void (*set)(platform::InputEvent&, double);
    };
    struct Kind {
        platform::InputEvent::Kind kind;
        std::vector<Number> numbers;
    };
    static const std::vector<Kind>& kinds();
    static const Kind* kindNamed(std::string_view name);
    static const Kind& kindOf(platform::InputEvent::Kind kind);
};

} // namespace velmora
