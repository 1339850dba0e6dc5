#pragma once

#include <sys/stat.h>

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

    // Takes `path` for a new recording; "-" is standard output. Checks all that can be
    // checked and changes nothing yet, so that a window that cannot open leaves the file as it
    // was: a file with content is refused (UsageError) unless `existing` is Overwrite; a regular
    // file is locked while it records, so that two programs never record into one file; a file
    // that does not exist needs a folder that takes it. Throws FileError naming the file and
    // the reason.
    explicit EventRecorder(const std::string& path, Existing existing = Existing::Refuse);

    // Makes the file that does not exist, or empties the one to overwrite: the recording
    // begins. Called once the window is there. Throws like the constructor.
    void start();

    // Throws FileError when the line cannot be written.
    void record(const MouseEvent& event);

  private:
    // Locks a regular file and checks that it may be recorded to; true when it must be
    // emptied first.
    bool take(const struct stat& status);

    std::string m_path;
    Existing m_existing;
    FileDescriptor m_owned;  // invalid when recording to standard output or not made yet
    int m_fd;
    bool m_create = false;  // start() makes the file
    bool m_empty = false;   // start() empties the file
};

}  // namespace drawonme
