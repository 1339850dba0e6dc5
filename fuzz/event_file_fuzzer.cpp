// Fuzzes the event-file reader: any bytes give either every event of the file or an error
// "FILE:LINE: what is wrong" naming the first bad line, never a crash, a hang or a part of the
// events.
//
// The oracle is a second reading of the same bytes, written from the format's rules with C
// library calls: lines end at LF, a CR just before the LF belongs to the line ending, `#`
// starts a comment, fields are separated by spaces and tabs, a line with fields holds
// `x y button [shift]`. x and y are decimal numbers in std::from_chars' syntax (an optional
// minus, digits with an optional point, an optional exponent), rounded to the nearest Single
// as strtof rounds them, and must stay finite; button and shift are decimal integers from
// -32768 to 32767. Events must match bit for bit, and writing them back with formatEvent must
// read back to the same events. The same bytes handed to EventParser in pieces (cut where the
// bytes themselves say) must read the same: the same events, or the same error.

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/events/event_file.h"
#include "app/events/mouse_event.h"
#include "fuzz/fuzz_check.h"

namespace drawonme {

namespace fuzz {
const char* const kTargetName = "event_file_fuzzer";
}

namespace {

using fuzz::fail;

constexpr std::string_view kFileName = "fuzz.events";

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether the whole field is a decimal number in from_chars' general syntax.
bool decimalSyntax(std::string_view field) {
    std::size_t i = field.starts_with('-') ? 1 : 0;
    std::size_t digits = 0;
    while (i < field.size() && isDigit(field[i])) {
        ++i;
        ++digits;
    }
    if (i < field.size() && field[i] == '.') {
        ++i;
        while (i < field.size() && isDigit(field[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0) {
        return false;
    }
    if (i < field.size() && (field[i] == 'e' || field[i] == 'E')) {
        ++i;
        if (i < field.size() && (field[i] == '+' || field[i] == '-')) {
            ++i;
        }
        std::size_t exponentDigits = 0;
        while (i < field.size() && isDigit(field[i])) {
            ++i;
            ++exponentDigits;
        }
        if (exponentDigits == 0) {
            return false;
        }
    }
    return i == field.size();
}

std::optional<float> coordinate(std::string_view field) {
    if (!decimalSyntax(field)) {
        return std::nullopt;  // also "inf", "nan", hexadecimal, a leading plus
    }
    const std::string text(field);
    const float value = std::strtof(text.c_str(), nullptr);
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::int16_t> integer(std::string_view field) {
    std::size_t i = field.starts_with('-') ? 1 : 0;
    if (i == field.size()) {
        return std::nullopt;
    }
    long value = 0;
    for (; i < field.size(); ++i) {
        if (!isDigit(field[i])) {
            return std::nullopt;
        }
        value = std::min(value * 10 + (field[i] - '0'), 100000L);
    }
    value = field.starts_with('-') ? -value : value;
    if (value < -32768 || value > 32767) {
        return std::nullopt;
    }
    return static_cast<std::int16_t>(value);
}

struct Reading {
    std::vector<MouseEvent> events;
    std::size_t badLine = 0;  // the first bad line, counting from 1; 0 when every line reads
};

Reading read(std::string_view text) {
    Reading reading;
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t newline = text.find('\n', start);
        const bool ended = newline != std::string_view::npos;
        std::string_view line =
            text.substr(start, ended ? newline - start : std::string_view::npos);
        start = ended ? newline + 1 : text.size();
        ++lineNumber;
        if (ended && line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        line = line.substr(0, line.find('#'));
        std::vector<std::string_view> fields;
        std::size_t i = 0;
        while (i < line.size()) {
            if (line[i] == ' ' || line[i] == '\t') {
                ++i;
                continue;
            }
            std::size_t end = i;
            while (end < line.size() && line[end] != ' ' && line[end] != '\t') {
                ++end;
            }
            fields.push_back(line.substr(i, end - i));
            i = end;
        }
        if (fields.empty()) {
            continue;
        }
        std::optional<float> x;
        std::optional<float> y;
        std::optional<std::int16_t> button;
        std::optional<std::int16_t> shift = std::int16_t{0};
        if (fields.size() == 3 || fields.size() == 4) {
            x = coordinate(fields[0]);
            y = coordinate(fields[1]);
            button = integer(fields[2]);
            if (fields.size() == 4) {
                shift = integer(fields[3]);
            }
        }
        if (!x || !y || !button || !shift) {
            reading.badLine = lineNumber;
            reading.events.clear();
            return reading;
        }
        reading.events.push_back({*x, *y, *button, *shift});
    }
    return reading;
}

bool sameEvents(const std::vector<MouseEvent>& a, const std::vector<MouseEvent>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::bit_cast<std::uint32_t>(a[i].x) != std::bit_cast<std::uint32_t>(b[i].x) ||
            std::bit_cast<std::uint32_t>(a[i].y) != std::bit_cast<std::uint32_t>(b[i].y) ||
            a[i].button != b[i].button || a[i].shift != b[i].shift) {
            return false;
        }
    }
    return true;
}

void checkRoundTrip(const std::vector<MouseEvent>& events) {
    std::string written;
    for (const MouseEvent& event : events) {
        written += formatEvent(event);
    }
    std::vector<MouseEvent> again;
    try {
        again = parseEvents(written, kFileName);
    } catch (const EventFileError& error) {
        fail("formatEvent wrote a line that does not read back:", error.what());
    }
    if (!sameEvents(again, events)) {
        fail("formatEvent's lines read back as other events");
    }
}

// The outcome of reading `text`: its events, or its error message.
struct Outcome {
    std::vector<MouseEvent> events;
    std::string error;
};

Outcome readInPieces(std::string_view text) {
    Outcome outcome;
    try {
        EventParser parser(kFileName);
        std::size_t start = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            // A piece ends after each byte that is a multiple of 7, so that pieces of every
            // length and cuts inside CRLF, fields and comments all occur.
            if (static_cast<unsigned char>(text[i]) % 7 == 0) {
                parser.add(text.substr(start, i + 1 - start));
                start = i + 1;
            }
        }
        parser.add(text.substr(start));
        outcome.events = parser.finish();
    } catch (const EventFileError& error) {
        outcome.error = error.what();
    }
    return outcome;
}

void checkPieces(std::string_view text, const Outcome& whole) {
    const Outcome pieces = readInPieces(text);
    if (pieces.error != whole.error || !sameEvents(pieces.events, whole.events)) {
        fail(
            "read in pieces, the file gives another outcome:",
            pieces.error.empty() ? std::to_string(pieces.events.size()) + " events" : pieces.error);
    }
}

}  // namespace
}  // namespace drawonme

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace drawonme;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Reading expected = read(text);
    try {
        const std::vector<MouseEvent> events = parseEvents(text, kFileName);
        if (expected.badLine != 0) {
            fail("read a file whose first bad line is", std::to_string(expected.badLine));
        }
        if (!sameEvents(events, expected.events)) {
            fail("read other events than the format gives",
                 std::to_string(events.size()) + " events, expected " +
                     std::to_string(expected.events.size()));
        }
        checkRoundTrip(events);
        checkPieces(text, {events, ""});
    } catch (const EventFileError& error) {
        checkPieces(text, {{}, error.what()});
        const std::string prefix =
            std::string(kFileName) + ":" + std::to_string(expected.badLine) + ": ";
        const std::string_view message = error.what();
        if (expected.badLine == 0 || !message.starts_with(prefix) ||
            message.size() == prefix.size()) {
            fail("reported", std::string(message) + ", expected an error starting " + prefix);
        }
    }
    return 0;
}
