/*
 * Tests the event-file reader and writer: the layouts it accepts, rounding to Single, error
 * messages with file and line, text given in pieces, the limits on line length and event count,
 * very long numbers, shortest-form writing with an exact round trip, and the description taken
 * from the leading comment. The table-driven tests use SCOPED_TRACE so a failure names its case.
 */
#include "app/events/event_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "itemstack/tests/bit_cast.h"

namespace drawonme {

// Lets gtest print a failing MouseEvent by its fields; it sits in drawonme so argument-dependent
// lookup finds it.
void PrintTo(const MouseEvent& event, std::ostream* out) {
    *out << "{" << event.x << ", " << event.y << ", button " << event.button << ", shift "
         << event.shift << "}";
}

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

TEST(EventFile, ReadsTheLayoutsAWriterOrAnEditorMayUse) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<MouseEvent> events;
    };
    // Each case pairs a text with its events; the file name only shows in errors, so one name
    // serves all. "-1e-400" reads as -0, with its sign kept.
    const std::vector<Case> cases = {
        {"empty", "", {}},
        {"comments and blank lines only", "# a session\n\n   \n\t# indented\n", {}},
        {"three fields, shift 0", "1 2 3\n", {{1, 2, 3, 0}}},
        {"four fields", "1.5 2.25 1 7\n", {{1.5F, 2.25F, 1, 7}}},
        {"no newline at the end", "1 2 3", {{1, 2, 3, 0}}},
        {"CRLF", "1 2 3\r\n4 5 6 1\r\n", {{1, 2, 3, 0}, {4, 5, 6, 1}}},
        {"tabs and runs of blanks", " \t1\t\t2  3 \t 4 \t\n", {{1, 2, 3, 4}}},
        {"comment after the fields",
         "1 2 3 # moved\n4 5 6#no blank\n",
         {{1, 2, 3, 0}, {4, 5, 6, 0}}},
        {"negative and fractional", "-0.5 -1e2 -1 -2\n", {{-0.5F, -100, -1, -2}}},
        {"forms from_chars reads", ".5 5. 1\n1E1 2e+1 0\n", {{0.5F, 5, 1, 0}, {10, 20, 0, 0}}},
        {"integer limits", "0 0 -32768 32767\n", {{0, 0, -32768, 32767}}},
        {"largest Single",
         "3.4028234e38 -3.4028234e38 0\n",
         {{3.4028234e38F, -3.4028234e38F, 0, 0}}},
        {"too small for a Single is zero", "1e-50 -1e-400 0\n", {{0, -0.0F, 0, 0}}},
        {"smallest subnormal", "1e-45 0 0\n", {{1e-45F, 0, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THAT(parseEvents(c.text, "moves.events"), ElementsAreArray(c.events));
    }
}

// The decimal is rounded once, to the nearest Single: 16777217 lies halfway between two
// Singles and rounds to even; 0.1 is the Single nearest 0.1, not a Double rounded again.
TEST(EventFile, RoundsEachCoordinateOnceToTheNearestSingle) {
    const std::vector<MouseEvent> events =
        parseEvents("16777217 0.1 0\n1.00000005960464477539062500001 0 0\n", "f");
    ASSERT_EQ(events.size(), 2U);
    EXPECT_EQ(events[0].x, 16777216.0F);
    EXPECT_EQ(events[0].y, 0.1F);
    // Just above the midpoint of 1 and the next Single: a Double would first round it to the
    // midpoint, which then rounds to even (1).
    EXPECT_EQ(events[1].x, std::nextafter(1.0F, 2.0F));
    // EXPECT_EQ cannot tell -0 from 0, so the sign bit is checked directly.
    EXPECT_TRUE(std::signbit(parseEvents("-0 0 0", "f")[0].x));
}

TEST(EventFile, ReportsTheFileTheLineAndWhatIsWrong) {
    struct Case {
        std::string text;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"1 2\n", "in.events:1: expected x y button [shift], found 2 fields"},
        {"1\n", "in.events:1: expected x y button [shift], found 1 field"},
        {"1 2 3 4 5\n", "in.events:1: expected x y button [shift], found 5 fields"},
        {"1 2 3\n\n# c\nx 2 3\n", "in.events:4: x \"x\" is not a number"},
        {"1 2 3\r\n1 y 3\r\n", "in.events:2: y \"y\" is not a number"},
        {"1 2 3\n1 2 3\r4\n", "in.events:2: button \"3\\x0d4\" is not an integer"},
        {"0x10 0 0", "in.events:1: x \"0x10\" is not a number"},
        {"+1 0 0", "in.events:1: x \"+1\" is not a number"},
        {"1e 0 0", "in.events:1: x \"1e\" is not a number"},
        {"1,5 0 0", "in.events:1: x \"1,5\" is not a number"},
        {"nan 0 0", "in.events:1: x \"nan\" is not a finite number"},
        {"0 -inf 0", "in.events:1: y \"-inf\" is not a finite number"},
        {"0 infinity 0", "in.events:1: y \"infinity\" is not a finite number"},
        {"1e39 0 0", "in.events:1: x \"1e39\" is too large for a Single"},
        {"0 -3.4028236e38 0", "in.events:1: y \"-3.4028236e38\" is too large for a Single"},
        {"0 1e999999999999999999999 0",
         "in.events:1: y \"1e999999999999999999999\" is too large for a Single"},
        {"0 0 32768", "in.events:1: button \"32768\" is outside -32768 to 32767"},
        {"0 0 -32769", "in.events:1: button \"-32769\" is outside -32768 to 32767"},
        {"0 0 99999999999999999999",
         "in.events:1: button \"99999999999999999999\" is outside -32768 to 32767"},
        {"0 0 1.0", "in.events:1: button \"1.0\" is not an integer"},
        {"0 0 +1", "in.events:1: button \"+1\" is not an integer"},
        {"0 0 1 40000", "in.events:1: shift \"40000\" is outside -32768 to 32767"},
        {"0 0 1 s", "in.events:1: shift \"s\" is not an integer"},
        {std::string("0 0\0 1", 6), "in.events:1: y \"0\\x00\" is not a number"},
        {"0 0 1 1234567890123456789012345678901234567890",
         "in.events:1: shift \"123456789012345678901234\"... is outside -32768 to 32767"},
    };
    // An EventFileError with the wrong message fails through EXPECT_EQ; any other exception would
    // escape the test.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            (void)parseEvents(c.text, "in.events");
            ADD_FAILURE() << "no error";
        } catch (const EventFileError& error) {
            EXPECT_EQ(error.what(), c.message);
        }
    }
}

