/*
 * Takes an event file in two steps so that nothing changes before the window exists. The
 * constructor opens the path without creating or truncating; a missing file only has its folder
 * checked. take() locks a regular file exclusively and decides whether it must be emptied. start()
 * then creates or truncates, and record() writes each move straight to the descriptor. The call
 * order is constructor, start() once, then record().
 */
#include "app/cli/event_recorder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <span>

#include "app/cli/command_line.h"
#include "app/cli/file_error.h"
#include "app/events/event_file.h"

namespace drawonme {

// m_fd starts as standard output, which "-" keeps, with "<stdout>" as its name in messages.
EventRecorder::EventRecorder(const std::string& path, Existing existing)
    : m_path(path), m_existing(existing), m_fd(STDOUT_FILENO) {
    if (path == "-") {
        m_path = "<stdout>";
        return;
    }
    // Neither O_CREAT nor O_TRUNC is given, so an existing file keeps its content until start().
    m_owned = FileDescriptor(::open(path.c_str(), O_WRONLY | O_CLOEXEC));
    if (!m_owned.valid() && errno == ENOENT) {
        // Made by start(): for now, only whether its folder would take it.
        const std::filesystem::path folder = std::filesystem::path(path).parent_path();
        // A bare name such as "events.txt" has an empty parent, so the current folder is checked.
        if (::access(folder.empty() ? "." : folder.c_str(), W_OK | X_OK) != 0) {
            throw fileError("record to", path, errno);
        }
        m_create = true;
        return;
    }
    if (!m_owned.valid()) {
        throw fileError("record to", path, errno);
    }
    // A pipe or device is opened here but neither locked nor emptied: take() returns false for it.
    m_fd = m_owned.get();
    struct stat status {};
    if (::fstat(m_fd, &status) != 0) {
        throw fileError("record to", path, errno);
    }
    m_empty = take(status);
}

bool EventRecorder::take(const struct stat& status) {
    if (!S_ISREG(status.st_mode)) {
        return false;
    }
    // LOCK_NB makes a lock that is already held fail at once with EWOULDBLOCK instead of waiting;
    // the lock lasts as long as m_owned's descriptor.
    if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            throw FileError("cannot record to " + m_path + ": another program is recording to it");
        }
        throw fileError("record to", m_path, errno);
    }
    // An empty file needs no truncation and is accepted even under Refuse.
    if (status.st_size == 0) {
        return false;
    }
    if (m_existing == Existing::Refuse) {
        throw UsageError("--record " + m_path +
                         ": the file is not empty; give --overwrite to replace it");
    }
    return true;
}

void EventRecorder::start() {
    if (m_create) {
        // Cleared first, so a second start() does not open the file again.
        m_create = false;
        m_owned =
            FileDescriptor(::open(m_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        const bool madeMeanwhile = !m_owned.valid() && errno == EEXIST;
        if (madeMeanwhile) {
            m_owned = FileDescriptor(::open(m_path.c_str(), O_WRONLY | O_CLOEXEC));
        }
        if (!m_owned.valid()) {
            throw fileError("record to", m_path, errno);
        }
        m_fd = m_owned.get();
        struct stat status {};
        if (::fstat(m_fd, &status) != 0) {
            throw fileError("record to", m_path, errno);
        }
        m_empty = take(status);
    }
    if (m_empty) {
        m_empty = false;
        // Truncation comes after the lock is held, so the old content is lost only once this
        // recording owns the file.
        if (::ftruncate(m_fd, 0) != 0) {
            throw fileError("record to", m_path, errno);
        }
    }
}

void EventRecorder::record(const MouseEvent& event) {
    const std::string line = formatEvent(event);
    // writeAll resumes after short writes, so each line leaves in full or raises an error.
    if (const int error = writeAll(m_fd, std::as_bytes(std::span(line)))) {
        throw fileError("record to", m_path, error);
    }
}

}  // namespace drawonme
