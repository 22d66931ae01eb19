#include "numbers/picture.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "runtime/program_end.h"
#include "tests/support/stop_report.h"

namespace {

const std::string kU = "##.####       ";
const std::string kSevenBlanks(7, ' ');

class PictureTest : public ::testing::Test {
 protected:
  void SetUp() override { beginProgram(); }
  ActivePicture active;
};

struct UCase {
  const char* what;
  Extended value;
  const char* field;
};

TEST_F(PictureTest, ThroughUEachValueIsTheFieldAndSevenBlanks) {
  const UCase cases[] = {
      {"0", 0.0L, " 0.0000"},
      {"negative zero", -0.0L, " 0.0000"},
      {"7", 7, " 7.0000"},
      {"0.25", 0.25L, " 0.2500"},
      {"-0.25", -0.25L, "-0.2500"},
      {"-1.5", -1.5L, "-1.5000"},
      {"3.14159", static_cast<Extended>(3.14159f), " 3.1416"},
      {"12.3456", static_cast<Extended>(12.3456f), "12.3456"},
      {"99.99994", static_cast<Extended>(99.99994f), "99.9999"},
      {"-9.99994: below 10 a negative value fits", static_cast<Extended>(-9.99994f), "-9.9999"},
      {"0.05 from the exponent form", static_cast<Extended>(0.05f), " 0.0500"},
      {"just below 0.1", static_cast<Extended>(0.099999f), " 0.1000"},
  };
  for (const UCase& c : cases) {
    beginPicture(active, kU, Location::None);
    EXPECT_EQ(formatField(active, c.value, Location::None).view(), c.field + kSevenBlanks)
        << c.what;
    EXPECT_EQ(active.position, 0) << c.what;
  }
}

// The rounding reads the digits of the plain text and goes away from zero on
// a 5, carrying through nines.
TEST_F(PictureTest, RoundingToFourPlacesWorksOnThePlainDigits) {
  const UCase cases[] = {
      {"0.12345 is 0.1234500035...", static_cast<Extended>(0.12345f), " 0.1235"},
      {"0.00005 is 0.0000499999987...", static_cast<Extended>(0.00005f), " 0.0000"},
      {"0.15625 exactly", 0.15625L, " 0.1563"},
      {"-0.03125 exactly", -0.03125L, "-0.0313"},
      {"0.09375 exactly, from the exponent form", 0.09375L, " 0.0938"},
      {"99.96875 exactly", 99.96875L, "99.9688"},
      {"2.00005 is 2.0000500679...", static_cast<Extended>(2.00005f), " 2.0001"},
      {"1.00005 is 1.0000499486...", static_cast<Extended>(1.00005f), " 1.0000"},
      {"carry out of the top digit", static_cast<Extended>(9.99996f), "10.0000"},
      {"carry into the integer digit", static_cast<Extended>(0.99996f), " 1.0000"},
  };
  for (const UCase& c : cases) {
    beginPicture(active, kU, Location::None);
    EXPECT_EQ(formatField(active, c.value, Location::None).view(), c.field + kSevenBlanks)
        << c.what;
  }
}

TEST_F(PictureTest, SmallValuesKeepTheirSignDownToExponentMinus36) {
  const UCase cases[] = {
      {"-0.00001", static_cast<Extended>(-0.00001f), "-0.0000"},
      {"-0.00005", static_cast<Extended>(-0.00005f), "-0.0000"},
      {"-1E-36 shows E-036", static_cast<Extended>(-1e-36f), "-0.0000"},
      {"-9E-37 shows E-037: zero", static_cast<Extended>(-9e-37f), " 0.0000"},
      {"smallest negative denormal", -0x1p-149L, " 0.0000"},
      {"smallest denormal", 0x1p-149L, " 0.0000"},
  };
  for (const UCase& c : cases) {
    beginPicture(active, kU, Location::None);
    EXPECT_EQ(formatField(active, c.value, Location::None).view(), c.field + kSevenBlanks)
        << c.what;
  }
}

// On overflow the plain text follows "%", unrounded, with its trailing blank.
TEST_F(PictureTest, OverflowGivesThePlainTextAfterAPercentSign) {
  const UCase cases[] = {
      {"99.99996 rounds to 100", static_cast<Extended>(99.99996f), "%99.99996185302734 "},
      {"123.4", static_cast<Extended>(123.4f), "%123.4000015258789 "},
      {"100", 100, "%100 "},
      {"-12.5: the sign needs an eighth position", -12.5L, "%-12.5 "},
      {"-10", -10, "%-10 "},
      {"-9.99996 carries to -10.0000", static_cast<Extended>(-9.99996f), "%-9.999959945678711 "},
      {"1E20", static_cast<Extended>(1e20f), "%1.000000020040877E+020 "},
      {"largest single", std::numeric_limits<Single>::max(), "%3.402823466385289E+038 "},
      {"largest negative single", -std::numeric_limits<Single>::max(), "%-3.402823466385289E+038 "},
      {"largest extended", std::numeric_limits<Extended>::max(), nullptr},
  };
  for (const UCase& c : cases) {
    beginPicture(active, kU, Location::None);
    std::string piece(formatField(active, c.value, Location::None).view());
    EXPECT_EQ(active.position, 0) << c.what;
    if (!c.field) {
      EXPECT_EQ(piece.substr(0, 3), "%1.") << c.what;
      EXPECT_EQ(piece.substr(piece.size() - 14), "E+4932 " + kSevenBlanks) << c.what;
      continue;
    }
    EXPECT_EQ(piece, c.field + kSevenBlanks) << c.what;
  }
  beginPicture(active, kU, Location::None);
  EXPECT_EQ(formatField(active, -12.5L, Location::None).length, 14);
  EXPECT_EQ(formatField(active, static_cast<Extended>(123.4f), Location::None).length, 26);
}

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
