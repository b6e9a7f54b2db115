// The dialogue's texts as a user sees them, for building expected outputs in the tests and
// the fuzzer: the one copy of them outside the program for C++ (dialogue_texts.sh is the
// one for the test scripts).
#pragma once

#include <string>
#include <string_view>

namespace expected_texts {

inline const std::string menu =
    "============================\n"
    "Wybierz jednostke\n"
    "-----------------------------\n"
    " 1  - sekunda\n"
    " 2  - minuta\n"
    " 3  - godzina\n"
    " 4  - dzien\n"
    "-----------------------------\n";

inline const std::string number_prompt =
    "============================\n"
    "podaj liczbe\n";

inline const std::string rule = "-----------------------------\n";

inline const std::string continuation =
    "-----------------------------\n"
    "1 - ide dalej\n"
    "2 - koniec\n";

// A result screen: its head, then a number and the text after it, three times.
struct screen_layout {
  std::string_view head;
  std::string_view after[3];
};

inline constexpr screen_layout seconds_layout = {"Jednostki\n \nminuta:",
                                                 {"\n\ngodzina:", "\n\ndni:", "\n"}};
inline constexpr screen_layout minutes_layout = {"Jednostki \n\nsekundy:",
                                                 {"\n\ngodziny", "\n\ndni:", "\n"}};
inline constexpr screen_layout hours_layout = {"Jednostki \n\nsekundy:",
                                               {"\n\nminuty:", "\ndni:", "\n"}};
inline constexpr screen_layout days_layout = {"Jednostki \n\nsekundy:",
                                              {"\n\nminuty:", "\ngodziny:", "\n"}};

// Written in place of the seconds screen's days when they are too small.
inline const std::string too_small = "Zbyt malo aby wyswietlic";

inline std::string filled(const screen_layout& layout, const std::string& first,
                          const std::string& second, const std::string& third) {
  return std::string(layout.head) + first + std::string(layout.after[0]) + second +
         std::string(layout.after[1]) + third + std::string(layout.after[2]);
}

inline std::string seconds(const std::string& minutes, const std::string& hours,
                           const std::string& days) {
  return filled(seconds_layout, minutes, hours, days);
}
inline std::string minutes(const std::string& seconds, const std::string& hours,
                           const std::string& days) {
  return filled(minutes_layout, seconds, hours, days);
}
inline std::string hours(const std::string& seconds, const std::string& minutes,
                         const std::string& days) {
  return filled(hours_layout, seconds, minutes, days);
}
inline std::string days(const std::string& seconds, const std::string& minutes,
                        const std::string& hours) {
  return filled(days_layout, seconds, minutes, hours);
}

// One whole pass on a pipe: menu, number prompt, the result screen and the question.
inline std::string pass(const std::string& screen) {
  return menu + number_prompt + rule + screen + continuation;
}

inline const std::string seconds_for_zero = seconds("0", "0", too_small);

}  // namespace expected_texts
