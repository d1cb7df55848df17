// The Flying Teradyne files: the part entries of big parts, the P, L and J records of the board
// file with their fixed-column texts, and the short file's header.
#include <corekit/LenientNumber.h>
#include <IFunctionModuleInfo.h>
#include <IOutputWnd.h>
#include <base/SaveFile.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPhysicLayer.h>
#include <common/BoardUnits.h>
#include <testforge/OutputFlyingTeradyne.h>
#include <testforge/OutputIctTest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "netlist/NetListText.h"
#include "res/FlyingResource.h"
#include "vendor/StepText.h"

namespace {

// Composes and saves the Flying Teradyne board file and its short file. PrepareOutput splits parts
// with high pin numbers into several entries, after which m_aParts and m_aPinBlock run in parallel
// and an entry's position plus one is its number in the P and L records. Output checks that the
// numbers fit their columns, composes both texts in memory and then saves them. While composing,
// PointText notes the first coordinate that is too wide in m_sTooWide, and Output refuses the job
// if there is one. Nets are numbered the same way in L and J records.
constexpr int kBlockSize = 999;
// The columns of each coordinate of a record.
constexpr int kCoordinateWidth = 8;
// The highest part entry and net number the five columns of a record hold.
constexpr int kMaxRecordNumber = 99999;

// Parts of these classes get no entry, and so no P or L records either.
bool IsLeftOut(int nClass) {
  return nClass == 11 || nClass == 21 || nClass == 28 || nClass == 29;
}

/// The class with resistor networks taken as RESISTOR and capacitor networks as CAPACITOR.
int EffectiveClass(int nClass) {
  if (nClass == 4 || (nClass >= 22 && nClass <= 24)) return 3;
  if (nClass == 6 || (nClass >= 25 && nClass <= 27)) return 5;
  return nClass;
}

// Expects a class that has been through EffectiveClass; networks passed in directly would end up
// as "CN", like every class not listed.
const char* TypeCode(int nClass) {
  switch (nClass) {
    case 0: return "IC";
    case 1:
    case 8: return "D";
    case 2: return "N";
    case 3: return "R";
    case 5: return "C";
    case 7: return "DZ";
    case 9:
    case 14:
    case 16: return "J";
    case 10: return "BTT";
    case 12: return "RY";
    case 13: return "F";
    case 15: return "X";
    case 18: return "TP";
    case 19: return "T";
    case 20: return "RV";
    default: return "CN";
  }
}

// The next larger unit, or null when the table has none, as for "Mo", "F" or an unknown text.
const char* StepUp(const CString& sUnit) {
  static const char* const kSteps[][2] = {{"o", "Ko"}, {"Ko", "Mo"}, {"pF", "nF"}, {"nF", "uF"}, {"uF", "mF"},
                                          {"mF", "F"}, {"nH", "uH"}, {"uH", "mH"}, {"mH", "H"}};
  for (const auto& step : kSteps)
    if (sUnit == step[0]) return step[1];
  return nullptr;
}

std::tm LocalTime(std::time_t t) {
  std::tm when{};
  localtime_r(&t, &when);
  return when;
}

}  // namespace

COutputFlyingTeradyne::COutputFlyingTeradyne() = default;

COutputFlyingTeradyne::~COutputFlyingTeradyne() = default;

void COutputFlyingTeradyne::FilterParts(CPartArray& parts) {
  // Goes from the back, so that a removal does not shift entries still to be looked at.
  for (INT_PTR i = parts.GetSize() - 1; i >= 0; --i)
    if (IsLeftOut(parts[i]->GetPartClass())) parts.RemoveAt(i);
}

