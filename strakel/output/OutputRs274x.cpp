// The RS-274X layer writer of "OutputGerber": header, the apertures the layer uses, then per
// logic layer its polarity and its pads, lines, arcs, regions and stroked texts, streamed
// statement by statement into a file that replaces the old one only when complete.
#include <IFunctionModuleInfo.h>
#include <IProgressBar.h>
#include <apertory/IDCodeManager.h>
#include <base/Prompt.h>
#include <base/SaveFile.h>
#include <boardkeep/ArcTurn.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IArc.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/IText.h>
#include <common/BoardUnits.h>
#include <common/QvRef.h>
#include <corekit/IMath.h>
#include <strakel/Function_OutputGerber.h>

#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

#include "../res/StrakelResource.h"
#include "ZeroPadded.h"

namespace {

// Numbers the polarity switches of inverted regions across every file of one program run, so
// that no two layer-name statements of a run repeat.
std::atomic<int> g_nInverseLayer{1};

constexpr size_t kFlushSize = 1 << 16;
// Aperture numbers begin at 10; D01, D02 and D03 are the draw, move and flash commands.
constexpr int kMinDCode = 10;

}  // namespace

// Takes its own copy of the number format and picks up the host's services, then hands over to the
// writer for nFormat. pInfo must not be null. A null pHost is accepted but leaves the factory
// null, so DoOutputRs274x returns FALSE, as do the other formats.
int CFunction_OutputGerber::Output(IPhysicLayer* pLayer, int nFormat, _FILE_FORMAT_INFO* pInfo, CString sFileName,
                                   IFunctionModuleInfo* pHost) {
  m_fileFormat = *pInfo;
  m_nFileFormat = nFormat;
  m_pProgress = pHost != nullptr ? pHost->GetProgressBar() : nullptr;
  m_pFactory = pHost != nullptr ? pHost->GetCreateGraphicObj() : nullptr;
  IGraphicData* pData = pHost != nullptr ? pHost->GetGraphicData() : nullptr;
  m_pFonts = pData != nullptr ? pData->GetVectorFont() : nullptr;
  if (m_pProgress) m_pProgress->Show(TRUE);
  int nResult = FALSE;
  switch (nFormat) {
    case 0: nResult = DoOutputRs274x(pLayer, sFileName); break;
    case 1: nResult = DoOutputDPF(pLayer, sFileName); break;
    case 2: nResult = DoOutputFire9XXX(pLayer, sFileName); break;
    default: break;
  }
  if (m_pProgress) m_pProgress->Show(FALSE);
  return nResult;
}

int CFunction_OutputGerber::DoOutputDPF(IPhysicLayer*, CString) {
  return FALSE;
}

int CFunction_OutputGerber::DoOutputFire9XXX(IPhysicLayer*, CString) {
  return FALSE;
}

int CFunction_OutputGerber::DoOutputRs274x(IPhysicLayer* pLayer, CString sFileName) {
  if (pLayer == nullptr || m_pFactory == nullptr) return FALSE;
  const BOOL bSaved = SaveFileReplacing(sFileName, [&](CFile& file) { return WriteRs274x(pLayer, file); });
  // This state belongs to one run: the file is lent only for the callback, and a text pointer left
  // as a key could later match an unrelated feature.
  m_pFile = nullptr;
  m_sBuffer.clear();
  m_textDCodes.clear();
  if (bSaved) return TRUE;
  if (m_bTooWide) {
    CString sMessage;
    sMessage.Format(StrakelString(IDS_GERBER_VALUE_TOO_WIDE), m_nTooWide, m_fileFormat.nIntegar, m_fileFormat.nDecimal);
    AfxMessageBox(sMessage + "--" + sFileName);
  } else {
    AfxMessageBox(StrakelString(IDS_FAIL_TO_OPEN_FILE) + "--" + sFileName);
  }
  return FALSE;
}

