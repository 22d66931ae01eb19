#pragma once
// A keyboard that plays back a fixed list of keys, then reports the end of
// input: the line editor's tests and the benchmarks type through it.

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "console/key_source.h"

class ScriptedKeys : public KeySource {
 public:
  ScriptedKeys() = default;
  ScriptedKeys(std::initializer_list<KeyCode> keys) : keys_(keys) {}
  // Every byte of `text` is one key with that character code.
  void type(const char* text) {
    for (; *text; ++text) keys_.push_back(static_cast<unsigned char>(*text));
  }
  void press(KeyCode key) { keys_.push_back(key); }
  // After the keys so far, the break request arrives.
  void pressBreak() { breakAt_ = keys_.size(); }

  KeyEvent nextKey() override;
  std::size_t taken() const { return next_; }

 private:
  std::vector<KeyCode> keys_;
  std::size_t next_ = 0;
  std::size_t breakAt_ = static_cast<std::size_t>(-1);
};
