/*
 * Keeps the open files packed in the first count_ slots in order of opening; lookup by number is a
 * linear scan, and one static list serves all callers.
 */
#include "app/table_file_list.h"

TableFile* TableFileList::find(int fileNumber) {
  for (int i = 0; i < count_; ++i)
    if (files_[i].fileNumber == fileNumber) return &files_[i];
  return nullptr;
}

TableFile& TableFileList::append(int fileNumber, FileHandle handle, FileServices* services) {
  TableFile& file = files_[count_++];
  file.fileNumber = fileNumber;
  file.handle = handle;
  file.services = services;
  file.position = kTableBlockSize;
  file.fieldsRead = 0;
  return file;
}

void TableFileList::remove(const TableFile& file) {
  int index = static_cast<int>(&file - files_.data());
  // Removing index 1 of 4 shifts entries 2 and 3 down, so pointers held to those later entries no
  // longer name their files.
  for (int i = index; i + 1 < count_; ++i) files_[i] = files_[i + 1];
  files_[--count_] = TableFile{};
}

FileServices* TableFileList::installServices(FileServices* services) {
  FileServices* previous = services_;
  services_ = services;
  return previous;
}

TableFileList& tableFileList() {
  static TableFileList list;
  return list;
}