BOOL COutputFlyingTeradyne::PrepareOutput(IFunctionModuleInfo* pInfo) {
  if (!COutputIctTest::PrepareOutput(pInfo)) return FALSE;
  // Taken before entries are appended, so the loop covers the original parts only and does not
  // split an added entry again.
  const INT_PTR nParts = m_aParts.GetSize();
  m_aPinBlock.RemoveAll();
  // Each original part starts with block 0 and keeps that entry even if none of its pins fall in
  // it.
  m_aPinBlock.SetSize(nParts);
  for (INT_PTR i = 0; i < nParts; ++i) {
    IPart* pPart = m_aParts[i];
    bool abBlock[kMaxPinNumber / kBlockSize + 1] = {};
    bool bOutside = false;
    for (int k = 0; k < pPart->GetPinCount(); ++k) {
      int nNumber = 0;
      if (pPart->GetPin(k, &nNumber) == nullptr) continue;
      if (nNumber < 1 || nNumber > kMaxPinNumber)
        bOutside = true;
      else
        abBlock[(nNumber - 1) / kBlockSize] = true;
    }
    for (int g = 1; g <= kMaxPinNumber / kBlockSize; ++g) {
      if (!abBlock[g]) continue;
      // Both arrays must grow together, as they are read with the same index. Extra entries go to
      // the end, so the original parts keep their numbers.
      m_aParts.Add(pPart);
      m_aPinBlock.Add(static_cast<BYTE>(g));
    }
    // Such pins get no L record; the part is reported and the output goes on.
    if (bOutside && m_pOutputWnd != nullptr) {
      CString sName;
      pPart->GetName(&sName);
      m_pOutputWnd->OutputText(FlyingString(IDS_FLYING_PIN_NO_ENTRY) + vendor::OneLine(sName), nullptr, pPart);
    }
  }
  return TRUE;
}

BOOL COutputFlyingTeradyne::Output(const CString& sFolder, IFunctionModuleInfo* pInfo) {
  m_sFolder = sFolder;
  if (!PrepareOutput(pInfo)) return FALSE;
  const CString sTitle = netlist::BoardTitle(pInfo);
  // m_clock, when set, replaces the system time. One reading serves both files, so their headers
  // agree.
  const std::tm now = LocalTime(m_clock ? m_clock() : std::time(nullptr));
  IOutputWnd* pOutput = pInfo->GetOutputWnd();
  auto fail = [pOutput](const CString& sText) {
    if (pOutput != nullptr) pOutput->OutputText(sText, nullptr, nullptr);
    return FALSE;
  };
  // Both files are composed before either is written: a number wider than its columns would
  // shift every field after it, and a refused board file leaves no file of the job at all.
  const CString sRefusal = NumberingRefusal();
  // Checked before composing, since entry and net numbers beyond five digits would break the
  // columns of the records.
  if (!sRefusal.IsEmpty()) return fail(sRefusal);
  COutputText esf;
  ComposeEsf(esf, sTitle, now);
  // m_sTooWide is known only after ComposeEsf has placed the coordinates, so this test cannot move
  // up.
  if (!m_sTooWide.IsEmpty()) return fail(FlyingString(IDS_FLYING_TOO_WIDE) + m_sTooWide);
  COutputText esh;
  ComposeEsh(esh, sTitle, now);
  BOOL bDone = TRUE;
  if (!SaveMainFile(esf, pInfo, ".Esf")) bDone = fail("Output ESF File Fail.");
  // Tried even if the first file could not be saved; either failure makes the result FALSE.
  if (!SaveMainFile(esh, pInfo, ".Esh")) bDone = fail("Output ESH File Fail.");
  return bDone;
}

CString COutputFlyingTeradyne::NumberingRefusal() const {
  if (m_aParts.GetSize() > kMaxRecordNumber) {
    CString sName;
    // Index 99999 is the entry that would get number 100000, the first that no longer fits, so the
    // message names that part.
    m_aParts[kMaxRecordNumber]->GetName(&sName);
    return FlyingString(IDS_FLYING_TOO_MANY_ENTRIES) + vendor::OneLine(sName);
  }
  if (m_pGraphicData != nullptr && m_pGraphicData->GetNetCount() > kMaxRecordNumber) {
    CString sNet;
    m_pGraphicData->GetNetName(&sNet, kMaxRecordNumber);
    return FlyingString(IDS_FLYING_TOO_MANY_NETS) + vendor::OneLine(sNet);
  }
  return CString();
}

void COutputFlyingTeradyne::ComposeEsh(COutputText& file, const CString& sTitle, const std::tm& now) {
  // The short file consists of this comment header alone.
  vendor::WriteLines(file,
                     "C ----------------------\nC SHORT FILE, JOB : %s\nC %d-%.2d-%.2d %.2d:%.2d:%.2d\n"
                     "C ----------------------\n",
                     sTitle.GetString(), now.tm_year + 1900, now.tm_mon + 1, now.tm_mday, now.tm_hour, now.tm_min,
                     now.tm_sec);
}

