// The pin-map output command without its dialog: the stored settings, golden Gerber and DXF
// files of a small map with both sides, a step unit and a misc map, the misc file names kept in
// their folder, and the file formats that write nothing.
#include <base/ResourceScope.h>
#include <boardkeep/IColorLine.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/IUnit.h>
#include <corekit/IReg.h>
#include <gtest/gtest.h>
#include <testing/Golden.h>
#include <testing/PromptScript.h>

#include <filesystem>
#include <fstream>

#include "PinMapBoard.h"
#include "ViewHost.h"
#include "map/OutputMapDlg.h"

namespace fs = std::filesystem;
using vx::test::Prompts;

namespace {

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

fs::path MapGolden(const char* pszName) {
  return fs::path(TESTFORGE_TEST_DATA) / "pinmap" / pszName;
}

void Widen(IMapPt* pPt);

// A small job: three nails with a map line and a leader on top, a guide pin, a 2 x 2 grid, a
// step text and a colour line; one nail on the bottom; a step unit turned by 90 degrees that
// repeats the grid; a misc layer with a point of its own symbol.
class CSmallJob : public pmtest::CPinMapBoard {
public:
  CSmallJob() {
    ICT_PARA* pPara = m_root->GetIctPara();
    pPara->rcMapRegion = {0, 0, 200000, 100000};
    pPara->nRegionCountX = 2;
    pPara->nRegionCountY = 2;
    pPara->bLeftToRight = 1;
    pPara->bDigitsAcross = 1;
    pPara->nFrameTextSize = 8000;
    IMapPt* pA = Nail(m_pTop, {20000, 20000}, 1, TRUE);
    IMapPt* pB = Nail(m_pTop, {60000, 20000}, 2, TRUE);
    IMapPt* pC = Nail(m_pTop, {60000, 70000}, 3);
    Line(m_pTop, pA, pB);
    pC->SetFlag53(1);
    pC->InsertVertex(1, {70000, 80000});
    FixtureProbe(m_pTop, PROBE_KIND_GUIDE, pmtest::kGuideType, {150000, 50000});
    IText* pText = GetICreateGraphicObj()->CreateText();
    const POINT at = {0, 120000};
    pText->Set("<SIDE> <START>-<END> (<TOTAL>)", &at, 5000, 500, 0, 0, 0, 0, 0);
    Map(m_pTop)->AddStepText(pText);
    IColorLine* pColor = GetICreateGraphicObj()->CreateColorLine();
    pColor->Set({0, 110000}, {200000, 110000}, 0, 0xFF);
    Map(m_pTop)->AddColorLine(pColor);
    IMapPt* pD = Nail(m_pBottom, {100000, 50000}, 4);
    IMapPt* pE = FreePoint(m_pMisc, {30000, 30000}, 9, 10, 3000);
    for (IMapPt* pPt : {pA, pB, pC, pD, pE}) Widen(pPt);
    CQvRef<ISurface> outline(GetICreateGraphicObj()->CreateSurface());
    const POINT square[] = {{0, 0}, {100000, 0}, {100000, 100000}, {0, 100000}};
    outline->SetOutline(square, 4, 0);
    IUnit* pUnit = GetICreateGraphicObj()->CreateUnit();
    pUnit->InitUnit(outline.Get(), 1);
    const int nTurn = 0;
    pUnit->Apply({0, 0}, &nTurn, 1, {0, 0});
    pUnit->Apply({400000, 0}, nullptr, 0, {0, 0});
    pUnit->SetShowRegion(1);
    m_root->GetLayerList()->AddUnit(pUnit);
  }
};

// A tip of 12000 x 8000 right of the nail, so that the label can be read.
void Widen(IMapPt* pPt) {
  POINT c;
  pPt->GetPosition(&c);
  const RECT tip = {c.x + 3000, c.y - 4000, c.x + 15000, c.y + 4000};
  pPt->SetTipRect(&tip);
}

// Writes the top (not mirrored), the bottom (mirrored in X) and the misc map (both mirrors,
// turned by 90 degrees) into the folder.
void WriteAll(CFunction_OutputMap& module, CSmallJob& job, const fs::path& dir, const char* pszExtension) {
  module.m_bTop = TRUE;
  module.m_bBot = TRUE;
  module.m_bBotMirrorX = TRUE;
  CPtrArray misc;
  misc.Add(job.m_pMisc);
  CByteArray checks;
  checks.Add(1);
  CArray<int, int> rotations;
  rotations.Add(90);
  CArray<int, int> mirrors;
  mirrors.Add(3);
  CString sFolder = (dir.string() + "/").c_str();
  CString sExtension = pszExtension;
  module.OutputMaps(&job, misc, (dir / (std::string("top") + pszExtension)).c_str(),
                    (dir / (std::string("bottom") + pszExtension)).c_str(), checks, sFolder, sExtension, rotations,
                    mirrors);
}

}  // namespace

