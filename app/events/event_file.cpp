/*
 * Turns event-file text into MouseEvents and back. EventParser::add splits the incoming text at
 * newlines, keeps an unfinished line in m_partial, and passes each completed line to readLine.
 * finish reads a last line that has no newline and hands over the events. readLine drops the CR
 * and the comment, splits the fields, and converts them through a LineReader, which is made per
 * line with the file name and line number so every EventFileError starts "FILE:LINE:".
 * eventFileDescription reads only the leading comment block, and formatEvent writes the four
 * fields back.
 */
#include "app/events/event_file.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "app/events/single_from_chars.h"
#include "support/number_text.h"

namespace drawonme {

namespace {

// Three fields are required and a fourth, shift, is optional; fields past this are counted but not
// stored.
constexpr std::size_t kMostFields = 4;

// A field as an error message shows it: quoted, bytes outside printable ASCII escaped, and
// cut short when long.
std::string quoted(std::string_view field) {
    // Only the first 24 bytes are shown: a 40-digit field prints its first 24 digits, then the
    // closing quote and "...".
    constexpr std::size_t kLongest = 24;
    std::string text = "\"";
    for (const char c : field.substr(0, kLongest)) {
        const auto byte = static_cast<unsigned char>(c);
        // The quote and the backslash are escaped as well, so the quoted text cannot be misread; a
        // CR (0x0d) shows as \x0d.
        if (byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\') {
            text += c;
        } else {
            constexpr std::string_view kHex = "0123456789abcdef";
            text += "\\x";
            text += kHex[byte >> 4];
            text += kHex[byte & 0xF];
        }
    }
    text += field.size() > kLongest ? "\"..." : "\"";
    return text;
}

// Converts the fields of one line and reports errors with the file name and line number it was
// made with; fail never returns, so callers need no path after it.
class LineReader {
  public:
    LineReader(std::string_view fileName, std::size_t lineNumber)
        : m_fileName(fileName), m_lineNumber(lineNumber) {}

    [[noreturn]] void fail(const std::string& what) const {
        throw EventFileError(std::string(m_fileName) + ":" + std::to_string(m_lineNumber) + ": " +
                             what);
    }

    // The whole field must be used: "1,5" stops at the comma, so stop != end and it is reported as
    // not a number rather than read as 1.
    float coordinate(std::string_view field, const char* name) const {
        const char* const end = field.data() + field.size();
        float value = 0;
        const auto [stop, error] = singleFromChars(field.data(), end, value);
        if (error == std::errc::invalid_argument || stop != end) {
            fail(std::string(name) + " " + quoted(field) + " is not a number");
        }
        // A number too small for a Single reads as the zero it rounds to.
        if (error == std::errc::result_out_of_range && value != 0) {
            // A nonzero value with out_of_range is ±infinity, so the number is too large rather
            // than too small.
            fail(std::string(name) + " " + quoted(field) + " is too large for a Single");
        }
        // Catches nan, inf and infinity written as words, which singleFromChars reads without an
        // error.
        if (!std::isfinite(value)) {
            fail(std::string(name) + " " + quoted(field) + " is not a finite number");
        }
        return value;
    }

    // Reads into an int first so values just past int16 are range-checked here; values past int,
    // such as "99999999999999999999", come back from from_chars as result_out_of_range.
    std::int16_t integer(std::string_view field, const char* name) const {
        const char* const end = field.data() + field.size();
        int value = 0;
        const auto [stop, error] = std::from_chars(field.data(), end, value);
        // std::from_chars takes no '+' and no fraction, so "+1" and "1.0" fail here.
        if (error == std::errc::invalid_argument || stop != end) {
            fail(std::string(name) + " " + quoted(field) + " is not an integer");
        }
        if (error == std::errc::result_out_of_range ||
            value < std::numeric_limits<std::int16_t>::min() ||
            value > std::numeric_limits<std::int16_t>::max()) {
            fail(std::string(name) + " " + quoted(field) + " is outside -32768 to 32767");
        }
        return static_cast<std::int16_t>(value);
    }

  private:
    std::string_view m_fileName;
    std::size_t m_lineNumber;
};

}  // namespace

EventParser::EventParser(std::string_view fileName, std::size_t mostEvents)
    : m_fileName(fileName), m_mostEvents(mostEvents) {}

// The length check runs before anything is appended, so a line whose newline never comes is
// refused once the held part plus the new piece passes kLongestEventLine. It names m_lineNumber +
// 1 because that line has not been counted yet.
void EventParser::add(std::string_view text) {
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        const std::string_view piece = text.substr(0, newline);
        // piece never includes the LF, so the limit counts a line's CR and comment but not its LF.
        if (m_partial.size() + piece.size() > kLongestEventLine) {
            LineReader(m_fileName, m_lineNumber + 1)
                .fail("the line is longer than " + std::to_string(kLongestEventLine) + " bytes");
        }
        if (newline == std::string_view::npos) {
            m_partial.append(piece);
            return;
        }
        text.remove_prefix(newline + 1);
        // A line that starts and ends within this piece is read straight from `text`, with no
        // copy.
        if (m_partial.empty()) {
            readLine(piece, true);
        } else {
            m_partial.append(piece);
            // m_partial holds the start from earlier pieces; it is cleared afterwards so the next
            // line starts empty.
            readLine(m_partial, true);
            m_partial.clear();
        }
    }
}

