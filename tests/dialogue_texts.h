// The dialogue's texts as a user sees them, for building expected outputs in the tests.
#pragma once

#include <string>

namespace dialogue {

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

inline std::string seconds(const std::string& minutes, const std::string& hours,
                           const std::string& days) {
  return "Jednostki\n \nminuta:" + minutes + "\n\ngodzina:" + hours + "\n\ndni:" + days + "\n";
}
inline std::string minutes(const std::string& seconds, const std::string& hours,
                           const std::string& days) {
  return "Jednostki \n\nsekundy:" + seconds + "\n\ngodziny" + hours + "\n\ndni:" + days + "\n";
}
inline std::string hours(const std::string& seconds, const std::string& minutes,
                         const std::string& days) {
  return "Jednostki \n\nsekundy:" + seconds + "\n\nminuty:" + minutes + "\ndni:" + days + "\n";
}
inline std::string days(const std::string& seconds, const std::string& minutes,
                        const std::string& hours) {
  return "Jednostki \n\nsekundy:" + seconds + "\n\nminuty:" + minutes + "\ngodziny:" + hours + "\n";
}

inline const std::string too_small = "Zbyt malo aby wyswietlic";

// One whole pass on a pipe: menu, number prompt, the result screen and the question.
inline std::string pass(const std::string& screen) {
  return menu + number_prompt + rule + screen + continuation;
}

inline const std::string seconds_for_zero = seconds("0", "0", too_small);

}  // namespace dialogue
