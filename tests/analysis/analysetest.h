// Test fixture base for the analysis job over the generated tables: the
// tables registered and the job prepared before each test; after it the
// job ended, its buffers freed and the thread count back at every core.
#pragma once

#include <gtest/gtest.h>

#include "analysis/tbana_exports.h"
#include "analysis/tbanajob.h"
#include "analysis/tbtabellen.h"

namespace galdrik::test {

template <class Basis = ::testing::Test>
class AnalyseTest : public Basis {
 protected:
  void SetUp() override {
    if (!DTMTabellenAnmelden()) GTEST_SKIP() << "built without the generated tables";
    ASSERT_EQ(DLL_TBAnaPrep(), 0);
  }
  void TearDown() override {
    TBAnaBeenden();
    DLL_TBAnaPost();
    DLL_TBAnaThreads(0);
  }
};

}  // namespace galdrik::test
