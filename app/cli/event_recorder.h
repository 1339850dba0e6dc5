#pragma once

#include <string>

#include "app/cli/file_descriptor.h"
#include "app/events/mouse_event.h"

namespace drawonme {

// Writes mouse moves to an event file as they happen, one write per line, so that what was
// recorded is on disk even when the program then crashes. A recording is one session from
// its start, so that its replay is the picture its window showed: it never goes on from moves
// already in the file.
class EventRecorder {
  public:
    enum class Existing { Refuse, Overwrite };

    // Opens `path` for a new recording; "-" is standard output. A file that does not exist is
    // made; an empty one is used; one with content is refused (UsageError) unless `existing`
    // is Overwrite, which empties it first. A target that is not a regular file (a pipe, a
    // device) is written as it is. A regular file is locked while it records, so that two
    // programs never record into one file. Throws FileError naming the file and the reason.
    explicit EventRecorder(const std::string& path, Existing existing = Existing::Refuse);

    // Throws FileError when the line cannot be written.
    void record(const MouseEvent& event);

  private:
    std::string m_path;
    FileDescriptor m_owned;  // invalid when recording to standard output
    int m_fd;
};

}  // namespace drawonme
