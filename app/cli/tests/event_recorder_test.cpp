#include "app/cli/event_recorder.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/cli/command_line.h"
#include "app/cli/file_error.h"
#include "app/events/event_file.h"

namespace drawonme {
namespace {

namespace fs = std::filesystem;

const std::vector<MouseEvent> kMoves = {{10.5F, 20, 1, 0}, {30, 40.25F, 0, 2}};
const std::string kRecorded = "10.5 20 1 0\n30 40.25 0 2\n";

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A fresh folder for each test, removed after it.
class EventRecorderTest : public ::testing::Test {
  protected:
    EventRecorderTest() {
        std::string pattern = (fs::temp_directory_path() / "event-recorder-test.XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
    }
    ~EventRecorderTest() override { fs::remove_all(folder); }

    [[nodiscard]] std::string path(const std::string& name) const {
        return (folder / name).string();
    }

    static void recordMoves(EventRecorder& recorder) {
        for (const MouseEvent& move : kMoves) {
            recorder.record(move);
        }
    }

    fs::path folder;
};

// A recording holds its own session alone: a new or empty file takes it; a file with content
// is refused, and left as it was, unless told to overwrite, which replaces all of it (never
// goes on from a last line without its newline). Nothing is made or emptied before start(),
// which the window calls once it is there.
TEST_F(EventRecorderTest, RecordsASessionAloneIntoItsFile) {
    using Existing = EventRecorder::Existing;
    struct Case {
        const char* name;
        std::optional<std::string> before;  // none: no file
        Existing existing;
        bool refused;
    };
    const std::vector<Case> cases = {
        {"new", std::nullopt, Existing::Refuse, false},
        {"empty", "", Existing::Refuse, false},
        {"moves", "1 2 1\n3 4 1\n", Existing::Refuse, true},
        {"comment", "# later\n", Existing::Refuse, true},
        {"unfinished", "1 2 1\n3 4 1", Existing::Refuse, true},
        {"moves", "1 2 1\n3 4 1\n", Existing::Overwrite, false},
        {"unfinished", "1 2 1\n3 4 1", Existing::Overwrite, false},
        {"longer", std::string(1000, '#') + "\n", Existing::Overwrite, false},
        {"new", std::nullopt, Existing::Overwrite, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) +
                     (c.existing == Existing::Overwrite ? " overwritten" : ""));
        const std::string file = path(c.name);
        fs::remove(file);
        if (c.before) {
            std::ofstream(file, std::ios::binary) << *c.before;
        }
        if (c.refused) {
            try {
                EventRecorder recorder(file, c.existing);
                ADD_FAILURE() << "accepted";
            } catch (const UsageError& error) {
                EXPECT_EQ(error.what(), "--record " + file +
                                            ": the file is not empty; give --overwrite to "
                                            "replace it");
            }
            EXPECT_EQ(readFile(file), *c.before);
            continue;
        }
        {
            EventRecorder recorder(file, c.existing);
            EXPECT_EQ(fs::exists(file), c.before.has_value());
            EXPECT_EQ(readFile(file), c.before.value_or(""));
            recorder.start();
            EXPECT_EQ(readFile(file), "");
            recordMoves(recorder);
            // On disk as it is recorded, line by line.
            EXPECT_EQ(readFile(file), kRecorded);
        }
        EXPECT_EQ(readFile(file), kRecorded);
        EXPECT_THAT(parseEvents(readFile(file), c.name), ::testing::ElementsAreArray(kMoves));
    }
}

// "-" is standard output, never a file of that name.
TEST_F(EventRecorderTest, DashIsStandardOutput) {
    const std::string captured = path("stdout");
    const int saved = ::dup(STDOUT_FILENO);
    ASSERT_GE(saved, 0);
    const int file = ::open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(file, 0);
    ::dup2(file, STDOUT_FILENO);
    ::close(file);
    const bool dashExisted = fs::exists("-");
    {
        EventRecorder recorder("-");
        recorder.start();
        recordMoves(recorder);
    }
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    EXPECT_EQ(readFile(captured), kRecorded);
    EXPECT_EQ(fs::exists("-"), dashExisted);
}

// A pipe is written as it is, however often it was written before.
TEST_F(EventRecorderTest, RecordsIntoAPipe) {
    const std::string pipe = path("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::string received;
    std::thread reader([&] { received = readFile(pipe); });
    {
        EventRecorder recorder(pipe);
        recorder.start();
        recordMoves(recorder);
    }
    reader.join();
    EXPECT_EQ(received, kRecorded);
}

// Two programs never record into one file: the second is refused while the first records,
// even when told to overwrite, and the first one's lines stay.
TEST_F(EventRecorderTest, OneRecordingAtATimeIntoAFile) {
    const std::string file = path("session.events");
    {
        EventRecorder first(file);
        first.start();
        recordMoves(first);
        try {
            EventRecorder second(file, EventRecorder::Existing::Overwrite);
            second.start();
            ADD_FAILURE() << "a second recorder was let in";
        } catch (const FileError& error) {
            EXPECT_EQ(error.what(),
                      "cannot record to " + file + ": another program is recording to it");
        }
        EXPECT_EQ(readFile(file), kRecorded);
    }
    EXPECT_EQ(readFile(file), kRecorded);
    EventRecorder again(file, EventRecorder::Existing::Overwrite);
    again.start();
    EXPECT_EQ(readFile(file), "");
}

TEST_F(EventRecorderTest, AFileThatCannotBeWrittenIsNamedWithTheReason) {
    struct Case {
        std::string target;
        std::string message;
    };
    const std::vector<Case> cases = {
        {path("missing/moves.events"),
         "cannot record to " + path("missing/moves.events") + ": No such file or directory"},
        {folder.string(), "cannot record to " + folder.string() + ": Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        try {
            EventRecorder recorder(c.target, EventRecorder::Existing::Overwrite);
            ADD_FAILURE() << "accepted";
        } catch (const FileError& error) {
            EXPECT_EQ(error.what(), c.message);
        }
    }
    EventRecorder full("/dev/full");
    full.start();
    try {
        full.record(kMoves.front());
        ADD_FAILURE() << "a lost line went unnoticed";
    } catch (const FileError& error) {
        EXPECT_EQ(error.what(), std::string("cannot record to /dev/full: No space left on device"));
    }
}

}  // namespace
}  // namespace drawonme
