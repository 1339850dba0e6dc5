#pragma once

#include <stdexcept>
#include <string>

namespace drawonme {

// A run-time error of the system: a failed conversion, a failed cast, a member that does
// not exist. It unwinds to the event handler, releasing temporaries on the way, and is
// reported once by the host.
class RuntimeError : public std::runtime_error {
  public:
    explicit RuntimeError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace drawonme
