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
//
// A UTF-8 byte-order mark (EF BB BF), which some editors write before the
// text, is no part of the data at the very start of a table; anywhere else
// its bytes are ordinary characters of a field.

#include <string_view>

constexpr int kTableFieldCapacity = 255;
constexpr unsigned char kEndOfDataByte = 0x1A;

// What ended a field: the separator it took with it.
enum class FieldEnd : unsigned char {
  Comma,    // a comma, maybe after blanks
  LineEnd,  // one or more line ends, maybe after blanks
  Blanks,   // blanks and tabs alone: the next field follows on the line
  Full,     // 255 bytes: the byte after them begins the next field
  DataEnd,  // the end of the data
};

struct TableField {
  char text[kTableFieldCapacity] = {};
  int length = 0;
  // Blanks stood before its first byte.
  bool afterBlanks = false;
  FieldEnd end = FieldEnd::DataEnd;
  // The line ends its separator took, CR LF counted as one: the line a
  // field stands on is one more than the line ends of the fields before it.
  int lineEnds = 0;
  std::string_view view() const { return {text, static_cast<std::size_t>(length)}; }
};

// Tabs and semicolons separate no fields: one in a field most likely stands
// where its writer meant a separator.
inline bool holdsTabOrSemicolon(std::string_view text) {
  return text.find_first_of("\t;") != std::string_view::npos;
}

// The bytes of a byte-order mark at the start of `start`: 3 or 0.
constexpr int byteOrderMarkLength(std::string_view start) {
  return start.size() >= 3 && start[0] == '\xEF' && start[1] == '\xBB' && start[2] == '\xBF' ? 3
                                                                                             : 0;
}

namespace table_format {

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
int skipLineFeeds(Bytes& bytes) {
  int count = 0;
  while (skip(bytes, kLf)) ++count;
  return count;
}

// After CR: any number of LFs, of which the first one pairs with the CR.
template <class Bytes>
int lineEndsAfterCr(Bytes& bytes) {
  int lineFeeds = skipLineFeeds(bytes);
  return lineFeeds > 0 ? lineFeeds : 1;
}

// After LF: one CR or LF more, then any number of LFs.
template <class Bytes>
int lineEndsAfterLf(Bytes& bytes) {
  if (skip(bytes, kCr)) return 1 + lineEndsAfterCr(bytes);
  if (skip(bytes, kLf)) return 2 + skipLineFeeds(bytes);
  return 1;
}

inline void endAtLineEnd(TableField& field, int lineEnds) {
  field.end = FieldEnd::LineEnd;
  field.lineEnds = lineEnds;
}

// After a blank: blanks and tabs, then a comma or one line end.
template <class Bytes>
void endAfterBlank(Bytes& bytes, TableField& field) {
  while (skip(bytes, kBlank) || skip(bytes, kTab)) {
  }
  field.end = FieldEnd::Blanks;
  if (skip(bytes, kComma))
    field.end = FieldEnd::Comma;
  else if (skip(bytes, kCr))
    endAtLineEnd(field, lineEndsAfterCr(bytes));
  else if (skip(bytes, kLf))
    endAtLineEnd(field, lineEndsAfterLf(bytes));
}

// The separator that began with `byte`, used up; false when `byte` begins
// none and belongs to the field.
template <class Bytes>
bool endField(Bytes& bytes, int byte, TableField& field) {
  switch (byte) {
    case kComma: field.end = FieldEnd::Comma; return true;
    case kBlank: endAfterBlank(bytes, field); return true;
    case kCr: endAtLineEnd(field, lineEndsAfterCr(bytes)); return true;
    case kLf: endAtLineEnd(field, lineEndsAfterLf(bytes)); return true;
    default: return false;
  }
}

}  // namespace table_format

// The next field of `bytes` into `field`, with its separator used up;
// false when the data ended before the field's first byte.
template <class Bytes>
bool readTableField(Bytes& bytes, TableField& field) {
  using namespace table_format;
  field.length = 0;
  field.lineEnds = 0;
  field.end = FieldEnd::DataEnd;
  field.afterBlanks = false;
  while (skip(bytes, kBlank)) field.afterBlanks = true;
  if (bytes.peek() == kEndOfDataByte) return false;
  for (;;) {
    int byte = bytes.peek();
    if (byte == kEndOfDataByte) return true;
    bytes.advance();
    if (endField(bytes, byte, field)) return true;
    field.text[field.length++] = static_cast<char>(byte);
    if (field.length == kTableFieldCapacity) {
      field.end = FieldEnd::Full;
      return true;
    }
  }
}

// A table's text held in memory as a source of bytes, from after its
// byte-order mark.
class TextBytes {
 public:
  explicit TextBytes(std::string_view text) : text_(text), at_(byteOrderMarkLength(text)) {}
  int peek() const {
    return at_ < text_.size() ? static_cast<unsigned char>(text_[at_]) : kEndOfDataByte;
  }
  void advance() { ++at_; }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};