void COutputFlyingTeradyne::ComposeEsf(COutputText& file, const CString& sTitle, const std::tm& now) {
  const int nYear = now.tm_year + 1900;
  const int nMonth = now.tm_mon + 1;
  // Cleared for each run, or a refusal from an earlier one would stop this one too.
  m_sTooWide.Empty();
  vendor::WriteLines(file,
                     "C ----------------------\nC %s\nC %d-%.2d-%.2d %.2d:%.2d:%.2d\nC ----------------------\n"
                     "S%d-%.2d-%.2d%.5d%.5d00VER1.30\n",
                     sTitle.GetString(), nYear, nMonth, now.tm_mday, now.tm_hour, now.tm_min, now.tm_sec, nYear, nMonth,
                     now.tm_mday, static_cast<int>(m_aParts.GetSize()),
                     m_pGraphicData == nullptr ? 0 : m_pGraphicData->GetNetCount());
  // Two passes, so that the P records of all entries come before the first L record. The entry
  // count in the header includes the added entries of split parts.
  for (int e = 0; e < static_cast<int>(m_aParts.GetSize()); ++e) WritePartRecord(file, e);
  for (int e = 0; e < static_cast<int>(m_aParts.GetSize()); ++e) WritePinRecords(file, e);
  WriteNetRecords(file);
}

// Gives eight columns, zero-filled with any minus sign in front: 12.5 mm becomes "0012.500" and
// -3.25 mm becomes "-003.250". The result is longer from 10000 mm up or -1000 mm down; it is not
// cut here, and PointText notices it by its length.
CString COutputFlyingTeradyne::MillimetreText(long long nValue) {
  CString sNumber;
  sNumber.Format("%.3f", static_cast<double>(nValue) * MM_PER_UNIT);
  CString sText;
  sText.Format("%*s", kCoordinateWidth, sNumber.GetString());
  const int nMinus = sText.Find('-');
  // The sign is moved to the first column before the zeros go in; otherwise they would stand in
  // front of it.
  if (nMinus >= 0) {
    sText.SetAt(nMinus, ' ');
    sText.SetAt(0, '-');
  }
  for (int i = 0; i < 3 && i < sText.GetLength(); ++i)
    if (sText[i] == ' ') sText.SetAt(i, '0');
  return sText;
}

CString COutputFlyingTeradyne::ValueField(const CString& sValue, const CString& sUnit) {
  double v = CLenientNumber::Real(sValue.GetString());  // lenient: a value text is its number, then its unit
  CString sStepped = sUnit;
  // At most two steps: 4700 with "o" becomes 4.7 with "Ko" and the field "004.700Ko".
  for (int nStep = 0; nStep < 2 && v >= 1000; ++nStep) {
    v *= 0.001;
    if (const char* pszUp = StepUp(sStepped)) sStepped = pszUp;
  }
  CString sNumber;
  sNumber.Format("%.3f", v);
  CString sField;
  sField.Format("%7s%2s", sNumber.GetString(), sStepped.GetString());
  // Only the first two columns can be padding of the number, which has at least five characters in
  // a width of seven. A blank before a one-letter unit stays, as in "470.000 o".
  for (int i = 0; i < 2; ++i)
    if (sField[i] == ' ') sField.SetAt(i, '0');
  // A value too large for its columns is cut, so that the record keeps its layout.
  return vendor::Cut(sField, 9);
}

