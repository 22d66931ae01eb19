#include "numbers/picture.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "runtime/program_end.h"
#include "tests/support/stop_report.h"
#include "tests/support/worked_examples.h"

namespace {

// Two integer and four fraction positions, so the field is 7 characters wide, then seven blanks of
// literal text: 14 characters in all.
const std::string kU = "##.####       ";
// Must hold as many blanks as follow the field in kU, since formatField copies that literal text
// behind the field, and behind an overflow text too.
const std::string kSevenBlanks(7, ' ');

class PictureTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture object for each test, so active is also empty again at this
  // point.
  void SetUp() override { beginProgram(); }
  ActivePicture active;
};

// The worked examples of tests/data/picture_fields.txt: each value through U
// is its field and the seven blanks, and the picture starts again after it.
// The rounding reads the digits of the plain text and goes away from zero
// on a 5; small values keep their sign down to the exponent -36; on overflow
// the plain text follows "%".
TEST_F(PictureTest, ThroughUEachValueIsTheFieldAndSevenBlanks) {
  for (const worked_examples::Case& c : worked_examples::read("picture_fields.txt", 3)) {
    beginPicture(active, kU, Location::None);
    const Extended value = worked_examples::numberValue(c.columns[0]);
    EXPECT_EQ(formatField(active, value, Location::None).view(), c.columns[1] + kSevenBlanks)
        << c.where << " " << c.columns[2];
    EXPECT_EQ(active.position, 0) << c.where;
  }
}

TEST_F(PictureTest, OverflowOfTheLargestExtendedGivesItsPlainText) {
  beginPicture(active, kU, Location::None);
  std::string piece(
      formatField(active, std::numeric_limits<Extended>::max(), Location::None).view());
  EXPECT_EQ(active.position, 0);
  EXPECT_EQ(piece.substr(0, 3), "%1.");
  EXPECT_EQ(piece.substr(piece.size() - 14), "E+4932 " + kSevenBlanks);
  beginPicture(active, kU, Location::None);
  EXPECT_EQ(formatField(active, -12.5L, Location::None).length, 14);
  EXPECT_EQ(formatField(active, static_cast<Extended>(123.4f), Location::None).length, 26);
}

// One picture used for several values in a row; values, pieces and positions belong together by
// index and must have equal lengths.
struct PictureCase {
  const char* picture;
  std::vector<Extended> values;
  std::vector<std::string> pieces;
  std::vector<int> positions;  // after each value
};

TEST_F(PictureTest, LiteralTextAndFieldsOfOtherPictures) {
  const PictureCase cases[] = {
      // A field at the end: nothing follows it, the next value starts over.
      {"Sum: ##.##", {1.5L, -2.25L, 100}, {"Sum:  1.50", "Sum: -2.25", "Sum: %100 "}, {0, 0, 0}},
      {"#.# and ###", {1.25L, 42, 7}, {"1.3 and ", " 42", "7.0 and "}, {8, 0, 8}},
      {"[##.####]", {7, -0.25L}, {"[ 7.0000]", "[-0.2500]"}, {0, 0}},
      // No fraction positions: the point goes too.
      {"[####]",
       {12.5L, 2.5L, static_cast<Extended>(-0.4f), 12345, 9999.5L},
       {"[  13]", "[   3]", "[  -0]", "[%12345 ]", "[%9999.5 ]"},
       {0, 0, 0, 0, 0}},
      // No integer positions: no zero before the point.
      {".##",
       {0.25L, 0, static_cast<Extended>(0.999f), -0.25L},
       {".25", ".00", "%.9990000128746033 ", "%-.25 "},
       {0, 0, 0, 0}},
      // A second point begins the next field.
      {"#.#.#", {1.25L, 0.25L}, {"1.3", ".3"}, {3, 0}},
      {"###################.####",
       {static_cast<Extended>(1e18f)},
       {" 999999984306749400.0000"},
       {0}},
      {".##########", {static_cast<Extended>(0.00001f)}, {".0000100000"}, {0}},
  };
  for (const PictureCase& c : cases) {
    beginPicture(active, c.picture, Location::None);
    for (std::size_t i = 0; i < c.values.size(); ++i) {
      EXPECT_EQ(formatField(active, c.values[i], Location::None).view(), c.pieces[i])
          << c.picture << " #" << i;
      EXPECT_EQ(active.position, c.positions[i]) << c.picture << " #" << i;
    }
  }
}

TEST_F(PictureTest, BeginPictureStartsAgainAtTheBeginning) {
  beginPicture(active, "#.# and ###", Location::None);
  formatField(active, 1, Location::None);
  EXPECT_EQ(active.position, 8);
  // The shorter picture overwrites only the first three characters of the old one; the new length
  // keeps the rest out of view.
  beginPicture(active, "<#>", Location::None);
  EXPECT_EQ(active.view(), "<#>");
  EXPECT_EQ(active.position, 0);
  EXPECT_EQ(formatField(active, 3, Location::None).view(), "<3>");
}

TEST_F(PictureTest, PictureLongerThan255CharactersStopsWithError5) {
  std::string longest(kMaxPictureLength - 1, '-');
  longest += '#';
  EXPECT_EQ(stopReport([&] { beginPicture(active, longest, Location::None); }), "");
  EXPECT_EQ(formatField(active, 5, Location::None).view(),
            longest.substr(0, kMaxPictureLength - 1) + "5");
  EXPECT_EQ(stopReport([&] { beginPicture(active, longest + " ", Location::RowPictureUpper); }),
            "Error 5  at pgm-ctr: 252 ");
}

TEST_F(PictureTest, PictureWithoutAFieldStopsWithError5) {
  for (const char* picture : {"", "no field here"}) {
    beginPicture(active, picture, Location::None);
    EXPECT_EQ(stopReport([&] { formatField(active, 1, Location::RowFieldEr); }),
              "Error 5  at pgm-ctr: 254 ")
        << picture;
  }
}

TEST_F(PictureTest, NotFiniteStopsWithError6) {
  const Extended values[] = {std::numeric_limits<Extended>::infinity(),
                             -std::numeric_limits<Extended>::infinity(),
                             std::numeric_limits<Extended>::quiet_NaN()};
  for (Extended value : values) {
    beginProgram();
    beginPicture(active, kU, Location::None);
    EXPECT_EQ(stopReport([&] { formatField(active, value, Location::RowFieldPr); }),
              "Error 6  at pgm-ctr: 253 ")
        << value;
  }
}

}  // namespace
