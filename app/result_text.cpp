#include "app/result_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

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

// Of the decimals with `digits` significant digits, the nearest to `value`
// and the one on either side of it; a single whose significand is a power
// of two has its lower neighbour nearer than its upper one, so the nearest
// decimal may miss it where the next one up reads back. Writes the first
// that reads back as `value`, in the shorter of the fixed and the exponent
// notation (as "%g" chooses), and returns whether there was one.
bool decimalOfDigits(Single value, int digits, char (&text)[48]) {
  char nearest[32];
  std::snprintf(nearest, sizeof nearest, "%.*e", digits - 1, static_cast<double>(value));
  // d.ddd...e±x: the digits as a whole number, and the exponent of the last.
  char* exponent = nullptr;
  long long whole = 0;
  for (char* c = nearest; *c != '\0'; ++c) {
    if (*c >= '0' && *c <= '9') whole = whole * 10 + (*c - '0');
    if (*c == 'e') {
      exponent = c + 1;
      break;
    }
  }
  if (exponent == nullptr) return false;
  const long exponentOfLast = std::strtol(exponent, nullptr, 10) - (digits - 1);
  for (long long step : {0, -1, 1}) {
    char candidate[48];
    std::snprintf(candidate, sizeof candidate, "%lldE%ld", whole + step, exponentOfLast);
    if (std::strtof(candidate, nullptr) != value) continue;
    std::snprintf(text, sizeof text, "%.*g", digits, std::strtod(candidate, nullptr));
    return true;
  }
  return false;
}

std::string shortestDecimal(Single value) {
  if (value == 0) return std::signbit(value) ? "-0" : "0";
  const std::string sign = value < 0 ? "-" : "";
  char text[48];
  // Nine digits tell every single apart.
  for (int digits = 1; digits <= 9; ++digits)
    if (decimalOfDigits(std::fabs(value), digits, text)) return sign + text;
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(std::fabs(value)));
  return sign + text;
}

std::string resultText(const RunResults& results, ResultFormat format) {
  switch (format) {
    case ResultFormat::Csv: return csvText(results);
    case ResultFormat::Json: return jsonText(results);
    case ResultFormat::Screen: break;
  }
  return "";
}
