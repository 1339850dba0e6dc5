#pragma once

#include <string>
#include <vector>

#include "app/events/mouse_event.h"

namespace drawonme {

// The name standard input goes by in messages.
inline constexpr const char* kStandardInputName = "<stdin>";

// The events of the event file at `path`, or of standard input when `path` is "-", read piece
// by piece: the memory it takes is that of the events and one line, whatever the input (an
// endless one such as /dev/zero ends at its first line, too long). Throws FileError naming the
// file and the reason, or EventFileError at the first bad line, as soon as it is read.
[[nodiscard]] std::vector<MouseEvent> readEventFile(const std::string& path);

}  // namespace drawonme
