#pragma once
// A fixed area that terminal output is assembled in before it is written in
// one piece. It never allocates; bytes beyond its capacity are dropped, and
// every user sizes it for the longest output it can produce.

#include <array>
#include <cstddef>
#include <string_view>

template <std::size_t Capacity>
class ByteBuffer {
 public:
  void clear() { size_ = 0; }
  bool empty() const { return size_ == 0; }
  std::size_t size() const { return size_; }
  std::string_view view() const { return {bytes_.data(), size_}; }

  void append(char c) {
    if (size_ < Capacity) bytes_[size_++] = c;
  }
  void append(std::string_view text) {
    for (char c : text) append(c);
  }
  // A non-negative whole number in decimal digits.
  void appendDecimal(int value) {
    char digits[12];
    int n = 0;
    do {
      digits[n++] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value > 0);
    while (n > 0) append(digits[--n]);
  }
  // One Unicode character in UTF-8: one to four bytes.
  void appendUtf8(char32_t cp) {
    if (cp < 0x80) return append(static_cast<char>(cp));
    if (cp < 0x800) {
      append(static_cast<char>(0xC0 | (cp >> 6)));
    } else if (cp < 0x10000) {
      append(static_cast<char>(0xE0 | (cp >> 12)));
      append(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    } else {
      append(static_cast<char>(0xF0 | (cp >> 18)));
      append(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      append(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    }
    append(static_cast<char>(0x80 | (cp & 0x3F)));
  }

 private:
  std::array<char, Capacity> bytes_{};
  std::size_t size_ = 0;
};
