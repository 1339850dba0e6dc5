#include "app/cli/output_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/cli/file_descriptor.h"
#include "app/cli/file_error.h"
#include "app/cli/termination_cleanup.h"

namespace drawonme {

namespace {

struct FreeDeleter {
    void operator()(char* text) const noexcept { std::free(text); }
};

// The mode a new file gets: read and write for all, less the umask.
mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The longest file name `folder` takes, in bytes.
std::size_t longestName(const std::string& folder) {
    const long longest = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    return longest > 0 ? static_cast<std::size_t>(longest) : NAME_MAX;
}

// A file of ours beside a target, removed when this ends or the program is interrupted,
// unless it was given up: renamed into place, or left for the user. It stays where it was
// made, since the cleanup holds its name.
class TemporaryFile {
  public:
    // Makes ".NAME<tag>XXXXXX" beside `destination`, with `tag` ".", ".old." ...; NAME is cut
    // short where the whole would be longer than the folder takes, so that any name that fits
    // has its temporary files.
    TemporaryFile(TerminationCleanup& cleanup, const std::string& destination, std::string_view tag)
        : m_cleanup(cleanup) {
        const std::size_t slash = destination.rfind('/');
        const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
        const std::string folder = destination.substr(0, nameStart);
        constexpr std::string_view kUnique = "XXXXXX";
        const std::size_t added = 1 + tag.size() + kUnique.size();
        const std::size_t longest = longestName(folder.empty() ? "." : folder);
        const std::string name =
            destination.substr(nameStart, longest > added ? longest - added : 0);
        m_path = folder + "." + name + std::string(tag) + std::string(kUnique);
        // Made and remembered with the signals held, so that no interruption comes between.
        const TerminationSignalsHeld held;
        m_file = FileDescriptor(::mkostemp(m_path.data(), O_CLOEXEC));
        if (!m_file.valid()) {
            m_path.clear();
            return;
        }
        try {
            m_cleanup.remember(m_path.c_str());
        } catch (...) {
            ::unlink(m_path.c_str());
            throw;
        }
    }
    ~TemporaryFile() {
        if (!m_path.empty()) {
            ::unlink(m_path.c_str());
            m_cleanup.forget(m_path.c_str());
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // False when the file could not be made; errno says why.
    [[nodiscard]] bool made() const noexcept { return !m_path.empty(); }
    [[nodiscard]] const std::string& path() const noexcept { return m_path; }
    [[nodiscard]] FileDescriptor& file() noexcept { return m_file; }

    // The file is no longer ours to remove.
    void giveUp() noexcept {
        m_cleanup.forget(m_path.c_str());
        m_path.clear();
    }

  private:
    TerminationCleanup& m_cleanup;
    std::string m_path;  // empty when there is nothing to remove
    FileDescriptor m_file;
};

// One output on its way: a temporary file beside the file it will replace, or the target
// itself when that exists and is not a regular file.
class PendingFile {
  public:
    PendingFile(const std::string& target, TerminationCleanup& cleanup)
        : m_target(target), m_destination(target), m_cleanup(cleanup) {
        struct stat status {};
        const bool exists = ::stat(target.c_str(), &status) == 0;
        if (exists && !S_ISREG(status.st_mode)) {
            return;  // written directly, and opened only then: a pipe waits for its reader
        }
        struct stat link {};
        if (exists && ::lstat(target.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
            const std::unique_ptr<char, FreeDeleter> resolved(::realpath(target.c_str(), nullptr));
            if (!resolved) {
                throw fileError("write", target, errno);
            }
            m_destination = resolved.get();
        }
        m_replaces = exists;
        m_mode = exists ? status.st_mode & 07777 : newFileMode();
        m_temporary.emplace(m_cleanup, m_destination, ".");
        if (!m_temporary->made()) {
            throw fileError("write", target, errno);
        }
        if (::fchmod(m_temporary->file().get(), m_mode) != 0) {
            throw fileError("write", target, errno);
        }
    }

    [[nodiscard]] bool direct() const noexcept { return !m_temporary.has_value(); }

    // Writes the content in full and closes the file, synced to the disk when it will be
    // renamed into place.
    void write(std::span<const std::byte> content) {
        FileDescriptor direct;
        if (!m_temporary) {
            direct = FileDescriptor(::open(m_target.c_str(), O_WRONLY | O_CLOEXEC));
            if (!direct.valid()) {
                throw fileError("write", m_target, errno);
            }
        }
        FileDescriptor& file = m_temporary ? m_temporary->file() : direct;
        if (const int error = writeAll(file.get(), content)) {
            throw fileError("write", m_target, error);
        }
        if (m_temporary && ::fsync(file.get()) != 0) {
            throw fileError("write", m_target, errno);
        }
        if (const int error = file.close()) {
            throw fileError("write", m_target, error);
        }
    }

    // Keeps the content of the file this one replaces, so that undo() can bring it back: a
    // second link to it, or a copy where links are refused (another file system bound over
    // it, a file system without links, a file of another user in a sticky folder).
    void keepOldContent() {
        if (direct() || !m_replaces) {
            return;
        }
        m_old.emplace(m_cleanup, m_destination, ".old.");
        if (!m_old->made()) {
            throw fileError("write", m_target, errno);
        }
        // The name is free for the link from the moment the empty file is gone; no one else
        // takes a name of this pattern.
        if (::unlink(m_old->path().c_str()) != 0) {
            throw fileError("write", m_target, errno);
        }
        if (::link(m_destination.c_str(), m_old->path().c_str()) == 0) {
            m_old->file().close();
            return;
        }
        FileDescriptor copy(
            ::open(m_old->path().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, m_mode));
        const FileDescriptor original(::open(m_destination.c_str(), O_RDONLY | O_CLOEXEC));
        if (!copy.valid() || !original.valid()) {
            throw fileError("write", m_target, errno);
        }
        if (const int error = copyAll(original.get(), copy.get())) {
            throw fileError("write", m_target, error);
        }
        if (const int error = copy.close()) {
            throw fileError("write", m_target, error);
        }
    }

    // Renames the temporary file into place; returns 0 or the errno of the failure.
    [[nodiscard]] int commit() noexcept {
        if (direct()) {
            return 0;
        }
        if (::rename(m_temporary->path().c_str(), m_destination.c_str()) != 0) {
            return errno;
        }
        m_temporary->giveUp();
        return 0;
    }

    // Brings back what commit() replaced: the old content, or no file where there was none.
    // Returns 0 or the errno of the failure; the old content then stays in its own file.
    [[nodiscard]] int undo() noexcept {
        if (direct()) {
            return 0;
        }
        if (!m_old) {
            return ::unlink(m_destination.c_str()) == 0 ? 0 : errno;
        }
        if (::rename(m_old->path().c_str(), m_destination.c_str()) != 0) {
            const int error = errno;
            m_old->giveUp();
            return error;
        }
        m_old->giveUp();
        return 0;
    }

    [[nodiscard]] const std::string& target() const noexcept { return m_target; }
    [[nodiscard]] std::string oldContentPath() const { return m_old ? m_old->path() : ""; }

  private:
    std::string m_target;       // as named, for messages
    std::string m_destination;  // the file that will be replaced
    TerminationCleanup& m_cleanup;
    bool m_replaces = false;
    mode_t m_mode = 0;
    std::optional<TemporaryFile> m_temporary;  // the new content; none when written directly
    std::optional<TemporaryFile> m_old;        // the replaced file's content, until done
};

// Renames every temporary file into place, or, when one cannot be, undoes those before it.
// Returns normally only when all are in place.
void commitAll(std::vector<std::unique_ptr<PendingFile>>& pending) {
    for (std::size_t i = 0; i < pending.size(); ++i) {
        const int error = pending[i]->commit();
        if (error == 0) {
            continue;
        }
        std::string message = fileError("write", pending[i]->target(), error).what();
        for (std::size_t j = i; j-- > 0;) {
            const std::string kept = pending[j]->oldContentPath();
            if (const int undoError = pending[j]->undo()) {
                message += "; " + pending[j]->target() + " could not be put back (" +
                           std::strerror(undoError) + "): its old content is in " + kept;
            }
        }
        throw FileError(message);
    }
}

}  // namespace

void writeFilesAtomically(std::span<const OutputFile> files) {
    TerminationCleanup cleanup;
    std::vector<std::unique_ptr<PendingFile>> pending;
    for (const OutputFile& file : files) {
        pending.push_back(std::make_unique<PendingFile>(file.path, cleanup));
        if (!pending.back()->direct()) {
            pending.back()->write(file.content);
        }
    }
    for (const std::unique_ptr<PendingFile>& file : pending) {
        file->keepOldContent();
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (pending[i]->direct()) {
            pending[i]->write(files[i].content);
        }
    }
    const TerminationSignalsHeld held;
    commitAll(pending);
    // The old contents go with `pending`, before the signals are let through.
    pending.clear();
}

}  // namespace drawonme
