#include "app/result_text.h"

#include <charconv>

#include "app/table_files.h"

namespace {

// The two halves of the screen: the left for four players, the right for
// three, whichever table a fractional S puts there.
constexpr int kPlayersOfPass[kResultPasses] = {4, 3};

struct Whist {
  const char* name;
  const ShownValue ResultRow::*p;
  const ShownValue ResultRow::*e;
};

constexpr Whist kWhists[] = {
    {"responsible", &ResultRow::pr, &ResultRow::er},
    {"semi-responsible", &ResultRow::ps, &ResultRow::es},
};

std::string csvText(const RunResults& results) {
  std::string text = "table,players,whist,n,P,E,P_stored,E_stored\n";
  for (int pass = 0; pass < results.passCount; ++pass) {
    const ResultPass& p = results.passes[pass];
    for (const Whist& whist : kWhists) {
      for (int r = 0; r < p.rowCount; ++r) {
        const ResultRow& row = p.rows[r];
        const ShownValue& pv = row.*whist.p;
        const ShownValue& ev = row.*whist.e;
        text += std::string(kTableNames[p.fileNumber]) + "," +
                std::to_string(kPlayersOfPass[pass]) + "," + whist.name + "," +
                std::to_string(row.label) + "," + std::string(pv.view()) + "," +
                std::string(ev.view()) + "," + shortestDecimal(pv.stored) + "," +
                shortestDecimal(ev.stored) + "\n";
      }
    }
  }
  return text;
}

// The shown texts are digits, signs, points, "%" and "E": nothing to escape.
std::string jsonString(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string jsonRows(const ResultPass& p, const Whist& whist) {
  std::string text = "[";
  for (int r = 0; r < p.rowCount; ++r) {
    const ResultRow& row = p.rows[r];
    const ShownValue& pv = row.*whist.p;
    const ShownValue& ev = row.*whist.e;
    text += std::string(r > 0 ? ",\n" : "\n") + "        {\"n\": " + std::to_string(row.label) +
            ", \"P\": " + jsonString(pv.view()) + ", \"E\": " + jsonString(ev.view()) +
            ", \"P_stored\": " + shortestDecimal(pv.stored) +
            ", \"E_stored\": " + shortestDecimal(ev.stored) + "}";
  }
  return text + (p.rowCount > 0 ? "\n      ]" : "]");
}

std::string jsonText(const RunResults& results) {
  std::string text = "{\n  \"tables\": [";
  for (int pass = 0; pass < results.passCount; ++pass) {
    const ResultPass& p = results.passes[pass];
    text += std::string(pass > 0 ? "," : "") +
            "\n    {\n      \"table\": " + jsonString(kTableNames[p.fileNumber]) +
            ",\n      \"players\": " + std::to_string(kPlayersOfPass[pass]);
    for (const Whist& whist : kWhists)
      text += ",\n      " + jsonString(whist.name) + ": " + jsonRows(p, whist);
    text += "\n    }";
  }
  return text + (results.passCount > 0 ? "\n  ]\n}\n" : "]\n}\n");
}

}  // namespace

std::string shortestDecimal(Single value) {
  char digits[32];
  auto [end, error] = std::to_chars(digits, digits + sizeof digits, static_cast<float>(value));
  if (error != std::errc()) return "0";
  return std::string(digits, end);
}

std::string resultText(const RunResults& results, ResultFormat format) {
  switch (format) {
    case ResultFormat::Csv: return csvText(results);
    case ResultFormat::Json: return jsonText(results);
    case ResultFormat::Screen: break;
  }
  return "";
}
