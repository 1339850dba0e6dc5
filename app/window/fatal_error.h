#pragma once

// The host's default handling of a run-time error that escapes an event handler: the error
// is shown in a message box and written as the same line on standard error. Ending the
// program is the caller's part (FormWindow leaves the event loop with a failure status).

#include <string_view>

namespace drawonme {

// Writes "draw-on-me: MESSAGE" on standard error, then shows MESSAGE in a modal message box
// and waits for the user to close it. Under the offscreen platform, which has no user to close
// the box, only the standard error line is written.
void reportFatalError(std::string_view message);

}  // namespace drawonme
