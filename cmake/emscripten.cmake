# The WebAssembly build with em++: what every target needs, and GoogleTest from its sources.
#
# The toolchain is the one `emcmake` passes in; the tools it needs are looked for beside the
# tools in use (the same system prefix as cmake and em++), never at a fixed path.

# A drawing grows without bound, and some tests hold millions of values.
add_link_options(-sALLOW_MEMORY_GROWTH=1)

# The prefixes of the running cmake and of em++, e.g. /usr for /usr/bin/cmake.
set(drawonme_tool_prefixes)
foreach(tool IN ITEMS "${CMAKE_COMMAND}" "${CMAKE_CXX_COMPILER}")
    get_filename_component(folder "${tool}" REALPATH)
    get_filename_component(folder "${folder}" DIRECTORY)
    get_filename_component(folder "${folder}" DIRECTORY)
    list(APPEND drawonme_tool_prefixes "${folder}")
endforeach()
list(REMOVE_DUPLICATES drawonme_tool_prefixes)

# The tests run under Node. emcmake names node with a flag for threads that newer Node versions
# refuse to start with; the tests use no threads, so plain node runs them then.
find_program(DRAWONME_NODE NAMES node nodejs REQUIRED)
if(CMAKE_CROSSCOMPILING_EMULATOR)
    execute_process(COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} -e ""
                    RESULT_VARIABLE emulator_refused OUTPUT_QUIET ERROR_QUIET)
endif()
if(NOT CMAKE_CROSSCOMPILING_EMULATOR OR emulator_refused)
    set(CMAKE_CROSSCOMPILING_EMULATOR "${DRAWONME_NODE}" CACHE STRING
        "Runs the WebAssembly tests" FORCE)
endif()

# drawonme_find_host_folder(VARIABLE FILE DEBIAN_PACKAGE FOLDERS...): sets the cache variable
# VARIABLE to the one of FOLDERS that holds FILE, a path relative to it, looked for on the host
# rather than in em++'s own system root; stops with a message naming the Debian package when
# none does.
function(drawonme_find_host_folder variable file package)
    find_path(${variable} NAMES "${file}" PATHS ${ARGN} NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
              DOC "The folder that holds ${file}")
    if(NOT ${variable})
        message(FATAL_ERROR "${file} was not found (Debian: ${package}); set ${variable} to "
                            "the folder that holds it")
    endif()
endfunction()

# em++ runs its JavaScript optimiser under Node, which must find the `acorn` module. A node that
# is not the system's own does not look in the system-wide module folder, so the link steps get
# that folder in NODE_PATH when node alone cannot find acorn.
execute_process(COMMAND "${DRAWONME_NODE}" -e "require.resolve('acorn')"
                RESULT_VARIABLE node_lacks_acorn OUTPUT_QUIET ERROR_QUIET)
if(node_lacks_acorn)
    set(module_folders)
    foreach(prefix IN LISTS drawonme_tool_prefixes)
        list(APPEND module_folders "${prefix}/share/nodejs" "${prefix}/lib/nodejs"
             "${prefix}/lib/node_modules")
    endforeach()
    find_path(DRAWONME_NODE_MODULES NAMES acorn/package.json PATHS ${module_folders}
              NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
              DOC "A Node module folder holding acorn, for em++'s JavaScript optimiser")
    if(NOT DRAWONME_NODE_MODULES)
        message(FATAL_ERROR "em++ needs the Node module acorn (Debian: node-acorn); set "
                            "DRAWONME_NODE_MODULES to the folder that holds it")
    endif()
    set(CMAKE_CXX_LINKER_LAUNCHER "${CMAKE_COMMAND}" -E env
        "NODE_PATH=${DRAWONME_NODE_MODULES}")
endif()

# GoogleTest is not installed for WebAssembly: it is built here from its sources (Debian's
# googletest package puts them under <prefix>/src/googletest), with the same flags as the rest.
# Defines the GTest:: targets that find_package(GTest) would.
function(drawonme_add_googletest_from_source)
    set(candidates)
    foreach(prefix IN LISTS drawonme_tool_prefixes)
        list(APPEND candidates "${prefix}/src/googletest")
    endforeach()
    drawonme_find_host_folder(DRAWONME_GOOGLETEST_SOURCES googletest/include/gtest/gtest.h
                              googletest ${candidates})
    set(gtest_disable_pthreads ON CACHE BOOL "WebAssembly tests run on one thread")
    set(INSTALL_GTEST OFF CACHE BOOL "Nothing of GoogleTest is installed")
    add_subdirectory("${DRAWONME_GOOGLETEST_SOURCES}" googletest EXCLUDE_FROM_ALL)
    foreach(library IN ITEMS gtest gtest_main gmock gmock_main)
        if(NOT TARGET GTest::${library})  # newer GoogleTest defines them itself
            add_library(GTest::${library} ALIAS ${library})
        endif()
    endforeach()
endfunction()
