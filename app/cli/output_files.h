#pragma once

// Writing the pictures so that nothing half-made is ever seen: each file is written in full to
// a temporary file beside it, and only when every file has been written are they renamed into
// place. A failure removes the temporary files and leaves every existing file as it was.
//
// Termination signals (SIGINT, SIGTERM, SIGHUP, SIGQUIT) wait while the files are written and
// take effect after, so an interrupted run leaves no temporary file either; only SIGKILL or a
// crash in between can. A target that exists and is not a regular file (a device such as
// /dev/stdout, a pipe) is written directly, since renaming over it would replace it; a
// symbolic link to a regular file keeps its link, and the file it names is replaced.

#include <cstddef>
#include <span>
#include <string>

namespace drawonme {

struct OutputFile {
    std::string path;
    std::span<const std::byte> content;
};

// Writes every file or none. Throws FileError naming the file that failed and the reason.
void writeFilesAtomically(std::span<const OutputFile> files);

}  // namespace drawonme
