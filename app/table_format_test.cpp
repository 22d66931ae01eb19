#include "app/table_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

// The fields of `content` until the data ends.
std::vector<std::string> fieldsOf(const std::string& content) {
  TextBytes bytes(content);
  TableField field;
  std::vector<std::string> fields;
  while (fields.size() < 100 && readTableField(bytes, field)) fields.emplace_back(field.view());
  return fields;
}

struct FieldCase {
  std::string content;
  std::vector<std::string> fields;  // then the end of the data
};

TEST(TableFormatTest, SeparatorsSplitTheStreamIntoFields) {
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
      {"12\x1A"
       "34",
       {"12"}},
      {"1 \x1A 2", {"1"}},
      {"1 2,\x1A"
       "3",
       {"1", "2"}},
  };
  for (const FieldCase& c : cases) {
    EXPECT_EQ(fieldsOf(c.content), c.fields) << testing::PrintToString(c.content);
  }
}

TEST(TableFormatTest, AFieldHoldsAtMost255Characters) {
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
    EXPECT_EQ(fieldsOf(c.content), c.fields) << c.content.size() << " bytes";
  }
}

// How each field of `content` ended: its text, then "," for a comma, "|n"
// for n line ends, "_" for blanks alone, "#" for a full field, "." for the
// end of the data; a field after blanks begins with "~".
std::vector<std::string> endsOf(const std::string& content) {
  TextBytes bytes(content);
  TableField field;
  std::vector<std::string> ends;
  while (ends.size() < 100 && readTableField(bytes, field)) {
    std::string shown = (field.afterBlanks ? "~" : "") + std::string(field.view());
    switch (field.end) {
      case FieldEnd::Comma: shown += ","; break;
      case FieldEnd::LineEnd: shown += "|" + std::to_string(field.lineEnds); break;
      case FieldEnd::Blanks: shown += "_"; break;
      case FieldEnd::Full: shown += "#"; break;
      case FieldEnd::DataEnd: shown += "."; break;
    }
    ends.push_back(shown);
  }
  return ends;
}

TEST(TableFormatTest, EachFieldTellsWhatEndedItAndTheLineEndsItTook) {
  const std::string full(255, '1');
  const FieldCase cases[] = {
      {"1 2", {"1_", "2."}},
      {"1,2 ,3", {"1,", "2,", "3."}},
      {"  1  ,  2", {"~1,", "~2."}},
      {"1 \t 2", {"1_", "2."}},
      {"1\t2 3", {"1\t2_", "3."}},
      // CR LF is one line end, and so is a CR or an LF alone.
      {"1\r\n2\n3\r4", {"1|1", "2|1", "3|1", "4."}},
      {"1\r\n\r\n2", {"1|1", "|1", "2."}},
      {"1\n\n\n2", {"1|3", "2."}},
      {"1\n\r\n2", {"1|2", "2."}},
      {"1\n\r\r2", {"1|2", "|1", "2."}},
      {"1\r\n\n\n2", {"1|3", "2."}},
      {"1   \r\n2", {"1|1", "2."}},
      {"1 ,\r\n2", {"1,", "|1", "2."}},
      {"1\n   \n2", {"1|1", "~|1", "2."}},
      {"\r\n1", {"|1", "1."}},
      {"1 2\r\n", {"1_", "2|1"}},
      {full + "5", {full + "#", "5."}},
      {full + "\r\n5", {full + "#", "|1", "5."}},
  };
  for (const FieldCase& c : cases) {
    EXPECT_EQ(endsOf(c.content), c.fields) << testing::PrintToString(c.content);
  }
}

TEST(TableFormatTest, AByteOrderMarkAtTheVeryStartIsNoPartOfTheData) {
  const std::string mark = "\xEF\xBB\xBF";
  const FieldCase cases[] = {
      {mark + "1 2", {"1", "2"}},
      {mark, {}},
      {mark + "\r\n1", {"", "1"}},
      // Anywhere else its bytes are ordinary characters of a field.
      {mark + mark + "1", {mark + "1"}},
      {"1 " + mark + "2", {"1", mark + "2"}},
      {" " + mark + "1", {mark + "1"}},
      {"\xEF\xBB"
       "1",
       {"\xEF\xBB"
        "1"}},
      {"\xEF\xBB", {"\xEF\xBB"}},
      {"\xBB\xBF"
       "1",
       {"\xBB\xBF"
        "1"}},
  };
  for (const FieldCase& c : cases) {
    EXPECT_EQ(fieldsOf(c.content), c.fields) << testing::PrintToString(c.content);
  }
}

TEST(TableFormatTest, TheEndOfTheDataStaysTheEnd) {
  TextBytes bytes(
      "5 \x1A"
      "6");
  TableField field;
  ASSERT_TRUE(readTableField(bytes, field));
  EXPECT_EQ(field.view(), "5");
  for (int again = 0; again < 3; ++again) EXPECT_FALSE(readTableField(bytes, field));
  EXPECT_EQ(field.length, 0);
}

}  // namespace