TEST(OutputMap, SettingsAreStoredUnderTheCommandsKeyAndLoadedBack) {
  pmtest::ForgetSettings();
  {
    CFunction_OutputMap module;
    EXPECT_EQ(module.m_nPolyLineWidth, 1000);
    EXPECT_TRUE(module.m_bOutputGuide);
    EXPECT_FALSE(module.m_bOutputSupport);
    module.m_nFileFormat = 1;
    module.m_bBotMirrorY = TRUE;
    module.m_nShapeLineWidth = 2500;
    module.m_bMapPtTestjet = FALSE;
    module.m_sMiscPath = "C:\\Jobs\\A-miscmaps\\";
    module.m_nDXFUnit = 1;
    module.m_fileFormat.nDecimal = 5;
  }
  HKEY hKey = IReg::GetRegLoadKey("Vexa-ICT\\Testforge\\OutputMap");
  ASSERT_NE(hKey, nullptr);
  int nValue = 0;
  EXPECT_TRUE(IReg::RegLoadInt(hKey, "m_nShapeLineWidth", nValue));
  EXPECT_EQ(nValue, 2500);
  RegCloseKey(hKey);
  CFunction_OutputMap loaded;
  EXPECT_EQ(loaded.m_nFileFormat, 1);
  EXPECT_TRUE(loaded.m_bBotMirrorY);
  EXPECT_EQ(loaded.m_nShapeLineWidth, 2500);
  EXPECT_FALSE(loaded.m_bMapPtTestjet);
  EXPECT_STREQ(loaded.m_sMiscPath, "C:\\Jobs\\A-miscmaps\\");
  EXPECT_EQ(loaded.m_nDXFUnit, 1u);
  EXPECT_EQ(loaded.m_fileFormat.nDecimal, 5);
}

TEST(OutputMap, GoldenGerberAndDxfFiles) {
  for (const auto& [nFormat, pszExtension] : {std::pair{0, ".gbx"}, std::pair{1, ".dxf"}}) {
    const fs::path dir = tftest::TempFolder((std::string("pinmap-golden") + pszExtension).c_str());
    CSmallJob job;
    pmtest::CFreshOutputMap module;
    module.m_nFileFormat = nFormat;
    module.m_nDXFUnit = 1;
    WriteAll(module, job, dir, pszExtension);
    for (const char* pszName : {"top", "bottom", "Top_Drill"}) {
      const std::string sFile = std::string(pszName) + pszExtension;
      EXPECT_TRUE(vx::test::MatchesGolden(Read(dir / sFile), MapGolden(sFile.c_str()))) << sFile;
    }
  }
}

TEST(OutputMap, FileFormatsOtherThanGerberAndDxfWriteNothing) {
  const fs::path dir = tftest::TempFolder("pinmap-format-2");
  CSmallJob job;
  pmtest::CFreshOutputMap module;
  module.m_nFileFormat = 2;
  EXPECT_FALSE(module.OutputMapLayer((dir / "top.gbx").c_str(), job.m_pTop, &job, FALSE, FALSE, 0, FALSE));
  EXPECT_TRUE(tftest::FilesIn(dir).empty());
  // The dialog opens on Rs274x for such a stored format, so a run writes again.
  COutputMapDlg dlg;
  dlg.TakeSettings(module, &job);
  EXPECT_EQ(dlg.m_nFileFormat, 0);
}

// Layer names are the job's: one naming a parent folder and one that cleans to the same name
// both land in the misc folder, the second with "_2"; an existing file answered No is skipped.
TEST(OutputMap, MiscFilesStayInTheirFolderWithDistinctNames) {
  const fs::path root = tftest::TempFolder("pinmap-misc-names");
  const fs::path dir = root / "maps";
  fs::create_directories(dir);
  CSmallJob job;
  ILayerList* pList = job.m_root->GetLayerList();
  IIctPhysicLayer* pOther =
      static_cast<IIctPhysicLayer*>(bktest::CDrawBoard::AddLayerTo(pList, LAYER_TYPE_DOCUMENT, 0xFF, 0xFF));
  IIctPhysicLayer* pKept =
      static_cast<IIctPhysicLayer*>(bktest::CDrawBoard::AddLayerTo(pList, LAYER_TYPE_DOCUMENT, 0xFF, 0xFF));
  job.m_pMisc->SetName("../evil");
  pOther->SetName(".._evil");
  pKept->SetName("kept");
  for (IIctPhysicLayer* pLayer : {pOther, pKept}) job.FreePoint(pLayer, {0, 0}, 1, 0, 2000);
  std::ofstream(dir / "kept.gbx") << "old";
  CPtrArray misc;
  CByteArray checks;
  CArray<int, int> none;
  for (IIctPhysicLayer* pLayer : {job.m_pMisc, pOther, pKept}) {
    misc.Add(pLayer);
    checks.Add(1);
    none.Add(0);
  }
  CString sFolder = (dir.string() + "/").c_str();
  CString sExtension = ".gbx";
  pmtest::CFreshOutputMap module;
  Prompts().ExpectMessage(IDNO);
  module.OutputMaps(&job, misc, "", "", checks, sFolder, sExtension, none, none);
  Prompts().CheckAllUsed();
  auto files = tftest::FilesIn(dir);
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{".._evil.gbx", ".._evil_2.gbx", "kept.gbx"}));
  EXPECT_EQ(Read(dir / "kept.gbx"), "old");
  EXPECT_EQ(tftest::FilesIn(root), std::vector<std::string>{"maps"});
}
