#include "model/sorted_import.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "model/channel_file.h"
#include "model/textio.h"
#include "helpers.h"

namespace snd {
namespace {

using test::Render;

// name:freq:params:source:srate:vpid:apid:tpid:caid:sid:nid:tid:rid
std::string Ch(const std::string& name, const std::string& source, const std::string& vpid, const std::string& apid,
               const std::string& caid, const std::string& freq = "11836", const std::string& sid = "1") {
  return name + ":" + freq + ":H:" + source + ":27500:" + vpid + ":" + apid + ":0:" + caid + ":" + sid + ":1:1:0";
}


std::vector<std::string> Import(const std::string& bytes, SortOptions opts) {
  Document doc;
  ImportSorted(doc, SplitLines(bytes), opts);
  return Render(doc);
}

TEST(LineClassification, RawFields) {
  struct Case {
    const char* line;
    bool tv, radio;
    int kind;
    bool encrypted;
  };
  const Case cases[] = {
      {"A:1:H:S19.2E:1:101:102:0:0:1:1:1:0", true, false, kLineTV, false},
      {"A:1:H:S19.2E:1:101+102=2:102:0:1702,1833:1:1:1:0", true, false, kLineTV, true},
      {"R:1:H:S19.2E:1:0:102=deu:0:0:1:1:1:0", false, true, kLineRadio, false},
      {"D:1:H:S19.2E:1:0:0:0:0:1:1:1:0", false, false, kLineData, false},
      {"E:1:H:S19.2E:1:101:102:0::1:1:1:0", true, false, kLineTV, true},  // empty CA field
      {"Analog:1:H:S19.2E:1:101:102:0:A0:1:1:1:0", true, false, kLineTV, true},
      {"V:1:H:S19.2E:1::102:0:0:1:1:1:0", true, false, kLineTV, false},  // empty video field is TV
      {"R:1:H:S19.2E:1:0", false, true, kLineRadio, true},               // fields beyond the last ":" are empty
      {"just text", true, false, kLineTV, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(LineIsTV(c.line), c.tv);
    EXPECT_EQ(LineIsRadio(c.line), c.radio);
    EXPECT_EQ(LineKind(c.line), c.kind);
    EXPECT_EQ(LineIsEncrypted(c.line), c.encrypted);
  }
  EXPECT_EQ(RawLineField("a::c", 2), "");
  EXPECT_EQ(RawLineField("a::c", 3), "c");
  EXPECT_EQ(RawLineField("a::c", 4), "");
}

TEST(SortedImport, AcceptLine) {
  const std::string tvFree = Ch("T", "S19.2E", "101", "102", "0");
  const std::string tvPay = Ch("T", "S19.2E", "101", "102", "1702");
  const std::string tvNoCA = Ch("T", "S19.2E", "101", "102", "");
  const std::string tvAnalog = Ch("T", "S19.2E", "101", "102", "A0");
  const std::string radio = Ch("R", "S19.2E", "0", "102", "0");
  const std::string data = Ch("D", "S19.2E", "0", "0", "0");
  struct Case {
    const char* what;
    bool tv, radio, data, fta;
    std::vector<std::pair<std::string, bool>> lines;
  };
  const Case cases[] = {
      {"TV", true, false, false, false, {{tvFree, true}, {tvPay, true}, {radio, false}, {data, false}}},
      {"TV, FTA only",
       true,
       false,
       false,
       true,
       {{tvFree, true}, {tvPay, false}, {tvNoCA, false}, {tvAnalog, false}}},
      {"Data alone", false, false, true, false, {{tvFree, false}, {radio, false}, {data, true}}},
      {"Radio and Data", false, true, true, false, {{tvFree, false}, {radio, true}, {data, true}}},
      {"nothing", false, false, false, false, {{tvFree, false}, {radio, false}, {data, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SortOptions o;
    o.ImportTV = c.tv;
    o.ImportRadio = c.radio;
    o.ImportData = c.data;
    o.FTAOnly = c.fta;
    SortedImporter importer(o);
    for (const auto& [line, accepted] : c.lines) EXPECT_EQ(importer.AcceptLine(line), accepted) << line;
  }
}

TEST(SortedImport, GroupKey) {
  SortOptions o;
  o.ByProvider = true;
  SortedImporter byProvider(o);
  EXPECT_EQ(byProvider.GroupKey(Ch("Alpha", "S19.2E", "1", "2", "0")), "NONE");
  EXPECT_EQ(byProvider.GroupKey(Ch("Alpha,A;Beta Media", "S19.2E", "1", "2", "0")), "Beta Media");
  EXPECT_EQ(byProvider.GroupKey(Ch("Alpha;B;C", "S19.2E", "1", "2", "0")), "B;C");
  EXPECT_EQ(byProvider.GroupKey(Ch("Alpha;", "S19.2E", "1", "2", "0")), "");
  o.ByProvider = false;
  o.ByFrequency = true;
  SortedImporter byFrequency(o);
  EXPECT_EQ(byFrequency.GroupKey(Ch("Alpha;B", "S19.2E", "1", "2", "0", "12188")), "12188");
}

// Two satellites, three providers, all three kinds, one encrypted channel,
// and a group line of the file's own that never shows.
const std::string kMixed = ":Old group\n" + Ch("Zeta;ProvB", "S19.2E", "101", "102", "0", "11836") + "\n" +
                           Ch("alpha;ProvA", "S19.2E", "201", "202", "1702", "10714") + "\n" +
                           Ch("Radio1;ProvA", "S19.2E", "0", "302", "0", "11836") + "\n" +
                           Ch("Beta;ProvA", "S13.0E", "401", "402", "0", "3840") + "\n" +
                           Ch("Data1;ProvB", "S19.2E", "0", "0", "0", "12000") + "\n" + ":Another\n" +
                           Ch("NoProv", "S13.0E", "501", "502", "0", "11494") + "\n";

SortOptions Opts(std::initializer_list<bool SortOptions::*> ticks, bool tvOff = false) {
  SortOptions o;
  o.Accepted = true;
  if (tvOff) o.ImportTV = false;
  for (bool SortOptions::*t : ticks) o.*t = true;
  return o;
}

TEST(SortedImport, BuildsTreeFromOptions) {
  using O = SortOptions;
  struct Case {
    const char* what;
    SortOptions opts;
    std::vector<std::string> tree;
  };
  const Case cases[] = {
      {"dialog defaults: TV only, file order, no groups even with separators",
       Opts({&O::GroupSeparators}),
       {"Zeta", "alpha", "Beta", "NoProv"}},
      {"FTA only", Opts({&O::FTAOnly}), {"Zeta", "Beta", "NoProv"}},
      {"data alone", Opts({&O::ImportData}, true), {"Data1"}},
      {"type without separators: TV, radio, data and no group lines",
       Opts({&O::ImportRadio, &O::ImportData, &O::ByType}),
       {"Zeta", "alpha", "Beta", "NoProv", "Radio1", "Data1"}},
      {"type with separators; a kind not imported gets none",
       Opts({&O::ImportRadio, &O::ByType, &O::GroupSeparators}),
       {"# ---- Television ----", "  Zeta", "  alpha", "  Beta", "  NoProv", "# ---- Radio ----", "  Radio1"}},
      {"satellite with separators",
       Opts({&O::BySat, &O::GroupSeparators}),
       {"# ---- S19.2E ----", "  Zeta", "  alpha", "# ---- S13.0E ----", "  Beta", "  NoProv"}},
      {"satellite without separators writes no group",
       Opts({&O::BySat}),
       {"Zeta", "alpha", "Beta", "NoProv"}},
      {"provider without sorting: groups in order of first appearance, written without separators",
       Opts({&O::BySat, &O::ByProvider}),
       {"#ProvB", "  Zeta", "#ProvA", "  alpha", "#ProvA", "  Beta", "#NONE", "  NoProv"}},
      {"frequency sorted as text, satellites kept in file order",
       Opts({&O::BySat, &O::ByFrequency, &O::DoSort}),
       {"#10714", "  alpha", "#11836", "  Zeta", "#11494", "  NoProv", "#3840", "  Beta"}},
      {"frequency sorted across one bucket",
       Opts({&O::ByFrequency, &O::DoSort}),
       {"#10714", "  alpha", "#11494", "  NoProv", "#11836", "  Zeta", "#3840", "  Beta"}},
      {"everything: type, satellite, provider, separators, sorted",
       Opts({&O::ImportRadio, &O::ImportData, &O::BySat, &O::ByType, &O::ByProvider, &O::GroupSeparators,
             &O::DoSort}),
       {"# ---- Television ----",
        "# ---- S19.2E ----",
        "#ProvA",
        "  alpha",
        "#ProvB",
        "  Zeta",
        "# ---- S13.0E ----",
        "#NONE",
        "  NoProv",
        "#ProvA",
        "  Beta",
        "# ---- Radio ----",
        "# ---- S19.2E ----",
        "#ProvA",
        "  Radio1",
        "# ---- Data ----",
        "# ---- S19.2E ----",
        "#ProvB",
        "  Data1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Import(kMixed, c.opts), c.tree);
  }
}

TEST(SortedImport, CancelReadsNothing) {
  SortOptions o = Opts({&SortOptions::ImportRadio, &SortOptions::BySat});
  o.Accepted = false;
  EXPECT_TRUE(Import(kMixed, o).empty());
}

TEST(SortedImport, SortIsStableAndIgnoresAsciiCase) {
  const std::string rest = ":11836:H:S19.2E:27500:101:102:0:0:1:1:1:0\n";
  const std::string bytes = "mid" + rest + "ZED" + rest + "_under" + rest + "Alpha" + rest + "\xC4rger" + rest +
                            "alpha" + rest + "ALPHA" + rest + "Al" + rest;
  // Folded to upper case: AL < ALPHA (x3, in file order) < MID < ZED < "_" < 0xC4.
  EXPECT_EQ(Import(bytes, Opts({&SortOptions::DoSort})),
            (std::vector<std::string>{"Al", "Alpha", "alpha", "ALPHA", "mid", "ZED", "_under", "\xC4rger"}));
}

TEST(SortedImport, LinesAreTrimmedBeforeTheyAreTested) {
  const std::string bytes = "  \t:Group of the file\r\n   \r\n\t" + Ch("Padded;Prov", "S19.2E", "101", "102", "0") +
                            "  \r\n" + Ch("Plain;Prov", "S19.2E", "101", "102", "0") + "\r\n";
  Document doc;
  ImportSorted(doc, SplitLines(bytes), Opts({&SortOptions::ByProvider}));
  ASSERT_EQ(Render(doc), (std::vector<std::string>{"#Prov", "  Padded", "  Plain"}));
  // The channel is read from the trimmed line, so its last field is clean.
  EXPECT_EQ(doc.First()->FirstChild()->Rec.RID, "0");
}

TEST(SortedImport, ThroughTheLoaderAppendsAndRenumbers) {
  char dir[] = "/tmp/sndsortXXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string path = std::string(dir) + "/scan.conf";
  {
    std::ofstream f(path, std::ios::binary);
    f << kMixed;
  }
  Document doc;
  doc.AddGroupLine(":Kept");
  doc.AddChannelLine(Ch("Existing", "S19.2E", "1", "2", "0"));
  doc.Renumber();
  doc.ResetCurrentGroup();
  const SortedImport hook = MakeSortedImport(Opts({&SortOptions::ByProvider, &SortOptions::DoSort}));
  ASSERT_TRUE(LoadChannelFile(doc, path, &hook));
  EXPECT_EQ(Render(doc), (std::vector<std::string>{"#Kept", "  Existing", "#NONE", "  NoProv", "#ProvA", "  alpha",
                                                   "  Beta", "#ProvB", "  Zeta"}));
  std::vector<int> numbers;
  doc.ForEach([&numbers](const Node& n) {
    if (!n.IsGroup()) numbers.push_back(n.Rec.Number);
  });
  EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_FALSE(doc.Modified());
  std::remove(path.c_str());
  rmdir(dir);
}

}  // namespace
}  // namespace snd
