// The mill G-code program (cutting in passes of the tool's step, through-cuts optionally
// finished with a tool of their own) and the Pim programs, one per tool.
#include <IProgressBar.h>
#include <IUnitInfo.h>
#include <base/Path.h>
#include <base/Prompt.h>
#include <base/SaveFile.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IMillLayer.h>
#include <boardkeep/IMillPoly.h>
#include <common/BoardUnits.h>
#include <common/Saturate.h>
#include <strakel/Function_OutputMill.h>

#include <algorithm>
#include <cstdint>

#include "../res/StrakelResource.h"
#include "output/GCodeShared.h"

namespace {

// A through-cut goes this far (0.5 mm) below the plate.
constexpr int64_t kThroughExtra = 1969;
// A remainder below this (0.3 mm) is cut together with the first step.
constexpr int64_t kThinRemainder = 1181;
constexpr int kGCodeFeed = 200;
constexpr int kPimFeed = 1350;
constexpr int kDefaultSpindle = 6000;
// 2 mm, on the scale where the 0.5 mm above is 1969.
constexpr long kDefaultStep = 7874;
// Separate through-cut tools are numbered above both this and the layer's last tool index, so the
// first of them is at least T11.
constexpr int kNoThroughTool = 10;

// Such a point is not a position but a break in the path: the tool lifts there and plunges again
// at the next real point.
bool IsPenUp(const POINT& p) {
  return p.x == BOARD_UNSET && p.y == BOARD_UNSET;
}

}  // namespace

CString CFunction_OutputMill::OutputGCode_Value(long nValue) {
  CString s;
  if (m_pUnitInfo != nullptr)
    s = m_pUnitInfo->ValueToString(nValue, kUnitMm, 3, FALSE, FALSE);
  else
    s.Format("%.3f", static_cast<double>(nValue) / UNITS_PER_MM);
  // Without a decimal point the zeros are part of the number: trimming would turn 100 into 1.
  if (s.Find('.') < 0) return s;
  // The point itself stays: 1.500 becomes 1.5 and 2.000 becomes "2.".
  int nEnd = s.GetLength();
  while (nEnd > 0 && s[nEnd - 1] == '0') --nEnd;
  return s.Left(nEnd);
}

void CFunction_OutputMill::OutputLN(COutputText& file) {
  if (!m_bOutputLN) return;
  ++m_nLineNumber;
  CString s;
  s.Format("N%d", m_nLineNumber);
  file.Text(s);
}

// Rows take a number when numbering is on; the % line and the tool list go straight to the file
// and stay unnumbered.
void CFunction_OutputMill::Row(COutputText& file, const CString& sText) {
  OutputLN(file);
  file.Line(sText);
}

// Pass 0 picks features by their main tool, pass 1 the OBJ_MILLPOLY ones whose accurate path is
// cut with nTool. The list is added to, not cleared, and the result is its whole size, so a caller
// must start with an empty list or one that an earlier call left empty.
int CFunction_OutputMill::GetMills(IMillLayer* pLayer, int nTool, CPtrArray& out, int nPass) {
  for (int i = 0; i < pLayer->GetFeatureCount(); ++i) {
    IMillFeature* pFeature = pLayer->GetFeature(i);
    if (pFeature == nullptr || pFeature->IsDeleted()) continue;
    if (nPass == 0) {
      if (pFeature->GetTool() == nTool) out.Add(pFeature);
      continue;
    }
    if (pFeature->GetTypeCode() != OBJ_MILLPOLY) continue;
    auto* pPoly = static_cast<IMillPoly*>(pFeature);
    if (pPoly->GetAccurateTool() == nTool && pPoly->GetAccuratePathPointCount() > 0) out.Add(pFeature);
  }
  return static_cast<int>(out.GetSize());
}

