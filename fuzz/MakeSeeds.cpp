// Writes the first inputs of every load target into <folder>/<target>/: a job holding every
// feature kind on graphic and drill layers, an aperture table with every aperture and macro
// primitive, and each setting record as a new object stores it.
#include <apertory/IDCodeManager.h>
#include <base/Archive.h>
#include <base/File.h>
#include <boardkeep/IArc.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IDrlHole.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IDrlSlot.h>
#include <boardkeep/IFixtureSetting.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPackageLib.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPartClassTable.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/ISelectTestPtRules.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/IText.h>
#include <boardkeep/ITestFoot.h>
#include <boardkeep/ITestLayer.h>
#include <boardkeep/ITestPart.h>
#include <boardkeep/IValueRecord.h>
#include <common/QvRef.h>
#include <corekit/IDib.h>
#include <strakel/OrgInfo.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>

#include "DocInfoWriter.h"
#include "dialog/TextSampleFile.h"

namespace {

// Set once by main from its argument before the first writer runs; each seed path is built below
// it.
std::filesystem::path g_root;

// Creates the target's folder when needed, then hands a storing archive over the new file to the
// callback. The callback runs before Write returns, so callers may capture their locals by
// reference. If the file can't be opened, the callback isn't called and the run goes on with the
// next seed.
void Write(const char* pszTarget, const char* pszName, const std::function<BOOL(CArchive&)>& store) {
  const std::filesystem::path folder = g_root / pszTarget;
  std::filesystem::create_directories(folder);
  CFile file;
  if (!file.Open((folder / pszName).c_str(), CFile::modeCreate | CFile::modeWrite)) return;
  CArchive ar(&file, CArchive::store);
  store(ar);
  // Closing flushes the archive's buffer while the file is still open.
  ar.Close();
}

// Fills a table with codes 10 to 14 for the plain shapes and 15 for the macro. It serves both the
// job's graphic layer and the table stored alone for "dcode"; WriteJob draws with codes 10 and 15,
// so renumbering here must be followed there.
void FillApertures(IDCodeManager* pTable) {
  pTable->AddCircle(6000, 10, 0);
  pTable->AddRect(4000, 2000, 30.0f, 11, 0);
  pTable->AddOblong(5000, 2500, 0.0f, 12, 0);
  pTable->AddRoundRect(5000, 3000, 45.0f, 13, 500, 0);
  pTable->AddDonut(6000, 3000, 14, 0);
  // The MacroAdd calls up to EndMacro build one macro, which EndMacro then enters under code 15.
  pTable->BeginMacro("SEED");
  const POINT o = {0, 0};
  const POINT b = {3000, 1000};
  // The triangle is closed by repeating its first point, so the count passed below is 4, not 3.
  const POINT poly[] = {{0, 0}, {2000, 0}, {2000, 2000}, {0, 0}};
  pTable->MacroAddCircle(&o, 3000, 1);
  // The last argument is 0 here and 1 for the other primitives, so the seed holds both values.
  pTable->MacroAddRect(&b, 2000, 1000, 15.0f, 0);
  pTable->MacroAddRoundRect(&b, 2000, 1000, 200, 0.0f, 1);
  pTable->MacroAddOblong(&o, 3000, 1000, 90.0f, 1);
  pTable->MacroAddDonut(&o, 3000, 1000, 1);
  pTable->MacroAddPolygon(poly, 4, 1);
  pTable->MacroAddMoire(&o, 5000, 300, 300, 3, 6000, 100, 10.0, 1);
  pTable->MacroAddThermal(&o, 4000, 3000, 500, 45.0, 1);
  pTable->MacroAddLine(&o, &b, 300, 1);
  pTable->MacroAddArc(&o, 0.0f, 270.0f, 2000, 200, 1);
  pTable->EndMacro(15, 0);
}

void WriteJob() {
  ICreateGraphicObj* pFactory = GetICreateGraphicObj();
  CQvRef<IGraphicData> root(pFactory->CreateGraphicData());
  ILayerList* pList = root->GetLayerList();
  auto* pLayer = static_cast<IPhysicLayer*>(pList->CreateLayer(LAYER_KIND_GRAPHIC));
  FillApertures(pLayer->GetDCodeManager());
  ILogicLayer* pLogic = pLayer->AddLogicLayer();
  pLogic->AddPad()->SetCenterAndDCode({10000, 10000}, 10);
  // Code 15 is the macro, so the job has a pad drawn with it beside the one drawn with the plain
  // circle, code 10.
  pLogic->AddPad()->SetCenterAndDCode({30000, 10000}, 15);
  pLogic->AddLine()->Set({10000, 10000}, {30000, 20000}, 10);
  pLogic->AddArc()->Set({20000, 20000}, 5000, 30.0f, 200.0f, 10);
  // A square of side 8000, closed by repeating the first corner, which makes five points for four
  // corners.
  const POINT outline[] = {{0, 0}, {8000, 0}, {8000, 8000}, {0, 8000}, {0, 0}};
  pLogic->AddSurface()->SetOutline(outline, 5, 0);
  const POINT at = {5000, 40000};
  pLogic->AddText()->Set("SEED", &at, 2000, 200, 90, 0, 0, 0, 0);
  IDrlLayer* pDrill = static_cast<IDrlLayer*>(pList->CreateLayer(LAYER_KIND_DRILL));
  DRL_TOOL tool;
  tool.nSize = 3000;
  // The hole refers to its tool by the value AddTool returns, so the tool must be added first.
  const int nTool = pDrill->AddTool(tool);
  pDrill->AddDrlHole()->Set({10000, 10000}, nTool);
  IDrlSlot* pSlot = pDrill->AddDrlSlot();
  pSlot->SetBegin({20000, 5000});
  pSlot->SetEnd({25000, 5000});
  // A job's Serialize also takes a value record, so it goes through Write directly instead of
  // WriteRecord; a newly created record is enough here.
  CQvRef<IValueRecord> options(pFactory->CreateValueRecord());
  Write("job", "seed-board", [&](CArchive& ar) { return root->Serialize(ar, options.Get()); });
}

// Takes over the newly created object a caller passes as a raw pointer: the reference made here
// holds it while it is stored, so callers don't wrap it themselves or use it afterwards.
template <class T>
void WriteRecord(const char* pszTarget, T* pObject) {
  CQvRef<T> object(pObject);
  Write(pszTarget, "seed-new", [&](CArchive& ar) { return object->Serialize(ar); });
}

void WriteSettingFiles() {
  CStringArray asNames;
  CStringArray asTexts;
  asNames.Add("Part");
  asTexts.Add("R&1 &2");
  // The two arrays run in parallel, one text per name; the second pair is empty in both, so the
  // seed also covers zero-length strings.
  asNames.Add("");
  asTexts.Add("");
  Write("textsample", "seed-two", [&](CArchive& ar) { return SerializeTextSamples(ar, asNames, asTexts); });
  CStringArray layerNames;
  layerNames.Add("Top");
  ORG_INFO org;
  org.iRefLayer = 0;
  org.iOffsetType = 1;
  // One positive and one negative offset, so both signs are stored.
  org.ptOffset = {1000, -2000};
  // This save gets a bare path and doesn't pass through Write, so main creates the "zerosetting"
  // folder before calling this function.
  SaveZeroSetting((g_root / "zerosetting" / "seed-top").c_str(), org, layerNames);
  std::filesystem::create_directories(g_root / "helpindex");
  // Braces nest the entries below the line before them: "Layers" lies under "Getting started",
  // which lies under "User manual", while "Index" is back at the top level. Binary mode keeps the
  // line ends exactly as written.
  std::ofstream(g_root / "helpindex" / "seed-tree", std::ios::binary)
      << "B|User manual||\n{\nX|Getting started|start.htm\n{\nX|Layers|layers.htm\n}\n}\nX|Index|index.htm\n";
  std::filesystem::create_directories(g_root / "registry");
  // Covers a string with escaped quotes, a dword (hexadecimal 2a, so 42), raw bytes, a typed hex
  // default value under "@", and a second key nested below the first.
  std::ofstream(g_root / "registry" / "seed-values", std::ios::binary)
      << "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Vexa-ICT\\Stagehand]\r\n"
         "\"Name\"=\"Board \\\"one\\\"\"\r\n\"Count\"=dword:0000002a\r\n\"Bytes\"=hex:01,ff,00\r\n"
         "@=hex(2):41,00,00,00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Vexa-ICT\\Stagehand\\Recent File List]\r\n"
         "\"File1\"=\"/tmp/a.vxj\"\r\n";
}

/// A document-information file of the current version: two test layers with a nail and a part,
/// their net-name map and a further graphic layer.
void WriteDocInfoSeed() {
  ICreateGraphicObj* pFactory = GetICreateGraphicObj();
  CQvRef<ITestLayer> top(pFactory->CreateTestLayer());
  CQvRef<ITestLayer> bottom(pFactory->CreateTestLayer());
  top->CreateTestPad()->SetName("U1.1");
  ITestPart* pPart = bottom->CreateTestPart();
  pPart->SetNameAndAngle("U1", 90);
  pPart->CreateFoot()->SetName("1");
  CQvRef<INetName> nets(pFactory->CreateNetName());
  nets->Add("GND");
  nets->RebuildNames();
  CQvRef<ILayer> silk(pFactory->CreateLayer(0));
  docinfotest::DocInfoParts parts;
  // The parts hold plain pointers; the references above own the objects and outlive the Write call
  // below.
  parts.testLayers = {top.Get(), bottom.Get()};
  parts.pNets = nets.Get();
  parts.further = {silk.Get()};
  Write("docinfo", "seed-v3", [&](CArchive& ar) {
    docinfotest::WriteDocInfo(ar, parts);
    // WriteDocInfo's outcome isn't passed on; the callback type just needs a BOOL.
    return TRUE;
  });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <seed folder>\n", argv[0]);
    return 2;
  }
  g_root = argv[1];
  ICreateGraphicObj* pFactory = GetICreateGraphicObj();
  WriteJob();
  WriteDocInfoSeed();
  CQvRef<IDCodeManager> table(CreateIDCodeManager());
  FillApertures(table.Get());
  Write("dcode", "seed-every-kind", [&](CArchive& ar) { return table->Serialize(ar); });
  WriteRecord("draw", pFactory->CreateDraw());
  IPackageLib* pPackages = pFactory->CreatePackageLib();
  // The package library and the probe database are filled with their defaults before storing,
  // whereas the other records are stored just as created.
  pPackages->LoadDefault();
  WriteRecord("packagelib", pPackages);
  IProbeDB* pProbes = pFactory->CreateProbeDB();
  pProbes->LoadDefault();
  WriteRecord("probedb", pProbes);
  WriteRecord("partclass", pFactory->CreatePartClassTable());
  WriteRecord("fixture", pFactory->CreateFixtureSetting());
  WriteRecord("rules", pFactory->CreateRecordList());
  CQvRef<IDib> dib(CreateIDib());
  dib->Create(16, 16, 24);
  dib->Fill(0x336699);
  Write("jpeg", "seed-16x16", [&](CArchive& ar) { return dib->SerializeJpeg(ar); });
  // The same kind of object as the "draw" seed, but stored through SerializeDrawInfo, which is why
  // WriteRecord doesn't fit.
  CQvRef<IDraw> draw(pFactory->CreateDraw());
  Write("viewinfo", "seed-new", [&](CArchive& ar) { return draw->SerializeDrawInfo(ar); });
  // Must come before WriteSettingFiles, which saves into this folder without creating it.
  std::filesystem::create_directories(g_root / "zerosetting");
  WriteSettingFiles();
  return 0;
}
