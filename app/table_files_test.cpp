#include "app/table_files.h"

#include <cerrno>
#include <string>
#include <vector>

#include "app/table_file_list.h"
#include "tests/support/table_test_fixture.h"
#include "runtime/arithmetic.h"

using namespace std::string_literals;

namespace {

const std::string kEndOfDataAtRead = "Error 62  at pgm-ctr: 230 ";

class TableFilesTest : public MemoryTablesTest {
 protected:
  void openWith(const std::string& content) {
    files.add("S4.DAT", content);
    openTable(1, "S4.DAT", Location::TableOpen1);
  }

  // The fields of `content` up to the first stop; the stop's report in `report`.
  std::vector<std::string> fieldsOf(const std::string& content, std::string& report) {
    openWith(content);
    std::vector<std::string> fields;
    report = endOfRunReport([&] {
      for (int read = 0; read < 40; ++read)
        fields.emplace_back(readTableField(1, Location::RowRead));
    });
    return fields;
  }

  std::vector<Extended> numbersOf(const std::string& content, int reads) {
    openWith(content);
    std::vector<Extended> numbers;
    for (int read = 0; read < reads; ++read) numbers.push_back(readTableNumber(1, Location::RowRead));
    return numbers;
  }
};

struct FieldCase {
  std::string content;
  std::vector<std::string> fields;  // then end of data, error 62
};

TEST_F(TableFilesTest, SeparatorsSplitTheStreamIntoFields) {
  const FieldCase cases[] = {
      {"1 2 3", {"1", "2", "3"}},
      // Blanks before a comma or a line end belong to the separator.
      {"1 , 2", {"1", "2"}},
      {"1 \t,2", {"1", "2"}},
      {"1   \r\n2", {"1", "2"}},
      {"1 \n\r\n2", {"1", "2"}},
      // Commas: each one ends a field, also an empty one.
      {"1,,2", {"1", "", "2"}},
      {",1", {"", "1"}},
      {"1,\r\n2", {"1", "", "2"}},
      {"1,\n2", {"1", "", "2"}},
      {"1 ,\r\n2", {"1", "", "2"}},
      // Line ends: used up with the field before them; a second one is not.
      {"1\r\n2\r\n3", {"1", "2", "3"}},
      {"1\n2\n3", {"1", "2", "3"}},
      {"1\r2\r3", {"1", "2", "3"}},
      {"1\r\n\r\n2", {"1", "", "2"}},
      {"1\r\n\r\n\r\n2", {"1", "", "", "2"}},
      {"1\r\r2", {"1", "", "2"}},
      {"1\n\n\n2", {"1", "2"}},
      {"1\n\r2", {"1", "2"}},
      {"1\n\r\n\n2", {"1", "2"}},
      {"1\n\r\r2", {"1", "", "2"}},
      {"\r\n1", {"", "1"}},
      {"\n\n1", {"", "1"}},
      // A line of blanks is one empty field, whatever the line ends.
      {"1\r\n   \r\n2", {"1", "", "2"}},
      {"1\n   \n2", {"1", "", "2"}},
      // Tabs: part of a field, except among the blanks after a field.
      {"1\t2 3", {"1\t2", "3"}},
      {"1\t 2", {"1\t", "2"}},
      {"1 \t 2", {"1", "2"}},
      {"1\r\n\t2", {"1", "\t2"}},
      {"1,\t2", {"1", "\t2"}},
      {"\t5", {"\t5"}},
      // Ordinary characters, whatever they are.
      {"\"1\" 2", {"\"1\"", "2"}},
      {"1\"2,3", {"1\"2", "3"}},
      {"\xA0\xA1 1", {"\xA0\xA1", "1"}},
      {"1\0002 3"s, {"1\0002"s, "3"}},
      // The end of the data.
      {"", {}},
      {"    ", {}},
      {"1 2   ", {"1", "2"}},
      {"1 2\r\n", {"1", "2"}},
      {"1 2 \r\n", {"1", "2"}},
      {"1 2\r\n\r\n", {"1", "2", ""}},
      {"1\x1A 2", {"1"}},
      {"12\x1A" "34", {"12"}},
      {"1 \x1A 2", {"1"}},
      {"1 2,\x1A" "3", {"1", "2"}},
  };
  for (const FieldCase& c : cases) {
    std::string report;
    EXPECT_EQ(fieldsOf(c.content, report), c.fields) << testing::PrintToString(c.content);
    EXPECT_EQ(report, kEndOfDataAtRead) << testing::PrintToString(c.content);
    EXPECT_EQ(tableFileList().count(), 0) << "the stop closes the file";
  }
}

TEST_F(TableFilesTest, AFieldHoldsAtMost255Characters) {
  const std::string full(255, '1');
  const FieldCase cases[] = {
      {std::string(253, '0') + "12" + std::string(42, '0') + "345 9",
       {std::string(253, '0') + "12", std::string(42, '0') + "345", "9"}},
      {full + " 5", {full, "5"}},
      // The byte after a full field begins the next one, also a separator.
      {full + "\r\n5", {full, "", "5"}},
      {full + ",5", {full, "", "5"}},
      {std::string(254, '1') + "\r\n5", {std::string(254, '1'), "5"}},
  };
  for (const FieldCase& c : cases) {
    std::string report;
    EXPECT_EQ(fieldsOf(c.content, report), c.fields) << c.content.size() << " bytes";
    EXPECT_EQ(report, kEndOfDataAtRead);
  }
}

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
      // 255 digits are more than a number may have; the 256th begins the next.
      {std::string(255, '7') + "12345 9", {0, 12345, 9}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(numbersOf(c.content, static_cast<int>(c.numbers.size())), c.numbers)
        << testing::PrintToString(c.content);
    closeAllTables();
  }
}

