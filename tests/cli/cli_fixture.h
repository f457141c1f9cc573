// SPDX-License-Identifier: GPL-2.0-or-later
// The fixture of the command tests: a scratch folder of its own for each
// test, and sendora-cli run in-process with its output kept.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>

#include "cli/commands.h"

namespace sendora::cli {

class CliFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "sendora-cli-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_dir = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(m_dir); }

  // sendora-cli ARGS (the command first); what it printed is in m_out and m_err.
  int run(const Args& args) {
    m_out.str("");
    m_err.str("");
    return dispatch(args, m_out, m_err);
  }
  std::string path(const std::string& name) const { return (m_dir / name).string(); }
  // The scratch file name with bytes; gives its path.
  std::string write(const std::string& name, std::string_view bytes) {
    std::ofstream(path(name), std::ios::binary) << bytes;
    return path(name);
  }
  std::string read(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  std::filesystem::path m_dir;
  std::ostringstream m_out, m_err;
};

}  // namespace sendora::cli
