/*
 * Feeds strings of bytes to the decoder and compares the list of keys that comes out. The decode
 * helpers carry most tests: one takes the caller's decoder, so that a sequence can be spread over
 * several calls, the other starts a new one. The large table covers line ends, escape sequences,
 * mouse reports and UTF-8, both whole and broken off. Two tests go through the code page table by
 * way of utf8, and one calls keyOfCharacter without a decoder.
 */
#include "host/key_decoder.h"

#include <gtest/gtest.h>

#include "host/byte_buffer.h"
#include "seam/cp866.h"

#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

constexpr KeyCode E = kKeyEnter;
constexpr KeyCode B = kKeyBackspace;
constexpr KeyCode X = kKeyEscape;
constexpr KeyCode L = kKeyLeftArrow;
constexpr KeyCode O = kKeyOther;
// Code page 866.
constexpr KeyCode kZhe = 0x86;         // Ж
constexpr KeyCode kSmallIo = 0xF1;     // ё
constexpr KeyCode kNumeroSign = 0xFC;  // №

// Feeds `input` byte by byte and takes every key as soon as it is ready;
// a '|' stands for "no further byte came within the wait".
std::vector<KeyCode> decode(const std::string& input, KeyDecoder& decoder) {
  std::vector<KeyCode> keys;
  // Keys are drained after each byte because the decoder has room for two and drops a third. ESC
  // and then CR already fills it: Esc and Enter come out of the one byte CR.
  for (char c : input) {
    // The bar itself can therefore not be typed through this helper; its key is checked by
    // PrintableAsciiIsTypedAsIs, which calls feed directly.
    if (c == '|') {
      decoder.timeout();
    } else {
      decoder.feed(static_cast<std::uint8_t>(c));
    }
    while (decoder.hasKey()) keys.push_back(decoder.takeKey());
  }
  // A sequence still unfinished here stays in the decoder and adds no key, so a row that ends
  // inside one needs a closing '|' to see it.
  return keys;
}

// A new decoder for each call keeps a held sequence, or a CR waiting for its LF, from reaching
// into the next row.
std::vector<KeyCode> decode(const std::string& input) {
  KeyDecoder decoder;
  return decode(input, decoder);
}

struct Case {
  const char* name;
  // A std::string rather than a char pointer, since the row of control characters contains a zero
  // byte that would end a C string early.
  std::string input;
  std::vector<KeyCode> keys;
};

