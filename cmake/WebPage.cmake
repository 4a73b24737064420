# The browser build's page in BABYRUN_WEB_DIR: the game as babyrun.js and babyrun.wasm, the
# assets and the game's font packed into babyrun.data, and index.html that loads them.

set(_web_source ${PROJECT_SOURCE_DIR}/src/platform/web)
set(_font /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
if(NOT EXISTS ${_font})
  message(FATAL_ERROR "${_font} is missing (scripts/install-deps installs fonts-dejavu-core)")
endif()
file(GLOB_RECURSE _assets CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)

set_target_properties(babyrun PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${BABYRUN_WEB_DIR} SUFFIX .js
                                         LINK_DEPENDS "${_assets};${_font}")
target_link_options(babyrun PRIVATE
  -sENVIRONMENT=web
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1
  -sEXPORTED_RUNTIME_METHODS=UTF8ToString
  -lidbfs.js
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${_font}@/assets/Fonts/DejaVuSans-Bold.ttf")

configure_file(${_web_source}/index.html ${BABYRUN_WEB_DIR}/index.html COPYONLY)
