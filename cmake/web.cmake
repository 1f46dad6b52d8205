# The web flavour (scripts/web): the game as a page, built by Emscripten against the libraries
# scripts/web-deps built from Debian's sources. docs/web.md tells how it fits together.

# The page's files: the assets at /assets, and the two font faces at the paths the game looks at
# first (a page has no system fonts).
set_target_properties(boltbox_app PROPERTIES COMPILE_DEFINITIONS "BOLTBOX_ASSETS_DIR=\"/assets\"")
set(BOLTBOX_WEB_FONTS
  /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
  /usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf)

# Bad input is reported through exceptions (the store, the level files): keep them catchable. The
# toolchain's coroutines are its C++ library's experimental ones (platform/engine/coroutine.h), and
# a routine handing over to the next one is a tail call: WebAssembly's tail calls, which every
# current browser has.
# Nearly all of a source file's text is these headers: each layer parses them once.
foreach(layer ${BOLTBOX_LAYERS})
  target_compile_options(boltbox_${layer} PUBLIC -fexceptions -mtail-call -Wno-deprecated-experimental-coroutine)
  target_precompile_headers(boltbox_${layer} PRIVATE
    <nlohmann/json.hpp> <spdlog/spdlog.h> <algorithm> <array> <chrono> <cmath> <cstdint> <filesystem>
    <functional> <map> <memory> <optional> <string> <string_view> <unordered_map> <variant> <vector>)
endforeach()

# A page has no command line: the scripted verbs (drive, sim's tap scripts) stay out. They read
# numbers with the floating-point from_chars the toolchain's C++ library lacks.
get_target_property(app_sources boltbox_app SOURCES)
list(FILTER app_sources EXCLUDE REGEX "/src/app/(drive/|sim)")
set_target_properties(boltbox_app PROPERTIES SOURCES "${app_sources}")

file(GLOB WEB_SOURCES CONFIGURE_DEPENDS src/app/web/*.cpp)
add_executable(boltbox_web ${WEB_SOURCES})
target_link_libraries(boltbox_web PRIVATE boltbox_app)
set_target_properties(boltbox_web PROPERTIES OUTPUT_NAME index SUFFIX .html)

set(web_files "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets")
foreach(font ${BOLTBOX_WEB_FONTS})
  list(APPEND web_files "SHELL:--preload-file ${font}@${font}")
endforeach()
target_link_options(boltbox_web PRIVATE
  -fexceptions
  -mtail-call
  "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/web/shell.html"
  ${web_files}
  -lidbfs.js
  -sALLOW_MEMORY_GROWTH=1
  -sFORCE_FILESYSTEM=1
  # Debian's toolchain fails at minifying the page (it calls htmlmin wrongly); it is small anyway.
  -sMINIFY_HTML=0
  -sEXPORTED_FUNCTIONS=_main,_boltbox_web_state,_boltbox_web_autoplay
  -sEXPORTED_RUNTIME_METHODS=UTF8ToString
  # SDL's audio calls two helpers of the toolchain's library (autoResumeAudioContext, dynCall) that
  # it does not bring along; their names start with '$', so they are listed in a file.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cmake/web/sdl_audio_helpers.json")
set_property(TARGET boltbox_web APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/shell.html")
