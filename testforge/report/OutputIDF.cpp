// The IDF output command: settings, the dialog run, collecting components and probes, and the
// board and library files.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IOutputWnd.h>
#include <IUnitInfo.h>
#include <base/ResourceScope.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDecalTable.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <boardkeep/ISurface.h>
#include <common/QvRef.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>
#include <corekit/IReg.h>
#include <corekit/OptionValues.h>
#include <testforge/OutputIDF.h>

#include <cmath>
#include <map>
#include <new>
#include <set>
#include <vector>

#include "report/OutputIDFDlg.h"
#include "report/ReportFiles.h"
#include "res/ReportResource.h"
#include "res/TestforgeResource.h"

namespace {

// Writes the board and its component bodies as a pair of IDF text files, after a dialog for the
// settings. OnCommand keeps the confirmed settings and calls OutputIdf, where a CIdfWriter gathers
// parts and probes and then fills a board text and a library text from the same lists. Collect has
// to run first, since WriteBoard and WriteLibrary read m_parts and m_probes without filling them.
// The two files refer to each other by package and probe name, so both take these from PackageName
// and ProbeName. Messages about skipped items gather in m_pane and are shown once both files are
// saved.
constexpr char kIDFRegPath[] = "Vexa-ICT\\Testforge\\OutputIDF";
// The least component height, hole diameter and probe size that is written, in board units: 999 is
// refused and 1000 passes.
constexpr long kMinSize = 1000;
constexpr int kPressBarAssist = 3;
// Twenty-four steps of 15 degrees and one more point that repeats the first, so the circle is a
// closed loop.
constexpr int kCirclePoints = 25;
constexpr double kCircleStep = 0.26179938779166667;

// The part classes passed over silently when they have no height.
bool IsQuietClass(int nClass) {
  return nClass == 11 || nClass == 18 || nClass == 21;
}

// A length or coordinate in mils with two decimals.
CString Mils(long nValue) {
  CString s;
  s.Format("%2.2f", static_cast<double>(nValue) / UNITS_PER_MIL);
  return s;
}

CString Quoted(const CString& sName) {
  return "\"" + FieldName(sName) + "\"";
}

CString StampText(const std::tm& t) {
  CString s;
  s.Format(" %d/%d/%d.%d:%d:%d 1", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
  return s;
}

// One line for the output pane, shown only once both files are written.
struct PANE_LINE {
  CString sText;
  ILayer* pLayer;
  IFeature* pFeature;
};

struct IDF_PROBE {
  IProbe* pProbe;
  int nKind;
  int nType;
};

// Serves a single output run. It holds a reference to the module and plain pointers into the job,
// so both must outlive it.
class CIdfWriter {
public:
  // m_pDecals and m_pProbeDB are fetched through m_pData. This works because m_pData is declared
  // before them and members are initialised in declaration order. A job with another type of data
  // leaves all three null.
  CIdfWriter(CFunction_OutputIDF& module, IFunctionModuleInfo* pInfo)
      : m_module(module),
        m_pInfo(pInfo),
        m_pData(dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData())),
        m_pDecals(m_pData != nullptr ? m_pData->GetDecalTable() : nullptr),
        m_pProbeDB(m_pData != nullptr ? m_pData->GetProbeDB() : nullptr) {}

  void Collect();
  void WriteBoard(COutputText& file, const std::tm& stamp);
  void WriteLibrary(COutputText& file, const std::tm& stamp);
  void ShowPane();

private:
  void CollectParts();
  void CollectProbes(int nLayerType);
  bool HasOutline(int nDecal) const;
  CString PackageName(int nDecal) const;
  CString ProbeName(int nKind, int nType) const;
  CString InUnit(long nValue) const;
  void WriteLoops(COutputText& file, ISurface* pSurface) const;
  void WriteHoles(COutputText& file);
  void WritePlacements(COutputText& file);
  void WriteProbeTypes(COutputText& file);
  LONG ProbeHeight(int nKind, const PROBE_TYPE_ENTRY& entry) const;

  CFunction_OutputIDF& m_module;
  IFunctionModuleInfo* m_pInfo;
  IIctGraphicData* m_pData;
  IDecalTable* m_pDecals;
  IProbeDB* m_pProbeDB;
  std::vector<IPart*> m_parts;
  std::vector<IDF_PROBE> m_probes;
  // How many probes at the front of m_probes lie on the top side; from this index on they are
  // bottom probes.
  size_t m_nTopProbes = 0;
  std::vector<PANE_LINE> m_pane;
};

// One loop, closed by a leading copy of its last point when its ends differ; bReverse writes
// the points backwards.
void WriteLoop(COutputText& file, int nLoop, const POINT* pPoints, int nCount, bool bReverse) {
  if (pPoints == nullptr || nCount < 1) return;
  auto at = [&](int i) { return pPoints[bReverse ? nCount - 1 - i : i]; };
  auto line = [&](const POINT& p) {
    file.FormatLine("%d  %10s  %10s  0", nLoop, Mils(p.x).GetString(), Mils(p.y).GetString());
  };
  const POINT first = at(0);
  const POINT last = at(nCount - 1);
  // Points A B C D are written as D A B C D, and reversed as A D C B A. A loop whose ends already
  // match, or one of a single point, gets no extra line.
  if (first.x != last.x || first.y != last.y) line(last);
  for (int i = 0; i < nCount; ++i) line(at(i));
}

// The surface's outline as loop 0, counter-clockwise; FALSE when it has no points.
bool WriteOutline(COutputText& file, ISurface* pSurface) {
  const int nCount = pSurface->GetPointCount();
  const POINT* pPoints = pSurface->GetPoints();
  if (pPoints == nullptr || nCount < 1) return false;
  WriteLoop(file, 0, pPoints, nCount, !IMath::IsCounterClockwise(pPoints, nCount));
  return true;
}

void CIdfWriter::WriteLoops(COutputText& file, ISurface* pSurface) const {
  if (!WriteOutline(file, pSurface)) return;
  for (int v = 0; v < pSurface->GetVoidCount(); ++v) {
    const int nVoid = pSurface->GetVoidPointCount(v);
    const POINT* pVoid = pSurface->GetVoidPoints(v);
    // A skipped void still uses up its number: with void 0 empty, void 1 is written as loop 2.
    if (pVoid == nullptr || nVoid < 1) continue;
    // Voids run clockwise, opposite to the outline, so here it is the counter-clockwise ones that
    // are reversed.
    WriteLoop(file, v + 1, pVoid, nVoid, IMath::IsCounterClockwise(pVoid, nVoid) != 0);
  }
}

// Serves the pane messages only; the files use Mils, to match the THOU they declare. Without unit
// information the messages fall back to mils too.
CString CIdfWriter::InUnit(long nValue) const {
  IUnitInfo* pUnit = m_pInfo->GetUnitInfo();
  if (pUnit == nullptr) return Mils(nValue);
  return pUnit->ValueToString(nValue, kCurrentUnit, kUnitDecimals, FALSE, FALSE);
}

// CollectParts admits a part only if this holds, so WriteLibrary can use m_pDecals and the decal's
// surface without a null check.
bool CIdfWriter::HasOutline(int nDecal) const {
  if (nDecal == -1 || m_pDecals == nullptr) return false;
  ISurface* pSurface = m_pDecals->GetDecalSurface(nDecal);
  return pSurface != nullptr && pSurface->GetPointCount() > 0 && pSurface->GetPoints() != nullptr;
}

// A decal whose name is empty or can't be read gets one made from its index, such as
// UNKNOWN_OUTLINE_7, so its placement and its library entry still agree.
CString CIdfWriter::PackageName(int nDecal) const {
  CString sName;
  if (m_pDecals == nullptr || !m_pDecals->GetDecalName(nDecal, &sName) || sName.IsEmpty())
    sName.Format("UNKNOWN_OUTLINE_%d", nDecal);
  return Quoted(sName);
}

CString CIdfWriter::ProbeName(int nKind, int nType) const {
  CString sName;
  m_pProbeDB->GetProbeTypeName(&sName, nKind, nType);
  if (sName.IsEmpty()) sName.Format("UNKNOWN_PROBE_%d_%d", nKind + 1, nType + 1);
  return Quoted(sName);
}

// Top probes go in first and their count is noted between the two calls, because WritePlacements
// tells the sides apart by index alone. With probes switched off, or without a probe database,
// m_probes stays empty and neither file mentions probes.
void CIdfWriter::Collect() {
  CResourceScope scope(TestforgeResources());
  m_pane.push_back({"---" + TestforgeString(IDS_REPORT_OUTPUT) + "IDF2.0---", nullptr, nullptr});
  CollectParts();
  if (!m_module.m_bOutputProbe || m_pProbeDB == nullptr) return;
  CollectProbes(LAYER_TYPE_TOP);
  m_nTopProbes = m_probes.size();
  CollectProbes(LAYER_TYPE_BOTTOM);
}

// Each live part is either kept for the files, reported in the pane or passed over. Height is
// tested first, so a part lacking both height and outline is reported for its height alone. Test
// point parts and the quiet classes are passed over only when they are too low; with enough height
// they are treated like the others.
void CIdfWriter::CollectParts() {
  IPartManager* pParts = m_pData != nullptr ? m_pData->GetPartManager() : nullptr;
  const int nCount = pParts != nullptr ? pParts->GetPartCount() : 0;
  for (int i = 0; i < nCount; ++i) {
    IPart* pPart = pParts->GetPart(i);
    if (pPart == nullptr || pPart->IsDeleted()) continue;
    CString sName;
    pPart->GetName(&sName);
    CString sLine;
    if (pPart->GetHeight() < kMinSize) {
      if (pPart->IsTestPointPart() || IsQuietClass(pPart->GetPartClass())) continue;
      sLine.Format("%s: %s [%s]", TestforgeString(IDS_REPORT_NO_HEIGHT).GetString(), sName.GetString(),
                   InUnit(pPart->GetHeight()).GetString());
    } else if (HasOutline(pPart->GetDecal())) {
      m_parts.push_back(pPart);
      continue;
    } else {
      sLine.Format("%s: %s", TestforgeString(IDS_REPORT_NO_OUTLINE).GetString(), sName.GetString());
    }
    m_pane.push_back({sLine, pPart->GetPinCount() > 0 ? pPart->GetPinLayer(0) : nullptr, pPart});
  }
}

// m_pData needs no check here: Collect returns earlier when m_pProbeDB is null, and that pointer
// is set only if m_pData is.
void CIdfWriter::CollectProbes(int nLayerType) {
  ILayerList* pList = m_pData->GetLayerList();
  const int nIndex = pList->FindLayerByType(nLayerType);
  auto* pLayer = nIndex != -1 ? dynamic_cast<IIctPhysicLayer*>(pList->GetLayer(nIndex)) : nullptr;
  IProbeList* pProbes = pLayer != nullptr ? pLayer->GetProbeList() : nullptr;
  if (pProbes == nullptr) return;
  for (int i = 0; i < pProbes->GetCount(); ++i) {
    IProbe* pProbe = pProbes->GetAt(i);
    if (pProbe == nullptr || pProbe->IsDeleted()) continue;
    const int nKind = pProbe->GetType();
    const int nType = pProbe->GetTypeIndex();
    PROBE_TYPE_ENTRY entry;
    // WriteProbeTypes uses the kind as an index into an array of PROBE_KIND_COUNT sets, so a kind
    // out of range must not get past this line.
    if (nKind < 0 || nKind >= PROBE_KIND_COUNT || nType < 0) continue;
    if (!m_pProbeDB->GetProbeType(nKind, nType, &entry) || entry.nSize < kMinSize || entry.pSpecialHole) continue;
    if (nKind == PROBE_KIND_ASSIST && entry.nAssistTestType == 0) continue;
    m_probes.push_back({pProbe, nKind, nType});
  }
}

// Needs a non-null m_pData, which OutputIdf checks before it makes the writer. WriteHoles may add
// lines to m_pane, so the messages are not complete until this returns.
void CIdfWriter::WriteBoard(COutputText& file, const std::tm& stamp) {
  file.Line(".HEADER");
  file.Line("BOARD_FILE 3.0 \"VexaICT\"" + StampText(stamp));
  IGraphicWnd* pWnd = m_pInfo->GetGraphicWnd();
  CString sTitle = LineText(pWnd != nullptr ? pWnd->GetTitle() : CString());
  // The title stands between double quotes, so a quote inside it would end the field early.
  sTitle.Replace('"', '_');
  file.Line("\"" + sTitle + "\"   THOU");
  file.Line(".END_HEADER");
  ICreateGraphicObj* pFactory = m_pInfo->GetCreateGraphicObj();
  CQvRef<ISurface> outline(pFactory != nullptr ? pFactory->CreateSurface() : nullptr);
  if (outline && m_pData->GetLayerList()->GetBoardOutline(outline.Get())) {
    file.Line(".BOARD_OUTLINE UNOWNED");
    file.Line(Mils(m_module.m_nBoardThickness));
    WriteLoops(file, outline.Get());
    file.Line(".END_BOARD_OUTLINE");
  }
  WriteHoles(file);
  WritePlacements(file);
}

void CIdfWriter::WriteHoles(COutputText& file) {
  file.Line(".DRILLED_HOLES");
  for (IPart* pPart : m_parts) {
    CString sName;
    pPart->GetName(&sName);
    for (int j = 0; j < pPart->GetPinCount(); ++j) {
      int nFoot = 0;
      auto* pPad = dynamic_cast<IPad*>(pPart->GetPin(j, &nFoot));
      POINT centre = {0, 0};
      int nDiameter = 0;
      int nHeight = 0;
      // A false answer from GetHole means a pin without a hole, which is not worth a message; a
      // hole under kMinSize is reported and left out.
      if (pPad == nullptr || pPad->IsDeleted() || !pPad->GetHole(&centre, &nDiameter, &nHeight)) continue;
      if (nDiameter < kMinSize) {
        CString sLine;
        sLine.Format("%s: %s.%d [%s]", TestforgeString(IDS_REPORT_HOLE_NO_SIZE).GetString(), sName.GetString(), nFoot,
                     InUnit(nDiameter).GetString());
        m_pane.push_back({sLine, pPart->GetPinLayer(j), pPad});
        continue;
      }
      file.FormatLine("%10s  %10s  %10s PTH %s PIN UNOWNED", Mils(nDiameter).GetString(), Mils(centre.x).GetString(),
                      Mils(centre.y).GetString(), FieldName(sName).GetString());
    }
  }
  file.Line(".END_DRILLED_HOLES");
}

void CIdfWriter::WritePlacements(COutputText& file) {
  file.Line(".PLACEMENT");
  for (IPart* pPart : m_parts) {
    CString sName;
    pPart->GetName(&sName);
    const CString sPackage = PackageName(pPart->GetDecal());
    POINT centre = {0, 0};
    pPart->GetCenter(&centre);
    CString sAngle;
    // The remainder drops whole turns: 450 is written as 90.00.
    sAngle.Format("%.2f", static_cast<double>(pPart->GetAngle() % 360));
    file.FormatLine("%-30s  %-30s  %10s", sPackage.GetString(), sPackage.GetString(), FieldName(sName).GetString());
    file.FormatLine("  %10s  %10s  0  %6s  %6s  PLACED", Mils(centre.x).GetString(), Mils(centre.y).GetString(),
                    sAngle.GetString(), pPart->IsOnBottom() ? "BOTTOM" : "TOP");
  }
  for (size_t i = 0; i < m_probes.size(); ++i) {
    const CString sType = ProbeName(m_probes[i].nKind, m_probes[i].nType);
    CString sReference;
    // The count runs on across the sides: with three top probes and two bottom ones, PROBE_4 is
    // the first on the bottom.
    sReference.Format("PROBE_%d", static_cast<int>(i + 1));
    POINT position = {0, 0};
    m_probes[i].pProbe->GetPosition(&position);
    file.FormatLine("%-30s  %-30s  %10s", sType.GetString(), sType.GetString(), sReference.GetString());
    file.FormatLine("  %10s  %10s  0 %6s  %6s  PLACED", Mils(position.x).GetString(), Mils(position.y).GetString(),
                    "0.00", i < m_nTopProbes ? "TOP" : "BOTTOM");
  }
  file.Line(".END_PLACEMENT");
}

void CIdfWriter::WriteLibrary(COutputText& file, const std::tm& stamp) {
  file.Line(".HEADER");
  file.Line("LIBRARY_FILE   3.0   \"VexaICT\"" + StampText(stamp));
  file.Line(".END_HEADER");
  // One entry per decal, with the tallest height among its components.
  std::map<int, long> packages;
  for (IPart* pPart : m_parts) {
    // emplace leaves an existing entry alone, so a repeated decal goes on to the comparison below:
    // heights 3000 and 5000 leave 5000, in either order.
    auto [it, bNew] = packages.emplace(pPart->GetDecal(), pPart->GetHeight());
    if (!bNew) it->second = std::max<long>(it->second, pPart->GetHeight());
  }
  for (const auto& [nDecal, nHeight] : packages) {
    const CString sName = PackageName(nDecal);
    file.Line(".ELECTRICAL");
    file.FormatLine("%-30s  %-30s  THOU  %s", sName.GetString(), sName.GetString(), Mils(nHeight).GetString());
    // A component section holds one outline, the body's extent: a package's voids are left out.
    WriteOutline(file, m_pDecals->GetDecalSurface(nDecal));
    file.Line(".END_ELECTRICAL");
  }
  WriteProbeTypes(file);
}

// The heights come from the settings, not from the probe table. After the test and guide kinds, an
// entry with kPressBarAssist takes the press height and the rest share m_nOtherAssistHeight.
LONG CIdfWriter::ProbeHeight(int nKind, const PROBE_TYPE_ENTRY& entry) const {
  if (nKind == PROBE_KIND_SMD || nKind == PROBE_KIND_HOLE) return m_module.m_nTestProbeHeight;
  if (nKind == PROBE_KIND_GUIDE) return m_module.m_nGuideHeight;
  return entry.nAssistTestType == kPressBarAssist ? m_module.m_nPressHeight : m_module.m_nOtherAssistHeight;
}

void CIdfWriter::WriteProbeTypes(COutputText& file) {
  std::set<int> used[PROBE_KIND_COUNT];
  for (const IDF_PROBE& probe : m_probes) used[probe.nKind].insert(probe.nType);
  for (int nKind = 0; nKind < PROBE_KIND_COUNT; ++nKind) {
    for (int nType : used[nKind]) {
      PROBE_TYPE_ENTRY entry;
      if (!m_pProbeDB->GetProbeType(nKind, nType, &entry)) continue;
      const CString sName = ProbeName(nKind, nType);
      file.Line(".ELECTRICAL");
      file.FormatLine("%-30s  %-30s  THOU  %s", sName.GetString(), sName.GetString(),
                      Mils(ProbeHeight(nKind, entry)).GetString());
      // nSize is used as a diameter: 1000 gives a radius of 500, and the first point is then 500,
      // 0.
      const long nRadius = entry.nSize / 2;
      for (int k = 0; k < kCirclePoints; ++k) {
        // The remainder gives the last point angle 0 exactly. Twenty-four full steps would carry
        // the rounding of kCircleStep, and the truncation below could then yield a slightly
        // different point and leave the loop open.
        const double fAngle = (k % 24) * kCircleStep;
        const long x = TruncTo<long>(std::cos(fAngle) * nRadius);
        const long y = TruncTo<long>(std::sin(fAngle) * nRadius);
        file.FormatLine("0  %10s  %10s  0", Mils(x).GetString(), Mils(y).GetString());
      }
      file.Line(".END_ELECTRICAL");
    }
  }
}

void CIdfWriter::ShowPane() {
  IOutputWnd* pOutput = m_pInfo->GetOutputWnd();
  if (pOutput == nullptr) return;
  pOutput->ResetContent();
  for (const PANE_LINE& line : m_pane) pOutput->OutputText(line.sText, line.pLayer, line.pFeature);
  pOutput->OutputText("", nullptr, nullptr);
  pOutput->OutputText(TestforgeString(IDS_TESTFORGE_END), nullptr, nullptr);
}

struct LONG_SETTING {
  const char* pszName;
  LONG CFunction_OutputIDF::*pMember;
};

// The same name serves the load in the constructor and the store through Options, so a value is
// read back from where it was written.
constexpr LONG_SETTING kLengths[] = {
    {"m_nTestProbeHeight", &CFunction_OutputIDF::m_nTestProbeHeight},
    {"m_nGuideHeight", &CFunction_OutputIDF::m_nGuideHeight},
    {"m_nPressHeight", &CFunction_OutputIDF::m_nPressHeight},
    {"m_nOtherAssistHeight", &CFunction_OutputIDF::m_nOtherAssistHeight},
    {"m_nBoardThickness", &CFunction_OutputIDF::m_nBoardThickness},
};

}  // namespace

