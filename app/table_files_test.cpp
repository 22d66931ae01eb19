/*
 * Checks how TableFileList opens, reads and closes files, with the files held in memory. A test
 * puts content into `files`, opens it through `tables`, and compares what is read, how the run
 * stopped, and the opens, closes and block requests that the host saw. A stop arrives as a thrown
 * ProgramEnd; its report is compared as a whole, error number and place together. The fixture
 * closes the tables after a stop, so several expected histories end with those closes. Loops over
 * cases use file number 1 again and again, so each case has to leave it closed for the next.
 */
#include "app/table_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "runtime/arithmetic.h"
#include "tests/support/memory_files.h"
#include "tests/support/stop_report.h"

using namespace std::string_literals;

namespace {

// 230 is the place number of Location::RowRead, which the tests pass to every read. The two blanks
// in the middle and the one at the end belong to the report.
const std::string kEndOfDataAtRead = "Error 62  at pgm-ctr: 230 ";

class TableFilesTest : public ::testing::Test {
 protected:
  // Number 1 must not be open when this is called, or openTable stops with error 55. The open also
  // reads the first block, so a test that counts requests starts from 1.
  void openWith(const std::string& content) {
    files.add("S4.DAT", content);
    tables.openTable(1, "S4.DAT", Location::TableOpen1);
  }

  // Leaves the file open, so a caller can go on reading after `reads` numbers or must close it
  // before the next content. Asking for more numbers than there are fields throws out of the test.
  std::vector<Extended> numbersOf(const std::string& content, int reads) {
    openWith(content);
    std::vector<Extended> numbers;
    for (int read = 0; read < reads; ++read)
      numbers.push_back(tables.readTableNumber(1, Location::RowRead));
    return numbers;
  }

  // The text as collected, before parseNumber sees it: the way to check which bytes a field took,
  // where a number would hide the rest.
  std::string field(int fileNumber) {
    TableField read;
    tables.readField(fileNumber, read, Location::RowRead);
    return std::string(read.view());
  }

  // Runs `action`: how it ended the run. A stop closes the tables, as the
  // end of a run does.
  template <class Action>
  std::string endOfRunReport(Action action) {
    // An empty report means that the action came back normally; the tables then stay open and can
    // be read further.
    std::string report = stopReport(action);
    if (!report.empty()) tables.closeAllTables();
    return report;
  }