// The order matters: Init resets the modal state and sets the scale, the format statement must
// precede the coordinates it describes, and apertures must be defined before a feature selects
// them. Within a logic layer features go out by kind, not in their stored order.
BOOL CFunction_OutputGerber::WriteRs274x(IPhysicLayer* pLayer, CFile& file) {
  m_pFile = &file;
  OutputRs274x_Init(pLayer);
  OutputRs274x_Format();
  OutputRs274x_DCodeManager(pLayer);
  // Arcs carry signed centre offsets: without multi-quadrant mode readers take them as
  // single-quadrant arcs.
  Statement("G75*");
  // Puts the reader at the point Init stored in m_nLastX and m_nLastY, from which omitted and
  // incremental coordinates are worked out.
  Statement("X0Y0D02*");
  for (int i = 0; i < pLayer->GetLogicLayerCount(); ++i) {
    ILogicLayer* pLogic = pLayer->GetLogicLayer(i);
    if (pLogic == nullptr) continue;
    CString s;
    s.Format("%%LNLayer_%d*%%", i + 1);
    Statement(s);
    const int nPolarity = pLogic->GetPolarity();
    Statement(nPolarity != 0 ? "%LPD*%" : "%LPC*%");
    OutputRs274x_Pad(pLogic);
    OutputRs274x_Line(pLogic);
    OutputRs274x_Arc(pLogic);
    OutputRs274x_Surface(pLogic, nPolarity);
    OutputRs274x_Text(pLogic);
  }
  Statement("M02*");
  // Earlier chunks may already have been flushed to the file, so FALSE has to report the whole
  // write as failed.
  if (m_bTooWide) return FALSE;
  Flush();
  return TRUE;
}

void CFunction_OutputGerber::Statement(const char* pszText) {
  m_sBuffer += pszText;
  m_sBuffer += "\r\n";
  if (m_sBuffer.size() >= kFlushSize) Flush();
}

void CFunction_OutputGerber::Flush() {
  if (m_pFile == nullptr || m_sBuffer.empty() || m_bTooWide) return;
  m_pFile->Write(m_sBuffer.data(), static_cast<UINT>(m_sBuffer.size()));
  m_sBuffer.clear();
}

int CFunction_OutputGerber::OutputRs274x_GetFeatureCount(IPhysicLayer* pLayer) {
  int nCount = 0;
  for (int i = 0; i < pLayer->GetLogicLayerCount(); ++i) {
    ILogicLayer* pLogic = pLayer->GetLogicLayer(i);
    if (pLogic != nullptr) nCount += pLogic->GetFeatureCount();
  }
  return nCount;
}

void CFunction_OutputGerber::OutputRs274x_Init(IPhysicLayer* pLayer) {
  m_nCurDCode = -1;
  m_nMode = 0;
  m_nLastX = 0;
  m_nLastY = 0;
  m_nLastDCommand = 0;
  m_nProgressCounter = 0;
  m_bTooWide = false;
  m_sBuffer.clear();
  // Visit steps the bar once its counter exceeds this value: 250 features give 2, so every third
  // visit steps. Below 100 features it is 0 and each visit steps.
  m_nProgressStep = OutputRs274x_GetFeatureCount(pLayer) / 100;
  if (m_pProgress) {
    m_pProgress->SetPos(0);
    CString sName;
    pLayer->GetName(&sName);
    m_pProgress->SetText(sName);
  }
  double fPower = 1.0;
  for (int i = 0; i < m_fileFormat.nDecimal; ++i) fPower *= 10.0;
  // Turns board units into counts of the last decimal place: with 4 decimals in inches, a length
  // of UNITS_PER_INCH becomes 10000.
  m_fScale = fPower / (m_fileFormat.nUnit == 1 ? UNITS_PER_MM : UNITS_PER_INCH);
  m_nLimit = 1;
  // The limit is the first value with too many digits: 2 integer and 4 decimal places give
  // 1000000, so 999999 still fits. The bound of 2^50 stops the product long before it could
  // overflow.
  for (int i = 0; i < m_fileFormat.nIntegar + m_fileFormat.nDecimal && m_nLimit < (1LL << 50); ++i) m_nLimit *= 10;
}

void CFunction_OutputGerber::OutputRs274x_Format() {
  Statement("G04 Creator : Vexa-CAM * ");
  CString s;
  s.Format("%%FS%c%cX%d%dY%d%d*%%", m_fileFormat.nZeroMode == 1 ? 'T' : 'L', m_fileFormat.bAbs != 0 ? 'A' : 'I',
           m_fileFormat.nIntegar, m_fileFormat.nDecimal, m_fileFormat.nIntegar, m_fileFormat.nDecimal);
  Statement(s);
  Statement(m_fileFormat.nUnit == 0 ? "%MOIN*%" : "%MOMM*%");
  Statement("%SFA1.0B1.0*%");
  Statement("%OFA0B0*%");
  Statement("%IPPOS*%");
}