// The 2 mm defaults go in before the registry is read, so they stand when the key can't be opened.
// The snapshot comes last, because the destructor hands it to StoreChanged as the state to compare
// with.
CFunction_OutputIDF::CFunction_OutputIDF() {
  const long nTwoMm = IMath::Long(2 * UNITS_PER_MM);
  m_nTestProbeHeight = m_nGuideHeight = m_nPressHeight = m_nOtherAssistHeight = nTwoMm;
  if (HKEY hKey = IReg::GetRegLoadKey(kIDFRegPath); hKey != nullptr) {
    IReg::RegLoadInt(hKey, "m_bOutputProbe", m_bOutputProbe);
    for (const LONG_SETTING& setting : kLengths) IReg::RegLoadLong(hKey, setting.pszName, this->*setting.pMember);
    RegCloseKey(hKey);
  }
  m_startOptions = Options();
}

CFunction_OutputIDF::~CFunction_OutputIDF() {
  Options().StoreChanged(m_startOptions);
}

COptionValues CFunction_OutputIDF::Options() const {
  COptionValues options(kIDFRegPath);
  options.DWord("m_bOutputProbe", static_cast<DWORD>(m_bOutputProbe));
  for (const LONG_SETTING& setting : kLengths)
    options.DWord(setting.pszName, static_cast<DWORD>(this->*setting.pMember));
  return options;
}

