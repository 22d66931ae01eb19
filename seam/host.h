#pragma once
// The one seam between the program and the system it runs on: the display,
// the keyboard, the table files and the standard streams. Each platform
// implements it once (host/posix, host/windows, host/web), and the tests
// have a double of their own. The program calls it from one thread; a host
// may record the break request at any moment, from a signal handler or a
// thread of its own, and the program asks for it.

#include <string>
#include <string_view>

#include "seam/file_failure.h"
#include "seam/keys.h"
#include "seam/screen_image.h"
#include "seam/stream_write.h"

// What stands under a name in the file system, as far as the host can tell.
enum class FileKind {
  File,       // a regular file
  Folder,     // a directory
  NamedPipe,  // a FIFO
  Device,     // a character or block device
  Socket,
  Other,    // something else the host can name
  Unknown,  // nothing found, or not to be looked at: an open says why
};

// Where the tables are looked for: a folder of files, or the page's own.
enum class TablesPlace { CurrentDirectory, Page };

// Whether the run's final screen follows as text on standard output, or
// the program writes other text there in its place (the results alone).
enum class ScreenText { Follows, Replaced };

class Host {
 public:
  virtual ~Host() = default;

  // A run begins: from now until finishRun() the keyboard and the display
  // are the run's, and the break request is clear.
  virtual void beginRun() = 0;

  // The screen changed: show `screen`. Called at the end of every screen
  // operation that changed the cells, the cursor or its visibility;
  // `cleared` tells that the operation blanked the whole screen.
  virtual void show(const ScreenImage& screen, bool cleared) = 0;

  // Blocks, using no processor time, until a key, the break request or the
  // end of input. Keys typed ahead wait for later calls; a pending break
  // request wins over them.
  virtual KeyEvent nextKey() = 0;
  // Whether the break request (the interrupt key) is pending.
  virtual bool breakRequested() = 0;

  // The table files: an existing file opened by name for reading only, read
  // from where the last read ended, closed. Never created or changed. An
  // open or read that may wait for long (a FIFO, a terminal) gives up with
  // Interrupted once the break request is pending.
  virtual FileFailure openFile(const char* name, FileHandle& handle) = 0;
  // Up to `size` bytes into `block`; `got` tells how many came. Fewer than
  // `size` come only at the physical end of the file.
  virtual FileFailure readFile(FileHandle handle, unsigned char* block, int size, int& got) = 0;
  virtual FileFailure closeFile(FileHandle handle) = 0;
  // After an open found no file `name`: the name of a file in its folder
  // that differs from it in letter case alone, written into `found` (room
  // for `size` bytes with the ending zero) for the words after the stop.
  // False when there is none; always where names do not tell letter case
  // apart, since the open would have found that file.
  virtual bool nameInOtherCase(const char* name, char* found, int size) = 0;
  // The kind of `name`, found without opening it: nothing that opening a
  // FIFO or a device could set off (a wait, a rewind) happens. Follows a
  // symbolic link. An open of a Folder is refused as AccessDenied.
  virtual FileKind fileKind(const char* name) = 0;
  // Where the tables are looked for, which the words of the check name.
  virtual TablesPlace tablesPlace() = 0;

  // The languages the user wants the program's words in, the most wanted
  // first, as codes separated by colons ("ru_RU.UTF-8", "ru:de"); "" for
  // English. The host reads them where its system keeps them.
  virtual std::string languages() = 0;
  // After a table was not found, for the words that follow the stop: the
  // folder it was looked for in, as a full path, and the folder of the
  // example tables that an install of the program put beside it, when that
  // holds `name`. "" where the host has none to name: the page holds its
  // tables itself, and a program run from its build has no examples
  // installed.
  virtual std::string_view tablesFolder() { return ""; }
  virtual std::string_view examplesFolder(const char* name) {
    static_cast<void>(name);
    return "";
  }

  // The run has ended with `screen` as its last picture: the keyboard and
  // the display go back as they were found (with the keys typed ahead
  // dropped `afterBreak`), then the final screen follows as text on
  // standard output wherever the user did not see all of it live. Tells how
  // that text fared (written, when there was none to write). With
  // ScreenText::Replaced the keyboard and display go back alike, but no
  // text of the screen follows.
  virtual StreamWrite finishRun(const ScreenImage& screen, bool afterBreak, ScreenText text) = 0;
  StreamWrite finishRun(const ScreenImage& screen, bool afterBreak) {
    return finishRun(screen, afterBreak, ScreenText::Follows);
  }

  // Plain text (UTF-8) to standard output and standard error: the answers
  // to the command line, the words after an error stop.
  virtual StreamWrite writeOutput(std::string_view text) = 0;
  virtual StreamWrite writeError(std::string_view text) = 0;

  // A host that shows the run's results beside its screen (as tables a
  // narrow screen can read) takes them at the end of each run that drew a
  // table's rows, as `--format json` writes them: its values as the run
  // formed them, whatever the screen wrote over them later. Others take
  // none, and nothing is made for them.
  virtual bool showsResults() { return false; }
  virtual void showResults(std::string_view) {}
};