// Four rows of seven numbers, row r item i holding r * 1000 + i + 0.25; every
// row is 55 bytes or more, so some number spans the border of two blocks.
std::string wellFormedTable(const std::string& itemSeparator, const std::string& lineEnd,
                            bool lineEndAfterLast) {
  std::string text;
  for (int row = 1; row <= 4; ++row) {
    for (int item = 1; item <= 7; ++item) {
      text += std::to_string(row * 1000 + item) + ".25";
      if (item < 7) text += itemSeparator;
    }
    if (row < 4 || lineEndAfterLast) text += lineEnd;
  }
  return text;
}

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
  numbers.insert(numbers.begin() + k, 0);
  numbers.pop_back();
  return numbers;
}

std::string replaceFirst(std::string text, const std::string& from, const std::string& to) {
  return text.replace(text.find(from), from.size(), to);
}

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
      {replaceFirst(wellFormedTable(",", "\r\n", true), "\r\n", ",\r\n"), withEmptyFieldAfter(7), false},
      {replaceFirst(wellFormedTable(" ", "\r\n", true), "\r\n", "\r\n\r\n"), withEmptyFieldAfter(7), false},
      {replaceFirst(wellFormedTable(" ", "\n", true), "\n", "\n\n\n"), wellFormedNumbers(), true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(numbersOf(c.content, 28), c.numbers) << testing::PrintToString(c.content);
    std::string report = endOfRunReport([] { readTableNumber(1, Location::RowRead); });
    EXPECT_EQ(report, c.endsAfter28 ? kEndOfDataAtRead : "") << testing::PrintToString(c.content);
    closeAllTables();
  }
}

TEST_F(TableFilesTest, EachFileKeepsItsOwnPosition) {
  files.add("S4.DAT", "1 2 3");
  files.add("S3.DAT", "4\r\n5\r\n6");
  openTable(1, "S4.DAT", Location::TableOpen1);
  openTable(2, "S3.DAT", Location::TableOpen2);
  std::vector<Extended> numbers;
  for (int fileNumber : {1, 2, 2, 1, 1, 2}) numbers.push_back(readTableNumber(fileNumber, Location::RowRead));
  EXPECT_EQ(numbers, (std::vector<Extended>{1, 4, 5, 2, 3, 6}));
}