  // Declared before `tables`, which keeps a reference to it: members are built in this order and
  // destroyed in reverse.
  MemoryFiles files;
  TableFileList tables{files};
};

// The places that the error reports of users quote: 201 ... 206 for the
// opens, 271 ... 276 for the closes, by file number.
TEST(TableShapeTest, EachTableHasItsOwnPlacesOfOpenAndClose) {
  // Index 0 of both arrays is Location::None and is left out.
  for (int fileNumber = 1; fileNumber <= kTableCount; ++fileNumber) {
    EXPECT_EQ(locationNumber(kTableOpenPlaces[fileNumber]), 200 + fileNumber);
    EXPECT_EQ(locationNumber(kTableClosePlaces[fileNumber]), 270 + fileNumber);
  }
}

// Field 36, for example: 35 / 7 is row 5 counted from 0, 5 % 4 is 1, and 1 + 7 gives the label 8.
TEST(TableShapeTest, TheRowLabelOfAFieldCountsSevenNumbersARowFromSeven) {
  struct Case {
    int fieldNumber;
    int rowLabel;
  } cases[] = {{1, 7},
               {7, 7},
               {8, 8},
               {14, 8},
               {15, 9},
               {22, 10},
               {28, 10},
               // a second pass over the same file
               {29, 7},
               {36, 8},
               {56, 10}};
  for (const Case& c : cases) EXPECT_EQ(rowLabelOf(c.fieldNumber), c.rowLabel) << c.fieldNumber;
}

// A tab inside a field does not separate: "7<tab>8" is one field with the value 7. Among the
// blanks after a field a tab is passed over, but at the start of a line it stays in the field,
// which then has the value 0, as a field that starts with a quote does.
TEST_F(TableFilesTest, AFieldIsTheNumberAtItsStart) {
  struct Case {
    std::string content;
    std::vector<Extended> numbers;
  } cases[] = {
      {"7\t8 9", {7, 9}},
      {"1\r\n\t2", {1, 0}},
      {"\"5\" 6", {0, 6}},
      {"1 \t 2", {1, 2}},
      {",,3", {0, 0, 3}},
      // A full field of 255 digits is one number; the 256th begins the next.
      {std::string(254, '0') + "7" + "12345 9", {7, 12345, 9}},
  };
  for (const Case& c : cases) {
    // The length of the expected list sets the number of reads, so what follows in the content is
    // not looked at.
    EXPECT_EQ(numbersOf(c.content, static_cast<int>(c.numbers.size())), c.numbers)
        << testing::PrintToString(c.content);
    tables.closeAllTables();
  }
}

// Four rows of seven numbers, row r item i holding r * 1000 + i + 0.25; every
// row is 55 bytes or more, so some number spans the border of two blocks.
std::string wellFormedTable(const std::string& itemSeparator, const std::string& lineEnd,
                            bool lineEndAfterLast) {
  // An item such as "1001.25" has 7 characters, so a row takes 7 * 7 bytes and at least 6 for
  // separators. Four rows are 220 bytes or more, well past the 128 of a block.
  std::string text;
  for (int row = 1; row <= 4; ++row) {
    for (int item = 1; item <= 7; ++item) {
      text += std::to_string(row * 1000 + item) + ".25";
      // No separator follows the seventh item; a comma there would add an empty field to the row.
      if (item < 7) text += itemSeparator;
    }
    if (row < 4 || lineEndAfterLast) text += lineEnd;
  }
  return text;
}

// A fraction of 0.25 is exact in binary, so these values can be compared for equality with the
// parsed ones.
std::vector<Extended> wellFormedNumbers() {
  std::vector<Extended> numbers;
  for (int row = 1; row <= 4; ++row)
    for (int item = 1; item <= 7; ++item) numbers.push_back(row * 1000 + item + 0.25L);
  return numbers;
}

// The numbers with an empty field after the k-th: every later one moves on
// and the last is never read.
std::vector<Extended> withEmptyFieldAfter(int k) {
  std::vector<Extended> numbers = wellFormedNumbers();
  // With k = 1 the list becomes 1001.25, 0, 1002.25 and so on; dropping 4007.25 at the end brings
  // it back to 28.
  numbers.insert(numbers.begin() + k, 0);
  numbers.pop_back();
  return numbers;
}

// `from` must occur in `text`: otherwise find gives npos and replace throws std::out_of_range.
std::string replaceFirst(std::string text, const std::string& from, const std::string& to) {
  return text.replace(text.find(from), from.size(), to);
}

// An extra separator shifts the numbers instead of stopping the read. A second comma, a comma
// before the line end or a doubled CR LF gives an empty field that reads as 0, and 4007.25 is left
// for the 29th read. Three LFs in a row give no empty field. An extra CR LF after the last row
// leaves one empty field to read.
TEST_F(TableFilesTest, TwentyEightNumbersInRowOrder) {
  struct Case {
    std::string content;
    std::vector<Extended> numbers;
    bool endsAfter28;  // the 29th read finds no field
  } cases[] = {
      {wellFormedTable(" ", "\r\n", true), wellFormedNumbers(), true},
      {wellFormedTable(" ", "\n", true), wellFormedNumbers(), true},
      {wellFormedTable(" ", "\r", true), wellFormedNumbers(), true},
      {wellFormedTable(",", "\r\n", false), wellFormedNumbers(), true},
      {wellFormedTable(", ", "\n", true), wellFormedNumbers(), true},
      {wellFormedTable("  ", "\r\n", false), wellFormedNumbers(), true},
      {wellFormedTable(" ", " ", false), wellFormedNumbers(), true},
      {wellFormedTable(" ", "\r\n", true) + "\r\n", wellFormedNumbers(), false},
      {replaceFirst(wellFormedTable(",", "\r\n", true), ",", ",,"), withEmptyFieldAfter(1), false},
      {replaceFirst(wellFormedTable(",", "\r\n", true), "\r\n", ",\r\n"), withEmptyFieldAfter(7),
       false},
      {replaceFirst(wellFormedTable(" ", "\r\n", true), "\r\n", "\r\n\r\n"), withEmptyFieldAfter(7),
       false},
      {replaceFirst(wellFormedTable(" ", "\n", true), "\n", "\n\n\n"), wellFormedNumbers(), true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(numbersOf(c.content, 28), c.numbers) << testing::PrintToString(c.content);
    // numbersOf has left the file open after 28 reads, so this is the 29th.
    std::string report = endOfRunReport([&] { tables.readTableNumber(1, Location::RowRead); });
    EXPECT_EQ(report, c.endsAfter28 ? kEndOfDataAtRead : "") << testing::PrintToString(c.content);
    // Needed where the 29th read succeeded; after a stop the list is already empty and this does
    // nothing.
    tables.closeAllTables();
  }
}

TEST_F(TableFilesTest, EachFileKeepsItsOwnPosition) {
  files.add("S4.DAT", "1 2 3");
  files.add("S3.DAT", "4\r\n5\r\n6");
  tables.openTable(1, "S4.DAT", Location::TableOpen1);
  tables.openTable(2, "S3.DAT", Location::TableOpen2);
  // The reads switch between the files in mid-block; with a block or position in common, the
  // numbers of one would turn up in the other.
  std::vector<Extended> numbers;
  for (int fileNumber : {1, 2, 2, 1, 1, 2})
    numbers.push_back(tables.readTableNumber(fileNumber, Location::RowRead));
  EXPECT_EQ(numbers, (std::vector<Extended>{1, 4, 5, 2, 3, 6}));
}

TEST_F(TableFilesTest, OpenTablesOpensTheSixInOrderAndReadsTheirFirstBlocks) {
  for (int fileNumber = 1; fileNumber <= kTableCount; ++fileNumber)
    files.add(kTableNames[fileNumber], std::to_string(fileNumber * 11));
  tables.openTables();
  EXPECT_EQ(files.history(), "+S4.DAT +S3.DAT +R4.DAT +R3.DAT +S4N.DAT +S3N.DAT");
  // Contents of two bytes fit into a short block, so the open makes the only request.
  for (int fileNumber = 1; fileNumber <= kTableCount; ++fileNumber)
    EXPECT_EQ(files.reads(kTableNames[fileNumber]), 1) << kTableNames[fileNumber];
  EXPECT_EQ(tables.readTableNumber(5, Location::RowRead), 55);
  EXPECT_EQ(tables.readTableNumber(2, Location::RowRead), 22);
  // The place matters only if a close fails, so one place serves for all six.
  for (int fileNumber = 1; fileNumber <= kTableCount; ++fileNumber)
    tables.closeTable(fileNumber, Location::TableClose1);
  EXPECT_EQ(files.history(),
            "+S4.DAT +S3.DAT +R4.DAT +R3.DAT +S4N.DAT +S3N.DAT "
            "-S4.DAT -S3.DAT -R4.DAT -R3.DAT -S4N.DAT -S3N.DAT");
  EXPECT_EQ(tables.openCount(), 0);
}

TEST_F(TableFilesTest, AMissingTableStopsAfterTheFilesBeforeItWereOpened) {
  for (const char* name : {"S4.DAT", "S3.DAT", "R4.DAT", "S4N.DAT", "S3N.DAT"})
    files.add(name, "1");
  // R3.DAT is file 4, hence place 204. Files 5 and 6 exist but are not tried, as the stop leaves
  // the loop in openTables.
  EXPECT_EQ(endOfRunReport([&] { tables.openTables(); }), "Error 53  at pgm-ctr: 204 ");
  // The end of the program closes them in the order of opening.
  EXPECT_EQ(files.history(), "+S4.DAT +S3.DAT +R4.DAT -S4.DAT -S3.DAT -R4.DAT");
}

TEST_F(TableFilesTest, FileNumbersThatAreNotOpenStopWithError54) {
  // Number 7 was never opened; number 1 below was opened and closed again. Both end alike, since
  // find looks only at the entries in use.
  EXPECT_EQ(endOfRunReport([&] { tables.readTableNumber(7, Location::RowRead); }),
            "Error 54  at pgm-ctr: 230 ");
  openWith("1 2");
  tables.closeTable(1, Location::TableClose1);
  EXPECT_EQ(endOfRunReport([&] { tables.readTableNumber(1, Location::RowRead); }),
            "Error 54  at pgm-ctr: 230 ");
}

TEST_F(TableFilesTest, OpeningANumberTwiceStopsWithError55) {
  openWith("1 2");
  // The place of table 3 is passed on purpose: 203 in the report shows that it comes from the
  // failing call and not from the first open.
  EXPECT_EQ(endOfRunReport([&] { tables.openTable(1, "S4.DAT", Location::TableOpen3); }),
            "Error 55  at pgm-ctr: 203 ");
  EXPECT_EQ(files.history(), "+S4.DAT -S4.DAT") << "the host is not asked for the second";
}

TEST_F(TableFilesTest, NoRoomForASixteenthFileStopsWithError14) {
  files.add("S4.DAT", "1");
  // The same name may be open many times, as the list tells its entries apart by number alone.
  for (int fileNumber = 1; fileNumber <= kTableFileCapacity; ++fileNumber)
    tables.openTable(fileNumber, "S4.DAT", Location::TableOpen1);
  // 99 is a number not in use, because a number already open is checked first and would give error
  // 55. The full list is noticed before the host is asked, so the count of opens stays at 15.
  EXPECT_EQ(endOfRunReport([&] { tables.openTable(99, "S4.DAT", Location::TableOpen2); }),
            "Error 14  at pgm-ctr: 202 ");
  EXPECT_EQ(files.opens("S4.DAT"), kTableFileCapacity);
  EXPECT_EQ(files.openHandles(), 0);
}

TEST_F(TableFilesTest, AClosedEntryMakesRoomAgain) {
  files.add("S4.DAT", "1 2");
  for (int fileNumber = 1; fileNumber <= kTableFileCapacity; ++fileNumber)
    tables.openTable(fileNumber, "S4.DAT", Location::TableOpen1);
  // Closing number 3 moves the entries behind it one place forward, blocks and positions included;
  // number 4 must still deliver its first number afterwards. Number 99 takes the place freed at
  // the end.
  tables.closeTable(3, Location::TableClose3);
  files.add("S3.DAT", "8 9");
  tables.openTable(99, "S3.DAT", Location::TableOpen2);
  EXPECT_EQ(tables.readTableNumber(99, Location::RowRead), 8);
  EXPECT_EQ(tables.readTableNumber(4, Location::RowRead), 1);
}

TEST_F(TableFilesTest, HostFailuresStopWithTheirErrorNumbers) {
  // One field of 200 digits: longer than a block, so reading it needs a second request, which the
  // last part lets fail.
  files.add("S4.DAT", std::string(200, '5'));
  files.failOpen("S4.DAT", FileFailure::AccessDenied);
  EXPECT_EQ(endOfRunReport([&] { tables.openTable(1, "S4.DAT", Location::TableOpen1); }),
            "Error 75  at pgm-ctr: 201 ");
  EXPECT_EQ(files.history(), "");

  // A failure of the first read takes the file out of the list again.
  files.failOpen("S4.DAT", FileFailure::None);
  files.failRead("S4.DAT", 1, FileFailure::DeviceIo);
  EXPECT_EQ(endOfRunReport([&] { tables.openTable(1, "S4.DAT", Location::TableOpen1); }),
            "Error 72  at pgm-ctr: 201 ");
  // openTable closes the handle itself and removes the entry before it stops, so the fixture's
  // closing finds nothing and there is only one close.
  EXPECT_EQ(files.history(), "+S4.DAT -S4.DAT");
  EXPECT_EQ(files.openHandles(), 0);

  // Request 1 belongs to the open and now succeeds; request 2 comes in the middle of the field, so
  // the stop carries the place of the read.
  files.failRead("S4.DAT", 2, FileFailure::NoMemory);
  tables.openTable(1, "S4.DAT", Location::TableOpen1);
  EXPECT_EQ(endOfRunReport([&] { tables.readTableNumber(1, Location::RowRead); }),
            "Error 7  at pgm-ctr: 230 ");
  EXPECT_EQ(files.reads("S4.DAT"), 2);
}

TEST_F(TableFilesTest, AFailedCloseStillTakesTheFileOutOfTheList) {
  files.add("S4.DAT", "1");
  files.add("S3.DAT", "2");
  files.failClose("S4.DAT", FileFailure::DeviceIo);
  tables.openTable(1, "S4.DAT", Location::TableOpen1);
  tables.openTable(2, "S3.DAT", Location::TableOpen2);
  // closeTable removes the entry before it stops. If it stayed, the closing after the stop would
  // hand the same handle to the host again.
  EXPECT_EQ(endOfRunReport([&] { tables.closeTable(1, Location::TableClose1); }),
            "Error 72  at pgm-ctr: 271 ");
  EXPECT_EQ(files.history(), "+S4.DAT +S3.DAT -S4.DAT -S3.DAT") << "file 1 is closed once";
}

TEST_F(TableFilesTest, CloseAllTablesClosesInOrderAndIgnoresFailures) {
  files.add("S4.DAT", "1");
  files.add("S3.DAT", "2");
  files.add("R4.DAT", "3");
  files.failClose("S3.DAT", FileFailure::DeviceIo);
  // Opened in the order 3, 1, 2, so that closing by number and closing in the order of opening
  // give different histories.
  tables.openTable(3, "R4.DAT", Location::TableOpen3);
  tables.openTable(1, "S4.DAT", Location::TableOpen1);
  tables.openTable(2, "S3.DAT", Location::TableOpen2);
  EXPECT_EQ(endOfRunReport([&] { tables.closeAllTables(); }), "");
  EXPECT_EQ(files.history(), "+R4.DAT +S4.DAT +S3.DAT -R4.DAT -S4.DAT -S3.DAT");
  EXPECT_EQ(tables.openCount(), 0);
}

TEST_F(TableFilesTest, ClosingWhatIsNotOpenDoesNothing) {
  EXPECT_EQ(endOfRunReport([&] { tables.closeAllTables(); }), "");
  openWith("1");
  // The number is not found, so the call returns before it asks the host, and file 1 stays
  // readable.
  EXPECT_EQ(endOfRunReport([&] { tables.closeTable(2, Location::TableClose2); }), "");
  EXPECT_EQ(files.history(), "+S4.DAT");
  EXPECT_EQ(tables.readTableNumber(1, Location::RowRead), 1);
}

TEST_F(TableFilesTest, AValueBeyondSingleRangeStopsWhenItIsStored) {
  openWith("0.1 1E39");
  EXPECT_EQ(storeSingle(tables.readTableNumber(1, Location::RowRead), Location::RowRead), 0.1f);
  // 1E39 is above the largest single, about 3.4E38, but fits an Extended; the range is checked by
  // storeSingle, not by the read.
  Extended tooLarge = tables.readTableNumber(1, Location::RowRead);
  EXPECT_GT(tooLarge, 3.5e38L) << "the read itself does not stop";
  EXPECT_EQ(endOfRunReport([&] { storeSingle(tooLarge, Location::RowRead); }),
            "Error 6  at pgm-ctr: 230 ");
}

TEST_F(TableFilesTest, TheTwentyEighthReadOfATableOf27NumbersStops) {
  std::string table;
  for (int n = 1; n <= 27; ++n) table += std::to_string(n) + (n % 7 == 0 ? "\r\n" : " ");
  // The blanks and the line end after 27 do not count as one more field, so the 28th read finds
  // the end of the data and does not return 0.
  openWith(table + "   \r\n");
  for (int n = 1; n <= 27; ++n) ASSERT_EQ(tables.readTableNumber(1, Location::RowRead), n);
  EXPECT_EQ(endOfRunReport([&] { tables.readTableNumber(1, Location::RowRead); }),
            kEndOfDataAtRead);
}

TEST_F(TableFilesTest, AnEndOfDataByteAfterThe20thNumberStopsThe21stRead) {
  std::string table;
  for (int n = 1; n <= 20; ++n) table += std::to_string(n) + " ";
  for (int n = 21; n <= 100; ++n) table += (n == 21 ? "\x1A" : " ") + std::to_string(n);
  // The first 20 numbers with their blanks take 51 bytes, which puts the 1Ah byte at index 51 of
  // the first block. The size makes sure that there are further blocks that could have been
  // requested.
  ASSERT_GT(table.size(), 2u * kTableBlockSize);
  openWith(table);
  for (int n = 1; n <= 20; ++n) ASSERT_EQ(tables.readTableNumber(1, Location::RowRead), n);
  EXPECT_EQ(endOfRunReport([&] { tables.readTableNumber(1, Location::RowRead); }),
            kEndOfDataAtRead);
  EXPECT_EQ(files.reads("S4.DAT"), 1) << "nothing after the 1Ah byte is read";
}

TEST_F(TableFilesTest, EveryBlockIsOneRequestAndNoneFollowsTheEndOfData) {
  // A file of n bytes ends in a block of fewer than 128 bytes: n / 128 full
  // blocks, then one short or empty one.
  struct Case {
    int size;
    int reads;
  } cases[] = {{0, 1}, {1, 1}, {127, 1}, {128, 2}, {129, 2}, {255, 2}, {256, 3}, {300, 3}};
  for (const Case& c : cases) {
    std::string content;
    // Single digits at the even positions: a content of n bytes holds (n + 1) / 2 fields, for
    // instance 65 in 129 bytes.
    for (int i = 0; i < c.size; ++i) content += i % 2 == 0 ? '7' : ' ';
    openWith(content);
    EXPECT_EQ(files.reads("S4.DAT"), 1) << "the first block is read by the open";
    // The loop below ends with the stop at the end of the data, which also closes the file, so the
    // next case can open number 1.
    int fields = 0;
    while (endOfRunReport([&] { field(1); }).empty()) ++fields;
    EXPECT_EQ(fields, (c.size + 1) / 2) << c.size << " bytes";
    EXPECT_EQ(files.reads("S4.DAT"), c.reads) << c.size << " bytes";
  }
}

TEST_F(TableFilesTest, ANumberAcrossABlockBorderIsReadWhole) {
  // "12" fills the last two bytes of the first block and "345 6" begins the second. That one is
  // short, so its end is marked and no third request follows.
  openWith(std::string(126, ' ') + "12345 6");
  EXPECT_EQ(field(1), "12345");
  EXPECT_EQ(files.reads("S4.DAT"), 2);
  EXPECT_EQ(field(1), "6");
  EXPECT_EQ(endOfRunReport([&] { field(1); }), kEndOfDataAtRead);
  EXPECT_EQ(files.reads("S4.DAT"), 2);
}

TEST_F(TableFilesTest, AFileOfWholeBlocksEndsAtTheNextRequest) {
  // 128 bytes: the last field ends with the block; its end shows at the next.
  openWith("5" + std::string(126, ' ') + "7");
  EXPECT_EQ(field(1), "5");
  EXPECT_EQ(files.reads("S4.DAT"), 1);
  // The 7 is the last byte of the block, so whether the field goes on can only be told from the
  // next request. It brings no bytes, and readBlock puts 1Ah at index 0; the read after this one
  // finds that byte still waiting.
  EXPECT_EQ(field(1), "7");
  EXPECT_EQ(files.reads("S4.DAT"), 2);
  EXPECT_EQ(endOfRunReport([&] { field(1); }), kEndOfDataAtRead);
  EXPECT_EQ(files.reads("S4.DAT"), 2);
}

TEST_F(TableFilesTest, ALineEndAcrossABlockBorderIsUsedUpWhole) {
  // CR is the last byte of the first block, LF the first of the second.
  openWith(std::string(126, ' ') + "1\r\n2");
  // The CR ends the field, and the LF that belongs to it has to be fetched with the next block.
  // Left over, it would be the first byte the second read meets.
  EXPECT_EQ(field(1), "1");
  EXPECT_EQ(field(1), "2");
}

TEST_F(TableFilesTest, AByteOrderMarkIsPassedOverAtTheStartOfAFileOnly) {
  const std::string mark = "\xEF\xBB\xBF";
  openWith(mark + "1.5 2\r\n" + mark + "3");
  EXPECT_EQ(tables.readTableNumber(1, Location::RowRead), 1.5L);
  EXPECT_EQ(tables.readTableNumber(1, Location::RowRead), 2);
  // Only openTable looks for a mark, so here its three bytes are part of the field.
  EXPECT_EQ(field(1), mark + "3");
  tables.closeAllTables();
  // At the start of the second block it is no longer at the start of the file.
  openWith(std::string(127, ' ') + "1" + mark + "2");
  EXPECT_EQ(field(1), "1" + mark + "2");
  tables.closeAllTables();
  // A mark and nothing else: no number at all.
  openWith(mark);
  // The open sets the position to 3, right where readBlock has put the 1Ah byte after the three
  // bytes of the mark.
  EXPECT_EQ(endOfRunReport([&] { field(1); }), kEndOfDataAtRead);
}

// readField copies the file's flag into the access before it reads and sets the flag afterwards,
// so an access speaks of the fields before its own. In "1 2<tab>3" the second read takes the field
// with the tab, but its access still says false.
TEST_F(TableFilesTest, TheLastAccessTellsWhetherTheFieldsSoFarHeldATabOrASemicolon) {
  struct Case {
    std::string content;
    int reads;
    bool held;
  } cases[] = {
      {"1 2 3", 3, false}, {"1\t2 3", 1, true},
      {"1;2 3", 1, true},  {"1 2\t3", 1, false},  // not yet read
      {"1 \t2", 2, false},                        // a tab among the blanks after a field
      {"\t1", 1, true},
  };
  for (const Case& c : cases) {
    openWith(c.content);
    for (int read = 0; read < c.reads; ++read) field(1);
    // The access that finds it is the next read.
    endOfRunReport([&] { field(1); });
    EXPECT_EQ(tables.lastAccess().heldTabOrSemicolon, c.held) << testing::PrintToString(c.content);
    tables.closeAllTables();
  }
}

TEST_F(TableFilesTest, AReadFailureStopsAtTheReadingPlace) {
  // The open gets the first 128 digits without failure; the field needs the remaining 72, and that
  // request fails.
  openWith(std::string(200, '4'));
  files.failRead("S4.DAT", 2, FileFailure::DeviceIo);
  EXPECT_EQ(endOfRunReport([&] { field(1); }), "Error 72  at pgm-ctr: 230 ");
  EXPECT_EQ(files.openHandles(), 0);
}

// A folder that holds "r3.dat" and nothing else.
class LowerCaseFolder : public MemoryFiles {
 public:
  bool nameInOtherCase(const char* name, char* found, int size) override {
    // Noted before the answer is decided, so names that are not found are listed too.
    asked.push_back(name);
    // "r3.dat" and its closing zero byte need 7 bytes; with less room `found` is left untouched.
    if (std::string(name) != "R3.DAT" || size < 7) return false;
    std::strcpy(found, "r3.dat");
    return true;
  }
  std::vector<std::string> asked;
};

// Only a table not found is looked for in other letter case; the name found
// goes with the end of the run, and the next open starts without it.
TEST(TableFilesCaseTest, ATableNotFoundIsLookedForInOtherLetterCase) {
  LowerCaseFolder folder;
  TableFileList tables{folder};
  // The failure is set for a name that is not in the folder, so that a refusal can be told from a
  // table not found.
  folder.failOpen("R4.DAT", FileFailure::AccessDenied);
  ProgramEnd end;
  for (const char* name : {"R4.DAT", "R3.DAT", "S3.DAT"}) {
    try {
      // None of the three opens gets as far as an entry in the list, so number 4 stays free for
      // the next.
      tables.openTable(4, name, kTableOpenPlaces[4]);
    } catch (ProgramEnd& stop) {
      end = stop;
      recordTableOfEnd(end, tables.lastAccess());
    }
    // S3.DAT comes after R3.DAT to show that openTable clears the name found before; kept, it
    // would appear here for the wrong table.
    EXPECT_STREQ(end.tableFoundAs, std::string(name) == "R3.DAT" ? "r3.dat" : "") << name;
  }
  EXPECT_EQ(folder.asked, (std::vector<std::string>{"R3.DAT", "S3.DAT"}));
}

}  // namespace
