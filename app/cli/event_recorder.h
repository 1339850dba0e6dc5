#pragma once

#include <string>

#include "app/cli/file_descriptor.h"
#include "app/cli/mouse_event.h"

namespace drawonme {

// Appends mouse moves to an event file as they happen, one write per line, so that what was
// recorded is on disk even when the program then crashes.
class EventRecorder {
  public:
    // Opens `path` for appending, creating it if need be; "-" is standard output. Throws
    // FileError naming the file and the reason.
    explicit EventRecorder(const std::string& path);

    // Throws FileError when the line cannot be written.
    void record(const MouseEvent& event);

  private:
    std::string m_path;
    FileDescriptor m_owned;  // invalid when recording to standard output
    int m_fd;
};

}  // namespace drawonme
