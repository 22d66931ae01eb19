#pragma once
// The program's fixed texts, stored in code page 866. The first "K" of the
// first prompt is the Latin letter, the second "К" the Cyrillic one.

#include <string_view>

#include "console/screen.h"
#include "seam/cp866.h"

// The page and its headings are light green, the questions and the results
// yellow, the row labels light cyan, all on background 8, which shows as
// black: only eight backgrounds exist, and 8 ... 15 show as 0 ... 7.
inline constexpr int kPageColour = kLightGreen;
inline constexpr int kDialogueColour = kYellow;
inline constexpr int kResultColour = kYellow;
inline constexpr int kLabelColour = kLightCyan;
inline constexpr int kPageBackground = 8;

// Each text is initialised from a temporary: g++ puts an inline constant
// that a constructor builds in place in writable data once its text is long.
inline constexpr Cp866Text kPromptK = Cp866Text("ВВЕДИТЕ КОЭФФИЦИЕНТ ВИСТОВАНИЯ K ИЛИ К(ОПТ) - 0 ");
// The second prompt is the question, then each system's name and its
// number in brackets.
inline constexpr Cp866Text kPromptS =
    Cp866Text("ВВЕДИТЕ СИСТЕМУ СОЧИ/ЛЕНИНГРАД (1), РОСТОВ (2), СОЧИ С НД.ГОРОЙ (3) ");
inline constexpr Cp866Text kSystemQuestion = Cp866Text("ВВЕДИТЕ СИСТЕМУ ");

// The name of system `system` (1 ... 3) as the second prompt writes it, in
// code page 866; "" for a number that names none.
constexpr std::string_view systemName(int system) {
  std::string_view list = kPromptS.view();
  list.remove_prefix(kSystemQuestion.length);
  for (int n = 1; n <= 3; ++n) {
    const std::size_t end = list.find(" (");
    if (end == std::string_view::npos) return "";
    if (n == system) return list.substr(0, end);
    const std::size_t next = list.find(", ");
    if (next == std::string_view::npos) return "";
    list.remove_prefix(next + 2);
  }
  return "";
}

inline constexpr Cp866Text kHeadingPlayers =
    Cp866Text("   n             4 ИГРОКА            n            3 ИГРОКА");
inline constexpr Cp866Text kHeadingRule =
    Cp866Text("------------------------------------------------------------------");
inline constexpr Cp866Text kHeadingResponsible =
    Cp866Text(" О Т В Е Т С Т В Е Н Н Ы Й      В И С Т");
inline constexpr Cp866Text kHeadingSemiResponsible =
    Cp866Text("П О Л У О Т В Е Т С Т В Е Н Н Ы Й      В И С Т");

// Two decimals before the point, four after, then seven blanks.
inline constexpr Cp866Text kResultPicture = Cp866Text("##.####       ");

static_assert(kPromptK.length == 48);
static_assert(kPromptS.length == 68);
static_assert(kPromptS.view().starts_with(kSystemQuestion.view()));
static_assert(kHeadingPlayers.length == 58);
static_assert(kHeadingRule.length == 66);
static_assert(kHeadingResponsible.length == 39);
static_assert(kHeadingSemiResponsible.length == 46);
static_assert(kResultPicture.length == 14);
