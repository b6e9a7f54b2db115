# The release's date, from its one source: the time below, in seconds since 1970 (UTC).
# string(TIMESTAMP) writes it as the changelog's trailer and the manual pages give it. Sets
# przelicznik_release_epoch (for file times in the packages), przelicznik_release_date
# (YYYY-MM-DD, for the manual pages) and przelicznik_changelog_date (as Debian writes it).
set(przelicznik_release_epoch 1797724800)

# string(TIMESTAMP) writes the time that SOURCE_DATE_EPOCH holds: the release's, for now.
set(przelicznik_callers_epoch "$ENV{SOURCE_DATE_EPOCH}")
set(ENV{SOURCE_DATE_EPOCH} ${przelicznik_release_epoch})
string(TIMESTAMP przelicznik_release_date "%Y-%m-%d" UTC)
string(TIMESTAMP przelicznik_changelog_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
if(przelicznik_callers_epoch STREQUAL "")
  unset(ENV{SOURCE_DATE_EPOCH})
else()
  set(ENV{SOURCE_DATE_EPOCH} "${przelicznik_callers_epoch}")
endif()