int CFunction_OutputMill::HasMillThrough(IMillLayer* pLayer, int nTool) {
  for (int i = 0; i < pLayer->GetFeatureCount(); ++i) {
    IMillFeature* pFeature = pLayer->GetFeature(i);
    if (pFeature != nullptr && !pFeature->IsDeleted() && pFeature->GetTool() == nTool && pFeature->GetZ() == 0)
      return TRUE;
  }
  return FALSE;
}

// Sets the feeds, spindle speed and step that the following cuts read from the members, so it has
// to run before the first cut of each tool. A tool without a record gets the defaults, with a feed
// of 1350 for Pim and 200 for G-code.
void CFunction_OutputMill::TakeTool(IMillLayer* pLayer, int nTool, bool bPim) {
  const int nDefaultFeed = bPim ? kPimFeed : kGCodeFeed;
  MILL_TOOL tool;
  if (!pLayer->GetTool(nTool, &tool)) {
    m_nPlungeFeed = nDefaultFeed;
    m_nCutFeed = nDefaultFeed;
    m_nSpindle = kDefaultSpindle;
    m_nCutStep = kDefaultStep;
    return;
  }
  m_nPlungeFeed = TruncTo<int>(tool.fValue[0]);
  m_nCutFeed = TruncTo<int>(tool.fValue[1]);
  m_nSpindle = TruncTo<int>(tool.fValue[2]);
  m_nCutStep = std::max<long>(tool.nValue, m_nMinCutStep);
  if (bPim && m_nPlungeFeed == 0) m_nPlungeFeed = kPimFeed;
  if (bPim && m_nCutFeed == 0) m_nCutFeed = kPimFeed;
}

void CFunction_OutputMill::OutputGCode_Header(COutputText& file, IMillLayer*) {
  file.Line("%");
  Row(file, "G40 G80 G21 G17");
  // G28 goes home by way of the given height: the initial height when the M00 stops are on,
  // otherwise 0. The tailer does the same.
  Row(file, "G90 G28 Z" + (m_bAddM00 ? OutputGCode_Value(m_nInitZ) : CString("0")) + " M05");
}

void CFunction_OutputMill::OutputGCode_Tool(COutputText& file, IMillLayer* pLayer) {
  CString sItems;
  CArray<int, int> through;
  CString s;
  for (int i = 1; i < pLayer->GetToolCount(); ++i) {
    CPtrArray mills;
    // The second call runs only when the first found nothing, so the shared list is still empty
    // and its size counts the second pass alone.
    if (GetMills(pLayer, i, mills, 0) == 0 && GetMills(pLayer, i, mills, 1) == 0) continue;
    s.Format("T%d - %s", i, OutputGCode_Value(pLayer->GetToolSize(i)).GetString());
    sItems += (sItems.IsEmpty() ? "" : ",") + s;
    if (m_bNewToolThroughOut && HasMillThrough(pLayer, i)) through.Add(i);
  }
  // The same start as in OutputGCode_Through, so the list agrees with the tool changes: a tool
  // count of 6 gives T11, a count of 15 gives T15.
  const int nFirst = std::max(pLayer->GetToolCount(), kNoThroughTool + 1);
  for (int k = 0; k < through.GetSize(); ++k) {
    s.Format("T%d - %s", nFirst + k, OutputGCode_Value(pLayer->GetToolSize(through[k])).GetString());
    sItems += (sItems.IsEmpty() ? "" : ",") + s;
  }
  file.Line("(" + sItems + ")");
}

void CFunction_OutputMill::OutputGCode_Tailer(COutputText& file) {
  const CString sZ = m_bAddM00 ? OutputGCode_Value(m_nInitZ) : CString("0");
  Row(file, "M05");
  Row(file, "G90 G28 Z" + sZ + " M09");
  Row(file, "G28 X0 Y0");
  Row(file, "M30");
}

// bFirst is shared by both passes and the through-cuts, so only the first change of the whole
// program goes without the spindle stop and the M00 pause.
void CFunction_OutputMill::ToolChange(COutputText& file, int& bFirst, int nNumber) {
  if (bFirst) {
    bFirst = 0;
  } else if (m_bAddM00) {
    Row(file, "M05");
    Row(file, "M00");
  }
  CString s;
  s.Format("T%d M06", nNumber);
  Row(file, s);
}

