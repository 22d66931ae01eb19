#include "host/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

constexpr KeyCode E = kKeyEnter;
constexpr KeyCode B = kKeyBackspace;
constexpr KeyCode X = kKeyEscape;
constexpr KeyCode L = kKeyLeftArrow;
constexpr KeyCode O = kKeyOther;

// Feeds `input` byte by byte and takes every key as soon as it is ready;
// a '|' stands for "no further byte came within the wait".
std::vector<KeyCode> decode(const std::string& input, KeyDecoder& decoder) {
  std::vector<KeyCode> keys;
  for (char c : input) {
    if (c == '|') {
      decoder.timeout();
    } else {
      decoder.feed(static_cast<std::uint8_t>(c));
    }
    while (decoder.hasKey()) keys.push_back(decoder.takeKey());
  }
  return keys;
}

std::vector<KeyCode> decode(const std::string& input) {
  KeyDecoder decoder;
  return decode(input, decoder);
}

struct Case {
  const char* name;
  std::string input;
  std::vector<KeyCode> keys;
};

TEST(KeyDecoderTest, BytesBecomeTheEditorsKeys) {
  const Case cases[] = {
      {"CR is Enter", "\r", {E}},
      {"LF is Enter", "\n", {E}},
      {"CR LF is one Enter", "\r\n", {E}},
      {"LF CR is two", "\n\r", {E, E}},
      {"CR CR is two", "\r\r", {E, E}},
      {"CR LF LF is two", "\r\n\n", {E, E}},
      {"CR, a key, LF", "\r5\n", {E, '5', E}},
      {"two answers typed ahead", "0\n1\n", {'0', E, '1', E}},
      {"DEL and BS are Backspace", "\x7f\x08", {B, B}},
      {"lone ESC after the wait", "\x1b|", {X}},
      {"ESC ESC", "\x1b\x1b|", {X, X}},
      {"ESC between digits keeps the second", "1\x1b" "2", {'1', X, '2'}},
      {"ESC then Enter", "\x1b\r", {X, E}},
      // A string introducer typed by hand is Esc and a key of its own: no
      // terminal sends one as a key, and what follows it was typed too.
      {"ESC ] (OSC)", "\x1b]0;5\x07", {X, ']', '0', ';', '5', O}},
      {"ESC P (DCS)", "\x1bP1", {X, 'P', '1'}},
      {"ESC _ (APC)", "\x1b_1", {X, '_', '1'}},
      {"ESC ^ (PM)", "\x1b^1", {X, '^', '1'}},
      {"ESC X (SOS)", "\x1bX1", {X, 'X', '1'}},
      {"ESC then a letter", "\x1bq1", {X, 'q', '1'}},
      {"ESC then a string terminator", "\x1b\\1", {X, '\\', '1'}},
      {"ESC [ D", "\x1b[D", {L}},
      {"ESC O D", "\x1bOD", {L}},
      {"Left arrow then a digit", "\x1b[D5", {L, '5'}},
      {"Up", "\x1b[A", {O}},
      {"Right", "\x1b[C", {O}},
      {"SS3 Up", "\x1bOA", {O}},
      {"SS3 F1", "\x1bOP", {O}},
      {"Ctrl+Left is not Left", "\x1b[1;5D", {O}},
      {"SS3 with a modifier is not Left", "\x1bO5D", {O}},
      {"Del", "\x1b[3~", {O}},
      {"F5", "\x1b[15~", {O}},
      {"Linux console F1", "\x1b[[A", {O}},
      {"Linux console F1 then a digit", "\x1b[[A7", {O, '7'}},
      {"CSI with intermediates", "\x1b[2 q", {O}},
      {"two sequences in a row", "\x1b[A\x1b[D", {O, L}},
      // Mouse reports that a program before left switched on.
      {"SGR mouse report", "\x1b[<0;12;5M5", {O, '5'}},
      {"SGR mouse release", "\x1b[<0;12;5m5", {O, '5'}},
      {"X10 mouse report", "\x1b[M !!", {O}},
      {"X10 mouse report between keys", "0.\x1b[M !!5", {'0', '.', O, '5'}},
      {"X10 press and release", "\x1b[M !!\x1b[M#!!7", {O, O, '7'}},
      {"X10 report of DEL and UTF-8 lead bytes", "\x1b[M\x7f\xd0\xe2" "5", {O, '5'}},
      {"X10 report that looks like Left arrow", "\x1b[M[[D5", {O, '5'}},
      {"X10 report ended by the end of input", "\x1b[M !|", {O}},
      {"X10 report cut by the wait", "\x1b[M !|!5", {O, '!', '5'}},
      {"X10 report cut right after M", "\x1b[M|5", {O, '5'}},
      {"X10 report broken by CR", "\x1b[M \r", {O, E}},
      {"X10 report broken by a sequence", "\x1b[M !\x1b[D", {O, L}},
      {"ESC [ then M after the wait", "\x1b[|M5", {O, 'M', '5'}},
      {"ESC [ 2 M deletes lines", "\x1b[2M !!", {O, ' ', '!', '!'}},
      {"ESC [ 1 ; 2 M", "\x1b[1;2M5", {O, '5'}},
      {"SS3 M is keypad Enter", "\x1bOM !!", {O, ' ', '!', '!'}},
      {"Linux console sequence ending in M", "\x1b[[M !", {O, ' ', '!'}},
      {"ESC then [D after the wait", "\x1b|[D", {X, '[', 'D'}},
      {"ESC [ cut by the wait", "\x1b[|D", {O, 'D'}},
      {"ESC O cut by the wait", "\x1bO|D", {O, 'D'}},
      {"CSI broken by CR", "\x1b[1\r", {O, E}},
      {"CSI broken by ESC", "\x1b[1\x1b[D", {O, L}},
      {"CSI broken by a Cyrillic letter", "\x1b[\xd0\x96", {O, O}},
      {"Cyrillic letter", "\xd0\x96", {O}},
      {"Cyrillic word, one key a letter", "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82", {O, O, O, O, O, O}},
      {"Cyrillic between digits", "5\xd0\x96" "6", {'5', O, '6'}},
      {"three-byte character", "\xe2\x82\xac", {O}},
      {"four-byte character", "\xf0\x9f\x98\x80", {O}},
      {"stray continuation bytes", "\x80\xbf", {O, O}},
      {"bytes that are never UTF-8", "\xc0\xc1\xf5\xff", {O, O, O, O}},
      {"character cut by a digit", "\xd0" "7", {O, '7'}},
      {"character cut by the wait", "\xe2\x82|\xac", {O, O}},
      {"control characters", "\t\x01\x03\x1f\0"s, {O, O, O, O, O}},
      {"the wait with nothing held", "|4|", {'4'}},
  };
  for (const Case& c : cases) EXPECT_EQ(decode(c.input), c.keys) << c.name;
}

