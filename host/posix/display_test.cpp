#include "host/posix/display.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>
#include <optional>
#include <string>

namespace {

// The display on a pipe whose bytes the test reads back.
class TeletypeTest : public ::testing::Test {
 protected:
  TeletypeTest() {
    EXPECT_EQ(::pipe(fds_), 0);
    ::fcntl(fds_[0], F_SETFL, O_NONBLOCK);
    display.emplace(fds_[1]);
  }
  ~TeletypeTest() override {
    ::close(fds_[0]);
    ::close(fds_[1]);
  }
  void put(int row, int column, const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i)
      image.cells.at(row, column + static_cast<int>(i)).ch = static_cast<std::uint8_t>(text[i]);
  }
  void cursor(int row, int column, bool shown = true) {
    image.cursorRow = row;
    image.cursorColumn = column;
    image.cursorShown = shown;
  }
  std::string shown() {
    display->show(image, false);
    return written();
  }
  std::string written() {
    std::string got;
    char buffer[1024];
    ssize_t n;
    while ((n = ::read(fds_[0], buffer, sizeof buffer)) > 0)
      got.append(buffer, static_cast<std::size_t>(n));
    return got;
  }

  int fds_[2] = {-1, -1};
  ScreenImage image;
  std::optional<TeletypeDisplay> display;
};

TEST_F(TeletypeTest, TheEntriesAppearAsPlainTextWithBackspacesAndLineEnds) {
  put(1, 1, "K? ");
  cursor(1, 4, false);
  EXPECT_EQ(shown(), "") << "nothing while the cursor is hidden";
  cursor(1, 4);
  EXPECT_EQ(shown(), "K? ");
  put(1, 4, "12");
  cursor(1, 6);
  EXPECT_EQ(shown(), "12");
  put(1, 5, " ");  // erased: the cursor back on its cell
  cursor(1, 5);
  EXPECT_EQ(shown(), "\b \b");
  put(1, 5, "5");
  cursor(1, 6);
  EXPECT_EQ(shown(), "5");
  cursor(2, 1, false);  // Enter: the cursor hidden, then the line end
  EXPECT_EQ(shown(), "");
  put(2, 1, "S ");
  cursor(2, 3);
  EXPECT_EQ(shown(), "\nS ");
  display->restore();
  EXPECT_EQ(written(), "\n");
  display->restore();
  EXPECT_EQ(written(), "") << "a line already ended";
}

TEST_F(TeletypeTest, AnEntryThatWrapsFinishesItsRowFirst) {
  put(1, 1, "? " + std::string(78, '7'));
  cursor(1, 80);
  EXPECT_EQ(shown(), "? " + std::string(77, '7'));
  cursor(2, 1);  // the 78th character, in the last column, moves it on
  EXPECT_EQ(shown(), "7\n");
  put(2, 1, "8");
  cursor(2, 2);
  EXPECT_EQ(shown(), "8");
  // Erased back across the row boundary: the row above again, as it now
  // stands, on a line of its own.
  put(2, 1, " ");
  put(1, 80, " ");
  cursor(1, 80);
  EXPECT_EQ(shown(), "\b \b\n? " + std::string(77, '7'));
}

TEST_F(TeletypeTest, CodePage866TextIsUtf8) {
  put(1, 1, "\x8a\xa0");  // Ка
  cursor(1, 3);
  EXPECT_EQ(shown(), "Ка");
}

}  // namespace