void CFunction_OutputMill::OutputGCode_Path(COutputText& file, IMillLayer* pLayer, int nPass, int& bFirst) {
  if (m_pProgress != nullptr) m_pProgress->Show(TRUE);
  // With 250 features the interval is 2 and the bar steps at every third one; the 1 added below
  // keeps the divisor above zero when there are fewer than 100.
  const int nInterval = pLayer->GetFeatureCount() / 100;
  int nDone = 0;
  for (int i = 1; i < pLayer->GetToolCount(); ++i) {
    CPtrArray mills;
    if (GetMills(pLayer, i, mills, nPass) == 0) continue;
    ToolChange(file, bFirst, i);
    // Makes the first cut after the tool change write the length offset, coolant and spindle
    // start.
    int bNewTool = 1;
    TakeTool(pLayer, i, false);
    for (int k = 0; k < mills.GetSize(); ++k) {
      auto* pFeature = static_cast<IMillFeature*>(mills[k]);
      if (pFeature->GetTypeCode() == OBJ_MILLPOLY)
        OutputGCode_MillPoly(file, static_cast<IMillPoly*>(pFeature), pLayer->GetThickness(), bNewTool, nPass, i);
      if (++nDone % (nInterval + 1) == 0 && m_pProgress != nullptr) m_pProgress->StepIt();
    }
  }
  if (m_pProgress != nullptr) m_pProgress->Show(FALSE);
}

// Cuts one path in passes of increasing depth. With a step of 7874, a depth of 20000 is cut at
// 7874, 15748 and 20000. A depth of 16500 leaves a thin remainder of 752, which joins the first
// pass: 8626, then 16500.
void CFunction_OutputMill::OutputGCode_MillPoly(COutputText& file, IMillPoly* pPoly, long nThickness, int& bNewTool,
                                                int nPass, int nTool) {
  const POINT* pPath = nPass == 0 ? pPoly->GetPath() : pPoly->GetAccuratePath();
  const int nCount = nPass == 0 ? pPoly->GetPathPointCount() : pPoly->GetAccuratePathPointCount();
  if (pPath == nullptr || nCount < 2) return;
  const bool bThrough = pPoly->GetZ() == 0;
  const int64_t d = bThrough ? static_cast<int64_t>(nThickness) + kThroughExtra : pPoly->GetZ();
  // Only pass 0 defers, because OutputGCode_Through cuts the main path with a number derived from
  // the main tool.
  const bool bDeferred = bThrough && m_bNewToolThroughOut && nPass == 0;
  // TakeTool does not hold the default step to the minimum, so the limit is applied again here.
  const int64_t s = std::max<int64_t>(m_nCutStep, m_nMinCutStep);
  const int64_t r = d % s;
  int64_t f = s;
  // When the last pass is deferred, the remainder goes first so that a full step is left for the
  // other tool: 20000 is cut here at 4252 and 12126. If the step exceeds the depth, r equals d and
  // the loop below cuts nothing.
  if (r < kThinRemainder && s + r <= d)
    f = s + r;
  else if (s > d || bDeferred)
    f = r;
  // Stops short of d; the pass at the exact final depth is either written below or put off.
  for (int64_t z = f; z < d; z += s) DoOutputGCode_MillPoly(file, pPath, nCount, z, bNewTool, nTool);
  if (!bDeferred) {
    DoOutputGCode_MillPoly(file, pPath, nCount, d, bNewTool, nTool);
    return;
  }
  // The two lists run in parallel: entry k of one belongs to entry k of the other, so they must be
  // filled and cleared together.
  m_throughPolys.Add(pPoly);
  m_throughDepths.Add(d);
}

