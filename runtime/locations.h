#pragma once
// The places of the program where a run-time error can arise. The number of a
// place is what the error report shows after "at pgm-ctr:"; it is fixed here,
// once, and the same on every run. Never renumber a place: users quote them.

#include <cstdint>

enum class Location : std::uint16_t {
  None = 0,

  // Start-up dialogue.
  DialoguePageColour = 110,
  DialogueQuestionColour = 111,
  DialogueMoveK = 112,
  DialogueEnterK = 113,
  DialogueMoveS = 114,
  DialogueEnterS = 115,

  // Opening the six table files, one place per file number.
  TableOpen1 = 201,
  TableOpen2 = 202,
  TableOpen3 = 203,
  TableOpen4 = 204,
  TableOpen5 = 205,
  TableOpen6 = 206,

  // The headings above the tables: players, rule, responsible whist.
  HeadingColour = 210,
  HeadingMovePlayers = 211,
  HeadingMoveRule = 212,
  HeadingMoveResponsible = 213,

  // The table and row loops.
  PassTimesTwo = 220,
  PassFirstTable = 221,
  PassNextTable = 222,
  PassNextRow = 223,
  RowRead = 230,

  // The row computation: one place per stored result.
  RowPr = 240,
  RowPs = 241,
  RowEr = 242,
  RowEs = 243,

  // Writing one row.
  RowValuesColour = 250,
  RowMoveUpper = 251,
  RowPictureUpper = 252,
  RowFieldPr = 253,
  RowFieldEr = 254,
  RowMoveLower = 255,
  RowPictureLower = 256,
  RowFieldPs = 257,
  RowFieldEs = 258,
  LabelColour = 260,
  LabelMoveUpper = 261,
  LabelUpper = 262,
  LabelMoveLower = 263,
  LabelLower = 264,
  // The heading of the semi-responsible whist, written with every row.
  SemiResponsibleHeadingColour = 265,
  SemiResponsibleHeadingMove = 266,

  // Closing the six table files, one place per file number.
  TableClose1 = 271,
  TableClose2 = 272,
  TableClose3 = 273,
  TableClose4 = 274,
  TableClose5 = 275,
  TableClose6 = 276,
};

constexpr int locationNumber(Location where) { return static_cast<int>(where); }
