#include "app/cli/input_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "app/cli/file_descriptor.h"
#include "app/cli/file_error.h"

namespace drawonme {

std::string readInputFile(const std::string& path) {
    std::string text;
    if (path == "-") {
        if (const int error = readAll(STDIN_FILENO, text)) {
            throw fileError("read", kStandardInputName, error);
        }
        return text;
    }
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.valid()) {
        throw fileError("read", path, errno);
    }
    if (const int error = readAll(file.get(), text)) {
        throw fileError("read", path, error);
    }
    return text;
}

}  // namespace drawonme
