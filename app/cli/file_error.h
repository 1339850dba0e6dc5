#pragma once

#include <stdexcept>
#include <string>

namespace drawonme {

// A file that cannot be read or written. The message names the file and the reason, e.g.
// "cannot write out/picture.png: No such file or directory".
class FileError : public std::runtime_error {
  public:
    explicit FileError(const std::string& message) : std::runtime_error(message) {}
};

// "cannot VERB FILE: the reason errno gives".
[[nodiscard]] FileError fileError(const char* verb, const std::string& path, int errorNumber);

}  // namespace drawonme