TEST_F(TableFilesTest, OpenTablesOpensTheSixInOrderAndReadsTheirFirstBlocks) {
  for (int fileNumber = 1; fileNumber <= kTableCount; ++fileNumber)
    files.add(kTableNames[fileNumber], std::to_string(fileNumber * 11));
  openTables();
  EXPECT_EQ(files.history(), "+S4.DAT +S3.DAT +R4.DAT +R3.DAT +S4N.DAT +S3N.DAT");
  for (int fileNumber = 1; fileNumber <= kTableCount; ++fileNumber)
    EXPECT_EQ(files.reads(kTableNames[fileNumber]), 1) << kTableNames[fileNumber];
  EXPECT_EQ(readTableNumber(5, Location::RowRead), 55);
  EXPECT_EQ(readTableNumber(2, Location::RowRead), 22);
  for (int fileNumber = 1; fileNumber <= kTableCount; ++fileNumber) closeTable(fileNumber, Location::TableClose1);
  EXPECT_EQ(files.history(),
            "+S4.DAT +S3.DAT +R4.DAT +R3.DAT +S4N.DAT +S3N.DAT "
            "-S4.DAT -S3.DAT -R4.DAT -R3.DAT -S4N.DAT -S3N.DAT");
  EXPECT_EQ(tableFileList().count(), 0);
}

TEST_F(TableFilesTest, AMissingTableStopsAfterTheFilesBeforeItWereOpened) {
  for (const char* name : {"S4.DAT", "S3.DAT", "R4.DAT", "S4N.DAT", "S3N.DAT"}) files.add(name, "1");
  EXPECT_EQ(endOfRunReport([] { openTables(); }), "Error 53  at pgm-ctr: 204 ");
  // The end of the program closes them in the order of opening.
  EXPECT_EQ(files.history(), "+S4.DAT +S3.DAT +R4.DAT -S4.DAT -S3.DAT -R4.DAT");
}

TEST_F(TableFilesTest, FileNumbersThatAreNotOpenStopWithError54) {
  EXPECT_EQ(endOfRunReport([] { readTableNumber(7, Location::RowRead); }), "Error 54  at pgm-ctr: 230 ");
  openWith("1 2");
  closeTable(1, Location::TableClose1);
  EXPECT_EQ(endOfRunReport([] { readTableNumber(1, Location::RowRead); }), "Error 54  at pgm-ctr: 230 ");
}

TEST_F(TableFilesTest, OpeningANumberTwiceStopsWithError55) {
  openWith("1 2");
  EXPECT_EQ(endOfRunReport([] { openTable(1, "S4.DAT", Location::TableOpen3); }), "Error 55  at pgm-ctr: 203 ");
  EXPECT_EQ(files.history(), "+S4.DAT -S4.DAT") << "the host is not asked for the second";
}

TEST_F(TableFilesTest, NoRoomForASixteenthFileStopsWithError14) {
  files.add("S4.DAT", "1");
  for (int fileNumber = 1; fileNumber <= kTableFileCapacity; ++fileNumber)
    openTable(fileNumber, "S4.DAT", Location::TableOpen1);
  EXPECT_EQ(endOfRunReport([] { openTable(99, "S4.DAT", Location::TableOpen2); }), "Error 14  at pgm-ctr: 202 ");
  EXPECT_EQ(files.opens("S4.DAT"), kTableFileCapacity);
  EXPECT_EQ(files.openHandles(), 0);
}

TEST_F(TableFilesTest, AClosedEntryMakesRoomAgain) {
  files.add("S4.DAT", "1 2");
  for (int fileNumber = 1; fileNumber <= kTableFileCapacity; ++fileNumber)
    openTable(fileNumber, "S4.DAT", Location::TableOpen1);
  closeTable(3, Location::TableClose3);
  files.add("S3.DAT", "8 9");
  openTable(99, "S3.DAT", Location::TableOpen2);
  EXPECT_EQ(readTableNumber(99, Location::RowRead), 8);
  EXPECT_EQ(readTableNumber(4, Location::RowRead), 1);
}

TEST_F(TableFilesTest, HostFailuresStopWithTheirErrorNumbers) {
  files.add("S4.DAT", std::string(200, '5'));
  files.failOpen("S4.DAT", FileFailure::AccessDenied);
  EXPECT_EQ(endOfRunReport([] { openTable(1, "S4.DAT", Location::TableOpen1); }), "Error 75  at pgm-ctr: 201 ");
  EXPECT_EQ(files.history(), "");

  // A failure of the first read takes the file out of the list again.
  files.failOpen("S4.DAT", FileFailure::None);
  files.failRead("S4.DAT", 1, FileFailure::DeviceIo);
  EXPECT_EQ(endOfRunReport([] { openTable(1, "S4.DAT", Location::TableOpen1); }), "Error 72  at pgm-ctr: 201 ");
  EXPECT_EQ(files.history(), "+S4.DAT -S4.DAT");
  EXPECT_EQ(files.openHandles(), 0);

  files.failRead("S4.DAT", 2, FileFailure::NoMemory);
  openTable(1, "S4.DAT", Location::TableOpen1);
  EXPECT_EQ(endOfRunReport([] { readTableNumber(1, Location::RowRead); }), "Error 7  at pgm-ctr: 230 ");
  EXPECT_EQ(files.reads("S4.DAT"), 2);
}