std::tm CFunction_OutputIDF::GetStamp() const {
  return LocalNow();
}

// Both texts are finished before anything is saved, and share one time stamp. The path's extension
// is replaced: board.txt gives board.emn and board.emp. When saving fails, nFailed picks the file
// to report, the pane is left as it was and the result is FALSE.
BOOL CFunction_OutputIDF::OutputIdf(CString sPath, IFunctionModuleInfo* pInfo) {
  if (dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData()) == nullptr) return FALSE;
  const CString sBase = PathWithoutExtension(sPath);
  CIdfWriter writer(*this, pInfo);
  writer.Collect();
  const std::tm stamp = GetStamp();
  COutputText board;
  COutputText library;
  writer.WriteBoard(board, stamp);
  writer.WriteLibrary(library, stamp);
  const std::vector<REPORT_FILE> files = {{sBase + ".emn", &board}, {sBase + ".emp", &library}};
  int nFailed = 0;
  if (!SaveFileSet(files, &nFailed)) {
    ReportOpenFailure(files[static_cast<size_t>(nFailed)].sPath);
    return FALSE;
  }
  writer.ShowPane();
  return TRUE;
}

void CFunction_OutputIDF::OnCommand(IFunctionModuleInfo* pInfo) {
  if (pInfo->GetGraphicData() == nullptr) return;
  CResourceScope scope(TestforgeResources());
  COutputIDFDlg dlg;
  // Must come before TakeSettings, which converts the lengths with it.
  dlg.m_pUnitInfo = pInfo->GetUnitInfo();
  dlg.TakeSettings(*this);
  if (dlg.DoModal() != IDOK) return;
  dlg.GiveSettings(*this);
  // Stored before the output runs, so the choices are kept even when the files can't be written.
  Options().StoreConfirmed(m_startOptions);
  OutputIdf(dlg.m_sPath, pInfo);
}

IFunctionModule* CreateFunction_OutputIDF() {
  return new (std::nothrow) CFunction_OutputIDF();
}
