/*
 * Feeds an event file to an EventParser in 64 KiB chunks, as they are read. It opens the path
 * read-only, or uses descriptor 0 for "-". Chunks may split lines anywhere, and the parser's
 * finish() gives the events at end of file.
 */
#include "app/cli/input_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "app/cli/file_descriptor.h"
#include "app/cli/file_error.h"
#include "app/events/event_file.h"

namespace drawonme {

std::vector<MouseEvent> readEventFile(const std::string& path) {
    const bool standardInput = path == "-";
    const std::string name = standardInput ? kStandardInputName : path;
    // Stays invalid for standard input, so descriptor 0 is never closed here.
    FileDescriptor owned;
    if (!standardInput) {
        owned = FileDescriptor(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
        if (!owned.valid()) {
            throw fileError("read", path, errno);
        }
    }
    const int fd = standardInput ? STDIN_FILENO : owned.get();
    EventParser parser(name);
    std::array<char, 1 << 16> buffer{};
    for (;;) {
        const long got = readSome(fd, buffer);
        if (got < 0) {
            // Uses `name`, so a failure on standard input reads "<stdin>".
            throw fileError("read", name, static_cast<int>(-got));
        }
        if (got == 0) {
            return parser.finish();
        }
        parser.add(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
    }
}

}  // namespace drawonme