TEST_F(TableFilesTest, AFailedCloseStillTakesTheFileOutOfTheList) {
  files.add("S4.DAT", "1");
  files.add("S3.DAT", "2");
  files.failClose("S4.DAT", FileFailure::DeviceIo);
  openTable(1, "S4.DAT", Location::TableOpen1);
  openTable(2, "S3.DAT", Location::TableOpen2);
  EXPECT_EQ(endOfRunReport([] { closeTable(1, Location::TableClose1); }), "Error 72  at pgm-ctr: 271 ");
  EXPECT_EQ(files.history(), "+S4.DAT +S3.DAT -S4.DAT -S3.DAT") << "file 1 is closed once";
}

TEST_F(TableFilesTest, CloseAllTablesClosesInOrderAndIgnoresFailures) {
  files.add("S4.DAT", "1");
  files.add("S3.DAT", "2");
  files.add("R4.DAT", "3");
  files.failClose("S3.DAT", FileFailure::DeviceIo);
  openTable(3, "R4.DAT", Location::TableOpen3);
  openTable(1, "S4.DAT", Location::TableOpen1);
  openTable(2, "S3.DAT", Location::TableOpen2);
  EXPECT_EQ(endOfRunReport([] { closeAllTables(); }), "");
  EXPECT_EQ(files.history(), "+R4.DAT +S4.DAT +S3.DAT -R4.DAT -S4.DAT -S3.DAT");
  EXPECT_EQ(tableFileList().count(), 0);
}

TEST_F(TableFilesTest, ClosingWhatIsNotOpenDoesNothing) {
  EXPECT_EQ(endOfRunReport([] { closeAllTables(); }), "");
  openWith("1");
  EXPECT_EQ(endOfRunReport([] { closeTable(2, Location::TableClose2); }), "");
  EXPECT_EQ(files.history(), "+S4.DAT");
  EXPECT_EQ(readTableNumber(1, Location::RowRead), 1);
}

TEST_F(TableFilesTest, AValueBeyondSingleRangeStopsWhenItIsStored) {
  openWith("0.1 1E39");
  EXPECT_EQ(storeSingle(readTableNumber(1, Location::RowRead), Location::RowRead), 0.1f);
  Extended tooLarge = readTableNumber(1, Location::RowRead);
  EXPECT_GT(tooLarge, 3.5e38L) << "the read itself does not stop";
  EXPECT_EQ(endOfRunReport([&] { storeSingle(tooLarge, Location::RowRead); }), "Error 6  at pgm-ctr: 230 ");
}

TEST_F(TableFilesTest, TheTwentyEighthReadOfATableOf27NumbersStops) {
  std::string table;
  for (int n = 1; n <= 27; ++n) table += std::to_string(n) + (n % 7 == 0 ? "\r\n" : " ");
  openWith(table + "   \r\n");
  for (int n = 1; n <= 27; ++n) ASSERT_EQ(readTableNumber(1, Location::RowRead), n);
  EXPECT_EQ(endOfRunReport([] { readTableNumber(1, Location::RowRead); }), kEndOfDataAtRead);
}

TEST_F(TableFilesTest, AnEndOfDataByteAfterThe20thNumberStopsThe21stRead) {
  std::string table;
  for (int n = 1; n <= 20; ++n) table += std::to_string(n) + " ";
  for (int n = 21; n <= 100; ++n) table += (n == 21 ? "\x1A" : " ") + std::to_string(n);
  ASSERT_GT(table.size(), 2u * kTableBlockSize);
  openWith(table);
  for (int n = 1; n <= 20; ++n) ASSERT_EQ(readTableNumber(1, Location::RowRead), n);
  EXPECT_EQ(endOfRunReport([] { readTableNumber(1, Location::RowRead); }), kEndOfDataAtRead);
  EXPECT_EQ(files.reads("S4.DAT"), 1) << "nothing after the 1Ah byte is read";
}

}  // namespace
