#include "app/cli/output_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/cli/file_descriptor.h"
#include "app/cli/file_error.h"

namespace drawonme {

namespace {

// Holds the termination signals while it lives; any that arrive meanwhile take effect when it
// ends.
class TerminationSignalsHeld {
  public:
    TerminationSignalsHeld() noexcept {
        sigset_t held;
        sigemptyset(&held);
        for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
            sigaddset(&held, signal);
        }
        sigprocmask(SIG_BLOCK, &held, &m_previous);
    }
    ~TerminationSignalsHeld() { sigprocmask(SIG_SETMASK, &m_previous, nullptr); }
    TerminationSignalsHeld(const TerminationSignalsHeld&) = delete;
    TerminationSignalsHeld& operator=(const TerminationSignalsHeld&) = delete;

  private:
    sigset_t m_previous{};
};

// A temporary file's name; the file is removed with it unless it was renamed into place.
class TemporaryName {
  public:
    TemporaryName() = default;
    TemporaryName(const TemporaryName&) = delete;
    TemporaryName& operator=(const TemporaryName&) = delete;
    ~TemporaryName() {
        if (!path.empty()) {
            ::unlink(path.c_str());
        }
    }

    std::string path;  // empty when there is nothing to remove
};

struct FreeDeleter {
    void operator()(char* text) const noexcept { std::free(text); }
};

// The mode a new file gets: read and write for all, less the umask.
mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// One output on its way: a temporary file beside the file it will replace, or the target
// itself when that exists and is not a regular file.
class PendingFile {
  public:
    explicit PendingFile(const std::string& target) : m_target(target), m_destination(target) {
        struct stat status {};
        const bool exists = ::stat(target.c_str(), &status) == 0;
        if (exists && !S_ISREG(status.st_mode)) {
            m_file = FileDescriptor(::open(target.c_str(), O_WRONLY | O_CLOEXEC));
            if (!m_file.valid()) {
                throw fileError("write", target, errno);
            }
            return;
        }
        struct stat link {};
        if (exists && ::lstat(target.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
            const std::unique_ptr<char, FreeDeleter> resolved(::realpath(target.c_str(), nullptr));
            if (!resolved) {
                throw fileError("write", target, errno);
            }
            m_destination = resolved.get();
        }
        const std::size_t slash = m_destination.rfind('/');
        const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
        std::string pattern =
            m_destination.substr(0, nameStart) + "." + m_destination.substr(nameStart) + ".XXXXXX";
        const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (fd < 0) {
            throw fileError("write", target, errno);
        }
        m_temporary.path = std::move(pattern);
        m_file = FileDescriptor(fd);
        if (::fchmod(fd, exists ? status.st_mode & 07777 : newFileMode()) != 0) {
            throw fileError("write", target, errno);
        }
    }

    // Writes the content in full and closes the file, synced to the disk when it will be
    // renamed into place.
    void write(std::span<const std::byte> content) {
        if (const int error = writeAll(m_file.get(), content)) {
            throw fileError("write", m_target, error);
        }
        if (!m_temporary.path.empty() && ::fsync(m_file.get()) != 0) {
            throw fileError("write", m_target, errno);
        }
        if (const int error = m_file.close()) {
            throw fileError("write", m_target, error);
        }
    }

    void commit() {
        if (m_temporary.path.empty()) {
            return;
        }
        if (::rename(m_temporary.path.c_str(), m_destination.c_str()) != 0) {
            throw fileError("write", m_target, errno);
        }
        m_temporary.path.clear();
    }

  private:
    std::string m_target;       // as named, for messages
    std::string m_destination;  // the file that will be replaced
    TemporaryName m_temporary;  // removed after m_file is closed
    FileDescriptor m_file;
};

}  // namespace

void writeFilesAtomically(std::span<const OutputFile> files) {
    const TerminationSignalsHeld held;
    std::vector<std::unique_ptr<PendingFile>> pending;
    for (const OutputFile& file : files) {
        pending.push_back(std::make_unique<PendingFile>(file.path));
        pending.back()->write(file.content);
    }
    for (const std::unique_ptr<PendingFile>& file : pending) {
        file->commit();
    }
}

}  // namespace drawonme
