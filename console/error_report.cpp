/*
 * Joins the report in the caller's buffer, then shows it through screen calls that do not look for
 * a break.
 */
#include "console/error_report.h"

#include <cstring>
#include <string_view>

#include "console/screen.h"
#include "numbers/plain_form.h"

int formatErrorReport(int number, int location, char* out) {
  int length = 0;
  auto append = [&](std::string_view part) {
    std::memcpy(out + length, part.data(), part.size());
    length += static_cast<int>(part.size());
  };
  append("Error");
  // The plain form brings its own blanks: 62 gives " 62 ", hence the two blanks before "at".
  append(formatPlain(number, Location::None).view());
  append(" at pgm-ctr:");
  append(formatPlain(location, Location::None).view());
  return length;
}

void showErrorReport(TextScreen& s, int number, Location where) {
  char report[kErrorReportCapacity];
  int length = formatErrorReport(number, locationNumber(where), report);
  // Set before endLine, because a scroll blanks the new row in the current attribute.
  s.setColour(kLightGrey, kBlack, Location::None);
  // The report always starts a new row, even from column 1.
  s.endLine();
  s.putText({report, static_cast<std::size_t>(length)});
}