// Texts are drawn as strokes, so each live one gets a circle aperture from its weight. The number
// is remembered per text, because the circle exists only in the private table and the text itself
// is not changed.
void CFunction_OutputGerber::OutputRs274x_SetTextDCode(IPhysicLayer* pLayer, IDCodeManager* pTable) {
  for (int i = 0; i < pLayer->GetLogicLayerCount(); ++i) {
    ILogicLayer* pLogic = pLayer->GetLogicLayer(i);
    if (pLogic == nullptr) continue;
    for (int j = 0; j < pLogic->GetTextCount(); ++j) {
      IText* pText = pLogic->GetText(j);
      if (pText == nullptr || pText->IsDeleted()) continue;
      TEXT_ATTR attr;
      pText->GetAttr(&attr);
      m_textDCodes[pText] = pTable->AddCircle(attr.nWeight, -1, 0);
    }
  }
}

// The map comes first, so a text yields its stroke circle here and other features yield their own
// code. Both the aperture list and the drawing steps ask this method, which keeps definitions and
// selections in agreement.
int CFunction_OutputGerber::FeatureDCode(IFeature* pFeature) {
  const auto it = m_textDCodes.find(pFeature);
  if (it != m_textDCodes.end()) return it->second;
  return static_cast<IGraphicFeature*>(pFeature)->GetDCode();
}

void CFunction_OutputGerber::OutputRs274x_DCodeManager(IPhysicLayer* pLayer) {
  // The texts' apertures go into a private copy, so the layer passed in is left as it was.
  const CQvRef<IDCodeManager> copy(m_pFactory->CreateDCodeManager());
  IDCodeManager* pTable = copy.Get();
  if (pTable == nullptr) return;
  if (pLayer->GetDCodeManager() != nullptr) pTable->CopyFrom(pLayer->GetDCodeManager(), -1, TRUE, 0);
  pTable->MakeMacroNamesUnique();
  OutputRs274x_SetTextDCode(pLayer, pTable);
  // Indexed by D-code and grown to the highest one seen: codes 10 and 25 give size 26, and the
  // loop below then writes just those two, in ascending order.
  std::vector<bool> used;
  for (int i = 0; i < pLayer->GetLogicLayerCount(); ++i) {
    ILogicLayer* pLogic = pLayer->GetLogicLayer(i);
    if (pLogic == nullptr) continue;
    FEATURE_POS pos;
    pLogic->GetHeadPosition(&pos);
    while (pos.nIndex != -1) {
      IFeature* pFeature = pLogic->GetNext(&pos);
      if (pFeature == nullptr || pFeature->IsDeleted()) continue;
      const int nDCode = FeatureDCode(pFeature);
      if (nDCode < kMinDCode) continue;
      if (static_cast<size_t>(nDCode) >= used.size()) used.resize(static_cast<size_t>(nDCode) + 1);
      used[static_cast<size_t>(nDCode)] = true;
    }
  }
  const int nEnd = static_cast<int>(used.size());
  int nMacroCounter = 1;
  for (int n = kMinDCode; n < nEnd; ++n) {
    if (!used[static_cast<size_t>(n)]) continue;
    CString sText;
    pTable->GetRs274xText(n, 0, m_fileFormat.nUnit, &nMacroCounter, &sText);
    // Features select the number all the same: a file that selects an aperture it never
    // defines is refused by readers, so an undefined one is written as a circle of no size,
    // which draws nothing, as the source's zero-size apertures do.
    if (sText.IsEmpty()) sText.Format("%%ADD%dC, 0.000000*%%\n", n);
    // The table ends every statement with a line feed; the file's lines end in CR LF.
    for (const char c : std::string_view(sText.GetString())) {
      if (c == '\n') m_sBuffer += '\r';
      m_sBuffer += c;
    }
    // The fallback above guarantees that sText is not empty, so its last character exists.
    if (sText[sText.GetLength() - 1] != '\n') m_sBuffer += "\r\n";
    if (m_sBuffer.size() >= kFlushSize) Flush();
  }
}

void CFunction_OutputGerber::OutputRs274x_FeatureDCode(IGraphicFeature* pFeature) {
  const int nDCode = FeatureDCode(pFeature);
  if (nDCode == m_nCurDCode || nDCode < kMinDCode) return;
  CString s;
  s.Format("D%d*", nDCode);
  Statement(s);
  m_nCurDCode = nDCode;
}

