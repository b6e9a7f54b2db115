# The release's date, from the one place that records it: the changelog's trailer line.
# Sets przelicznik_release_date (YYYY-MM-DD, for the manual pages) and
# przelicznik_release_epoch (seconds since 1970, for file times in the packages).
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog.in przelicznik_trailer REGEX "^ -- ")
list(GET przelicznik_trailer 0 przelicznik_trailer)
if(NOT przelicznik_trailer MATCHES
   "  [A-Z][a-z][a-z], ([0-9][0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ([0-9][0-9]):([0-9][0-9]):([0-9][0-9]) \\+0000$")
  message(FATAL_ERROR "packaging/changelog.in: the trailer's date is not as Debian writes it, "
                      "in UTC: Sun, 20 Dec 2026 00:00:00 +0000")
endif()
set(przelicznik_day ${CMAKE_MATCH_1})
set(przelicznik_year ${CMAKE_MATCH_3})
math(EXPR przelicznik_seconds_of_day
     "${CMAKE_MATCH_4} * 3600 + ${CMAKE_MATCH_5} * 60 + ${CMAKE_MATCH_6}")
set(przelicznik_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND przelicznik_months ${CMAKE_MATCH_2} przelicznik_month)
math(EXPR przelicznik_month "${przelicznik_month} + 1")
# Days since 1970-01-01 of a date in the proleptic Gregorian calendar (Howard Hinnant's
# days_from_civil, for years after 1970).
if(przelicznik_month LESS_EQUAL 2)
  math(EXPR przelicznik_era_year "${przelicznik_year} - 1")
  math(EXPR przelicznik_march_month "${przelicznik_month} + 9")
else()
  set(przelicznik_era_year ${przelicznik_year})
  math(EXPR przelicznik_march_month "${przelicznik_month} - 3")
endif()
math(EXPR przelicznik_days
     "${przelicznik_era_year} * 365 + ${przelicznik_era_year} / 4 - ${przelicznik_era_year} / 100 + ${przelicznik_era_year} / 400 + (153 * ${przelicznik_march_month} + 2) / 5 + ${przelicznik_day} - 1 - 719468")
math(EXPR przelicznik_release_epoch "${przelicznik_days} * 86400 + ${przelicznik_seconds_of_day}")
if(przelicznik_month LESS 10)
  set(przelicznik_month 0${przelicznik_month})
endif()
set(przelicznik_release_date ${przelicznik_year}-${przelicznik_month}-${przelicznik_day})