// The text may come in pieces of any size: the events, and the line of an error, are those
// of the whole text.
TEST(EventFile, ReadsTheSameWhateverPiecesTheTextComesIn) {
    // `good` mixes CRLF, a leading comment, a blank line, a trailing comment and a last line with
    // no newline; piece sizes from 1 to the whole length split lines and CRLF pairs at every
    // place.
    const std::string good = "# a session\r\n1 2 1\n\n3.25 4 1 2\r\n  5 6 0 # hover\n7 8 1";
    const std::string bad = "1 2 1\n\n3 4 1 # ok\nfive 6 1\n7 8 1\n";
    const std::vector<MouseEvent> events = parseEvents(good, "good");
    ASSERT_EQ(events.size(), 4U);
    for (std::size_t size = 1; size <= good.size(); ++size) {
        SCOPED_TRACE("pieces of " + std::to_string(size));
        EventParser parser("good");
        // Pieces step by `size`, so the last one may be shorter.
        for (std::size_t start = 0; start < good.size(); start += size) {
            parser.add(std::string_view(good).substr(start, size));
        }
        EXPECT_THAT(parser.finish(), ElementsAreArray(events));

        EventParser badParser("bad");
        try {
            for (std::size_t start = 0; start < bad.size(); start += size) {
                badParser.add(std::string_view(bad).substr(start, size));
            }
            (void)badParser.finish();
            ADD_FAILURE() << "no error";
        } catch (const EventFileError& error) {
            EXPECT_STREQ(error.what(), "bad:4: x \"five\" is not a number");
        }
    }
}

