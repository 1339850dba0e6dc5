/*
 * Builds a FileError whose message joins the verb, the path and the strerror text of the error
 * number.
 */
#include "app/cli/file_error.h"

#include <cstring>

namespace drawonme {

FileError fileError(const char* verb, const std::string& path, int errorNumber) {
    return FileError(std::string("cannot ") + verb + " " + path + ": " +
                     std::strerror(errorNumber));
}

}  // namespace drawonme
