#include "app/cli/event_recorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <span>

#include "app/cli/event_file.h"
#include "app/cli/file_error.h"

namespace drawonme {

EventRecorder::EventRecorder(const std::string& path) : m_path(path), m_fd(STDOUT_FILENO) {
    if (path == "-") {
        m_path = "<stdout>";
        return;
    }
    m_owned = FileDescriptor(::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666));
    if (!m_owned.valid()) {
        throw fileError("record to", path, errno);
    }
    m_fd = m_owned.get();
}

void EventRecorder::record(const MouseEvent& event) {
    const std::string line = formatEvent(event);
    if (const int error = writeAll(m_fd, std::as_bytes(std::span(line)))) {
        throw fileError("record to", m_path, error);
    }
}

}  // namespace drawonme
