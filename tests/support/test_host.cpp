/*
 * Plays scripted keys to a run and keeps its written text in strings. nextKey walks the script by
 * an index that retype rewinds; beginRun drops a pending break. The final screen goes through
 * writeOutput, so a set output failure can reach finishRun's caller.
 */
#include "tests/support/test_host.h"

#include "host/terminal_host.h"

void TestTerminal::type(const char* text) {
  for (; *text; ++text) keys_.push_back(static_cast<unsigned char>(*text));
}

void TestTerminal::retype(const char* text) {
  keys_.clear();
  next_ = 0;
  breakAt_ = static_cast<std::size_t>(-1);
  output_.clear();
  error_.clear();
  type(text);
}

void TestTerminal::beginRun() {
  breakPending_ = false;
  finished_ = false;
}

void TestTerminal::show(const ScreenImage&, bool cleared) {
  ++shows_;
  clears_ += cleared;
}

KeyEvent TestTerminal::nextKey() {
  if (breakPending_) return {KeyEvent::Kind::Break};
  // Tested before the end of the keys: after two keys and pressBreak, breakAt_ and keys_.size()
  // are both 2, and the break must win.
  if (next_ == breakAt_) {
    breakPending_ = true;
    return {KeyEvent::Kind::Break};
  }
  if (next_ == keys_.size() && inputFailure_)
    return {KeyEvent::Kind::InputFailed, 0, inputFailure_};
  if (next_ == keys_.size()) return {KeyEvent::Kind::EndOfInput};
  return {KeyEvent::Kind::Key, keys_[next_++]};
}

StreamWrite TestTerminal::finishRun(const ScreenImage& screen, bool afterBreak, ScreenText text) {
  finished_ = true;
  finishedAfterBreak_ = afterBreak;
  if (text == ScreenText::Replaced) return {};
  TextDumpBuffer dump;
  return writeOutput(formatTextDump(screen.cells, dump));
}

StreamWrite TestTerminal::writeOutput(std::string_view text) {
  // The refused text is not added to output_.
  if (outputFailure_) return {false, outputFailure_};
  output_ += text;
  return {};
}

StreamWrite TestTerminal::writeError(std::string_view text) {
  error_ += text;
  return {};
}