// Writes the interpolation mode only when it changes. G03, counterclockwise, is the sole arc mode;
// OutputRs274x_Arc reorders its points to suit.
void CFunction_OutputGerber::OutputRs274x_Mode(int nMode) {
  if (nMode == m_nMode) return;
  m_nMode = nMode;
  Statement(nMode == 0 ? "G01*" : "G03*");
}

// Appends one scaled number, rounded to the nearest count. A value that is too wide is still
// appended, but it marks the run as failed, and the first such value is kept for the message.
void CFunction_OutputGerber::OutputRs274x_Value(long nValue, std::string& out) {
  const long long n = std::llround(static_cast<double>(nValue) * m_fScale);
  if (n >= m_nLimit || -n >= m_nLimit) {
    // A value wider than the number format would be read as another place: the file fails.
    if (!m_bTooWide) m_nTooWide = n;
    m_bTooWide = true;
  }
  if (m_fileFormat.nZeroMode == 1) {
    // With trailing zeros omitted a reader places digits from the left, so the leading zeros have
    // to be present: in 2.4 format, 5000 counts need the digits 005000 before any trailing zero is
    // dropped.
    AppendZeroPadded(out, n, m_fileFormat.nIntegar + m_fileFormat.nDecimal, true);
    return;
  }
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, n);
  out.append(buffer, result.ptr);
}

// Coordinates are modal, so an axis that did not move is left out. When neither moved, Y is
// written anyway unless bNoForce is set, because a flash or draw still needs a statement: a first
// pad at 0,0 becomes Y0D03* with leading zeros omitted. The last point is updated here, so each
// call must be followed by writing its text.
void CFunction_OutputGerber::OutputRs274x_PointText(const POINT& point, int bNoForce, std::string& out) {
  out.clear();
  const bool bAbs = m_fileFormat.bAbs != 0;
  if (point.x != m_nLastX) {
    out += 'X';
    OutputRs274x_Value(bAbs ? point.x : point.x - m_nLastX, out);
    m_nLastX = point.x;
  }
  if (point.y != m_nLastY || (out.empty() && bNoForce == 0)) {
    out += 'Y';
    OutputRs274x_Value(bAbs ? point.y : point.y - m_nLastY, out);
    m_nLastY = point.y;
  }
}

void CFunction_OutputGerber::OutputRs274x_Point(const POINT& point, int nDCommand) {
  std::string s;
  OutputRs274x_PointText(point, nDCommand == 2, s);
  if (s.empty()) return;
  if (nDCommand == 1 && m_nLastDCommand == 1) {
    s += '*';
  } else {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "D%.2d*", nDCommand);
    s += buffer;
  }
  m_nLastDCommand = nDCommand;
  Statement(s.c_str());
}

// Counts before it tests, so null and deleted features advance the progress too.
bool CFunction_OutputGerber::Visit(IFeature* pFeature) {
  if (++m_nProgressCounter > m_nProgressStep) {
    m_nProgressCounter = 0;
    if (m_pProgress) m_pProgress->StepIt();
  }
  return pFeature != nullptr && !pFeature->IsDeleted();
}

void CFunction_OutputGerber::OutputRs274x_Pad(ILogicLayer* pLogic) {
  for (int i = 0; i < pLogic->GetPadCount(); ++i) {
    IPad* pPad = pLogic->GetPad(i);
    if (!Visit(pPad)) continue;
    OutputRs274x_FeatureDCode(pPad);
    POINT centre;
    pPad->GetCenter(&centre);
    OutputRs274x_Point(centre, 3);
  }
}

void CFunction_OutputGerber::OutputRs274x_Line(ILogicLayer* pLogic) {
  OutputRs274x_Mode(0);
  for (int i = 0; i < pLogic->GetLineCount(); ++i) {
    ILine* pLine = pLogic->GetLine(i);
    if (!Visit(pLine)) continue;
    OutputRs274x_FeatureDCode(pLine);
    POINT begin;
    POINT end;
    pLine->GetBegin(&begin);
    pLine->GetEnd(&end);
    OutputRs274x_Point(begin, 2);
    OutputRs274x_Point(end, 1);
  }
}

