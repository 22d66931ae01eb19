#pragma once
// The fields of a table's text, one at a time, by the rules of the table
// format. Pure: it reads nothing itself. The bytes come from a source the
// caller gives, which has two calls:
//
//   int peek()      the next byte, 0 ... 255; 1Ah at the physical end
//   void advance()  moves past it (never called at 1Ah)
//
// so the same rules serve the files of a run, which arrive block by block
// from the host, and a text held in memory.
//
// The data ends at the first 1Ah byte or at the physical end. A field is
// what stands before a comma, a blank, a line end or the end of the data.
// Blanks before a field are no part of it. A field ended by a blank takes
// the blanks and tabs after it and then one comma or one line end with it;
// a line end is CR or LF, with any LFs after a CR, and one CR or LF after
// an LF and any LFs after that. A tab is part of a field. A field holds at
// most 255 bytes: a full field ends at once, and the byte after it begins
// the next.

#include <string_view>

constexpr int kTableFieldCapacity = 255;
constexpr unsigned char kEndOfDataByte = 0x1A;

struct TableField {
  char text[kTableFieldCapacity] = {};
  int length = 0;
  std::string_view view() const { return {text, static_cast<std::size_t>(length)}; }
};

namespace table_reader {

constexpr int kBlank = 0x20;
constexpr int kTab = 0x09;
constexpr int kComma = 0x2C;
constexpr int kCr = 0x0D;
constexpr int kLf = 0x0A;

template <class Bytes>
bool skip(Bytes& bytes, int byte) {
  if (bytes.peek() != byte) return false;
  bytes.advance();
  return true;
}

template <class Bytes>
void skipLineFeeds(Bytes& bytes) {
  while (skip(bytes, kLf)) {
  }
}

// After LF: one CR or LF more, then any number of LFs.
template <class Bytes>
void skipAfterLineFeed(Bytes& bytes) {
  if (skip(bytes, kCr) || skip(bytes, kLf)) skipLineFeeds(bytes);
}

// After a blank: blanks and tabs, then a comma or one line end.
template <class Bytes>
void skipAfterBlank(Bytes& bytes) {
  while (skip(bytes, kBlank) || skip(bytes, kTab)) {
  }
  if (skip(bytes, kComma)) return;
  if (skip(bytes, kCr)) return skipLineFeeds(bytes);
  if (skip(bytes, kLf)) return skipAfterLineFeed(bytes);
}

// The separator that began with `byte` (a blank, CR or LF), used up.
template <class Bytes>
void skipFieldEnd(Bytes& bytes, int byte) {
  if (byte == kBlank) return skipAfterBlank(bytes);
  if (byte == kCr) return skipLineFeeds(bytes);
  skipAfterLineFeed(bytes);
}

}  // namespace table_reader

// The next field of `bytes` into `field`, with its separator used up;
// false when the data ended before the field's first byte.
template <class Bytes>
bool readTableField(Bytes& bytes, TableField& field) {
  using namespace table_reader;
  field.length = 0;
  while (skip(bytes, kBlank)) {
  }
  if (bytes.peek() == kEndOfDataByte) return false;
  for (;;) {
    int byte = bytes.peek();
    if (byte == kEndOfDataByte) return true;
    bytes.advance();
    if (byte == kComma) return true;
    if (byte == kBlank || byte == kCr || byte == kLf) {
      skipFieldEnd(bytes, byte);
      return true;
    }
    field.text[field.length++] = static_cast<char>(byte);
    if (field.length == kTableFieldCapacity) return true;
  }
}

// A table's text held in memory as a source of bytes.
class TextBytes {
 public:
  explicit TextBytes(std::string_view text) : text_(text) {}
  int peek() const { return at_ < text_.size() ? static_cast<unsigned char>(text_[at_]) : kEndOfDataByte; }
  void advance() { ++at_; }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};
