/*
 * Opens, reads and closes the tables through the host's real file calls, in a scratch directory
 * made current for each test. WatchedHostFiles stands between TableFileList and those calls and
 * records what passes. The tests then compare the report of the run's end, the record of opened
 * and closed files, and the state of the process and the directory afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/table_files.h"
#include "host/posix/files.h"
#include "tests/support/posix_test_helpers.h"
#include "tests/support/stop_report.h"

namespace {

// The POSIX host's own files, watched: which names were opened, how many closed.
struct WatchedHostFiles : Tables {
  FileFailure openFile(const char* name, FileHandle& handle) override {
    FileFailure failure = openPosixFile(name, handle);
    // Only a successful open is recorded, so the list ends before the table that failed.
    if (failure == FileFailure::None) opened += std::string(opened.empty() ? "" : " ") + name;
    return failure;
  }
  FileFailure readFile(FileHandle handle, unsigned char* block, int size, int& got) override {
    return readPosixFile(handle, block, size, got);
  }
  FileFailure closeFile(FileHandle handle) override {
    ++closed;
    return closePosixFile(handle);
  }
  bool nameInOtherCase(const char*, char*, int) override { return false; }
  FileKind fileKind(const char*) override { return FileKind::Unknown; }
  std::string opened;
  int closed = 0;
};

// The tables in a directory of their own, which is the current directory.
class RealTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.made());
    // The old directory is noted before the change, since TearDown must return to it.
    ASSERT_NE(::getcwd(home_, sizeof home_), nullptr);
    ASSERT_EQ(::chdir(dir.path().c_str()), 0);
    beginProgram();
  }
  void TearDown() override {
    tables.closeAllTables();
    // The process leaves the scratch directory before the fixture's members, `dir` among them, are
    // destroyed.
    ASSERT_EQ(::chdir(home_), 0);
  }

  // Runs `action`: how it ended the run. A stop closes the tables, as the
  // end of a run does.
  template <class Action>
  std::string endOfRunReport(Action action) {
    std::string report = stopReport(action);
    // An empty report means no stop, and the tables stay open for the caller.
    if (!report.empty()) tables.closeAllTables();
    return report;
  }

  void writeTables(int count) {
    for (int fileNumber = 1; fileNumber <= count; ++fileNumber)
      dir.write(kTableNames[fileNumber], "1 2 3 4 5 6 7\r\n");
  }

  ScratchDirectory dir;
  WatchedHostFiles watched;
  TableFileList tables{watched};

 private:
  char home_[4096] = {};
};

TEST_F(RealTablesTest, AMissingTableStopsWithError53AfterTheOnesBeforeIt) {
  // Indexed by the missing table's number, slot 0 unused: with table 3 missing, S4.DAT and S3.DAT
  // were opened, two files are closed and the report ends in 203.
  const char* opened[kTableCount + 1] = {"",
                                         "",
                                         "S4.DAT",
                                         "S4.DAT S3.DAT",
                                         "S4.DAT S3.DAT R4.DAT",
                                         "S4.DAT S3.DAT R4.DAT R3.DAT",
                                         "S4.DAT S3.DAT R4.DAT R3.DAT S4N.DAT"};
  for (int missing = 1; missing <= kTableCount; ++missing) {
    // Written anew each round, because the round before has removed one.
    writeTables(kTableCount);
    ASSERT_EQ(::unlink(kTableNames[missing]), 0);
    watched.opened.clear();
    watched.closed = 0;
    int before = openDescriptorCount();
    EXPECT_EQ(endOfRunReport([&] { tables.openTables(); }),
              "Error 53  at pgm-ctr: 20" + std::to_string(missing) + " ");
    EXPECT_EQ(watched.opened, opened[missing]);
    EXPECT_EQ(watched.closed, missing - 1) << "the end of the program closes them";
    EXPECT_EQ(openDescriptorCount(), before);
    EXPECT_NE(::access(kTableNames[missing], F_OK), 0) << "a missing table is never created";
  }
}

TEST_F(RealTablesTest, ADirectoryUnderATablesNameIsDeniedWithError75) {
  // Only S4.DAT is written, so the directory S3.DAT is met second: hence 202 and one file closed.
  writeTables(1);
  ASSERT_EQ(::mkdir("S3.DAT", 0755), 0);
  EXPECT_EQ(endOfRunReport([&] { tables.openTables(); }), "Error 75  at pgm-ctr: 202 ");
  EXPECT_EQ(watched.opened, "S4.DAT");
  EXPECT_EQ(watched.closed, 1);
}

TEST_F(RealTablesTest, ATableWithoutReadPermissionIsDeniedWithError75) {
  writeTables(kTableCount);
  ASSERT_EQ(::chmod("R4.DAT", 0200), 0);
  // Everyone may list and search the folder, so that the refusal comes from R4.DAT's own mode.
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  EXPECT_EQ(withoutRights([&] {
              return endOfRunReport([&] { tables.openTables(); }) == "Error 75  at pgm-ctr: 203 ";
            }),
            0);
}

TEST_F(RealTablesTest, TooManyOpenFilesStopsWithError67) {
  writeTables(kTableCount);
  // The limit is lowered in a child, so that the test process keeps its own descriptors and limit.
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Descriptors 0 ... 5: the three standard ones and room for three tables.
    for (int fd = 3; fd < 1024; ++fd) ::close(fd);
    // A limit of 6 allows descriptors up to 5: three tables take 3, 4 and 5, and the fourth open
    // fails, hence 204 and three closed.
    struct rlimit limit = {6, 6};
    // Exit code 2 tells a failed setup from a failed check, which gives 1.
    if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) ::_exit(2);
    std::string report = endOfRunReport([&] { tables.openTables(); });
    ::_exit(report == "Error 67  at pgm-ctr: 204 " && watched.closed == 3 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(RealTablesTest, ATablePassLeavesTheFilesAsTheyWere) {
  const std::string table =
      "1 2 3 4 5 6 7\r\n8 9 10 11 12 13 14\r\n15 16 17 18 19 20 21\r\n22 23 24 25 26 27 28\r\n";
  // A modification time far in the past: a write would replace it with the present one.
  const struct timespec past[2] = {{1000000000, 0}, {1000000000, 0}};
  for (int fileNumber = 1; fileNumber <= kTableCount; ++fileNumber) {
    dir.write(kTableNames[fileNumber], table);
    ASSERT_EQ(::utimensat(AT_FDCWD, kTableNames[fileNumber], past, 0), 0);
  }
  int before = openDescriptorCount();
  tables.openTables();
  std::vector<Extended> numbers;
  // Tables 1 and 2 are read to their last number; the others are only opened and closed.
  for (int fileNumber : {1, 2})
    for (int read = 0; read < 28; ++read)
      numbers.push_back(tables.readTableNumber(fileNumber, Location::RowRead));
  for (int fileNumber = 1; fileNumber <= kTableCount; ++fileNumber)
    tables.closeTable(fileNumber, Location::TableClose1);
  EXPECT_EQ(openDescriptorCount(), before);
  for (int n = 1; n <= 28; ++n) {
    EXPECT_EQ(numbers[n - 1], n);
    // The second table's 28 numbers follow the first's: for n = 1 the indexes are 0 and 28.
    EXPECT_EQ(numbers[n + 27], n);
  }
  for (int fileNumber = 1; fileNumber <= kTableCount; ++fileNumber) {
    struct stat after;
    ASSERT_EQ(::stat(kTableNames[fileNumber], &after), 0);
    EXPECT_EQ(after.st_mtim.tv_sec, 1000000000) << kTableNames[fileNumber];
    EXPECT_EQ(dir.read(kTableNames[fileNumber]), table);
  }
}

}  // namespace