// A line may be kLongestEventLine bytes long, comments included, and no longer; a longer one
// is reported as soon as it has grown too long, without waiting for its end.
TEST(EventFile, ALineLongerThanTheLimitIsAnErrorAtOnce) {
    // "# " plus the limit minus 2 'c's is exactly kLongestEventLine bytes, the longest line
    // accepted.
    const std::string longest = "# " + std::string(kLongestEventLine - 2, 'c');
    EXPECT_THAT(parseEvents("1 2 1\n" + longest + "\n3 4 1\n", "long"),
                ElementsAre(MouseEvent{1, 2, 1, 0}, MouseEvent{3, 4, 1, 0}));
    // The limit minus one bytes plus the CR is exactly the limit, so this passes; one more byte
    // would not.
    EXPECT_THAT(parseEvents(longest.substr(0, kLongestEventLine - 1) + "\r\n", "long"),
                ElementsAre());  // CR counts
    const std::string message = "long:2: the line is longer than 4194304 bytes";
    try {
        (void)parseEvents("1 2 1\n" + longest + "c\n", "long");
        ADD_FAILURE() << "no error";
    } catch (const EventFileError& error) {
        EXPECT_EQ(error.what(), message);
    }
    // Endless zeros without a newline, as /dev/zero gives them.
    EventParser parser("long");
    parser.add("1 2 1\n");
    const std::string zeros(1 << 16, '\0');
    try {
        // 64 KiB pieces go in until more than the limit has been added, so the loop ends without
        // an error only if the limit is never enforced.
        for (std::size_t added = 0; added <= kLongestEventLine; added += zeros.size()) {
            parser.add(zeros);
        }
        ADD_FAILURE() << "no error";
    } catch (const EventFileError& error) {
        EXPECT_EQ(error.what(), message);
    }
}

// A reader bounded to N events takes N, comments and blank lines aside, and refuses the next
// as soon as it is read: a bad line after it is never reached.
TEST(EventFile, ABoundedReaderRefusesTheEventPastItsMost) {
    // Two events among comment and blank lines fit a bound of 2.
    const std::string text = "# two\n1 2 1\n\n3 4 0\n";
    EXPECT_THAT(parseEvents(text, "f", 2),
                ElementsAre(MouseEvent{1, 2, 1, 0}, MouseEvent{3, 4, 0, 0}));
    // In the second text a bad line follows the third event, yet TooManyEvents comes first.
    for (const std::string& more : {text + "5 6 1", text + "5 6 1\nnot an event\n"}) {
        try {
            (void)parseEvents(more, "f", 2);
            ADD_FAILURE() << "no error for " << more;
        } catch (const TooManyEvents& error) {
            EXPECT_EQ(error.most(), 2U);
        }
    }
    // A bound of 0 refuses the very first event.
    EXPECT_THROW((void)parseEvents("1 2 1\n", "f", 0), TooManyEvents);
}

