# The music pieces are synthesised at build time by a small tool and compiled into the program
# (see src/init/BuiltMusic.hpp), so that a window never makes one while it runs.
add_executable(velmora-music src/app/music.cpp)
target_link_libraries(velmora-music PRIVATE game_res)

set(VELMORA_MUSIC_DIR ${CMAKE_BINARY_DIR}/generated/music)
set(VELMORA_MUSIC_SOURCE ${VELMORA_MUSIC_DIR}/BuiltMusicData.cpp)
# A sanitizer build runs the tool too; what the system's libraries keep until exit is no leak
# of ours and must not fail the build.
add_custom_command(
  OUTPUT ${VELMORA_MUSIC_SOURCE}
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:velmora-music> ${VELMORA_MUSIC_DIR}
  DEPENDS velmora-music
  COMMENT "Synthesising the music"
  VERBATIM)
target_sources(game_start PRIVATE ${VELMORA_MUSIC_SOURCE})