TEST(KeyDecoderTest, BytesBecomeTheEditorsKeys) {
  // Some inputs are split into two literals because a hex escape takes in all hex digits that
  // follow: "\x1b" directly before a 2 would be read as one number, 1B2h. The overlong rows spell
  // a known character with too many bytes: E0h 90h 96h gives 0, then 10h, then 416h, which is Zhe,
  // but three bytes need at least 800h, so the key is kKeyOther.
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
      {"ESC between digits keeps the second",
       "1\x1b"
       "2",
       {'1', X, '2'}},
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
      {"X10 report of DEL and UTF-8 lead bytes",
       "\x1b[M\x7f\xd0\xe2"
       "5",
       {O, '5'}},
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
      {"CSI broken by a Cyrillic letter", "\x1b[\xd0\x96", {O, kZhe}},
      {"ESC then a Cyrillic letter", "\x1b\xd0\x96", {X, kZhe}},
      {"Cyrillic letter", "\xd0\x96", {kZhe}},
      {"small io", "\xd1\x91", {kSmallIo}},
      {"Cyrillic word, one key a letter",
       "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82",
       {0x8F, 0xE0, 0xA8, 0xA2, 0xA5, 0xE2}},
      {"Cyrillic between digits",
       "5\xd0\x96"
       "6",
       {'5', kZhe, '6'}},
      {"numero sign, three bytes", "\xe2\x84\x96", {kNumeroSign}},
      {"box drawing", "\xe2\x94\x82\xe2\x95\xac", {0xB3, 0xCE}},
      {"degree sign", "\xc2\xb0", {0xF8}},
      {"euro sign, outside code page 866", "\xe2\x82\xac", {O}},
      {"Latin letter outside code page 866", "\xc3\xa9", {O}},
      {"four-byte character", "\xf0\x9f\x98\x80", {O}},
      // Code page 866 draws its control codes as these, but typed they are
      // no control characters.
      {"smiling face is no Ctrl+A", "\xe2\x98\xba", {O}},
      {"house is no DEL",
       "\xe2\x8c\x82"
       "5",
       {O, '5'}},
      {"no-break space is no blank",
       "\xc2\xa0"
       "5",
       {O, '5'}},
      {"overlong Zhe", "\xe0\x90\x96", {O}},
      {"overlong digit", "\xe0\x80\xb5", {O}},
      {"overlong four-byte Zhe", "\xf0\x80\x90\x96", {O}},
      {"surrogate", "\xed\xa0\x80", {O}},
      {"beyond the last code point", "\xf4\x90\x80\x80", {O}},
      {"letter cut by a lead byte", "\xd0\xd0\x96", {O, kZhe}},
      {"numero sign cut by a digit",
       "\xe2\x84"
       "5",
       {O, '5'}},
      {"stray continuation bytes", "\x80\xbf", {O, O}},
      {"bytes that are never UTF-8", "\xc0\xc1\xf5\xff", {O, O, O, O}},
      {"character cut by a digit",
       "\xd0"
       "7",
       {O, '7'}},
      {"character cut by the wait", "\xe2\x82|\xac", {O, O}},
      {"control characters", "\t\x01\x03\x1f\0"s, {O, O, O, O, O}},
      {"the wait with nothing held", "|4|", {'4'}},
  };
  // EXPECT rather than ASSERT lets the remaining rows run after a failure, and the row's name
  // tells which one failed.
  for (const Case& c : cases) EXPECT_EQ(decode(c.input), c.keys) << c.name;
}

TEST(KeyDecoderTest, PrintableAsciiIsTypedAsIs) {
  for (int b = 0x20; b <= 0x7E; ++b) {
    KeyDecoder decoder;
    decoder.feed(static_cast<std::uint8_t>(b));
    // Stops the test here, since takeKey without a key ready returns kKeyOther and the next
    // comparison would only confuse.
    ASSERT_TRUE(decoder.hasKey()) << b;
    EXPECT_EQ(decoder.takeKey(), b);
    EXPECT_FALSE(decoder.hasKey());
    // A printable character has to be settled at once; if the decoder were still waiting, the
    // caller would hold out for a further byte.
    EXPECT_FALSE(decoder.waiting());
  }
}

std::string utf8(char32_t cp) {
  // Four bytes are the longest form appendUtf8 produces, so nothing is dropped.
  ByteBuffer<4> bytes;
  bytes.appendUtf8(cp);
  // The view points into the local buffer, so the bytes are copied out before it goes.
  return std::string(bytes.view());
}

// Every character with a visible glyph of 80h ... FEh: the letters, the
// box drawing, shades and blocks, and ° ∙ · √ № ¤ ■. FFh is the no-break
// space, which shows as a blank but would not count as one.
TEST(KeyDecoderTest, CodePage866CharactersAreTypedAsTheirCodes) {
  for (int code = 0x80; code <= 0xFF; ++code) {
    KeyCode expected = code == 0xFF ? O : static_cast<KeyCode>(code);
    // A round trip: code 86h becomes U+0416, then the bytes D0h 96h, and has to come back as 86h.
    EXPECT_EQ(decode(utf8(kCp866CodePoints[code])), std::vector<KeyCode>{expected})
        << std::hex << code;
  }
}