// A coordinate of a megabyte is classified by its value like a short one: the first is far too
// large; the next two are 1 and 100 with a million zeros written out.
TEST(EventFile, ClassifiesACoordinateOfAnyLengthByItsValue) {
    // A million zeros make each field over a megabyte, still well under kLongestEventLine. "0."
    // then a million zeros, then "1e2000000", is 10^(2000000 - 1000001), far past a Single.
    const std::string zeros(1'000'000, '0');
    try {
        (void)parseEvents("0." + zeros + "1e2000000 0 0\n", "in.events");
        ADD_FAILURE() << "no error";
    } catch (const EventFileError& error) {
        EXPECT_STREQ(error.what(),
                     "in.events:1: x \"0.0000000000000000000000\"... is too large for a Single");
    }
    // "1" then a million zeros is 10^1000000, and e-1000000 brings it to 1; the y field is
    // 10^(1000003 - 1000001) = 100.
    EXPECT_THAT(parseEvents("1" + zeros + "e-1000000 0." + zeros + "1e1000003 1\n", "in.events"),
                ElementsAre(MouseEvent{1, 100, 1, 0}));
}

TEST(EventFile, WritesTheFourFieldsInShortestForm) {
    // 320.5 is exact; 0.1 comes out as its shortest text, not the Single's full decimal.
    EXPECT_EQ(formatEvent({320.5F, 0.1F, 1, 0}), "320.5 0.1 1 0\n");
    // -0 keeps its sign, and the smallest subnormal writes as 1e-45.
    EXPECT_EQ(formatEvent({-0.0F, 1e-45F, -32768, 32767}), "-0 1e-45 -32768 32767\n");
}

// What the recorder writes reads back to the same bits, for every kind of finite Single.
TEST(EventFile, WhatIsWrittenReadsBackExactly) {
    // Hand-picked cases: fractions with no exact Single, values just under the client edges, the
    // extremes, the smallest subnormal and smallest normal, and both zeros.
    std::vector<MouseEvent> events = {
        {0.1F, 1.0F / 3.0F, 1, 2},
        {640.99994F, 480.99997F, 7, 7},
        {std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(), 0, 0},
        {std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::min(), 0, 0},
        {-0.0F, 0.0F, -1, -1},
    };
    // A fixed seed makes the random cases the same on every run.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> anyInt16(-32768, 32767);
    while (events.size() < 20000) {
        // Random bit patterns reach every exponent, subnormals included; non-finite values are
        // skipped because the reader refuses them.
        const auto x = bitCast<float>(static_cast<std::uint32_t>(random()));
        const auto y = bitCast<float>(static_cast<std::uint32_t>(random()));
        if (std::isfinite(x) && std::isfinite(y)) {
            events.push_back({x, y, static_cast<std::int16_t>(anyInt16(random)),
                              static_cast<std::int16_t>(anyInt16(random))});
        }
    }
    std::string text;
    for (const MouseEvent& event : events) {
        text += formatEvent(event);
    }
    const std::vector<MouseEvent> read = parseEvents(text, "round-trip");
    ASSERT_EQ(read.size(), events.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        // Compares bits, so -0 read back as 0 would fail.
        ASSERT_EQ(bitCast<std::uint32_t>(read[i].x), bitCast<std::uint32_t>(events[i].x))
            << formatEvent(events[i]);
        ASSERT_EQ(bitCast<std::uint32_t>(read[i].y), bitCast<std::uint32_t>(events[i].y))
            << formatEvent(events[i]);
        ASSERT_EQ(read[i].button, events[i].button);
        ASSERT_EQ(read[i].shift, events[i].shift);
    }
}

TEST(EventFile, ItsDescriptionIsTheFirstParagraphOfItsComment) {
    const struct {
        const char* text;
        const char* description;
    } cases[] = {
        {"# One sentence.\n1 2 1\n", "One sentence."},
        {"# A sentence that goes\n#   on, CRLF \r\n#\n# A note.\n",
         "A sentence that goes on, CRLF"},
        {"  #\tIndented.\n\n# After a blank line.\n", "Indented."},
        {"# Without an end of line", "Without an end of line"},
        {"1 2 1 # not at the top\n", ""},
        {"\n# After a blank line\n", ""},
        {"#\n# After an empty comment\n", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(eventFileDescription(c.text), c.description);
    }
}

}  // namespace
}  // namespace drawonme
