/*
 * Exercises writeFilesAtomically, which takes OutputFile entries (a path and a byte span) and, by
 * what these tests check, writes every file or none. New files get mode 0666 less the umask,
 * replaced files keep their mode, and symbolic links are followed and left in place. Devices are
 * written where they are. Each failure throws a FileError of the form "cannot write <path>:
 * <reason>". Every test runs in the fixture's fresh temporary folder, and names() is compared with
 * the expected set so that any temporary file left beside a target fails the test.
 */
#include "app/cli/output_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "app/cli/file_error.h"

namespace drawonme {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

// The span views the string's own storage and holds no copy, so each string must outlive the
// writeFilesAtomically call; the tests keep their contents in named locals for that reason.
std::span<const std::byte> bytes(const std::string& text) {
    return std::as_bytes(std::span(text));
}

// A fresh folder for each test, removed after it.
class OutputFiles : public ::testing::Test {
  protected:
    OutputFiles() {
        std::string pattern = (fs::temp_directory_path() / "output-files-test.XXXXXX").string();
        // mkdtemp rewrites the XXXXXX in the buffer in place, which is why pattern is a mutable
        // string and not a temporary.
        folder = ::mkdtemp(pattern.data());
    }
    ~OutputFiles() override { fs::remove_all(folder); }

    [[nodiscard]] std::string path(const std::string& name) const {
        return (folder / name).string();
    }

    // Every name in the folder, so that leftovers show.
    [[nodiscard]] std::set<std::string> names() const {
        std::set<std::string> found;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            found.insert(entry.path().filename().string());
        }
        return found;
    }

    static std::string read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    static void write(const std::string& file, const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
    }

    // The message of the FileError the files give, or "" when they are written.
    static std::string failureOf(const std::vector<OutputFile>& files) {
        // Only FileError is caught here; any other exception propagates and fails the test on its
        // own.
        try {
            writeFilesAtomically(files);
        } catch (const FileError& error) {
            return error.what();
        }
        return "";
    }

    fs::path folder;
};

TEST_F(OutputFiles, WritesNewFilesWithTheUsualMode) {
    const std::string png = "png bytes";
    const std::string svg = "<svg/>";
    writeFilesAtomically(
        std::vector<OutputFile>{{path("a.png"), bytes(png)}, {path("a.svg"), bytes(svg)}});
    EXPECT_EQ(names(), (std::set<std::string>{"a.png", "a.svg"}));
    EXPECT_EQ(read(path("a.png")), png);
    EXPECT_EQ(read(path("a.svg")), svg);

    // umask cannot be read without setting it, so it is set to 0 to learn the old mask and
    // restored on the next line. With a mask of 022, the expected mode is 0666 & ~022 = 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat status {};
    ASSERT_EQ(::stat(path("a.png").c_str(), &status), 0);
    // Masking with 07777 drops the file-type bits and keeps the permission, setuid, setgid and
    // sticky bits.
    EXPECT_EQ(status.st_mode & 07777, 0666 & ~mask);
}

TEST_F(OutputFiles, ReplacesAnExistingFileKeepingItsMode) {
    write(path("a.png"), "an older and longer picture");
    ASSERT_EQ(::chmod(path("a.png").c_str(), 0640), 0);
    const std::string png = "new";
    writeFilesAtomically(std::vector<OutputFile>{{path("a.png"), bytes(png)}});
    EXPECT_EQ(read(path("a.png")), "new");
    struct stat status {};
    ASSERT_EQ(::stat(path("a.png").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640U);
    // A single name shows that the replacement renamed or removed whatever it wrote first.
    EXPECT_EQ(names(), std::set<std::string>{"a.png"});
}

TEST_F(OutputFiles, ReplacesTheFileALinkNamesAndKeepsTheLink) {
    write(path("picture.png"), "old");
    fs::create_symlink("picture.png", folder / "link.png");
    const std::string png = "new";
    writeFilesAtomically(std::vector<OutputFile>{{path("link.png"), bytes(png)}});
    // Both checks together show that the link was resolved and its target replaced, not the link
    // turned into a regular file.
    EXPECT_TRUE(fs::is_symlink(folder / "link.png"));
    EXPECT_EQ(read(path("picture.png")), "new");
    EXPECT_EQ(names(), (std::set<std::string>{"link.png", "picture.png"}));
}

// A folder that does not exist, a "folder" that is a regular file, a folder as the target, a
// device that takes no bytes: each named with its reason, and nothing left behind.
TEST_F(OutputFiles, UnwritableTargetsLeaveNothingBehind) {
    write(path("plain"), "a regular file");
    fs::create_directory(folder / "sub");
    struct Case {
        std::string target;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {path("missing/a.png"), "No such file or directory"},
        {path("plain/a.png"), "Not a directory"},
        {path("sub"), "Is a directory"},
        {"/dev/full", "No space left on device"},
    };
    const std::string content = "picture";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        EXPECT_EQ(failureOf({{c.target, bytes(content)}}),
                  "cannot write " + c.target + ": " + c.reason);
        // These are checked after every case, so a leftover from any earlier case also shows here.
        EXPECT_EQ(names(), (std::set<std::string>{"plain", "sub"}));
        EXPECT_TRUE(fs::is_empty(folder / "sub"));
        EXPECT_EQ(read(path("plain")), "a regular file");
    }
}

// A name as long as the folder takes still has its temporary files beside it (their names are
// cut short), new or replacing a file; nothing is left behind.
TEST_F(OutputFiles, TheLongestNamesAreWritten) {
    // _PC_NAME_MAX is the longest single name this folder's file system takes, so the second
    // length is the real limit there.
    const long longest = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    ASSERT_GT(longest, 20);
    for (const std::size_t length : {std::size_t{250}, static_cast<std::size_t>(longest)}) {
        for (const bool existed : {false, true}) {
            SCOPED_TRACE(std::to_string(length) + (existed ? " replaced" : " new"));
            // The name has exactly length characters: length - 4 'n's plus ".png"; with a limit of
            // 255 that is 251 'n's.
            const std::string name = std::string(length - 4, 'n') + ".png";
            if (existed) {
                write(path(name), "an older picture");
            }
            const std::string png = "png bytes";
            const std::string svg = "<svg/>";
            writeFilesAtomically(
                std::vector<OutputFile>{{path(name), bytes(png)}, {path("a.svg"), bytes(svg)}});
            EXPECT_EQ(read(path(name)), png);
            EXPECT_EQ(names(), (std::set<std::string>{name, "a.svg"}));
            // Both files are removed so the next "new" pass starts with neither name present.
            fs::remove(path(name));
            fs::remove(path("a.svg"));
        }
    }
}

// When one of the pictures cannot be written, none is, and existing ones stay as they were.
TEST_F(OutputFiles, WritesAllOrNone) {
    write(path("a.svg"), "old svg");
    const std::string content = "new";
    // a.svg comes first and could be written, so its old content surviving shows that no file is
    // put in place until all of them can be.
    EXPECT_EQ(failureOf({{path("a.svg"), bytes(content)}, {path("missing/a.png"), bytes(content)}}),
              "cannot write " + path("missing/a.png") + ": No such file or directory");
    EXPECT_EQ(read(path("a.svg")), "old svg");
    EXPECT_EQ(names(), std::set<std::string>{"a.svg"});
}

TEST_F(OutputFiles, WritesDevicesInPlace) {
    const std::string content = "discarded";
    writeFilesAtomically(std::vector<OutputFile>{{"/dev/null", bytes(content)}});
    // A rename over /dev/null would leave a regular file there; a character device shows the bytes
    // went to the device itself.
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

}  // namespace
}  // namespace drawonme