// Here 0Dh and 1Bh are kKeyOther, although the decoder makes Enter and Esc of the same values as
// bytes: keyOfCharacter leaves control characters to its caller.
TEST(KeyDecoderTest, EveryCharacterByItsCodePoint) {
  struct Case {
    char32_t codePoint;
    KeyCode key;
  };
  const Case cases[] = {
      {U' ', 0x20},      {U'5', 0x35},      {U'~', 0x7E},   {U'\u0410', 0x80}, {U'\u044F', 0xEF},
      {U'\u0401', 0xF0}, {U'\u25A0', 0xFE}, {U'\u00A0', O}, {U'\u20AC', O},    {0x00, O},
      {0x09, O},         {0x0D, O},         {0x1B, O},      {0x7F, O},         {0x263A, O},
      {0x4B00, O},       {0x10FFFF, O},
  };
  for (const Case& c : cases)
    EXPECT_EQ(keyOfCharacter(c.codePoint), c.key) << std::hex << static_cast<unsigned>(c.codePoint);
}

TEST(KeyDecoderTest, GlyphsOfControlCodesAreNoKeys) {
  // The table has to give glyphs for these codes, not the codes themselves: a raw 08h would come
  // back as Backspace and a raw 0Dh as Enter, and the comparison would fail.
  for (int code : {0x01, 0x08, 0x0D, 0x14, 0x1B, 0x1F, 0x7F})
    EXPECT_EQ(decode(utf8(kCp866CodePoints[code])), std::vector<KeyCode>{O}) << std::hex << code;
}

TEST(KeyDecoderTest, HeldSequencesWaitForTheRest) {
  // One decoder serves all three sequences, so each has to leave it in its ground state for the
  // next to be read rightly.
  KeyDecoder decoder;
  EXPECT_TRUE(decode("\x1b", decoder).empty());
  EXPECT_TRUE(decoder.waiting());
  EXPECT_TRUE(decode("[", decoder).empty());
  EXPECT_TRUE(decoder.waiting());
  EXPECT_TRUE(decode("1;5", decoder).empty());
  // The parameters came in an earlier call, yet the decoder still knows of them; without them this
  // D would be Left arrow.
  EXPECT_EQ(decode("D", decoder), std::vector<KeyCode>{O});
  EXPECT_FALSE(decoder.waiting());

  EXPECT_TRUE(decode("\x1b[M", decoder).empty());
  EXPECT_TRUE(decoder.waiting());
  // Two of the report's three bytes; the count left goes from 3 to 1, and no key appears until the
  // third.
  EXPECT_TRUE(decode(" !", decoder).empty());
  EXPECT_TRUE(decoder.waiting());
  EXPECT_EQ(decode("!", decoder), std::vector<KeyCode>{O});
  EXPECT_FALSE(decoder.waiting());

  // D0h announces one continuation byte, so the letter is held until 96h arrives.
  EXPECT_TRUE(decode("\xd0", decoder).empty());
  EXPECT_TRUE(decoder.waiting());
  EXPECT_EQ(decode("\x96", decoder), std::vector<KeyCode>{kZhe});
  EXPECT_FALSE(decoder.waiting());
}

TEST(KeyDecoderTest, SequenceSplitIntoPiecesWithoutAWaitIsOneKey) {
  KeyDecoder decoder;
  std::vector<KeyCode> keys;
  // The cuts fall inside sequences and the pieces also run on into the next one. Joined up they
  // read: 7, ESC [ D, ESC O D, the two bytes of Zhe, CR, a mouse report of "ESC [ M" with a blank
  // and two exclamation marks, and 5.
  for (const char* piece : {"7\x1b", "[", "D\x1bO", "D\xd0", "\x96\r\x1b[", "M ", "!", "!5"}) {
    std::vector<KeyCode> more = decode(piece, decoder);
    keys.insert(keys.end(), more.begin(), more.end());
  }
  // The extra parentheses keep the commas of the list from being taken as separators of the
  // macro's arguments.
  EXPECT_EQ(keys, (std::vector<KeyCode>{'7', L, L, kZhe, E, O, '5'}));
}

}  // namespace
