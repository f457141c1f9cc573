// SPDX-License-Identifier: GPL-2.0-or-later
// A fixture whose tests share one VDR (vdr_runner.h), started before the
// suite's first test and stopped after its last. Every test is skipped, with
// the reason, when VDR cannot run here. A fixture that sets up more calls
// SharedVdr::SetUp() first and stops when IsSkipped().
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/vdr/vdr_runner.h"

namespace sendora::testing_vdr {

template <class Base = ::testing::Test>
class SharedVdr : public Base {
 protected:
  // The names GoogleTest looks for; through the template's Base the naming
  // check cannot see that they hide testing::Test's.
  // NOLINTBEGIN(readability-identifier-naming)
  static void SetUpTestSuite() {
    m_vdr = std::make_unique<VdrRunner>();
    m_why = m_vdr->start();
  }
  static void TearDownTestSuite() { m_vdr.reset(); }
  // NOLINTEND(readability-identifier-naming)
  void SetUp() override {
    if (!m_why.empty()) GTEST_SKIP() << m_why;
    Base::SetUp();
  }

  static inline std::unique_ptr<VdrRunner> m_vdr;
  static inline std::string m_why;
};

}  // namespace sendora::testing_vdr
