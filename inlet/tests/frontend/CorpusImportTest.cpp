// One board folder of the corpus (an Allegro export: artwork, a drill file, a rout file and the
// CAD tool's reports) identified and imported with the library's readers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/ListImport.h"
#include "testing/RecordingPara.h"

namespace {

struct Expected {
  const char* name;
  const char* kind;
  const char* parameter;
};

// Every artwork file states "%FSLAX25Y25*MOIN*%" in its header (line 22 to 26): absolute,
// leading zeros omitted, 2.5 digits, inch. The drill file has no header: its tool sizes stand
// in comments (";T01 Holesize 1. = 12.000000 ... MILS", line 6), its coordinates are six digits
// with zeros written ("X004450Y000200", line 15), and the reader judges inch and 3.4 digits from
// the drawing (nc_param.txt says 2.4; with leading zeros both read the same). The rout file
// (";CODE : ASCII", then "G00X029100Y011200" with no tool table), the IPC-D-356 netlist, the logs,
// the parameter texts and the read-me files are no format of the import.
// The rout file has no "M48" header, so its G00/G01 coordinates do not make it a drill file.
const Expected kAllegro[] = {
    {"08_057494d-ipc356.ipc", "", ""},
    {"08_057494d.rou", "", ""},
    {"art_param.txt", "", ""},
    {"assy1.art", "Rs274x", "Abs,Leading,Inch,2.5"},
    {"assy2.art", "Rs274x", "Abs,Leading,Inch,2.5"},
    {"fab1.art", "Rs274x", "Abs,Leading,Inch,2.5"},
    {"l1_primary.art", "Rs274x", "Abs,Leading,Inch,2.5"},
    {"l2_gnd.art", "Rs274x", "Abs,Leading,Inch,2.5"},
    {"l3_vcc.art", "Rs274x", "Abs,Leading,Inch,2.5"},
    {"l4_secondary.art", "Rs274x", "Abs,Leading,Inch,2.5"},
    {"mask_prm.art", "Rs274x", "Abs,Leading,Inch,2.5"},
    {"mask_sec.art", "Rs274x", "Abs,Leading,Inch,2.5"},
    {"ncdrill-1-4.drl", "Excellon2", "Abs,Leading,Inch,3.4,HeadUnit=Inch"},
    {"ncdrill.log", "", ""},
    {"nc_param.txt", "", ""},
    {"netlist.err", "", ""},
    {"paste_prm.art", "Rs274x", "Abs,Leading,Inch,2.5"},
    {"paste_sec.art", "Rs274x", "Abs,Leading,Inch,2.5"},
    {"photo.log", "", ""},
    {"README", "", ""},
    {"Read_Me.1", "", ""},
    {"silk_prm.art", "Rs274x", "Abs,Leading,Inch,2.5"},
    {"silk_sec.art", "Rs274x", "Abs,Leading,Inch,2.5"},
};

TEST(CorpusImportTest, AnAllegroFolderIsIdentifiedAndImportedFileByFile) {
  CImportFileList files;
  files.Build(INLET_CORPUS_DIR "/boards/allegro", "*.*", "");
  if (files.GetCount() == 0) GTEST_SKIP() << "no corpus at " INLET_CORPUS_DIR;
  const ImportReaders readers = ImportReaders::Library();
  ImportTemplates templates;
  CRecordingPara para;
  CListImport(files, readers, templates, &para).Identify(0, 0, FALSE);
  ASSERT_EQ(files.GetCount(), static_cast<int>(std::size(kAllegro)));
  for (int i = 0; i < files.GetCount(); ++i) {
    const Expected& e = kAllegro[i];
    const ImportFileRow& row = files.Row(i);
    EXPECT_EQ(row.sName, e.name);
    EXPECT_EQ(std::string(KindName(row.item.nKind)), e.kind) << e.name;
    EXPECT_EQ(CImportFileList::ParameterText(row.item), e.parameter) << e.name;
    EXPECT_EQ(row.bChecked, *e.kind != '\0') << e.name;
  }

  ASSERT_EQ(CListImport(files, readers, templates, &para).Import().nKind, CListImport::Outcome::kImported);
  EXPECT_TRUE(para.m_log.empty()) << para.m_log.front();
  ASSERT_EQ(para.m_calls.size(), 14u);
  EXPECT_EQ(para.m_calls[9], "drill layer ncdrill-1-4.drl " INLET_CORPUS_DIR "/boards/allegro/ncdrill-1-4.drl");
  for (const auto& pImage : para.m_images) EXPECT_FALSE(pImage->m_calls.empty());
  // 241 + 3 + 2 + 36 + 1 + 4 holes, as the tool comments count them.
  ASSERT_EQ(para.m_drills.size(), 1u);
  size_t nHoles = 0;
  for (const std::string& call : para.m_drills[0]->m_calls) nHoles += call.rfind("drl ", 0) == 0;
  EXPECT_EQ(nHoles, 287u);
  // The sizes the tool comments give in mils (lines 6 to 11).
  std::vector<std::string> tools;
  for (const std::string& call : para.m_drills[0]->m_calls) {
    if (call.rfind("tool ", 0) == 0) tools.push_back(call.substr(0, call.find(" F")));
  }
  EXPECT_EQ(tools, (std::vector<std::string>{"tool T1 1200", "tool T2 3000", "tool T3 3500", "tool T4 4500",
                                             "tool T5 8000", "tool T6 12500"}));
}

}  // namespace
