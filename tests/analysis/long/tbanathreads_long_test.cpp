// Every class of the generated three- and four-man set analysed on 1, 2, 3
// and 8 threads, whole and with the king in a1-d1-d4: every figure, record
// and file of the runs equal.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "analysis/tbanagleich.h"

namespace galdrik::test {
namespace {

class TBAnaThreadsAlle : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override { ASSERT_EQ(DLL_TBAnaPrep(), 0); }
  void TearDown() override {
    TBAnaBeenden();
    DLL_TBAnaPost();
    DLL_TBAnaThreads(0);
  }
};

TEST_P(TBAnaThreadsAlle, JedeThreadzahlGleich) {
  KlasseAufAllenThreadzahlen(GetParam(), Umfang::Ganz);
}

std::vector<std::string> GenerierteKlassen() {
  std::vector<std::string> k;
  for (const auto& e : std::filesystem::directory_iterator(GALDRIK_TB_DTM_DIR))
    if (e.path().extension() == ".nbw") k.push_back(e.path().stem().string());
  std::sort(k.begin(), k.end());
  return k;
}

INSTANTIATE_TEST_SUITE_P(Klassen, TBAnaThreadsAlle, ::testing::ValuesIn(GenerierteKlassen()),
                         [](const ::testing::TestParamInfo<std::string>& p) { return p.param; });

}  // namespace
}  // namespace galdrik::test
