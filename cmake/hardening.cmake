# The hardening of what is shipped: Debian's flags for a package (dpkg-buildflags with every
# hardening feature: fortified sources, the strong stack protector, read-only relocations with
# immediate binding, position-independent executables), and beyond Debian 12's defaults the
# stack clash protection and the control-flow protection that g++ 12 offers. Optimisation and
# debug flags stay the build type's; the sanitizer, fuzz and web builds leave this off.
#
# Sources are fortified at level 3 rather than dpkg's 2: g++ 12 with glibc 2.36 then checks
# copies whose sizes are known only at run time too (later Debian releases do the same).
#
# The control-flow protection marks every object of ours, but the program as linked carries no
# such mark: the linker marks a program only when every input is marked, and Debian 12's C
# library start files (Scrt1.o, crti.o, crtn.o) are not. Forcing the mark (-z ibt -z shstk)
# would claim it for start code that has no branch targets marked, so it is not done.

find_program(DRAWONME_DPKG_BUILDFLAGS dpkg-buildflags
             DOC "Debian's build flags (dpkg-dev), for the hardened build")
if(NOT DRAWONME_DPKG_BUILDFLAGS)
    message(FATAL_ERROR "DRAWONME_HARDENING needs dpkg-buildflags (Debian: dpkg-dev)")
endif()

# One kind of dpkg-buildflags' flags (CPPFLAGS, CXXFLAGS, LDFLAGS) as a list, less what
# chooses optimisation or debug information. Run in the source folder, so that the file prefix
# map it gives makes the sources' paths relative.
function(drawonme_debian_flags kind result)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                ${DRAWONME_DPKG_BUILDFLAGS} --get ${kind}
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        OUTPUT_VARIABLE flags
        OUTPUT_STRIP_TRAILING_WHITESPACE
        COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags EXCLUDE REGEX "^-(g[0-9]*|O[0-9a-z]*)$")
    set(${result} ${flags} PARENT_SCOPE)
endfunction()

drawonme_debian_flags(CPPFLAGS hardening_cppflags)
list(TRANSFORM hardening_cppflags REPLACE "^-D_FORTIFY_SOURCE=2$" "-D_FORTIFY_SOURCE=3")
drawonme_debian_flags(CXXFLAGS hardening_cxxflags)
drawonme_debian_flags(LDFLAGS hardening_ldflags)
add_compile_options(${hardening_cppflags} ${hardening_cxxflags}
                    -fstack-clash-protection -fcf-protection)
add_link_options(${hardening_ldflags})
# Debian's g++ makes position-independent executables by default; this says so to every
# compiler.
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
include(CheckPIESupported)
check_pie_supported()
list(JOIN hardening_cppflags " " shown_cppflags)
list(JOIN hardening_cxxflags " " shown_cxxflags)
list(JOIN hardening_ldflags " " shown_ldflags)
message(STATUS "Hardening: ${shown_cppflags} ${shown_cxxflags} -fstack-clash-protection "
               "-fcf-protection; linking with ${shown_ldflags}")
