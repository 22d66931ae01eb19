/*
 * Turns the checked fields of a table into worded notes about those that read differently from how
 * they look, each with its line and place among the numbers. A single pass goes over the fields in
 * order: an empty one is explained by what ended it and the field before it, any other by
 * comparing its text with the number found at its start and the value stored. Findings go to two
 * lists, one for odd readings and one for digits lost in storing, and fields in the first are also
 * marked. General advice follows once, after the pass, if some field called for it.
 */
#include "app/table_notes.h"

#include "app/words.h"
#include "numbers/parse_number.h"
#include "numbers/shortest_decimal.h"

namespace {

// Tested before a byte is added, so an escape is never cut in half and the shown text may run a
// few characters past this.
constexpr std::size_t kLongestQuote = 24;

bool holds(std::string_view text, char c) { return text.find(c) != std::string_view::npos; }

// "line 2, n = 7, X3"
std::string placeOf(const CheckedField& field, int k, const Words& words) {
  // `k` counts fields from 0 across the whole table; the label and the X number both count from 1.
  return filled(words.say("line %s, n = %s, X%s"),
                {std::to_string(field.line), std::to_string(rowLabelOf(k + 1)),
                 std::to_string(k % kNumbersPerRow + 1)});
}

// Why the field after `before` (none for the first) is empty: the whole
// note, which names no field.
const char* emptyFieldWords(const CheckedField* before, const CheckedField& field,
                            const Words& words) {
  // Comes first because the separator after a full field may be a comma or a line end, and the
  // cases below would then blame the wrong thing.
  if (before && before->end == FieldEnd::Full)
    return words.say(
        "the separator right after a field of 255 characters makes an empty field, read as 0");
  if (field.end == FieldEnd::Comma) {
    if (!before)
      return words.say("a comma at the start of the table makes an empty field, read as 0");
    if (before->end == FieldEnd::Comma)
      return words.say("two commas in a row make an empty field, read as 0");
    return words.say("a comma at the start of the line makes an empty field, read as 0");
  }
  // As in "1,<CR><LF>2": the comma ended "1", so the line end finds nothing before it.
  if (before && before->end == FieldEnd::Comma)
    return words.say("a comma at the end of the line makes an empty field, read as 0");
  if (field.afterBlanks) return words.say("a line of blanks alone makes an empty field, read as 0");
  if (!before)
    return words.say("an empty line at the start of the table makes an empty field, read as 0");
  // Only line ends with a CR get here between lines: a run of LFs is taken whole by the field
  // before it, so "1<LF><LF>2" has no empty field.
  return words.say("an empty line between CR LF (or CR) line ends makes an empty field, read as 0");
}

// Why a number with digits other than 0 reads as 0.
const char* zeroWords(const NumberText& number, const Words& words) {
  if (number.radix) return words.say("%s reads as 0: more than 16 bits make no number");
  if (number.exponentWithoutDigits)
    return words.say("%s reads as 0: an E or D after the digits needs an exponent");
  return words.say("%s reads as 0: it is below the smallest number, 1.4E-45");
}

// What follows the number `read` of `shown`: `rest`, which is ignored.
std::string restWords(const std::string& shown, std::string_view read, std::string_view rest,
                      const Words& words) {
  const char* pattern = words.say("%s reads as %s; %s after it is ignored");
  if (holds(rest, '\t'))
    pattern = words.say("%s reads as %s; %s after it is ignored (a tab separates no numbers)");
  else if (holds(rest, ';'))
    pattern =
        words.say("%s reads as %s; %s after it is ignored (a semicolon separates no numbers)");
  return filled(pattern, {shown, read, quotedField(rest)});
}

// The words about a field that is not empty, or "" when it reads as written.
std::string fieldWords(const CheckedField* before, const CheckedField& field, const Words& words) {
  // The first case that fits wins. The text must not be empty, since its first byte is looked at
  // below; noteField() deals with empty fields before calling this.
  const std::string_view text = field.text;
  const NumberText number = numberTextOf(text);
  const std::string shown = quotedField(text);
  // Told even when the rest is a proper number, because it was cut from a longer field.
  if (before && before->end == FieldEnd::Full)
    return filled(
        words.say("%s is the rest of a field of more than 255 characters, read on its own"),
        {shown});
  if (number.length == 0) {
    if (text[0] == '\t')
      return filled(words.say("%s is no number, read as 0: the tab before it hides it"), {shown});
    return filled(words.say("%s is no number: read as 0"), {shown});
  }
  if (field.beyondRange)
    return filled(words.say("%s is beyond ±3.4E38: a run stops here"), {shown});
  if (field.stored == 0 && number.nonZeroDigit) return filled(zeroWords(number, words), {shown});
  if (static_cast<std::size_t>(number.length) == text.size()) return "";
  return restWords(shown, text.substr(0, number.length), text.substr(number.length), words);
}

// A decimal as its exact value: the sign, the significant digits without
// leading or trailing zeros, and the power of ten of the last; zero has no
// digits.
struct ExactDecimal {
  bool negative = false;
  std::string digits;
  long long exponent = 0;
  bool operator==(const ExactDecimal&) const = default;
};

// An exponent this large stops growing: no single lies near it.
constexpr long long kExponentCap = 1'000'000'000;

// Two spellings of one value give equal results. "0.0120E3" collects the digits 120 with 4
// fraction digits, so the exponent is 3 - 4 = -1; dropping the last zero leaves 12 with exponent
// 0, the same as "12".
ExactDecimal exactDecimalOf(std::string_view text) {
  ExactDecimal decimal;
  std::size_t at = 0;
  if (at < text.size() && (text[at] == '-' || text[at] == '+'))
    decimal.negative = text[at++] == '-';
  long long fractionDigits = 0;
  bool inFraction = false;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '.') {
      inFraction = true;
      continue;
    }
    if (!number_syntax::isDecimalDigit(c)) break;
    if (!(decimal.digits.empty() && c == '0')) decimal.digits += c;
    // Counts the zeros that were not stored too, or "0.05" would equal "0.5".
    if (inFraction) ++fractionDigits;
  }
  long long exponent = 0;
  if (at < text.size() && number_syntax::isExponentLetter(text[at])) {
    ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
    // Digits past the cap are still stepped over but not added, so the value stays below ten times
    // the cap and cannot overflow.
    for (; at < text.size() && number_syntax::isDecimalDigit(text[at]); ++at)
      if (exponent < kExponentCap) exponent = exponent * 10 + (text[at] - '0');
    if (negative) exponent = -exponent;
  }
  decimal.exponent = exponent - fractionDigits;
  while (!decimal.digits.empty() && decimal.digits.back() == '0') {
    decimal.digits.pop_back();
    ++decimal.exponent;
  }
  // Without this, "0.00" and "0" would differ by their exponents alone.
  if (decimal.digits.empty()) decimal.exponent = 0;
  return decimal;
}

