// Synthesises the music pieces at build time, so that the program carries them and never has
// to make them while a window is up:
//     velmora-music DIR   ->   DIR/music-<id>.pcm for every piece, and DIR/BuiltMusicData.cpp
// The source file puts each piece's raw 16-bit samples into the program (an assembler
// .incbin of the .pcm file) and lists them for BuiltMusic. Its comments carry each file's size
// and checksum, so that a compiler cache never hands back an object built from older samples.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>

#include "res/sound/SoundCatalogue.hpp"

namespace {

namespace fs = std::filesystem;
using velmora::res::SoundCatalogue;

uint64_t fnv1a(const std::vector<int16_t>& samples) {
    uint64_t hash = 1469598103934665603ull;
    const auto* bytes = reinterpret_cast<const unsigned char*>(samples.data());
    for (size_t i = 0; i < samples.size() * sizeof(int16_t); ++i) {
        hash ^= bytes[i];
        hash *= 1099511628211ull;
    }
    return hash;
}

bool writeSamples(const fs::path& file, const platform::PcmData& pcm) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(pcm.samples.data()),
              static_cast<std::streamsize>(pcm.samples.size() * sizeof(int16_t)));
    out.close();
    return static_cast<bool>(out);
}

// The path as it stands inside the assembler's string inside the C++ string: a build folder
// holds no quotes, backslashes or line breaks, and one that does is refused.
bool plainPath(const fs::path& file) { return file.string().find_first_of("\"\\\n") == std::string::npos; }

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: velmora-music DIR\n";
        return 2;
    }
    const fs::path dir = fs::absolute(argv[1]);
    std::error_code ec;
    fs::create_directories(dir, ec);

    std::ostringstream data, table;
    data << "// Made by velmora-music: the music pieces synthesised when the program was built.\n"
         << "#include \"init/BuiltMusic.hpp\"\n\n";
    for (int id : SoundCatalogue::musicIds()) {
        const platform::PcmData pcm = SoundCatalogue::synthesise(id);
        const fs::path file = dir / ("music-" + std::to_string(id) + ".pcm");
        if (!plainPath(file)) {
            std::cerr << "velmora-music: a path with quotes, backslashes or line breaks: " << file.string() << '\n';
            return 1;
        }
        if (!writeSamples(file, pcm)) {
            std::cerr << "velmora-music: cannot write " << file.string() << '\n';
            return 1;
        }
        const std::string name = "velmora_music_" + std::to_string(id);
        data << "// " << file.filename().string() << ": " << pcm.samples.size() * sizeof(int16_t)
             << " bytes, fnv1a " << std::hex << std::setw(16) << std::setfill('0') << fnv1a(pcm.samples) << std::dec
             << "\n"
             << "asm(\".pushsection .rodata.velmora_music,\\\"a\\\",@progbits\\n\"\n"
             << "    \".balign 4096\\n\"\n"
             << "    \".globl " << name << "\\n.hidden " << name << "\\n" << name << ":\\n\"\n"
             << "    \".incbin \\\"" << file.string() << "\\\"\\n\"\n"
             << "    \".globl " << name << "_end\\n.hidden " << name << "_end\\n" << name << "_end:\\n\"\n"
             << "    \".popsection\\n\");\n"
             << "extern \"C\" const int16_t " << name << "[], " << name << "_end[];\n\n";
        table << "    {" << id << ", " << pcm.sampleRate << ", " << pcm.channels << ", " << name << ", " << name
              << "_end},\n";
    }
    data << "namespace velmora {\n\n"
         << "namespace {\n"
         << "const BuiltMusic::Piece PIECES[] = {\n"
         << table.str() << "};\n"
         << "} // namespace\n\n"
         << "std::span<const BuiltMusic::Piece> BuiltMusic::pieces() { return PIECES; }\n\n"
         << "} // namespace velmora\n";

    const fs::path source = dir / "BuiltMusicData.cpp";
    std::ofstream out(source, std::ios::binary | std::ios::trunc);
    out << data.str();
    out.close();
    if (!out) {
        std::cerr << "velmora-music: cannot write " << source.string() << '\n';
        return 1;
    }
    return 0;
}
