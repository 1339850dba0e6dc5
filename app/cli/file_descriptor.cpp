/*
 * Gives the owning descriptor its close and provides I/O loops that retry on EINTR. writeAll and
 * readSome are the building blocks; copyAll chains them through a 64 KiB buffer. Failures are
 * returned as errno values (negated by readSome) rather than thrown, so noexcept code can use
 * them.
 */
#include "app/cli/file_descriptor.h"

#include <unistd.h>

#include <array>
#include <cerrno>

namespace drawonme {

FileDescriptor::~FileDescriptor() {
    // The error is dropped here; a caller who needs it calls close() first, which sets m_fd to -1
    // and turns this into a no-op.
    close();
}

int FileDescriptor::close() noexcept {
    if (m_fd < 0) {
        return 0;
    }
    // The descriptor is gone after close even when it fails, so it is never retried.
    const int result = ::close(std::exchange(m_fd, -1));
    // EINTR counts as success, since the descriptor is released either way.
    return result == 0 || errno == EINTR ? 0 : errno;
}

int writeAll(int fd, std::span<const std::byte> bytes) noexcept {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        // A short write moves past what was written: with 100 bytes and 60 written, the next call
        // gets the last 40.
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return 0;
}

long readSome(int fd, std::span<char> buffer) noexcept {
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got >= 0) {
            // Zero is end of file and is returned as it is.
            return got;
        }
        if (errno != EINTR) {
            return -errno;
        }
    }
}

int copyAll(int from, int to) noexcept {
    std::array<char, 1 << 16> buffer{};
    for (;;) {
        const long got = readSome(from, buffer);
        if (got <= 0) {
            // Zero at end of file gives 0; a negative count turns back into a positive errno.
            return static_cast<int>(-got);
        }
        const std::span<const char> bytes(buffer.data(), static_cast<std::size_t>(got));
        if (const int error = writeAll(to, std::as_bytes(bytes))) {
            return error;
        }
    }
}

}  // namespace drawonme
