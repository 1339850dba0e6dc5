#include "app/cli/distinct_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/cli/command_line.h"

namespace drawonme {
namespace {

namespace fs = std::filesystem;

// Names are one file by what they name, not by how they are written: through "." and "..",
// links of both kinds, and, for files not yet made, folders that resolve alike.
TEST(DistinctFiles, NamesOfOneFileAreRefused) {
    std::string pattern = (fs::temp_directory_path() / "distinct-files-test.XXXXXX").string();
    const fs::path folder = ::mkdtemp(pattern.data());
    std::ofstream(folder / "in.events") << "1 2 1\n";
    fs::create_directory(folder / "sub");
    fs::create_symlink("in.events", folder / "link.events");
    fs::create_hard_link(folder / "in.events", folder / "hard.events");
    fs::create_symlink("sub", folder / "sub-link");
    fs::create_symlink("nowhere.png", folder / "dangling.png");
    fs::create_symlink("/dev/null", folder / "null-link");
    const auto at = [&](const std::string& name) { return (folder / name).string(); };

    struct Case {
        std::string first;
        std::string second;
        bool same;
    };
    const std::vector<Case> cases = {
        {at("in.events"), at("in.events"), true},
        {at("in.events"), at("./in.events"), true},
        {at("in.events"), at("sub/../in.events"), true},
        {at("in.events"), at("link.events"), true},
        {at("in.events"), at("hard.events"), true},
        {at("new.png"), at("sub/../new.png"), true},
        {at("sub/new.png"), at("sub-link/new.png"), true},
        {at("missing/new.png"), at("missing/./new.png"), true},
        {at("in.events"), at("new.png"), false},
        {at("new.png"), at("new.svg"), false},
        {at("sub/new.png"), at("new.png"), false},
        // Written through the link, the link itself becomes the picture.
        {at("dangling.png"), at("nowhere.png"), false},
        // The null device discards what each writes: timing a run writes all there.
        {"/dev/null", "/dev/null", false},
        {"/dev/null", at("null-link"), false},
        // One inode number on two file systems: the roots of procfs and sysfs are both 1.
        {"/proc", "/sys", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first + " and " + c.second);
        const std::vector<NamedFile> files = {{"--replay", c.first}, {"--png", c.second}};
        try {
            requireDistinctFiles(files);
            EXPECT_FALSE(c.same) << "accepted";
        } catch (const UsageError& error) {
            EXPECT_TRUE(c.same) << error.what();
            EXPECT_EQ(error.what(),
                      "--replay " + c.first + " and --png " + c.second + " name the same file");
        }
    }
    fs::remove_all(folder);
}

}  // namespace
}  // namespace drawonme
