# Shared build settings: one static library per source folder, every .cpp of the folder in it.

add_library(babyrun_flags INTERFACE)
target_compile_options(babyrun_flags INTERFACE -Wall -Wextra -Wpedantic)
if(BABYRUN_WERROR)
  target_compile_options(babyrun_flags INTERFACE -Werror)
endif()
# GCC 12's optimiser reports overlapping or overflowing copies inside std::string sums that
# cannot happen (GCC bugs 105329 and 105651); with -Werror they would fail Release builds.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(babyrun_flags INTERFACE -Wno-restrict -Wno-stringop-overflow)
endif()
if(BABYRUN_SANITIZE)
  target_compile_options(babyrun_flags INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                 -fno-sanitize-recover=undefined)
  target_link_options(babyrun_flags INTERFACE -fsanitize=address,undefined)
endif()
target_include_directories(babyrun_flags INTERFACE ${PROJECT_SOURCE_DIR}/src)
target_compile_definitions(babyrun_flags INTERFACE BABYRUN_SOURCE_ASSETS="${PROJECT_SOURCE_DIR}/assets"
                                                   BABYRUN_SOURCE_ROOT="${PROJECT_SOURCE_DIR}")

# babyrun_library(<name> [EXCLUDE files...] [LINK libs...])
# Globs the .cpp files directly in the calling folder into the static library babyrun_<name>,
# which links the LINK libraries publicly: the libraries of the folders it includes, top first
# (scripts/check-layering holds the list to the includes), and the outside ones it uses.
function(babyrun_library name)
  cmake_parse_arguments(ARG "" "" "EXCLUDE;LINK" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${ex})
  endforeach()
  if(NOT sources)
    # An empty folder still gets a target so dependents can link it before its code lands.
    set(sources ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(babyrun_${name} STATIC ${sources})
  target_link_libraries(babyrun_${name} PUBLIC babyrun_flags ${ARG_LINK})
endfunction()

# The browser build (Emscripten): C++ exceptions on (the JSON reader reports errors with
# them), the <coroutine> header that Debian's Emscripten lacks, and the header-only libraries
# from the system's /usr/include, seen through a folder of their own so that the rest of it
# (the host's C library) stays out.
if(EMSCRIPTEN)
  set(_host_headers ${CMAKE_BINARY_DIR}/host-headers)
  file(MAKE_DIRECTORY ${_host_headers})
  foreach(_lib nlohmann stb)
    if(NOT EXISTS /usr/include/${_lib})
      message(FATAL_ERROR "/usr/include/${_lib} is missing (scripts/install-deps installs it)")
    endif()
    file(CREATE_LINK /usr/include/${_lib} ${_host_headers}/${_lib} SYMBOLIC)
  endforeach()
  target_include_directories(babyrun_flags SYSTEM INTERFACE ${_host_headers})
  target_compile_options(babyrun_flags INTERFACE -fexceptions -Wno-deprecated-experimental-coroutine)
  target_link_options(babyrun_flags INTERFACE -fexceptions)
  target_include_directories(babyrun_flags SYSTEM INTERFACE ${PROJECT_SOURCE_DIR}/src/platform/web/compat)
  # Two thirds of the sources read the JSON library through the component fields; parsed once
  # per library, it halves the browser build's time.
  target_precompile_headers(babyrun_flags INTERFACE <nlohmann/json.hpp> <string> <vector> <memory> <functional>)
endif()
