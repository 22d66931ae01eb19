/*
 * Collects the rows a run shows into fixed arrays and, on request, writes them out as CSV or JSON
 * text. A value enters as its single together with the picture's field, trimmed of blanks, and is
 * stored in a row that is filed under its pass. Both writers walk the passes in order and, inside
 * a pass, the whists in the order of one shared table, so the two formats hold the same rows in
 * the same sequence. They only read the results, and the row counts keep unfilled row slots out of
 * the text.
 */
#include "app/run_results.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/table_files.h"
#include "app/texts.h"
#include "numbers/shortest_decimal.h"

ShownValue RunResults::shown(Single stored, const Piece& piece) {
  ShownValue value;
  value.stored = stored;
  std::string_view text = piece.view();
  // A field of blanks only gives npos, which min() turns into the text's size, so remove_prefix()
  // stays in range and the result is empty.
  const std::size_t first = std::min(text.find_first_not_of(' '), text.size());
  text.remove_prefix(first);
  // For " 0.6909       " the prefix removed is 1 long, and the next blank, at 6, ends the value as
  // "0.6909".
  text = text.substr(0, text.find(' '));
  // Text longer than `shown` is cut to its 32 characters. A full field has no terminating zero, so
  // it has to be read by its length, as view() does.
  value.length = static_cast<int>(std::min(text.size(), sizeof value.shown));
  std::copy_n(text.begin(), value.length, value.shown);
  return value;
}

// The first row of a pass opens it and fixes its file number; the number given with later rows is
// ignored. Passes must come in order: a first row for pass 1 sets passCount to 2, after which pass
// 0 would never take its file number. A row that has no slot is dropped silently.
void RunResults::add(int pass, int fileNumber, const ResultRow& row) {
  if (pass < 0 || pass >= kResultPasses) return;
  ResultPass& p = passes[pass];
  if (pass >= passCount) {
    passCount = pass + 1;
    p.fileNumber = fileNumber;
  }
  if (p.rowCount < kResultRows) p.rows[p.rowCount++] = row;
}

namespace {

// Member pointers to the P and E of one whist, so that a single loop in each writer serves both
// whists.
struct Whist {
  const char* name;
  const ShownValue ResultRow::*p;
  const ShownValue ResultRow::*e;
};

constexpr Whist kWhists[] = {
    {"responsible", &ResultRow::pr, &ResultRow::er},
    {"semi-responsible", &ResultRow::ps, &ResultRow::es},
};

// A field of CSV: quoted, its quotes doubled, when it holds a separator, a
// quote or a blank, which a reader would otherwise split or trim.
std::string csvField(std::string_view text) {
  if (text.find_first_of(",\" \t") == std::string_view::npos) return std::string(text);
  std::string field = "\"";
  // The text "q with its one quote comes out as """q": the outer pair, and the quote doubled.
  for (char c : text) field += c == '"' ? std::string("\"\"") : std::string(1, c);
  return field + "\"";
}

// K and S as entered and as read: the first columns of every row.
std::string csvAnswers(const RunResults& results) {
  return csvField(results.coefficient.givenView()) + "," +
         shortestDecimal(results.coefficient.read) + "," + csvField(results.system.givenView()) +
         "," + shortestDecimal(results.system.read) + ",";
}

std::string csvText(const RunResults& results) {
  std::string text = "K,K_read,S,S_read,system,table,players,whist,n,P,E,P_stored,E_stored\n";
  const std::string answers = csvAnswers(results);
  for (int pass = 0; pass < results.passCount; ++pass) {
    const ResultPass& p = results.passes[pass];
    for (const Whist& whist : kWhists) {
      for (int r = 0; r < p.rowCount; ++r) {
        const ResultRow& row = p.rows[r];
        const ShownValue& pv = row.*whist.p;
        const ShownValue& ev = row.*whist.e;
        // `answers` already ends in a comma, so the system follows it directly.
        text += answers + std::to_string(systemOfTable(p.fileNumber)) + "," +
                kTableNames[p.fileNumber] + "," + std::to_string(playersOfTable(p.fileNumber)) +
                "," + whist.name + "," + std::to_string(row.label) + "," + std::string(pv.view()) +
                "," + std::string(ev.view()) + "," + shortestDecimal(pv.stored) + "," +
                shortestDecimal(ev.stored) + "\n";
      }
    }
  }
  return text;
}

// A JSON string of UTF-8 text: quotes, backslashes and control characters
// escaped, every other byte as it is.
std::string jsonString(std::string_view text) {
  std::string json = "\"";
  for (char c : text) {
    // Where char is signed, a byte from 0x80 up is negative and would pass the test for control
    // characters below; as unsigned it is copied unchanged.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (byte < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", byte);
      json += escape;
    } else {
      json += c;
    }
  }
  return json + "\"";
}

// The text ends in a comma, so another member has to follow it; jsonText() puts the tables last.
std::string jsonAnswer(const char* name, const GivenNumber& answer) {
  return "  " + jsonString(name) + ": {\"given\": " + jsonString(answer.givenView()) +
         ", \"read\": " + shortestDecimal(answer.read) + "},\n";
}

std::string jsonRows(const ResultPass& p, const Whist& whist) {
  std::string text = "[";
  for (int r = 0; r < p.rowCount; ++r) {
    const ResultRow& row = p.rows[r];
    const ShownValue& pv = row.*whist.p;
    const ShownValue& ev = row.*whist.e;
    // P and E are strings because an overflow text begins with %, which no JSON number may; the
    // stored values are bare numbers.
    text += std::string(r > 0 ? ",\n" : "\n") + "        {\"n\": " + std::to_string(row.label) +
            ", \"P\": " + jsonString(pv.view()) + ", \"E\": " + jsonString(ev.view()) +
            ", \"P_stored\": " + shortestDecimal(pv.stored) +
            ", \"E_stored\": " + shortestDecimal(ev.stored) + "}";
  }
  return text + (p.rowCount > 0 ? "\n      ]" : "]");
}

// Text of code page 866 in UTF-8.
std::string utf8OfText(std::string_view text) {
  std::string utf8;
  for (char c : text) utf8 += utf8OfCp866(static_cast<unsigned char>(c)).view();
  return utf8;
}

// The table of a pass: its name, its system (number and name) and its
// players, then the rows of each whist.
std::string jsonTable(const ResultPass& p) {
  const int system = systemOfTable(p.fileNumber);
  std::string text = "\n    {\n      \"table\": " + jsonString(kTableNames[p.fileNumber]) +
                     ",\n      \"system\": " + std::to_string(system) +
                     ",\n      \"system_name\": " + jsonString(utf8OfText(systemName(system))) +
                     ",\n      \"players\": " + std::to_string(playersOfTable(p.fileNumber));
  for (const Whist& whist : kWhists)
    text += ",\n      " + jsonString(whist.name) + ": " + jsonRows(p, whist);
  return text + "\n    }";
}

std::string jsonText(const RunResults& results) {
  std::string text = "{\n" + jsonAnswer("K", results.coefficient) +
                     jsonAnswer("S", results.system) + "  \"tables\": [";
  for (int pass = 0; pass < results.passCount; ++pass)
    text += std::string(pass > 0 ? "," : "") + jsonTable(results.passes[pass]);
  return text + (results.passCount > 0 ? "\n  ]\n}\n" : "]\n}\n");
}

}  // namespace

std::string resultText(const RunResults& results, ResultFormat format) {
  switch (format) {
    case ResultFormat::Csv: return csvText(results);
    case ResultFormat::Json: return jsonText(results);
    case ResultFormat::Screen: break;
  }
  return "";
}