// The words about a number whose written digits a single does not hold,
// or "" when the single's shortest decimal is the number as written.
std::string heldWords(const CheckedField& field, const Words& words) {
  const NumberText number = numberTextOf(field.text);
  if (number.length == 0 || number.radix || field.beyondRange) return "";
  // fieldWords() already explains a number that reads as 0.
  if (field.stored == 0 && number.nonZeroDigit) return "";
  const std::string_view written = std::string_view(field.text).substr(0, number.length);
  const std::string held = shortestDecimal(field.stored);
  // Compares values, not spellings: "1.50" held as 1.5 needs no words.
  if (exactDecimalOf(written) == exactDecimalOf(held)) return "";
  // "“0.123456789” is held as 0.12345679: a run holds ...".
  return filled(words.say("%s is held as %s: a run holds a number to about seven digits"),
                {quotedField(written), held});
}

// Whether the fields of `line` are split by commas alone: no blank, tab or
// semicolon between them, as in a table written with commas.
bool splitByCommasAlone(const std::vector<CheckedField>& fields, int line) {
  bool first = true;
  for (const CheckedField& field : fields) {
    if (field.line != line) continue;
    if (field.end == FieldEnd::Blanks || holdsTabOrSemicolon(field.text)) return false;
    // Blanks before the line's first field are mere indentation; later ones stand after a comma,
    // as in "1, 2".
    if (field.afterBlanks && !first) return false;
    first = false;
  }
  return true;
}

