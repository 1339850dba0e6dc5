#pragma once

#include <string>

namespace drawonme {

// The name standard input goes by in messages.
inline constexpr const char* kStandardInputName = "<stdin>";

// The whole content of the file at `path`, or of standard input when `path` is "-". Throws
// FileError naming the file and the reason.
[[nodiscard]] std::string readInputFile(const std::string& path);

}  // namespace drawonme
