# Run by CPack after it has installed the project into its staging folder and before it packs
# it: adds what Debian asks of every package beyond `cmake --install`'s files. The manual page
# is compressed, and /usr/share/doc/draw-on-me holds the copyright file and the changelog,
# compressed too. The program, already
# stripped, loses the compilers' version notes as well (.comment), as Debian's own packages do. The package's version has no Debian revision (its source is this project's
# own tree), so Debian calls it native and its changelog is changelog.gz.
#
# gzip -n leaves the file's name and time out of the header, so the same input always gives
# the same bytes.
set(root "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
set(documents "${root}/share/doc/${CPACK_PACKAGE_NAME}")

# Compresses `source` into `target` with permissions rw-r--r--.
function(gzip_to source target)
    execute_process(COMMAND gzip -9nc "${source}" OUTPUT_FILE "${target}"
                    RESULT_VARIABLE status ERROR_VARIABLE errors)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "gzip could not compress ${source} (${status}): ${errors}")
    endif()
    file(CHMOD "${target}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endfunction()

set(manual_page "${root}/${CPACK_DRAWONME_MANUAL_PAGE}")
if(NOT EXISTS "${manual_page}")
    message(FATAL_ERROR "The staged install has no manual page ${manual_page}")
endif()
gzip_to("${manual_page}" "${manual_page}.gz")
file(REMOVE "${manual_page}")

file(MAKE_DIRECTORY "${documents}")
file(CHMOD "${root}/share/doc" "${documents}"
     PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                 WORLD_EXECUTE)
# file(COPY), unlike file(INSTALL), does not add the DESTDIR that CPack's install has set.
file(COPY "${CPACK_DRAWONME_COPYRIGHT}" DESTINATION "${documents}"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
gzip_to("${CPACK_DRAWONME_CHANGELOG}" "${documents}/changelog.gz")

set(program "${root}/bin/${CPACK_PACKAGE_NAME}")
execute_process(COMMAND "${CPACK_DRAWONME_OBJCOPY}" --remove-section=.comment "${program}"
                RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "objcopy could not remove .comment from ${program} (${status}): ${errors}")
endif()