void CFunction_OutputMill::DoOutputGCode_MillPoly(COutputText& file, const POINT* pPoints, int nCount, long nDepth,
                                                  int& bNewTool, int nTool) {
  const CString sInitZ = OutputGCode_Value(m_nInitZ);
  bool bDown = false;
  bool bFirstMove = false;
  CString s;
  for (int i = 0; i < nCount; ++i) {
    const POINT& p = pPoints[i];
    if (IsPenUp(p)) {
      if (bDown) Row(file, "G0  Z" + sInitZ);
      bDown = false;
      continue;
    }
    const CString sXY = "X" + OutputGCode_Value(p.x) + "Y" + OutputGCode_Value(p.y);
    if (bDown) {
      // The plunge feed stays in force until another F is given, so the first move after each
      // plunge has to set the cutting feed.
      if (bFirstMove)
        s.Format("%sF%d.", sXY.GetString(), m_nCutFeed);
      else
        s = sXY;
      Row(file, s);
      bFirstMove = false;
      continue;
    }
    Row(file, "G90 G00 " + (m_bPim ? CString() : m_sQuad) + sXY);
    // The work offset is written with the first rapid move of the program and then emptied, so it
    // is not repeated.
    if (!m_bPim) m_sQuad.Empty();
    if (bNewTool) {
      // The Pim header has already started the spindle, so only the length offset row is needed
      // here.
      if (m_bPim) {
        file.Line("G43 Z" + sInitZ);
      } else {
        s.Format("G43 H%d Z%s", nTool, sInitZ.GetString());
        Row(file, s);
        Row(file, "M08");
        s.Format("S%d M03", m_nSpindle);
        Row(file, s);
      }
      bNewTool = 0;
    }
    // Depths are counted downwards from Z0, hence the minus sign. G01 stays in force, which lets
    // the following points be written as bare coordinates.
    s.Format("G01 Z%s F%d.", OutputGCode_Value(-nDepth).GetString(), m_nPlungeFeed);
    Row(file, s);
    bDown = true;
    bFirstMove = true;
  }
  // Lifts the tool so that the rapid move to the next path does not cross the plate at cutting
  // depth.
  if (bDown) Row(file, "G0  Z" + sInitZ);
}

void CFunction_OutputMill::OutputGCode_Through(COutputText& file, IMillLayer* pLayer, int& bFirst) {
  int nNumber = std::max(pLayer->GetToolCount() - 1, kNoThroughTool);
  int nLastTool = -1;
  int bNewTool = 0;
  for (int k = 0; k < m_throughPolys.GetSize(); ++k) {
    auto* pPoly = static_cast<IMillPoly*>(m_throughPolys[k]);
    // OutputGCode_Path collects the cuts tool by tool, so those of one tool lie together and each
    // change of tool takes the next number. Feeds and speed still come from the original tool.
    if (pPoly->GetTool() != nLastTool) {
      nLastTool = pPoly->GetTool();
      ToolChange(file, bFirst, ++nNumber);
      bNewTool = 1;
      TakeTool(pLayer, nLastTool, false);
    }
    DoOutputGCode_MillPoly(file, pPoly->GetPath(), pPoly->GetPathPointCount(), static_cast<long>(m_throughDepths[k]),
                           bNewTool, nNumber);
  }
}

int CFunction_OutputMill::OutputGCode(IMillLayer* pLayer, CString& sFileName) {
  m_bPim = 0;
  m_sQuad = m_bAddQuad ? (m_iGCodeQuad == 0 ? "G54 " : "G57 ") : "";
  COutputText file;
  OutputGCode_Header(file, pLayer);
  OutputGCode_Tool(file, pLayer);
  m_throughPolys.RemoveAll();
  m_throughDepths.RemoveAll();
  // The passes share this flag and must run in this order: pass 0 fills the through-cut lists that
  // OutputGCode_Through empties into the program last.
  int bFirst = 1;
  OutputGCode_Path(file, pLayer, 0, bFirst);
  OutputGCode_Path(file, pLayer, 1, bFirst);
  if (m_bNewToolThroughOut && !m_throughPolys.IsEmpty()) OutputGCode_Through(file, pLayer, bFirst);
  OutputGCode_Tailer(file);
  m_throughPolys.RemoveAll();
  m_throughDepths.RemoveAll();
  if (SaveFileReplacing(vx::NormalizePath(sFileName), file)) return TRUE;
  ReportUnwritable(sFileName);
  return FALSE;
}

