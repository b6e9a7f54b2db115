// A test skipped for lack of a tool says why where the user looks: CTest shows no output of
// a skipped test, so the reason also goes to the file that PRZELICZNIK_SKIP_LOG names, which
// CTest prints after the run.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

class skip_log : public testing::EmptyTestEventListener {
  void OnTestEnd(const testing::TestInfo& test) override {
    const char* path = std::getenv("PRZELICZNIK_SKIP_LOG");
    const testing::TestResult& result = *test.result();
    if (!result.Skipped() || path == nullptr) {
      return;
    }
    FILE* log = std::fopen(path, "a");
    if (log == nullptr) {
      return;
    }
    for (int i = 0; i < result.total_part_count(); ++i) {
      if (const testing::TestPartResult& part = result.GetTestPartResult(i); part.skipped()) {
        std::fprintf(log, "  %s.%s: %s\n", test.test_suite_name(), test.name(), part.message());
      }
    }
    std::fclose(log);
  }
};

const bool registered = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new skip_log);
  return true;
}();

}  // namespace
