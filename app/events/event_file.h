#pragma once

// The event file: text, one mouse move a line, `x y button [shift]`.
//
// Lines end in LF or CRLF; fields are separated by spaces or tabs; `#` starts a comment that
// runs to the end of its line; blank lines are ignored. x and y are decimal numbers as
// std::from_chars reads them, rounded to the nearest Single, which must be finite (a number
// too small for a Single rounds to zero). button and shift are integers from -32768 to 32767;
// shift is 0 when left out. A line may be at most kLongestEventLine bytes long.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/events/mouse_event.h"

namespace drawonme {

// A line of an event file that does not read as an event. The message is
// "FILE:LINE: what is wrong".
class EventFileError : public std::runtime_error {
  public:
    explicit EventFileError(const std::string& message) : std::runtime_error(message) {}
};

// The longest line an event file may have, comments and CR included (not its LF): far beyond
// any line a program writes (some 40 bytes), and a bound on the memory a reader needs besides
// the events.
inline constexpr std::size_t kLongestEventLine = std::size_t{1} << 22;  // 4 MiB

// A file with more events than its reader takes. Thrown as soon as the event past the most is
// read, so that refusing a large file costs no more than reading the events it may hold.
class TooManyEvents : public std::length_error {
  public:
    explicit TooManyEvents(std::size_t most)
        : std::length_error("more than " + std::to_string(most) + " events"), m_most(most) {}
    [[nodiscard]] std::size_t most() const noexcept { return m_most; }

  private:
    std::size_t m_most;
};

// Reads an event file as its text arrives, in pieces of any size, keeping the events read and
// at most one line of text.
class EventParser {
  public:
    // Throws TooManyEvents once the file has shown more than `mostEvents` events.
    explicit EventParser(std::string_view fileName, std::size_t mostEvents = kNoMostEvents);

    static constexpr std::size_t kNoMostEvents = static_cast<std::size_t>(-1);

    // Reads the lines that `text` completes. Throws EventFileError at the first bad line, and
    // at a line longer than kLongestEventLine as soon as it has grown that long.
    void add(std::string_view text);

    // Every event of the file, in order, once all of it was added; its last line may lack the
    // newline. Throws EventFileError when that line is bad.
    [[nodiscard]] std::vector<MouseEvent> finish();

  private:
    void readLine(std::string_view line, bool endsInNewline);

    std::string m_fileName;
    std::string m_partial;  // the start of a line whose end has not come yet
    std::size_t m_lineNumber = 0;
    std::size_t m_mostEvents;
    std::vector<MouseEvent> m_events;
};

// Every event of `text`, in order. Throws EventFileError, naming `fileName` and the first bad
// line, for any text that is not an event file, and TooManyEvents for more than `mostEvents`
// (before reading further); never returns part of the events.
[[nodiscard]] std::vector<MouseEvent> parseEvents(
    std::string_view text, std::string_view fileName,
    std::size_t mostEvents = EventParser::kNoMostEvents);

// The description an event file starts with: its first comment lines, up to the first line
// that is blank, an empty comment or no comment, without their `#` and joined by spaces. Empty
// when the file does not start with a comment.
[[nodiscard]] std::string eventFileDescription(std::string_view text);

// The event's line, "x y button shift\n", with x and y in the shortest form that reads back as
// the same Single.
[[nodiscard]] std::string formatEvent(const MouseEvent& event);

}  // namespace drawonme
