#pragma once

// A POSIX file descriptor owned by its holder, and the I/O loops that EINTR and short reads
// and writes call for.

#include <cstddef>
#include <span>
#include <utility>

namespace drawonme {

class FileDescriptor {
  public:
    FileDescriptor() noexcept = default;
    explicit FileDescriptor(int fd) noexcept : m_fd(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    FileDescriptor& operator=(FileDescriptor other) noexcept {
        std::swap(m_fd, other.m_fd);
        return *this;
    }
    ~FileDescriptor();

    [[nodiscard]] int get() const noexcept { return m_fd; }
    [[nodiscard]] bool valid() const noexcept { return m_fd >= 0; }
    // Closes now; returns 0 or the errno of a failed close (which can report a lost write).
    int close() noexcept;

  private:
    int m_fd = -1;
};

// Writes every byte; returns 0 or the errno of the failure.
[[nodiscard]] int writeAll(int fd, std::span<const std::byte> bytes) noexcept;
// Reads what `fd` holds into `buffer`, at most its size; returns the bytes read (0 at the end
// of the file) or minus the errno.
[[nodiscard]] long readSome(int fd, std::span<char> buffer) noexcept;
// Copies everything up to the end of `from` to `to`; returns 0 or the errno.
[[nodiscard]] int copyAll(int from, int to) noexcept;

}  // namespace drawonme
