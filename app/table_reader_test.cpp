/*
 * Checks how a table file's bytes are delivered from blocks of 128, when the next block is
 * requested, and how fields and stops come out of them. The fixture stores a text under one name
 * and opens it as table 1. The tests then take single bytes or whole fields, and compare the
 * number of requests the memory files counted.
 */
#include "app/table_bytes.h"

#include <cerrno>
#include <string>

#include "tests/support/table_test_fixture.h"

namespace {

class TableBytesTest : public MemoryTablesTest {
 protected:
  // The open has already made the first request when this returns, so the counts in the tests
  // start at 1. The reference is to the open file's entry in the list.
  TableFile& openWith(const std::string& content) {
    files.add("S4.DAT", content);
    openTable(1, "S4.DAT", Location::TableOpen1);
    return *tableFileList().find(1);
  }
  int next(TableFile& file) { return nextTableByte(file, Location::RowRead); }
};

TEST_F(TableBytesTest, BytesComeInOrderAndTheLastOneCanBePutBack) {
  TableFile& file = openWith("ab");
  EXPECT_EQ(next(file), 'a');
  putBackTableByte(file);
  EXPECT_EQ(next(file), 'a');
  EXPECT_EQ(next(file), 'b');
  EXPECT_EQ(next(file), kEndOfData);
  EXPECT_EQ(next(file), kEndOfData);
}

TEST_F(TableBytesTest, APutBackByteAtTheStartOfABlockStaysInIt) {
  // The 129th byte is the first of the second block. Putting it back must step back inside that
  // block: reading it again costs no third request.
  TableFile& file = openWith(std::string(kTableBlockSize, 'x') + "y");
  for (int i = 0; i < kTableBlockSize; ++i) ASSERT_EQ(next(file), 'x');
  EXPECT_EQ(files.reads("S4.DAT"), 1) << "the next block is asked for only when needed";
  EXPECT_EQ(next(file), 'y');
  putBackTableByte(file);
  EXPECT_EQ(next(file), 'y');
  EXPECT_EQ(next(file), kEndOfData);
  EXPECT_EQ(files.reads("S4.DAT"), 2);
}

TEST_F(TableBytesTest, EveryBlockIsOneRequestAndNoneFollowsTheEndOfData) {
  // A file of n bytes ends in a block of fewer than 128 bytes: n / 128 full
  // blocks, then one short or empty one.
  struct Case {
    // For example 300 bytes come as 128, 128 and 44, so 3 requests; 256 bytes also need 3, the
    // last one empty.
    int size;
    int reads;
  } cases[] = {{0, 1}, {1, 1}, {127, 1}, {128, 2}, {129, 2}, {255, 2}, {256, 3}, {300, 3}};
  for (const Case& c : cases) {
    TableFile& file = openWith(std::string(static_cast<std::size_t>(c.size), '7'));
    EXPECT_EQ(files.reads("S4.DAT"), 1) << "the first block is read by the open";
    int delivered = 0;
    while (next(file) != kEndOfData) ++delivered;
    EXPECT_EQ(delivered, c.size);
    for (int again = 0; again < 3; ++again) EXPECT_EQ(next(file), kEndOfData);
    EXPECT_EQ(files.reads("S4.DAT"), c.reads) << c.size << " bytes";
    closeAllTables();
  }
}

TEST_F(TableBytesTest, AnEndOfDataByteHidesTheRestOfTheFile) {
  // Read to its physical end, this text of 402 bytes would take four requests; the count stays at
  // 1.
  TableFile& file = openWith("1\x1A" + std::string(400, '2'));
  EXPECT_EQ(next(file), '1');
  for (int again = 0; again < 3; ++again) EXPECT_EQ(next(file), kEndOfData);
  EXPECT_EQ(files.reads("S4.DAT"), 1);
}

TEST_F(TableBytesTest, ANumberAcrossABlockBorderIsReadWhole) {
  // The first block ends after "12", and "345 6" comes from the second, which is short and so
  // leaves nothing to request.
  openWith(std::string(126, ' ') + "12345 6");
  EXPECT_EQ(readTableField(1, Location::RowRead), "12345");
  EXPECT_EQ(files.reads("S4.DAT"), 2);
  EXPECT_EQ(readTableField(1, Location::RowRead), "6");
  EXPECT_EQ(endOfRunReport([] { readTableField(1, Location::RowRead); }), "Error 62  at pgm-ctr: 230 ");
  EXPECT_EQ(files.reads("S4.DAT"), 2);
}

TEST_F(TableBytesTest, AFileOfWholeBlocksEndsAtTheNextRequest) {
  // 128 bytes: the last field ends with the block; its end shows at the next.
  openWith("5" + std::string(126, ' ') + "7");
  EXPECT_EQ(readTableField(1, Location::RowRead), "5");
  // The blanks after "5" are passed until "7" is seen, all within the first block.
  EXPECT_EQ(files.reads("S4.DAT"), 1);
  EXPECT_EQ(readTableField(1, Location::RowRead), "7");
  EXPECT_EQ(files.reads("S4.DAT"), 2);
  EXPECT_EQ(endOfRunReport([] { readTableField(1, Location::RowRead); }), "Error 62  at pgm-ctr: 230 ");
  EXPECT_EQ(files.reads("S4.DAT"), 2);
}

TEST_F(TableBytesTest, ALineEndAcrossABlockBorderIsUsedUpWhole) {
  // CR is the last byte of the first block, LF the first of the second.
  openWith(std::string(126, ' ') + "1\r\n2");
  EXPECT_EQ(readTableField(1, Location::RowRead), "1");
  // An LF left over from the first field would give an empty field here instead of "2".
  EXPECT_EQ(readTableField(1, Location::RowRead), "2");
}

TEST_F(TableBytesTest, AReadFailureStopsAtTheReadingPlace) {
  TableFile& file = openWith(std::string(200, '4'));
  // The open has used up request 1, so the failure is set for request 2, which the 129th byte
  // causes.
  files.failRead("S4.DAT", 2, FileFailure::DeviceIo);
  for (int i = 0; i < kTableBlockSize; ++i) ASSERT_EQ(next(file), '4');
  EXPECT_EQ(endOfRunReport([&] { next(file); }), "Error 72  at pgm-ctr: 230 ");
}

}  // namespace
