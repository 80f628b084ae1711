// The Markov matrix service through its exports, as the program's Markov
// window calls them: what a matrix text must look like, and the expected
// states of hand-made chains step by step and state by state.
#include <gtest/gtest.h>

#include <string>

#include "analysis/markowdienst.h"
#include "analysis/markowexports.h"

namespace {

// A chain of n states in which every state k > 0 moves to k - 1 and state 0
// stays: after s steps from d the state is max(d - s, 0).
std::string Treppe(int n) {
  std::string text;
  for (int z = 0; z < n; ++z) {
    for (int s = 0; s < n; ++s)
      text += std::string(s ? "\t" : "") + ((z == 0 ? s == 0 : s == z - 1) ? "1" : "0");
    text += "\n";
  }
  return text;
}

class MarkowDienst : public ::testing::Test {
 protected:
  void TearDown() override { DLL_MatrixKill(); }
};

}  // namespace

TEST_F(MarkowDienst, MatrixTexts) {
  const struct {
    const char* text;
    int32_t zeilen, spalten, ergebnis;
  } faelle[] = {
      {"1\t0\n0\t1\n", 2, 2, 0},
      {"1 0\r\n0   1\r\n", 2, 2, 0},
      {"1\t0\n0\t1", 2, 2, 0},
      {"+1\t.5e0\n-0\t1\t\n", 2, 2, 0},
      {"1\t0\n0\t1\nExpected Depths\n-1\n", 2, 2, 0},
      {"1\t0\n", 2, 2, galdrik::MarkowTextFalsch},
      {"1\t0\n\n0\t1\n", 2, 2, galdrik::MarkowTextFalsch},
      {"1\t0\t0\n0\t1\n", 2, 2, galdrik::MarkowTextFalsch},
      {"1\n0\t1\n", 2, 2, galdrik::MarkowTextFalsch},
      {"1\tx\n0\t1\n", 2, 2, galdrik::MarkowTextFalsch},
      {"1\t0,5\n0\t1\n", 2, 2, galdrik::MarkowTextFalsch},
      {"nan\t0\n0\t1\n", 2, 2, galdrik::MarkowTextFalsch},
      {"-inf\t0\n0\t1\n", 2, 2, galdrik::MarkowTextFalsch},
      {"1e999\t0\n0\t1\n", 2, 2, galdrik::MarkowTextFalsch},
      {"", 1, 1, galdrik::MarkowTextFalsch},
      {"1\t0\t0\n0\t1\t0\n", 2, 3, galdrik::MarkowGroesseFalsch},
      {"", 0, 0, galdrik::MarkowGroesseFalsch},
      {"1\n", galdrik::MarkowMaxGroesse + 1, galdrik::MarkowMaxGroesse + 1,
       galdrik::MarkowGroesseFalsch},
  };
  for (const auto& f : faelle) {
    EXPECT_EQ(DLL_MatrixRead(f.text, f.zeilen, f.spalten), f.ergebnis) << f.text;
    // A matrix that was not read leaves none behind.
    if (f.ergebnis != 0) {
      EXPECT_EQ(DLL_MatrixExpec(0), 0.0) << f.text;
    }
  }
  EXPECT_EQ(DLL_MatrixRead(nullptr, 2, 2), -9);
}

TEST_F(MarkowDienst, StepsFromOneState) {
  ASSERT_EQ(DLL_MatrixRead(Treppe(5).c_str(), 5, 5), 0);
  DLL_MatrixMind();
  for (int schritt = 1; schritt <= 6; ++schritt) {
    EXPECT_DOUBLE_EQ(DLL_MatrixExpec(4), std::max(4 - schritt, 0)) << schritt;
    DLL_MatrixMulMind();
  }
  DLL_MatrixRecall();
  EXPECT_DOUBLE_EQ(DLL_MatrixExpec(4), 3.0) << "one step again";

  // State 1 stays with 1/2 and is mated otherwise: after s steps it is still
  // there with (1/2)^s; state 2 goes to 1 or 0 with 1/2 each.
  ASSERT_EQ(DLL_MatrixRead("1\t0\t0\n0.5\t0.5\t0\n0.5\t0.5\t0\n", 3, 3), 0);
  DLL_MatrixMind();
  EXPECT_DOUBLE_EQ(DLL_MatrixExpec(1), 0.5);
  DLL_MatrixMulMind();
  DLL_MatrixMulMind();
  EXPECT_DOUBLE_EQ(DLL_MatrixExpec(1), 0.125);
  EXPECT_DOUBLE_EQ(DLL_MatrixExpec(2), 0.125);
}

TEST_F(MarkowDienst, OneValuePerState) {
  ASSERT_EQ(DLL_MatrixRead(Treppe(4).c_str(), 4, 4), 0);
  const double erwartet[] = {0, 0, 1, 2};
  for (int k = 0; k < 4; ++k) EXPECT_DOUBLE_EQ(DLL_MatrixExpec(k), erwartet[k]) << k;
  EXPECT_EQ(DLL_MatrixExpec(-1), 0.0);
  EXPECT_EQ(DLL_MatrixExpec(4), 0.0);
  // Without a kept copy the product and the recall change nothing.
  DLL_MatrixMulMind();
  DLL_MatrixRecall();
  EXPECT_DOUBLE_EQ(DLL_MatrixExpec(3), 2.0);
  DLL_MatrixKill();
  EXPECT_EQ(DLL_MatrixExpec(3), 0.0);
  DLL_MatrixMind();
  DLL_MatrixMulMind();
  EXPECT_EQ(DLL_MatrixExpec(3), 0.0);
}
