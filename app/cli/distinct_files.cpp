/*
 * Rejects a run in which two of the named files are one file. Each file becomes an identity: its
 * device and inode when stat succeeds (fstat of descriptor 0 for standard input), otherwise its
 * path made absolute and resolved as far as folders exist. A character device with the same device
 * number as /dev/null is marked as discarding, so it may appear any number of times.
 * requireDistinctFiles compares each new identity with all earlier ones and throws UsageError
 * naming the first matching pair.
 */
#include "app/cli/distinct_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "app/cli/command_line.h"

namespace drawonme {

namespace {

// What makes two names one file.
struct FileIdentity {
    std::optional<std::pair<dev_t, ino_t>> node;  // when the file exists
    std::filesystem::path resolved;               // when it does not
    bool discards = false;  // the null device, which any number of outputs may share

    // The defaulted equality compares all three fields, so an existing file never equals a missing
    // one: one has a node and the other does not.
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// True only for a character device whose st_rdev matches that of /dev/null; false also when
// /dev/null cannot be stat'd.
bool isNullDevice(const struct stat& status) {
    struct stat null {};
    return S_ISCHR(status.st_mode) && ::stat("/dev/null", &null) == 0 && S_ISCHR(null.st_mode) &&
           status.st_rdev == null.st_rdev;
}

FileIdentity identityOf(const NamedFile& file) {
    struct stat status {};
    if (file.standardInput ? ::fstat(STDIN_FILENO, &status) == 0
                           : ::stat(file.path.c_str(), &status) == 0) {
        // An existing file leaves `resolved` empty, so the comparison rests on device and inode
        // alone.
        return {std::pair(status.st_dev, status.st_ino), {}, isNullDevice(status)};
    }
    std::error_code error;
    // For example "a/./b.png" and "a/b.png" come out as the same absolute path when folder a
    // exists.
    std::filesystem::path resolved = std::filesystem::weakly_canonical(file.path, error);
    if (error) {
        // On failure, lexical normalisation of the absolute path is used, which follows no links.
        resolved = std::filesystem::absolute(file.path, error).lexically_normal();
    }
    return {std::nullopt, std::move(resolved)};
}

// For example "--replay - (standard input)".
std::string describe(const NamedFile& file) {
    return file.option + " " + file.path + (file.standardInput ? " (standard input)" : "");
}

}  // namespace

void requireDistinctFiles(std::span<const NamedFile> files) {
    std::vector<FileIdentity> identities;
    for (const NamedFile& file : files) {
        identities.push_back(identityOf(file));
        // One identity is pushed per file, so the index `earlier` is also the index into `files`.
        for (std::size_t earlier = 0; earlier + 1 < identities.size(); ++earlier) {
            // Only the newest identity's flag is checked, since equal identities have equal flags.
            if (identities[earlier] == identities.back() && !identities.back().discards) {
                throw UsageError(describe(files[earlier]) + " and " + describe(file) +
                                 " name the same file");
            }
        }
    }
}

}  // namespace drawonme
