#pragma once

// The files a run reads and writes must be distinct: a picture written over the event file
// being replayed, or two pictures written to one file, would lose what the user has.

#include <span>
#include <string>

namespace drawonme {

struct NamedFile {
    std::string option;  // as the command line gives it: "--replay", "--png"
    std::string path;
    bool standardInput = false;  // the path "-" stands for standard input
};

// Throws UsageError naming both when two of `files` are one file: the same device and inode
// when they exist (so also through links, "./" or "..", hard links), else the same path once
// the folders that exist are resolved. The null device is no file to keep: any of them may
// name it.
void requireDistinctFiles(std::span<const NamedFile> files);

}  // namespace drawonme
