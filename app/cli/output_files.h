#pragma once

// Writing the pictures so that nothing half-made is ever seen, all of them or none:
//  1. each file is written in full to a temporary file beside it (".NAME.XXXXXX");
//  2. an existing file's content is kept aside (a second link to it, or a copy where the file
//     system refuses links);
//  3. a target that exists and is not a regular file (a pipe, a device such as /dev/stdout) is
//     written directly, since renaming over it would replace it; it is written last, so that
//     it gets its bytes only when every file is ready, and what it got cannot be taken back;
//  4. the temporary files are renamed into place. Should a rename fail, the files already
//     replaced get their old content back (and new ones are removed), and the error names the
//     file that failed.
// A symbolic link to a regular file keeps its link, and the file it names is replaced.
//
// A termination signal (SIGINT, SIGTERM, SIGHUP, SIGQUIT) ends the program at any point but
// step 4, after removing the temporary files; during the renames it waits until they are done
// or undone. So an interrupted run leaves nothing behind; only SIGKILL, a crash or a power
// loss during the renames can leave a temporary file.

#include <cstddef>
#include <span>
#include <string>

namespace drawonme {

struct OutputFile {
    std::string path;
    std::span<const std::byte> content;
};

// Writes every file or none. The paths must name distinct files. Throws FileError naming the
// file that failed and the reason.
void writeFilesAtomically(std::span<const OutputFile> files);

}  // namespace drawonme