CString COutputFlyingTeradyne::GridZone(POINT pt) const {
  auto* pBoard = dynamic_cast<IIctGraphicData*>(m_pGraphicData);
  const ICT_PARA* pPara = pBoard == nullptr ? nullptr : pBoard->GetIctPara();
  // Without a usable region grid each part is put in the first zone, which also keeps the
  // divisions below from a zero count.
  if (pPara == nullptr || pPara->nRegionCountX <= 0 || pPara->nRegionCountY <= 0) return "A1";
  const int nx = pPara->nRegionCountX;
  const int ny = pPara->nRegionCountY;
  const RECT& rc = pPara->rcMapRegion;
  // The added 1 keeps the far edge inside the last cell. With a width of 1000 and 4 columns a cell
  // is 251 wide, so offset 1000 falls in column 3, where 250 would give 4.
  const long long nWidth = (static_cast<long long>(rc.right) - rc.left) / nx + 1;
  const long long nHeight = (static_cast<long long>(rc.bottom) - rc.top) / ny + 1;
  long long nColumn = nWidth == 0 ? 0 : (static_cast<long long>(pt.x) - rc.left) / nWidth;
  long long nRow = nHeight == 0 ? 0 : (static_cast<long long>(pt.y) - rc.top) / nHeight;
  // A point outside the map region is counted to the nearest edge cell. This has to come before
  // the mirroring, which expects an index in range.
  nColumn = std::clamp<long long>(nColumn, 0, nx - 1);
  nRow = std::clamp<long long>(nRow, 0, ny - 1);
  if (!pPara->bBottomToTop) nRow = ny - 1 - nRow;
  // Mirrors the index when columns are not counted from the left: of 4 columns, 0 becomes 3 and is
  // written as 'D'.
  if (!pPara->bLeftToRight) nColumn = nx - 1 - nColumn;
  CString sZone;
  sZone.Format("%c%c", static_cast<char>('A' + nColumn), static_cast<char>('1' + nRow));
  return sZone;
}

CString COutputFlyingTeradyne::PointText(POINT pt, const CString& sOwner) {
  ToUserXY(pt);
  const CString sText = MillimetreText(pt.x) + MillimetreText(pt.y);
  // Each coordinate has at least eight characters, so more than 16 together means one is too wide.
  // Only the first owner is kept, for the message in Output.
  if (sText.GetLength() > 2 * kCoordinateWidth && m_sTooWide.IsEmpty()) m_sTooWide = sOwner;
  return sText;
}

void COutputFlyingTeradyne::WritePartRecord(COutputText& file, int nEntry) {
  IPart* pPart = m_aParts[nEntry];
  const int nBlock = m_aPinBlock[nEntry];
  const int nClass = EffectiveClass(pPart->GetPartClass());
  CString sType = TypeCode(nClass);
  CString sName;
  pPart->GetName(&sName);
  sName = vendor::OneLine(sName);
  CString sCut;
  if (nBlock == 0)
    TruncateText(sCut, sName, 10);
  else
    sCut = TruncateText(sCut, sName, 9) + static_cast<char>('@' + nBlock);
  CString asTexts[PART_TEXT_COUNT];
  const BOOL bValues = pPart->GetValues(asTexts);
  const CString sFirst = bValues ? asTexts[PART_TEXT_VALUE] : CString();
  // Nine blanks, as wide as what ValueField returns, so the record keeps its layout for parts
  // without a value.
  CString sField = "         ";
  char cTolerance = ' ';
  if (sFirst.IsEmpty() && (nClass == 3 || nClass == 5 || nClass == 14)) {
    sField = "000.000  ";
  } else if (nClass == 3 || nClass == 5) {
    CString sValue, sUnit, sTolPlus, sTolMinus;
    GetPartValue(pPart, sValue, sUnit, sTolPlus, sTolMinus);
    vendor::OneLineValues(sValue, sUnit, sTolPlus, sTolMinus);
    // A value whose integer part is 0: "0R", "0.47".
    if (nClass == 3 && std::fabs(CLenientNumber::Real(sValue.GetString())) < 1.0) {  // lenient: number, then unit
      // A resistor below 1 is written as type "J", with value and tolerance left blank.
      sType = "J";
    } else {
      sField = ValueField(sValue, sUnit);
      cTolerance = nClass == 3 ? 'K' : 'M';
    }
  }
  CString sNumber = bValues ? vendor::OneLine(asTexts[PART_TEXT_DESCRIPTION]).TrimLeft() : CString();
  // The column is not left blank: a part without a description gets this text.
  if (sNumber.IsEmpty()) sNumber = "NO_POP";
  CString sNumberCut;
  TruncateText(sNumberCut, sNumber, 20);
  POINT ptCentre{};
  pPart->GetCenter(&ptCentre);
  // The number is the entry's index plus one, as in the L records. The last letter but one tells
  // the side: 'A' for bottom, 'B' for top, the same as in the J records.
  vendor::WriteLines(file, "P100%-4s%.5d%-10s%2s%s%c%-20s%s  %cA\n", sType.GetString(), nEntry + 1, sCut.GetString(),
                     GridZone(ptCentre).GetString(), sField.GetString(), cTolerance, sNumberCut.GetString(),
                     PointText(ptCentre, sName).GetString(), pPart->IsOnBottom() ? 'A' : 'B');
}

