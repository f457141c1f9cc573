// SPDX-License-Identifier: GPL-2.0-or-later
// Small helpers shared by the core's tests.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "model/document/document.h"
#include "model/format/channel_record.h"

namespace sendora {

// Failure messages show records field by field.
inline void PrintTo(const ChannelRecord& r, std::ostream* os) {
  auto list = [](const PidEntries& l) {
    if (!l) return std::string("none");
    std::string s = "{";
    for (std::string_view entry : *l) s.append(s.size() > 1 ? ",'" : "'").append(entry).append("'");
    return s + "}";
  };
  *os << "{Number=" << r.number << " IsGroup=" << r.isGroup << " Name='" << r.name() << "' ShortName='"
      << r.shortName() << "' Provider='" << r.provider() << "' Source='" << r.source() << "' Frequency='"
      << r.frequency() << "' Polarisation='" << r.polarisation() << "' SymbolRate='" << r.symbolRate()
      << "' VPID='" << r.vpid() << "' PCR='" << r.pcr() << "' APIDs=" << list(r.apids())
      << " DPIDs=" << list(r.dpids()) << " TPID='" << r.tpid() << "' CAID='" << r.caid() << "' SID='"
      << r.sid() << "' NID='" << r.nid() << "' TID='" << r.tid() << "' RID='" << r.rid() << "' A='" << r.alpha()
      << "' C='" << r.codeRateHp() << "' D='" << r.codeRateLp() << "' G='" << r.guard() << "' M='"
      << r.modulation() << "' P='" << r.priority() << "' Y='" << r.hierarchy() << "' B='" << r.bandwidth()
      << "' I='" << r.inversion() << "' O='" << r.rollOff() << "' T='" << r.transmission() << "' S='"
      << r.system() << "' N='" << r.pilot() << "' Q='" << r.t2SystemId() << "' X='" << r.siso()
      << "' other='" << r.otherParams() << "' IPTVParams='" << r.iptvParams() << "' more='" << r.moreFields()
      << "' Verbatim='" << r.verbatim() << "'}";
}

}  // namespace sendora

namespace sendora::test {

// A fresh folder for one test, removed with everything in it afterwards.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "sendora-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    // Make read-only folders of a test removable again.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    for (auto& entry : std::filesystem::recursive_directory_iterator(m_path, ec))
      if (entry.is_directory(ec))
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(m_path, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  std::string operator/(std::string_view name) const { return (m_path / name).string(); }
  const std::filesystem::path& path() const { return m_path; }

 private:
  std::filesystem::path m_path;
};

inline void writeFile(const std::string& path, std::string_view bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!f) throw std::runtime_error("could not write " + path);
}

inline std::string readFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// The tree in one line: groups as "text[child,child]", channels by text,
// top-level nodes separated by blanks.
inline std::string shape(const Document& doc) {
  std::string s;
  for (const auto& top : doc.topLevel()) {
    if (!s.empty()) s += ' ';
    s += top->text;
    if (top->isGroup()) {
      s += '[';
      for (size_t i = 0; i < top->children().size(); ++i) s += (i ? "," : "") + top->children()[i]->text;
      s += ']';
    }
  }
  return s;
}

// The numbers of all nodes in absolute order ("-" for groups).
inline std::string numbers(const Document& doc) {
  std::string s;
  doc.forEach([&s](const Node& n) {
    if (!s.empty()) s += ' ';
    s += n.isGroup() ? std::string("-") : std::to_string(n.rec.number);
  });
  return s;
}

// The tree as lines: "#text" for a group, "  text" for a child, "text" for a top-level channel.
inline std::vector<std::string> render(const Document& doc) {
  std::vector<std::string> out;
  doc.forEach([&out](const Node& n) {
    if (n.isGroup())
      out.push_back("#" + n.text);
    else
      out.push_back((n.parent ? "  " : "") + n.text);
  });
  return out;
}

// Rows and parents as the document promises to keep them.
inline void expectConsistent(const Document& doc) {
  for (size_t i = 0; i < doc.topLevel().size(); ++i) {
    const Node& top = *doc.topLevel()[i];
    EXPECT_EQ(top.row, i);
    EXPECT_EQ(top.parent, nullptr);
    for (size_t j = 0; j < top.children().size(); ++j) {
      EXPECT_EQ(top.children()[j]->row, j);
      EXPECT_EQ(top.children()[j]->parent, &top);
      EXPECT_TRUE(top.children()[j]->children().empty());
    }
  }
}

}  // namespace sendora::test