// "60,5" where blanks (or tabs) separate the other numbers of the line: the
// writer most likely meant a decimal comma.
bool isDecimalComma(const std::vector<CheckedField>& fields, std::size_t k) {
  if (k + 1 >= fields.size()) return false;
  const CheckedField& field = fields[k];
  const CheckedField& next = fields[k + 1];
  if (field.end != FieldEnd::Comma || next.afterBlanks) return false;
  if (field.text.empty() || !number_syntax::isDecimalDigit(field.text.back())) return false;
  if (next.text.empty() || !number_syntax::isDecimalDigit(next.text[0])) return false;
  if (static_cast<std::size_t>(numberTextOf(field.text).length) != field.text.size()) return false;
  return !splitByCommasAlone(fields, field.line);
}

// Serves for one write() call, as the lines pile up in `notes_`. It keeps references to the fields
// and the words, so both must outlive it.
class NoteWriter {
 public:
  NoteWriter(const CheckedTable& table, const Words& words) : fields_(table.fields), words_(words) {
    notes_.marked.assign(fields_.size(), false);
  }

  TableNotes write() {
    for (std::size_t k = 0; k < fields_.size(); ++k) noteField(k);
    if (emptyFields_)
      notes_.lines.push_back(words_.say(
          "An empty field takes a number's place, and every later number moves one on."));
    if (decimalCommas_)
      notes_.lines.push_back(
          words_.say("A comma always separates numbers: a decimal point is written \".\"."));
    if (tabsOrSemicolons_)
      notes_.lines.push_back(
          words_.say("Tabs and semicolons separate no numbers: blanks, commas and line ends do."));
    return notes_;
  }

 private:
  void note(std::size_t k, const std::string& words) {
    notes_.marked[k] = true;
    notes_.lines.push_back(placeOf(fields_[k], static_cast<int>(k), words_) + ": " + words);
  }

  void noteField(std::size_t k) {
    const CheckedField* before = k > 0 ? &fields_[k - 1] : nullptr;
    const CheckedField& field = fields_[k];
    tabsOrSemicolons_ = tabsOrSemicolons_ || holdsTabOrSemicolon(field.text);
    if (field.text.empty()) {
      emptyFields_ = true;
      note(k, emptyFieldWords(before, field, words_));
      return;
    }
    std::string words = fieldWords(before, field, words_);
    if (!words.empty()) note(k, words);
    const std::string held = heldWords(field, words_);
    // Kept apart from the other lines, and the field is not marked for it.
    if (!held.empty())
      notes_.held.push_back(placeOf(field, static_cast<int>(k), words_) + ": " + held);
    if (isDecimalComma(fields_, k)) {
      decimalCommas_ = true;
      const std::string& next = fields_[k + 1].text;
      // Only the number at the start of the next field is quoted: for "60,5x" that is 5.
      const std::string after = next.substr(0, numberTextOf(next).length);
      note(k, filled(words_.say("%s is two numbers, %s and %s: a comma separates them"),
                     {quotedField(field.text + "," + after), field.text, after}));
      // The second half is marked here without a line of its own; its own turn comes next and
      // never clears the mark.
      notes_.marked[k + 1] = true;
    }
  }

  const std::vector<CheckedField>& fields_;
  const Words& words_;
  TableNotes notes_;
  bool emptyFields_ = false;
  bool decimalCommas_ = false;
  bool tabsOrSemicolons_ = false;
};

}  // namespace

TableNotes notesOf(const CheckedTable& table, const Words& words) {
  return NoteWriter(table, words).write();
}

std::string quotedField(std::string_view text) {
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string shown;
  // Unsigned, so that a byte such as A0h gives the indexes 10 and 0 below and shows as "<A0>"; a
  // negative value would index outside the digits.
  for (unsigned char byte : text) {
    // Reached only while a byte is left, so a text of exactly 24 plain characters is shown whole
    // and one of 25 gets the dots.
    if (shown.size() >= kLongestQuote) return "“" + shown + "...”";
    if (byte == '\t')
      shown += "<tab>";
    else if (byte < 0x20 || byte > 0x7E)
      shown += std::string("<") + kHex[byte >> 4] + kHex[byte & 15] + ">";
    else
      shown += static_cast<char>(byte);
  }
  return "“" + shown + "”";
}