// A trailing CR on this last line is not stripped, since endsInNewline is false, so it stays part
// of the last field. The events are moved out, so the parser holds none afterwards.
std::vector<MouseEvent> EventParser::finish() {
    if (!m_partial.empty()) {
        readLine(m_partial, false);
        m_partial.clear();
    }
    return std::move(m_events);
}

void EventParser::readLine(std::string_view line, bool endsInNewline) {
    // Every line is counted, blank and comment lines included, so the numbers in messages match
    // the file's lines.
    ++m_lineNumber;
    // A CR is dropped only before the LF; a lone CR inside a line stays in its field, as in
    // "3\r4".
    if (endsInNewline && line.ends_with('\r')) {
        line.remove_suffix(1);
    }
    // Everything from '#' on is dropped, even with no blank before it, as in "6#no blank".
    line = line.substr(0, line.find('#'));

    std::array<std::string_view, kMostFields> fields;
    std::size_t count = 0;
    // All fields are counted but only the first four are stored, so a five-field line can report
    // "found 5 fields".
    for (std::size_t start = line.find_first_not_of(" \t"); start != std::string_view::npos;
         start = line.find_first_not_of(" \t", start)) {
        // The last field ends at the line's end when no blank follows it.
        const std::size_t end = std::min(line.find_first_of(" \t", start), line.size());
        if (count < kMostFields) {
            fields[count] = line.substr(start, end - start);
        }
        ++count;
        start = end;
    }
    // Blank and comment-only lines give neither an event nor an error.
    if (count == 0) {
        return;
    }
    const LineReader reader(m_fileName, m_lineNumber);
    if (count < 3 || count > kMostFields) {
        reader.fail("expected x y button [shift], found " + std::to_string(count) +
                    (count == 1 ? " field" : " fields"));
    }
    MouseEvent event;
    event.x = reader.coordinate(fields[0], "x");
    event.y = reader.coordinate(fields[1], "y");
    event.button = reader.integer(fields[2], "button");
    event.shift = count == kMostFields ? reader.integer(fields[3], "shift") : 0;
    // Checked after the fields are converted, so a bad line past the bound throws EventFileError,
    // while a good one throws TooManyEvents before it is stored; with a bound of 0 the first event
    // throws.
    if (m_events.size() == m_mostEvents) {
        throw TooManyEvents(m_mostEvents);
    }
    m_events.push_back(event);
}

// The whole text goes in as a single piece, which gives the same events as any split into pieces.
std::vector<MouseEvent> parseEvents(std::string_view text, std::string_view fileName,
                                    std::size_t mostEvents) {
    EventParser parser(fileName, mostEvents);
    parser.add(text);
    return parser.finish();
}

std::string eventFileDescription(std::string_view text) {
    std::string description;
    // Stops at the first line whose first non-blank is not '#', or whose comment is empty after
    // the '#'.
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        // A last line without a newline uses up the rest of the text, which ends the loop.
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos || line[first] != '#') {
            break;
        }
        line.remove_prefix(first + 1);
        const std::size_t start = line.find_first_not_of(" \t\r");
        if (start == std::string_view::npos) {
            break;
        }
        // Trims blanks and CR at both ends: "#   on, CRLF \r" gives "on, CRLF". The end is found
        // past `start`, which is known to be non-blank.
        line = line.substr(start, line.find_last_not_of(" \t\r") + 1 - start);
        if (!description.empty()) {
            description += ' ';
        }
        description += line;
    }
    return description;
}

std::string formatEvent(const MouseEvent& event) {
    std::string line;
    // One buffer serves each field in turn; writeShortest returns how many chars it wrote.
    std::array<char, kLongestNumberText> digits{};
    const auto appendCoordinate = [&](float value, char separator) {
        line.append(digits.data(), writeShortest(digits.data(), value));
        line += separator;
    };
    const auto appendInteger = [&](std::int16_t value, char separator) {
        // An int16 needs at most six chars with its '-', so to_chars always fits here.
        const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), value);
        line.append(digits.data(), written.ptr);
        line += separator;
    };
    appendCoordinate(event.x, ' ');
    appendCoordinate(event.y, ' ');
    appendInteger(event.button, ' ');
    appendInteger(event.shift, '\n');
    return line;
}

}  // namespace drawonme
