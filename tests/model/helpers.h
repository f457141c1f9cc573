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

#include "model/document.h"
#include "model/record.h"

namespace snd {

// Failure messages show records field by field.
inline void PrintTo(const sndChannels& r, std::ostream* os) {
  auto list = [](const std::optional<PidList>& l) {
    if (!l) return std::string("none");
    std::string s = "{";
    for (size_t i = 0; i < l->size(); ++i) s += (i ? "," : "") + ("'" + (*l)[i] + "'");
    return s + "}";
  };
  *os << "{Number=" << r.Number << " IsGroup=" << r.IsGroup << " Name='" << r.Name << "' ShortName='"
      << r.ShortName << "' Provider='" << r.Provider << "' Source='" << r.Source << "' Frequency='"
      << r.Frequency << "' Polarisation='" << r.Polarisation << "' SymbolRate='" << r.SymbolRate
      << "' VPID='" << r.VPID << "' PCR='" << r.PCR << "' APIDs=" << list(r.APIDs)
      << " DPIDs=" << list(r.DPIDs) << " TPID='" << r.TPID << "' CAID='" << r.CAID << "' SID='"
      << r.SID << "' NID='" << r.NID << "' TID='" << r.TID << "' RID='" << r.RID << "' A='" << r.Alpha
      << "' C='" << r.CodeRateHP << "' D='" << r.CodeRateLP << "' G='" << r.Guard << "' M='"
      << r.Modulation << "' P='" << r.Priority << "' Y='" << r.Hierarchy << "' B='" << r.Bandwidth
      << "' I='" << r.Inversion << "' O='" << r.RollOff << "' T='" << r.Transmission << "' S='"
      << r.System << "' N='" << r.Pilot << "' Q='" << r.T2SystemID << "' X='" << r.SISO
      << "' other='" << r.otherParams << "' IPTVParams='" << r.IPTVParams << "' more='" << r.moreFields
      << "' Verbatim='" << r.Verbatim << "'}";
}

}  // namespace snd

namespace snd::test {

// A fresh folder for one test, removed with everything in it afterwards.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "sendora-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    // Make read-only folders of a test removable again.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    for (auto& entry : std::filesystem::recursive_directory_iterator(path_, ec))
      if (entry.is_directory(ec))
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  std::string operator/(std::string_view name) const { return (path_ / name).string(); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline void WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!f) throw std::runtime_error("could not write " + path);
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// The tree in one line: groups as "text[child,child]", channels by text,
// top-level nodes separated by blanks.
inline std::string Shape(const Document& doc) {
  std::string s;
  for (const auto& top : doc.TopLevel()) {
    if (!s.empty()) s += ' ';
    s += top->Text;
    if (top->IsGroup()) {
      s += '[';
      for (size_t i = 0; i < top->Children.size(); ++i) s += (i ? "," : "") + top->Children[i]->Text;
      s += ']';
    }
  }
  return s;
}

// The numbers of all nodes in absolute order ("-" for groups).
inline std::string Numbers(const Document& doc) {
  std::string s;
  doc.ForEach([&s](const Node& n) {
    if (!s.empty()) s += ' ';
    s += n.IsGroup() ? std::string("-") : std::to_string(n.Rec.Number);
  });
  return s;
}

// The tree as lines: "#text" for a group, "  text" for a child, "text" for a top-level channel.
inline std::vector<std::string> Render(const Document& doc) {
  std::vector<std::string> out;
  doc.ForEach([&out](const Node& n) {
    if (n.IsGroup())
      out.push_back("#" + n.Text);
    else
      out.push_back((n.Parent ? "  " : "") + n.Text);
  });
  return out;
}

// Rows and parents as the document promises to keep them.
inline void ExpectConsistent(const Document& doc) {
  for (size_t i = 0; i < doc.TopLevel().size(); ++i) {
    const Node& top = *doc.TopLevel()[i];
    EXPECT_EQ(top.Row, i);
    EXPECT_EQ(top.Parent, nullptr);
    for (size_t j = 0; j < top.Children.size(); ++j) {
      EXPECT_EQ(top.Children[j]->Row, j);
      EXPECT_EQ(top.Children[j]->Parent, &top);
      EXPECT_TRUE(top.Children[j]->Children.empty());
    }
  }
}

}  // namespace snd::test
