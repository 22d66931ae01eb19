#pragma once
// The size of the terminal or console window the grid is shown in.

struct TerminalSize {
  int rows;
  int columns;
  bool operator==(const TerminalSize&) const = default;
};
