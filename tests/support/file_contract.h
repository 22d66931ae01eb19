#pragma once
// What the table files of every host do, as one suite of cases that runs on
// each implementation: the POSIX and the Windows host on real files. A
// platform's test file makes its subject and instantiates the suite once:
//
//   INSTANTIATE_TEST_SUITE_P(Posix, FileContractTest, testing::Values(&makePosixFiles),
//                            SubjectName{"RealFiles"});
//
// Include this header in one source file of a test binary only.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "seam/tables.h"
#include "tests/support/subject_name.h"

// The tables of a host under test, with a place to put the files it opens.
class FileContractSubject {
 public:
  virtual ~FileContractSubject() = default;
  virtual Tables& tables() = 0;
  // The name under which the tables open the file `name` of the subject.
  virtual std::string path(const std::string& name) = 0;
  virtual void put(const std::string& name, const std::string& content) = 0;
  virtual void putDirectory(const std::string& name) = 0;
  // The break request, pending from now on (until the subject is gone).
  virtual void requestBreak() = 0;
};

using FileContractMaker = std::unique_ptr<FileContractSubject> (*)();

class FileContractTest : public testing::TestWithParam<FileContractMaker> {
 protected:
  void SetUp() override { subject_ = GetParam()(); }
  void TearDown() override { subject_.reset(); }

  Tables& tables() { return subject_->tables(); }
  FileContractSubject& subject() { return *subject_; }

  FileFailure open(const std::string& name, FileHandle& handle) {
    return tables().openFile(subject().path(name).c_str(), handle);
  }

  // Every block of `handle` until a read brings nothing, as the table
  // reader asks for them; `sizes` gets the count of each read.
  std::string readInBlocks(FileHandle handle, std::vector<int>& sizes) {
    std::string content;
    unsigned char block[128];
    for (int got = -1; got != 0;) {
      EXPECT_EQ(tables().readFile(handle, block, 128, got), FileFailure::None);
      sizes.push_back(got);
      if (got <= 0) break;
      content.append(reinterpret_cast<const char*>(block), static_cast<std::size_t>(got));
    }
    return content;
  }

 private:
  std::unique_ptr<FileContractSubject> subject_;
};

// Every byte value, 300 of them: 128 + 128 + 44.
inline std::string contractBytes(int count) {
  std::string bytes;
  for (int i = 0; i < count; ++i) bytes += static_cast<char>(i * 7 % 256);
  return bytes;
}

TEST_P(FileContractTest, AFileIsReadInFullBlocksUntilItsEnd) {
  struct Case {
    int size;
    std::vector<int> reads;
  } cases[] = {{0, {0}}, {1, {1, 0}}, {127, {127, 0}}, {128, {128, 0}}, {300, {128, 128, 44, 0}}};
  for (const Case& c : cases) {
    const std::string name = "T" + std::to_string(c.size) + ".DAT";
    subject().put(name, contractBytes(c.size));
    FileHandle handle = -1;
    ASSERT_EQ(open(name, handle), FileFailure::None) << name;
    std::vector<int> sizes;
    EXPECT_EQ(readInBlocks(handle, sizes), contractBytes(c.size)) << name;
    EXPECT_EQ(sizes, c.reads) << name;
    EXPECT_EQ(tables().closeFile(handle), FileFailure::None) << name;
  }
}

TEST_P(FileContractTest, WhatCannotBeOpenedSaysWhy) {
  subject().putDirectory("S3.DAT");
  FileHandle handle = -1;
  EXPECT_EQ(open("R4.DAT", handle), FileFailure::NotFound);
  // A directory under a table's name holds no table.
  EXPECT_EQ(open("S3.DAT", handle), FileFailure::AccessDenied);
}

// The kinds every host's files can show; a host's own tests add the rest.
TEST_P(FileContractTest, TheKindOfANameIsToldWithoutAnOpen) {
  subject().put("S4.DAT", "1 2 3");
  subject().putDirectory("S3.DAT");
  EXPECT_EQ(tables().fileKind(subject().path("S4.DAT").c_str()), FileKind::File);
  EXPECT_EQ(tables().fileKind(subject().path("S3.DAT").c_str()), FileKind::Folder);
  EXPECT_EQ(tables().fileKind(subject().path("R4.DAT").c_str()), FileKind::Unknown);
}

TEST_P(FileContractTest, FilesOpenTogetherKeepTheirOwnPlaces) {
  std::vector<FileHandle> handles;
  for (int n = 0; n < 15; ++n) {
    const std::string name = "F" + std::to_string(n) + ".DAT";
    subject().put(name, std::string(130, static_cast<char>('a' + n)));
    FileHandle handle = -1;
    ASSERT_EQ(open(name, handle), FileFailure::None) << name;
    handles.push_back(handle);
  }
  unsigned char block[128];
  int got = 0;
  for (int n = 14; n >= 0; --n) {
    ASSERT_EQ(tables().readFile(handles[n], block, 128, got), FileFailure::None);
    EXPECT_EQ(got, 128);
  }
  for (int n = 0; n < 15; ++n) {
    ASSERT_EQ(tables().readFile(handles[n], block, 128, got), FileFailure::None);
    EXPECT_EQ(got, 2);
    EXPECT_EQ(block[1], 'a' + n);
    EXPECT_EQ(tables().closeFile(handles[n]), FileFailure::None);
  }
}

TEST_P(FileContractTest, APendingBreakRequestEndsAnOpenOrARead) {
  subject().put("S4.DAT", "1 2 3");
  FileHandle handle = -1;
  ASSERT_EQ(open("S4.DAT", handle), FileFailure::None);
  subject().requestBreak();
  unsigned char block[128];
  int got = -1;
  EXPECT_EQ(tables().readFile(handle, block, 128, got), FileFailure::Interrupted);
  FileHandle another = -1;
  EXPECT_EQ(open("S4.DAT", another), FileFailure::Interrupted);
  EXPECT_EQ(tables().closeFile(handle), FileFailure::None) << "a close never waits";
}