void CFunction_OutputGerber::OutputRs274x_Arc(ILogicLayer* pLogic) {
  OutputRs274x_Mode(1);
  for (int i = 0; i < pLogic->GetArcCount(); ++i) {
    IArc* pArc = pLogic->GetArc(i);
    if (!Visit(pArc)) continue;
    OutputRs274x_FeatureDCode(pArc);
    POINT start;
    POINT end;
    POINT centre;
    pArc->GetStartPoint(&start);
    pArc->GetCenter(&centre);
    // A whole turn or more is its circle, back to its start, as it is drawn: a point past the
    // start would be read as the arc's remainder alone.
    if (IsWholeTurn(pArc->GetSweepAngle())) {
      end = start;
    } else {
      pArc->GetEndPoint(&end);
    }
    if (pArc->GetSweepAngle() < 0) std::swap(start, end);
    OutputRs274x_Point(start, 2);
    std::string s;
    // Forcing a coordinate matters for a full circle, whose end equals its start and would
    // otherwise leave no end point in the statement.
    OutputRs274x_PointText(end, 0, s);
    s += 'I';
    OutputRs274x_Value(centre.x - start.x, s);
    s += 'J';
    OutputRs274x_Value(centre.y - start.y, s);
    s += m_nLastDCommand != 1 ? "D01*" : "*";
    m_nLastDCommand = 1;
    Statement(s.c_str());
  }
}

// Closes the outline itself by drawing back to the first point. It reads pPoints[0] unchecked;
// callers pass at least three points.
void CFunction_OutputGerber::OutputRs274x_Region(const POINT* pPoints, int nCount) {
  Statement("G36*");
  OutputRs274x_Point(pPoints[0], 2);
  for (int i = 1; i < nCount; ++i) OutputRs274x_Point(pPoints[i], 1);
  OutputRs274x_Point(pPoints[0], 1);
  Statement("G37*");
}

void CFunction_OutputGerber::OutputRs274x_Surface(ILogicLayer* pLogic, int nPolarity) {
  OutputRs274x_Mode(0);
  for (int i = 0; i < pLogic->GetSurfaceCount(); ++i) {
    ISurface* pSurface = pLogic->GetSurface(i);
    if (!Visit(pSurface) || pSurface->GetPointCount() < 3) continue;
    OutputRs274x_Region(pSurface->GetPoints(), pSurface->GetPointCount());
    if (pSurface->GetVoidCount() == 0) continue;
    // Voids are painted as regions of opposite polarity over the filled outline: on a dark layer
    // the outline is dark, the voids are clear, and the second call returns to dark for the next
    // surface. The two calls must stay paired, since each one flips nPolarity.
    OutputRs274x_InverseLogic(nPolarity);
    for (int v = 0; v < pSurface->GetVoidCount(); ++v) {
      if (pSurface->GetVoidPointCount(v) >= 3)
        OutputRs274x_Region(pSurface->GetVoidPoints(v), pSurface->GetVoidPointCount(v));
    }
    OutputRs274x_InverseLogic(nPolarity);
  }
}

void CFunction_OutputGerber::OutputRs274x_InverseLogic(int& nPolarity) {
  nPolarity = nPolarity == 0 ? 1 : 0;
  CString s;
  s.Format("%%LNLayer_p%d*%%", g_nInverseLayer++);
  Statement(s);
  Statement(nPolarity != 0 ? "%LPD*%" : "%LPC*%");
}

void CFunction_OutputGerber::OutputRs274x_Text(ILogicLayer* pLogic) {
  OutputRs274x_Mode(0);
  for (int i = 0; i < pLogic->GetTextCount(); ++i) {
    IText* pText = pLogic->GetText(i);
    if (!Visit(pText)) continue;
    OutputRs274x_FeatureDCode(pText);
    OutputRs274x_OneText(pText);
  }
}

void CFunction_OutputGerber::OutputRs274x_OneText(IText* pText) {
  TEXT_ATTR attr;
  pText->GetAttr(&attr);
  int nCount = 0;
  // The first call, without a buffer, asks for the number of points; the second fills a vector of
  // that size.
  pText->GetStrokes(&attr, nullptr, &nCount);
  if (nCount <= 0) return;
  std::vector<POINT> points(static_cast<size_t>(nCount));
  pText->GetStrokes(&attr, points.data(), &nCount);
  bool bPenDown = false;
  for (int i = 0; i < nCount && i < static_cast<int>(points.size()); ++i) {
    const POINT& p = points[static_cast<size_t>(i)];
    // PEN_UP in both coordinates is a separator, not a point. The points A, B, PEN_UP, C, D become
    // a move to A, a draw to B, a move to C and a draw to D.
    if (p.x == IMath::PEN_UP && p.y == IMath::PEN_UP) {
      bPenDown = false;
      continue;
    }
    OutputRs274x_Point(p, bPenDown ? 1 : 2);
    bPenDown = true;
  }
}