void CFunction_OutputMill::OutputPim_Header(COutputText& file, long nToolSize) {
  file.Line("%,MX--,");
  file.Line("G00 G53 S13000 M03 M09");
  file.Line("G17G90G71");
  file.Line(";This post is for cimatron");
  file.Line(";(D = " + OutputGCode_Value(nToolSize) + ", R=0.0)");
  for (const char* pszLine : {"G54", "G43D1", "G04K500", "G51E0.01", "G00X0.Y0."}) file.Line(pszLine);
}

void CFunction_OutputMill::OutputPim_Tailer(COutputText& file) {
  for (const char* pszLine : {"M05", "G90 M09", "X0 Y0", "M30", "%,MX--,"}) file.Line(pszLine);
}

int CFunction_OutputMill::OutputPimTool(IMillLayer* pLayer, const CString& sFolder, int nTool) {
  const int bOutputLN = m_bOutputLN;
  const int bNewToolThroughOut = m_bNewToolThroughOut;
  m_bOutputLN = 0;
  // No separate through-cut stage follows in a Pim program, so a deferred last pass would never be
  // written. Both settings are put back before saving, so either return leaves them as they were.
  m_bNewToolThroughOut = 0;
  COutputText file;
  OutputPim_Header(file, pLayer->GetToolSize(nTool));
  m_throughPolys.RemoveAll();
  m_throughDepths.RemoveAll();
  TakeTool(pLayer, nTool, true);
  const int nInterval = pLayer->GetFeatureCount() / 100;
  for (int nPass = 0; nPass < 2; ++nPass) {
    int bNewTool = 1;
    if (m_pProgress != nullptr) m_pProgress->Show(TRUE);
    CPtrArray mills;
    GetMills(pLayer, nTool, mills, nPass);
    for (int k = 0; k < mills.GetSize(); ++k) {
      auto* pFeature = static_cast<IMillFeature*>(mills[k]);
      if (pFeature->GetTypeCode() == OBJ_MILLPOLY)
        OutputGCode_MillPoly(file, static_cast<IMillPoly*>(pFeature), pLayer->GetThickness(), bNewTool, nPass, nTool);
      if ((k + 1) % (nInterval + 1) == 0 && m_pProgress != nullptr) m_pProgress->StepIt();
    }
    if (m_pProgress != nullptr) m_pProgress->Show(FALSE);
  }
  OutputPim_Tailer(file);
  m_bOutputLN = bOutputLN;
  m_bNewToolThroughOut = bNewToolThroughOut;
  CString sFileName;
  // The number is padded to six digits: tool 3 gives 000003.pim.
  sFileName.Format("%s/%.6d.pim", sFolder.GetString(), nTool);
  if (SaveFileReplacing(vx::NormalizePath(sFileName), file)) return TRUE;
  ReportUnwritable(sFileName);
  return FALSE;
}

// Writes one program for each tool that has something to cut. The first file that cannot be saved
// ends the run, and programs already written stay in the folder.
int CFunction_OutputMill::OutputPim(IMillLayer* pLayer, CString& sFolder) {
  const CString sPath = vx::NormalizePath(sFolder);
  if (!PathFileExists(sPath) && !CreateDirectory(sPath)) {
    AfxMessageBox(StrakelString(IDS_FAIL_TO_CREATE_DIRECTORY) + "--" + sFolder);
    return FALSE;
  }
  m_bPim = 1;
  for (int i = 1; i < pLayer->GetToolCount(); ++i) {
    CPtrArray mills;
    if (GetMills(pLayer, i, mills, 0) == 0 && GetMills(pLayer, i, mills, 1) == 0) continue;
    if (!OutputPimTool(pLayer, sFolder, i)) return FALSE;
  }
  return TRUE;
}