void COutputFlyingTeradyne::WritePinRecords(COutputText& file, int nEntry) {
  IPart* pPart = m_aParts[nEntry];
  // Makes the pin number relative to its block: in block 1 pin 1000 becomes 1 and pin 1998 becomes
  // 999.
  const long long nOffset = static_cast<long long>(kBlockSize) * m_aPinBlock[nEntry];
  CIntArray positions;
  GetPinOrder(pPart, positions);
  for (INT_PTR i = 0; i < positions.GetSize(); ++i) {
    int nNumber = 0;
    auto* pPad = dynamic_cast<IPad*>(pPart->GetPin(positions[i], &nNumber));
    const long long p = static_cast<long long>(nNumber) - nOffset;
    // Pins of other blocks are skipped here, as they belong to another entry of the same part. The
    // pad test also covers pins that are not pads.
    if (pPad == nullptr || p < 1 || p > kBlockSize) continue;
    const int nNet = pPad->GetNet();
    POINT pt{};
    pPad->GetCenter(&pt);
    // 0 stands for no net; net 0 is therefore written as 1, matching the numbers in
    // WriteNetRecords.
    const long long nNode = nNet < 0 ? 0 : static_cast<long long>(nNet) + 1;
    CString sPin;
    pPart->GetName(&sPin);
    sPin = vendor::OneLine(sPin);
    sPin.AppendFormat(".%d", nNumber);
    vendor::WriteLines(file, "L%.5d%.3d%.5lld00%s1\n", nEntry + 1, static_cast<int>(p), nNode,
                       PointText(pt, sPin).GetString());
  }
}

void COutputFlyingTeradyne::WriteNetRecords(COutputText& file) {
  // A negative count is taken as 0, since it would turn into a huge size for the vectors below.
  const int nNets = m_pGraphicData == nullptr ? 0 : std::max(m_pGraphicData->GetNetCount(), 0);
  std::vector<IPad*> probes(static_cast<size_t>(nNets), nullptr);
  std::vector<bool> bottom(static_cast<size_t>(nNets), false);
  // The order decides which pad stands for a net: a later one replaces an earlier one, so a probe
  // on the bottom wins over one on the top.
  for (ILayer* pSide : {m_pTopLayer, m_pBottomLayer}) {
    auto* pLayer = dynamic_cast<IPhysicLayer*>(pSide);
    const bool bBottom = pSide == m_pBottomLayer;
    for (int l = 0; pLayer != nullptr && l < pLayer->GetLogicLayerCount(); ++l) {
      ILogicLayer* pLogic = pLayer->GetLogicLayer(l);
      for (int i = 0; pLogic != nullptr && i < pLogic->GetPadCount(); ++i) {
        IPad* pPad = pLogic->GetPad(i);
        POINT pt{};
        if (pPad == nullptr || pPad->IsDeleted() || !pPad->GetTestPoint(&pt) || pPad->GetExtInt() != 0) continue;
        const int nNet = pPad->GetNet();
        if (nNet < 0 || nNet >= nNets) continue;
        probes[static_cast<size_t>(nNet)] = pPad;
        bottom[static_cast<size_t>(nNet)] = bBottom;
        // Set for each pad that passes the tests, including one that another pad of its net
        // replaces later.
        pPad->SetItemData(bBottom ? 1 : 0);
      }
    }
  }
  for (int n = 0; n < nNets; ++n) {
    IPad* pPad = probes[static_cast<size_t>(n)];
    // A net without a probe gets no J record. The others keep their numbers, so gaps are normal
    // and the links to the L records hold.
    if (pPad == nullptr) continue;
    POINT pt{};
    if (!pPad->GetTestPoint(&pt)) pPad->GetCenter(&pt);
    CString sNet;
    m_pGraphicData->GetNetName(&sNet, n);
    vendor::WriteLines(file, "J%.5d%.5d%s%c009  \n", n + 1, n + 1, PointText(pt, vendor::OneLine(sNet)).GetString(),
                       bottom[static_cast<size_t>(n)] ? 'A' : 'B');
  }
}
