// The import dialog's file list without widgets: listing under patterns, and the row texts.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "TempFolder.h"
#include "frontend/ImportFileList.h"

namespace {

// Keeps the row order, so comparing the result checks both which files are listed and their
// sequence.
std::vector<std::string> Names(const CImportFileList& files) {
  std::vector<std::string> names;
  for (int i = 0; i < files.GetCount(); ++i) names.emplace_back(files.Row(i).sName.GetString());
  return names;
}

TEST(ImportFileListTest, PatternsSplitAtEverySeparatorWithoutRepeats) {
  // Blank, semicolon, comma and bar all separate. The second "*.gbr" is dropped, and the run of
  // separators at the end adds no empty pattern.
  const auto tokens = CImportFileList::SplitPatterns(" *.gbr;*.drl, *.gbr |*.art,, ;");
  ASSERT_EQ(tokens.size(), 3u);
  EXPECT_EQ(tokens[0], "*.gbr");
  EXPECT_EQ(tokens[1], "*.drl");
  EXPECT_EQ(tokens[2], "*.art");
}

TEST(ImportFileListTest, IncludeAndExcludeListFilesOnceInPatternOrder) {
  TempFolder dir("list");
  for (const char* name : {"top.gbr", "bot.gbr", "holes.drl", "Top.GBR", "read me.txt", "\xB6\xA5\xB2\xE3.gbr"})
    dir.Write(name);
  dir.Write("sub.gbr/inner.gbr");  // a folder that matches the pattern

  struct Case {
    const char* include;
    const char* exclude;
    std::vector<std::string> expected;
  };
  // Patterns match as the file system of the original platform does, case aside; names are kept
  // apart exactly, so top.gbr and Top.GBR are two rows. A pattern's files come in name order.
  const Case cases[] = {
      {"*.gbr;*.drl", "*.drl", {"\xB6\xA5\xB2\xE3.gbr", "bot.gbr", "Top.GBR", "top.gbr"}},
      {"*.drl top.gbr *.gbr", "", {"holes.drl", "top.gbr", "\xB6\xA5\xB2\xE3.gbr", "bot.gbr", "Top.GBR"}},
      {"*.*", "*.gbr|*.GBR|*.drl", {"read me.txt"}},
      {"", "*.drl", {}},
      {"../*|sub.gbr/*", "", {}},
  };
  // In the second case the plain name top.gbr brings in that file alone; Top.GBR follows later
  // with "*.gbr", which doesn't repeat top.gbr. An empty include lists nothing, and patterns with
  // a path reach neither the parent nor a subfolder.
  for (const Case& c : cases) {
    CImportFileList files;
    files.Build(dir.Folder(), c.include, c.exclude);
    EXPECT_EQ(Names(files), c.expected) << c.include << " / " << c.exclude;
  }
}

TEST(ImportFileListTest, MissingUnreadableAndCrowdedFoldersList) {
  CImportFileList files;
  files.Build("/nonexistent/folder", "*.*", "");
  EXPECT_EQ(files.GetCount(), 0);
  files.Build("", "*.*", "");
  EXPECT_EQ(files.GetCount(), 0);

  TempFolder locked("locked");
  locked.Write("a.gbr");
  ::chmod(locked.Path().c_str(), 0);
  files.Build(locked.Folder(), "*.*", "");
  // Root can read a folder whatever its mode, so the empty result is expected only of other users.
  if (::geteuid() != 0) {
    EXPECT_EQ(files.GetCount(), 0);
  }
  ::chmod(locked.Path().c_str(), 0700);

  TempFolder crowded("crowded");
  for (int i = 0; i < 5000; ++i) crowded.Write("f" + std::to_string(i) + ".gbr");
  // How long a crowded folder takes is measured by the identification benchmark (bench/identify).
  files.Build(crowded.Folder(), "*.gbr;f1*;*.*", "f2*");
  // "f2*" removes 2, 20 to 29, 200 to 299 and 2000 to 2999, which is 1 + 10 + 100 + 1000 = 1111
  // files. The three include patterns overlap, yet each remaining file counts once, giving 3889.
  EXPECT_EQ(files.GetCount(), 5000 - 1111);
}

TEST(ImportFileListTest, RowTextsFollowTheKindAndFormat) {
  struct Case {
    int nKind;
    _FILE_FORMAT_INFO format;
    bool bFormat;
    const char* parameter;
  };
  const Case cases[] = {
      {kKindRs274x, {2, 4, 0, 1, 0, 1, 1, 0}, true, "Abs,Leading,Inch,2.4"},
      {kKindFire9xxx, {3, 3, 1, 0, 1, 1, 1, 0}, true, "Inc,Trailing,MM,3.3"},
      {kKindRs274x, {3, 3, 1, 1, 2, 1, 1, 0}, true, "Abs,Decimal,MM,3.3"},
      {kKindRs274x, {3, 3, 1, 1, 3, 1, 1, 0}, true, "Abs,None,MM,3.3"},
      {kKindRs274d, {2, 4, 0, 1, 0, 1, 1, 0}, true, "Abs,Leading,Inch,2.4,Wheel="},
      {kKindExcellon2, {2, 4, 0, 1, 1, 1, 2, 0}, true, "Abs,Trailing,Inch,2.4,HeadUnit=Mil"},
      {kKindExcellon2, {2, 4, 0, 1, 1, 1, 7, 0}, true, "Abs,Trailing,Inch,2.4,HeadUnit=Inch"},
      {kKindExcellon2, {}, false, ",HeadUnit="},
      {kKindRs274x, {}, false, ""},
      {kKindHpgl, {2, 4, 0, 1, 0, 1, 1, 0}, true, ""},
      {kKindNone, {2, 4, 0, 1, 0, 1, 1, 0}, true, ""},
  };
  // The kind decides which parts appear: Excellon adds the head unit and plain Gerber the wheel,
  // even when empty, while HPGL and no kind show nothing despite a format. A tool unit of 7 reads
  // as Inch here.
  for (const Case& c : cases) {
    ImportFileItem item;
    item.nKind = c.nKind;
    // Without this call the item has no format at all, which differs from a format full of zeros.
    if (c.bFormat) item.SetFormat(c.format);
    EXPECT_EQ(CImportFileList::ParameterText(item), c.parameter) << KindName(c.nKind);
  }
}

TEST(ImportFileListTest, KindsSetByHandAndApplyToAll) {
  TempFolder dir("kinds");
  // The names are in alphabetical order, so the rows used below are 0 to 5 in this same sequence.
  for (const char* name : {"a.dpf", "b.dxf", "c.gbr", "d.gbr", "e.drl", "w.whl"}) dir.Write(name);
  CImportFileList files;
  files.Build(dir.Folder(), "*.*", "");
  ASSERT_EQ(files.GetCount(), 6);
  files.SetKind(0, kKindDpf);
  files.SetKind(1, kKindDxf);
  // Choosing the kind by hand already gives a unit: Mil for DPF and Inch for DXF.
  EXPECT_EQ(CImportFileList::ParameterText(files.Row(0).item), "Mil");
  EXPECT_EQ(CImportFileList::ParameterText(files.Row(1).item), "Inch");

  files.SetKind(2, kKindRs274d);
  files.SetKind(3, kKindRs274d);
  files.SetKind(4, kKindExcellon2);
  files.SetKind(5, kKindWheel);
  _FILE_FORMAT_INFO format = {2, 5, 0, 1, 1, 0, 0, 0};
  // TRUE extends the format to rows of the same kind, here from row 2 to row 3.
  files.ApplyFormat(2, format, TRUE);
  EXPECT_TRUE(files.Row(3).item.pFormat);
  EXPECT_FALSE(files.Row(4).item.pFormat) << "an Excellon row is of another kind";

  // A wheel is referred to by its row, here 5 for w.whl. With FALSE only row 2 takes it, and row 3
  // stays at -1, which means no wheel.
  files.ApplyWheel(2, 5, FALSE);
  EXPECT_EQ(CImportFileList::ParameterText(files.Row(2).item), "Abs,Trailing,Inch,2.5,Wheel=w.whl");
  EXPECT_EQ(files.Row(3).item.nWheelRow, -1);
  // Applying -1 takes the wheel away. Started from row 3 with TRUE, it also clears row 2, whose
  // number format stays as it was.
  files.ApplyWheel(3, -1, TRUE);
  EXPECT_EQ(files.Row(2).item.nWheelRow, -1);
  EXPECT_EQ(CImportFileList::ParameterText(files.Row(2).item), "Abs,Trailing,Inch,2.5,Wheel=");
}

}  // namespace