TEST(KeyDecoderTest, PrintableAsciiIsTypedAsIs) {
  for (int b = 0x20; b <= 0x7E; ++b) {
    KeyDecoder decoder;
    decoder.feed(static_cast<std::uint8_t>(b));
    ASSERT_TRUE(decoder.hasKey()) << b;
    EXPECT_EQ(decoder.takeKey(), b);
    EXPECT_FALSE(decoder.hasKey());
    EXPECT_FALSE(decoder.waiting());
  }
}

TEST(KeyDecoderTest, HeldSequencesWaitForTheRest) {
  KeyDecoder decoder;
  EXPECT_TRUE(decode("\x1b", decoder).empty());
  EXPECT_TRUE(decoder.waiting());
  EXPECT_TRUE(decode("[", decoder).empty());
  EXPECT_TRUE(decoder.waiting());
  EXPECT_TRUE(decode("1;5", decoder).empty());
  EXPECT_EQ(decode("D", decoder), std::vector<KeyCode>{O});
  EXPECT_FALSE(decoder.waiting());

  EXPECT_TRUE(decode("\x1b[M", decoder).empty());
  EXPECT_TRUE(decoder.waiting());
  EXPECT_TRUE(decode(" !", decoder).empty());
  EXPECT_TRUE(decoder.waiting());
  EXPECT_EQ(decode("!", decoder), std::vector<KeyCode>{O});
  EXPECT_FALSE(decoder.waiting());

  EXPECT_TRUE(decode("\xd0", decoder).empty());
  EXPECT_TRUE(decoder.waiting());
  EXPECT_EQ(decode("\x96", decoder), std::vector<KeyCode>{O});
  EXPECT_FALSE(decoder.waiting());
}

TEST(KeyDecoderTest, SequenceSplitIntoPiecesWithoutAWaitIsOneKey) {
  KeyDecoder decoder;
  std::vector<KeyCode> keys;
  for (const char* piece : {"7\x1b", "[", "D\x1bO", "D\xd0", "\x96\r\x1b[", "M ", "!", "!5"}) {
    std::vector<KeyCode> more = decode(piece, decoder);
    keys.insert(keys.end(), more.begin(), more.end());
  }
  EXPECT_EQ(keys, (std::vector<KeyCode>{'7', L, L, O, E, O, '5'}));
}

}  // namespace
