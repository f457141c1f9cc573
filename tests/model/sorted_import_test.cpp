// SPDX-License-Identifier: GPL-2.0-or-later
#include "model/merge/sorted_import.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "model/io/channel_file.h"
#include "model/io/textio.h"
#include "helpers.h"

namespace sendora {
namespace {

using test::render;

// name:freq:params:source:srate:vpid:apid:tpid:caid:sid:nid:tid:rid
std::string ch(const std::string& name, const std::string& source, const std::string& vpid, const std::string& apid,
               const std::string& caid, const std::string& freq = "11836", const std::string& sid = "1") {
  // The remaining fields are fixed, so two lines from here differ just where the arguments do. No
  // line end is added; callers that build a file append it.
  return name + ":" + freq + ":H:" + source + ":27500:" + vpid + ":" + apid + ":0:" + caid + ":" + sid + ":1:1:0";
}


// Runs a whole import into a fresh document. In the result groups start with "#" and their
// channels are indented by two blanks, while a channel outside any group starts at the margin.
std::vector<std::string> import(const std::string& bytes, SortOptions opts) {
  Document doc;
  importSorted(doc, splitLines(bytes), opts);
  return render(doc);
}

// Each kind has its own switch and none implies another. FTA only lets a line through when its CA
// field is exactly "0": an empty field and "A0" are turned away just like 1702.
TEST(SortedImport, AcceptLine) {
  const std::string tvFree = ch("T", "S19.2E", "101", "102", "0");
  const std::string tvPay = ch("T", "S19.2E", "101", "102", "1702");
  const std::string tvNoCA = ch("T", "S19.2E", "101", "102", "");
  const std::string tvAnalog = ch("T", "S19.2E", "101", "102", "A0");
  const std::string radio = ch("R", "S19.2E", "0", "102", "0");
  const std::string data = ch("D", "S19.2E", "0", "0", "0");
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
    o.importTv = c.tv;
    o.importRadio = c.radio;
    o.importData = c.data;
    o.ftaOnly = c.fta;
    SortedImporter importer(o);
    for (const auto& [line, accepted] : c.lines) EXPECT_EQ(importer.acceptLine(line), accepted) << line;
  }
}

// The provider is what follows the first semicolon, so "Alpha;B;C" gives "B;C" with the second
// semicolon kept. No semicolon gives "NONE", but a semicolon with nothing behind it gives an empty
// key, which is not the same.
TEST(SortedImport, GroupKey) {
  SortOptions o;
  o.byProvider = true;
  SortedImporter byProvider(o);
  EXPECT_EQ(byProvider.groupKey(ch("Alpha", "S19.2E", "1", "2", "0")), "NONE");
  EXPECT_EQ(byProvider.groupKey(ch("Alpha,A;Beta Media", "S19.2E", "1", "2", "0")), "Beta Media");
  EXPECT_EQ(byProvider.groupKey(ch("Alpha;B;C", "S19.2E", "1", "2", "0")), "B;C");
  EXPECT_EQ(byProvider.groupKey(ch("Alpha;", "S19.2E", "1", "2", "0")), "");
  o.byProvider = false;
  o.byFrequency = true;
  SortedImporter byFrequency(o);
  EXPECT_EQ(byFrequency.groupKey(ch("Alpha;B", "S19.2E", "1", "2", "0", "12188")), "12188");
}

// Two satellites, three providers, all three kinds, one encrypted channel,
// and a group line of the file's own that never shows.
const std::string kMixed = ":Old group\n" + ch("Zeta;ProvB", "S19.2E", "101", "102", "0", "11836") + "\n" +
                           ch("alpha;ProvA", "S19.2E", "201", "202", "1702", "10714") + "\n" +
                           ch("Radio1;ProvA", "S19.2E", "0", "302", "0", "11836") + "\n" +
                           ch("Beta;ProvA", "S13.0E", "401", "402", "0", "3840") + "\n" +
                           ch("Data1;ProvB", "S19.2E", "0", "0", "0", "12000") + "\n" + ":Another\n" +
                           ch("NoProv", "S13.0E", "501", "502", "0", "11494") + "\n";

SortOptions opts(std::initializer_list<bool SortOptions::*> ticks, bool tvOff = false) {
  SortOptions o;
  // Without this flag the import reads nothing at all, so the helper sets it and the cancel test
  // clears it again.
  o.accepted = true;
  if (tvOff) o.importTv = false;
  // Ticks can only switch options on, which is why turning off TV, on by default, needs its own
  // parameter.
  for (bool SortOptions::*t : ticks) o.*t = true;
  return o;
}

// Levels nest as type, satellite, then provider or frequency. Type and satellite headings appear
// only when separators are ticked, whereas provider and frequency groups are written either way.
// Types come as TV, radio, data; satellites stay in order of first appearance even when sorting is
// on. A satellite without channels of a type gets no heading there: in the full case Radio lists
// S19.2E alone. Frequencies compare as text, so 3840 follows 11836 because "3" is greater than
// "1".
TEST(SortedImport, BuildsTreeFromOptions) {
  using O = SortOptions;
  struct Case {
    const char* what;
    SortOptions opts;
    std::vector<std::string> tree;
  };
  const Case cases[] = {
      {"dialog defaults: TV only, file order, no groups even with separators",
       opts({&O::groupSeparators}),
       {"Zeta", "alpha", "Beta", "NoProv"}},
      {"FTA only", opts({&O::ftaOnly}), {"Zeta", "Beta", "NoProv"}},
      {"data alone", opts({&O::importData}, true), {"Data1"}},
      {"type without separators: TV, radio, data and no group lines",
       opts({&O::importRadio, &O::importData, &O::byType}),
       {"Zeta", "alpha", "Beta", "NoProv", "Radio1", "Data1"}},
      {"type with separators; a kind not imported gets none",
       opts({&O::importRadio, &O::byType, &O::groupSeparators}),
       {"# ---- Television ----", "  Zeta", "  alpha", "  Beta", "  NoProv", "# ---- Radio ----", "  Radio1"}},
      {"satellite with separators",
       opts({&O::bySat, &O::groupSeparators}),
       {"# ---- S19.2E ----", "  Zeta", "  alpha", "# ---- S13.0E ----", "  Beta", "  NoProv"}},
      {"satellite without separators writes no group",
       opts({&O::bySat}),
       {"Zeta", "alpha", "Beta", "NoProv"}},
      {"provider without sorting: groups in order of first appearance, written without separators",
       opts({&O::bySat, &O::byProvider}),
       {"#ProvB", "  Zeta", "#ProvA", "  alpha", "#ProvA", "  Beta", "#NONE", "  NoProv"}},
      {"frequency sorted as text, satellites kept in file order",
       opts({&O::bySat, &O::byFrequency, &O::doSort}),
       {"#10714", "  alpha", "#11836", "  Zeta", "#11494", "  NoProv", "#3840", "  Beta"}},
      {"frequency sorted across one bucket",
       opts({&O::byFrequency, &O::doSort}),
       {"#10714", "  alpha", "#11494", "  NoProv", "#11836", "  Zeta", "#3840", "  Beta"}},
      {"everything: type, satellite, provider, separators, sorted",
       opts({&O::importRadio, &O::importData, &O::bySat, &O::byType, &O::byProvider, &O::groupSeparators,
             &O::doSort}),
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
    EXPECT_EQ(import(kMixed, c.opts), c.tree);
  }
}

TEST(SortedImport, CancelReadsNothing) {
  SortOptions o = opts({&SortOptions::importRadio, &SortOptions::bySat});
  // The ticked options would bring in five channels from this input, so the empty result is due to
  // this flag alone.
  o.accepted = false;
  EXPECT_TRUE(import(kMixed, o).empty());
}

// The eight lines differ only in name, so names decide. The underscore shows the direction of
// folding: 0x5F lies after "Z" but before "a", and folding to lower case would put it first. 0xC4
// comes last only if bytes compare as unsigned; as a negative char it would lead.
TEST(SortedImport, SortIsStableAndIgnoresAsciiCase) {
  const std::string rest = ":11836:H:S19.2E:27500:101:102:0:0:1:1:1:0\n";
  const std::string bytes = "mid" + rest + "ZED" + rest + "_under" + rest + "Alpha" + rest + "\xC4rger" + rest +
                            "alpha" + rest + "ALPHA" + rest + "Al" + rest;
  // Folded to upper case: AL < ALPHA (x3, in file order) < MID < ZED < "_" < 0xC4.
  EXPECT_EQ(import(bytes, opts({&SortOptions::doSort})),
            (std::vector<std::string>{"Al", "Alpha", "alpha", "ALPHA", "mid", "ZED", "_under", "\xC4rger"}));
}

// Line classification takes text without a video field as TV, so an untrimmed group line or a line
// of blanks could pass for a channel. After trimming, the first is known by its leading colon and
// the second is empty, and both drop out.
TEST(SortedImport, LinesAreTrimmedBeforeTheyAreTested) {
  const std::string bytes = "  \t:Group of the file\r\n   \r\n\t" + ch("Padded;Prov", "S19.2E", "101", "102", "0") +
                            "  \r\n" + ch("Plain;Prov", "S19.2E", "101", "102", "0") + "\r\n";
  Document doc;
  importSorted(doc, splitLines(bytes), opts({&SortOptions::byProvider}));
  ASSERT_EQ(render(doc), (std::vector<std::string>{"#Prov", "  Padded", "  Plain"}));
  // The channel is read from the trimmed line, so its last field is clean.
  EXPECT_EQ(doc.first()->firstChild()->rec.rid(), "0");
}

TEST(SortedImport, ThroughTheLoaderAppendsAndRenumbers) {
  char dir[] = "/tmp/sndsortXXXXXX";
  // mkdtemp writes the final name over the Xs, so dir has to be a writable array, and the path is
  // built only after it succeeds.
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string path = std::string(dir) + "/scan.conf";
  {
    // The inner scope closes the stream, so the text is written out before the loader opens the
    // path.
    std::ofstream f(path, std::ios::binary);
    f << kMixed;
  }
  Document doc;
  doc.addGroupLine(":Kept");
  doc.addChannelLine(ch("Existing", "S19.2E", "1", "2", "0"));
  doc.renumber();
  doc.resetCurrentGroup();
  const SortedImport hook = makeSortedImport(opts({&SortOptions::byProvider, &SortOptions::doSort}));
  // The imported groups are added behind the present one. Radio and data stay out, as their
  // options are not ticked, so four channels of the file join the one already there and the
  // numbers run from 1 to 5 across both.
  ASSERT_TRUE(loadChannelFile(doc, path, &hook));
  EXPECT_EQ(render(doc), (std::vector<std::string>{"#Kept", "  Existing", "#NONE", "  NoProv", "#ProvA", "  alpha",
                                                   "  Beta", "#ProvB", "  Zeta"}));
  std::vector<int> numbers;
  doc.forEach([&numbers](const Node& n) {
    if (!n.isGroup()) numbers.push_back(n.rec.number);
  });
  EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_FALSE(doc.modified());
  // The file goes first, since rmdir removes only an empty directory.
  std::remove(path.c_str());
  rmdir(dir);
}

}  // namespace
}  // namespace sendora
