# Writes the page's service worker from its template, naming the cache after this build:
#
#   cmake -DSITE=dir -DFILES="index.html;..." -DVERSION=1.0.0 -DTEMPLATE=service-worker.js.in
#         -DOUTPUT=dir/service-worker.js -P make_service_worker.cmake
#
# The name is the project's version and a digest of every file the worker keeps, so any
# change to the page makes a new worker, which browsers install at the next visit.
foreach(variable SITE FILES VERSION TEMPLATE OUTPUT)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "make_service_worker.cmake needs -D${variable}=...")
    endif()
endforeach()

set(digests "")
set(quoted "'./'")
foreach(file IN LISTS FILES)
    file(SHA256 "${SITE}/${file}" digest)
    string(APPEND digests "${file} ${digest}\n")
    string(APPEND quoted ", '${file}'")
endforeach()
string(SHA256 digest "${digests}")
string(SUBSTRING "${digest}" 0 16 digest)

set(DRAWONME_SITE_FILES "${quoted}")
set(DRAWONME_SITE_VERSION "${VERSION}-${digest}")
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
