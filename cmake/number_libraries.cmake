# The two header-only libraries behind number text: dragonbox writes the shortest digits of a
# Single or a Double, fast_float reads a decimal. Both build for the host and for WebAssembly
# alike; this defines dragonbox::dragonbox and FastFloat::fast_float for either.
#
# Natively they are found through the CMake packages they install. em++ must not see the host's
# whole /usr/include (its C and C++ headers would shadow em++'s own), so for WebAssembly each is
# found by its own include folder, beside the tools in use (see emscripten.cmake), and only that
# folder is given to the compiler.

if(NOT EMSCRIPTEN)
    find_package(dragonbox 1.1 CONFIG REQUIRED)
    find_package(FastFloat 3.9 CONFIG REQUIRED)
    return()
endif()

set(include_folders)
foreach(prefix IN LISTS drawonme_tool_prefixes)
    list(APPEND include_folders "${prefix}/include")
endforeach()

# dragonbox installs into a folder of its own, e.g. include/dragonbox-1.1.3/dragonbox/.
set(dragonbox_candidates)
foreach(folder IN LISTS include_folders)
    file(GLOB found LIST_DIRECTORIES true "${folder}/dragonbox-*")
    list(APPEND dragonbox_candidates ${found})
endforeach()
drawonme_find_host_folder(DRAWONME_DRAGONBOX_INCLUDE dragonbox/dragonbox.h libdragonbox-dev
                          ${dragonbox_candidates})
add_library(dragonbox::dragonbox INTERFACE IMPORTED)
target_include_directories(dragonbox::dragonbox SYSTEM INTERFACE "${DRAWONME_DRAGONBOX_INCLUDE}")

# fast_float's headers lie in include/fast_float/ itself, beside every other package's: the
# compiler gets a folder of the build that holds nothing but a link to them.
drawonme_find_host_folder(DRAWONME_FAST_FLOAT_INCLUDE fast_float/fast_float.h libfast-float-dev
                          ${include_folders})
set(fast_float_only "${PROJECT_BINARY_DIR}/fast_float_include")
file(MAKE_DIRECTORY "${fast_float_only}")
file(CREATE_LINK "${DRAWONME_FAST_FLOAT_INCLUDE}/fast_float" "${fast_float_only}/fast_float"
     SYMBOLIC)
add_library(FastFloat::fast_float INTERFACE IMPORTED)
target_include_directories(FastFloat::fast_float SYSTEM INTERFACE "${fast_float_only}")
