// The Excellon writer: header with the tool table, drill or rout body, end code.
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IDrlCircle.h>
#include <boardkeep/IDrlHole.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IDrlSlot.h>
#include <boardkeep/IMillLayer.h>
#include <boardkeep/IMillPoly.h>
#include <base/Prompt.h>
#include <base/SaveFile.h>
#include <common/BoardUnits.h>
#include <strakel/OutputExcellon.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "../res/StrakelResource.h"
#include "NearestWalk.h"
#include "ZeroPadded.h"

namespace {

// Writes one drill or mill layer as an Excellon file. Output has Compose build the whole text in
// memory, first the header with the tools and then the body tool by tool, and saves it only if
// each number fitted the format. Numbers pass through AppendNumber, which notes the first value
// that is too wide in m_bTooWide and m_nTooWide for Compose to judge at the end. Points leave out
// an axis that has not changed, so the body writers carry the last position along.
double Divisor(const _FILE_FORMAT_INFO& format) {
  return format.nUnit == 1 ? UNITS_PER_MM : UNITS_PER_INCH;
}

}  // namespace

COutputExcellon::COutputExcellon(_FILE_FORMAT_INFO* pFormat, int bOptimizePath, int bKeepBothXY)
    : m_format(*pFormat), m_bOptimizePath(bOptimizePath), m_bKeepBothXY(bKeepBothXY) {
  double fPower = 1.0;
  for (int i = 0; i < m_format.nDecimal; ++i) fPower *= 10.0;
  // Turns board units into counts of the last decimal place. With four decimals fPower is 10000,
  // so an inch becomes 10000.
  m_fScale = fPower / Divisor(m_format);
  double fLimit = fPower;
  for (int i = 0; i < m_format.nIntegar; ++i) fLimit *= 10.0;
  // This is the first magnitude that no longer fits the digits: a 2:4 format gives 1000000, so
  // 999999 still passes. Very large digit counts are capped, because llround could not represent
  // the result.
  m_nLimit = fLimit < 1e18 ? std::llround(fLimit) : std::numeric_limits<long long>::max();
}

COutputExcellon::~COutputExcellon() = default;

bool COutputExcellon::LeadingZerosKept() const {
  return m_format.nZeroMode == 1 || m_format.nZeroMode == 3;
}

void COutputExcellon::AppendNumber(std::string& s, long nValue) {
  const long long nScaled = std::llround(static_cast<double>(nValue) * m_fScale);
  // Only the first value that is too wide is kept, for the message. Writing goes on, and Compose
  // rejects the text when it is complete.
  if (!m_bTooWide && LeadingZerosKept() && (nScaled >= m_nLimit || -nScaled >= m_nLimit)) {
    // Read from the left, a value wider than the number format would be read as another place:
    // the file fails. Read from the right, or with its point, it is read whole.
    m_nTooWide = nScaled;
    m_bTooWide = true;
  }
  switch (m_format.nZeroMode) {
    // Mode 0 drops the leading zeros and keeps the trailing ones: 1.5 with four decimals is
    // written as 15000.
    case 0: {
      char buffer[24];
      const auto result = std::to_chars(buffer, buffer + sizeof buffer, nScaled);
      s.append(buffer, result.ptr);
      return;
    }
    case 1:
    case 3:
      // Mode 1 leaves the trailing zeros out.
      AppendZeroPadded(s, nScaled, m_format.nIntegar + m_format.nDecimal, m_format.nZeroMode == 1);
      return;
    default: {
      // Every other zero mode writes the decimal point.
      CString sNumber;
      // The decimal point form starts from the board value itself and not from the scaled count:
      // 1.5 with four decimals gives 1.5000.
      sNumber.Format("%.*f", m_format.nDecimal, static_cast<double>(nValue) / Divisor(m_format));
      s += sNumber.GetString();
      return;
    }
  }
}

CString COutputExcellon::ToString(long nValue) {
  std::string s;
  AppendNumber(s, nValue);
  return CString(s.c_str());
}

// Writes p with only the axis that differs from q, the point before it. From (100, 200) to (100,
// 350) only Y is written. A point equal to q still gets its Y, so the line is never empty. With
// m_bKeepBothXY both axes are always written.
void COutputExcellon::AppendPoint(std::string& s, const POINT& p, const POINT& q) {
  if ((p.x != q.x && p.y != q.y) || m_bKeepBothXY) {
    s += 'X';
    AppendNumber(s, p.x);
    s += 'Y';
    AppendNumber(s, p.y);
  } else if (p.x == q.x) {
    s += 'Y';
    AppendNumber(s, p.y);
  } else {
    s += 'X';
    AppendNumber(s, p.x);
  }
}

CString COutputExcellon::OutputPoint(const POINT& p, const POINT& q) {
  std::string s;
  AppendPoint(s, p, q);
  return CString(s.c_str());
}

int COutputExcellon::Output(CString sFileName, ILayer* pLayer) {
  COutputText out;
  // Compose has already told the user why it failed, so nothing more is shown and no file is
  // written.
  if (!Compose(sFileName, pLayer, out)) return FALSE;
  if (SaveFileReplacing(sFileName, out)) return TRUE;
  AfxMessageBox(StrakelString(IDS_FAIL_TO_OPEN_FILE) + " -- " + sFileName);
  return FALSE;
}

int COutputExcellon::Compose(const CString& sFileName, ILayer* pLayer, COutputText& out) {
  // The mark is cleared for each file; otherwise one wide value would make every later file of the
  // same writer fail too.
  m_bTooWide = false;
  OutputHeader(out, pLayer);
  if (pLayer->GetLayerKind() == LAYER_KIND_DRILL) {
    OutputDrls(out, static_cast<IDrlLayer*>(pLayer));
  } else {
    // A mill layer is written in two passes, first the ordinary tool paths and then the accurate
    // ones, each with its own tool selections.
    OutputMills(out, static_cast<IMillLayer*>(pLayer), 0);
    OutputMills(out, static_cast<IMillLayer*>(pLayer), 1);
  }
  out.Line("M30");
  // The mark can be set by any coordinate in the body, so it is tested only once the body is
  // complete.
  if (!m_bTooWide) return TRUE;
  CString sMessage;
  sMessage.Format(StrakelString(IDS_GERBER_VALUE_TOO_WIDE), m_nTooWide, m_format.nIntegar, m_format.nDecimal);
  AfxMessageBox(sMessage + " -- " + sFileName);
  return FALSE;
}

void COutputExcellon::OutputHeader(COutputText& out, ILayer* pLayer) {
  out.Line("M48");
  CString s;
  const bool bLeadingKept = m_format.nZeroMode == 1 || m_format.nZeroMode == 3;
  // LZ says that leading zeros are present and TZ that trailing zeros are. The test has to agree
  // with LeadingZerosKept, or readers would put the decimal point elsewhere.
  s.Format("%s,%s%d%d", m_format.nUnit == 1 ? "METRIC" : "INCH", bLeadingKept ? "LZ" : "TZ", m_format.nIntegar,
           m_format.nDecimal);
  out.Line(s);
  // Readers that take the digit counts of the unit line as a hint only find them here.
  s.Format(";FILE_FORMAT=%d:%d", m_format.nIntegar, m_format.nDecimal);
  out.Line(s);
  const bool bDrill = pLayer->GetLayerKind() == LAYER_KIND_DRILL;
  // Only the layer's own kind may be cast to.
  IDrlLayer* pDrl = bDrill ? static_cast<IDrlLayer*>(pLayer) : nullptr;
  IMillLayer* pMill = bDrill ? nullptr : static_cast<IMillLayer*>(pLayer);
  const int nCount = bDrill ? pDrl->GetToolCount() : pMill->GetToolCount();
  for (int i = 1; i < nCount; ++i) {
    DRL_TOOL drl;
    MILL_TOOL mill;
    // Tool numbers start at 1, and an unused number is skipped without renumbering, so the T
    // numbers here match those in the body.
    if (bDrill ? !pDrl->GetTool(i, &drl) : !pMill->GetTool(i, &mill)) continue;
    s.Format("T%.2dC%.3f", i, (bDrill ? drl.nSize : mill.nSize) / Divisor(m_format));
    out.Line(s);
  }
  // The percent sign ends the header. G05 then selects drill mode, which is the state OutputDrls
  // assumes when it starts with bRouted at 0, and G90 makes coordinates absolute.
  out.Line("%");
  out.Line("G05");
  out.Line("G90");
}

void COutputExcellon::GetDrlsByTool(CPtrArray& out, IDrlLayer* pLayer, int nTool) {
  for (int i = 0; i < pLayer->GetFeatureCount(); ++i) {
    IDrlFeature* pFeature = pLayer->GetFeature(i);
    if (!pFeature->IsDeleted() && pFeature->GetTool() == nTool) out.Add(pFeature);
  }
}

void COutputExcellon::OptimizeDrlPath(CPtrArray& features) {
  const int n = static_cast<int>(features.GetSize());
  // With fewer than three features there is nothing worth reordering.
  if (n < 3) return;
  std::vector<POINT> centres(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) static_cast<IDrlFeature*>(features[i])->GetCenter(&centres[static_cast<size_t>(i)]);
  const std::vector<int> order = NearestWalkOrder(centres);
  CPtrArray walked;
  walked.SetSize(n);
  // order holds indices into features. Only the pointers in this array are rearranged; the layer
  // keeps its own order.
  for (int i = 0; i < n; ++i) walked[i] = features[order[static_cast<size_t>(i)]];
  features.Copy(walked);
}

void COutputExcellon::OutputDrls(COutputText& out, IDrlLayer* pLayer) {
  int bRouted = 0;
  // The unset position differs from any real point on both axes, so the first hole is written with
  // X and Y.
  POINT ptLast = {BOARD_UNSET, BOARD_UNSET};
  const POINT ptAbsent = ptLast;
  CString s;
  // One pass over the layer gives every tool its features in layer order, as GetDrlsByTool
  // would one tool at a time.
  std::vector<CPtrArray> byTool(static_cast<size_t>(std::max(pLayer->GetToolCount(), 0)));
  for (int i = 0; i < pLayer->GetFeatureCount(); ++i) {
    IDrlFeature* pFeature = pLayer->GetFeature(i);
    const int nTool = pFeature->GetTool();
    // The range test protects the index into byTool. Tool 0 is left out, just as the tool loops
    // start at 1.
    if (!pFeature->IsDeleted() && nTool > 0 && nTool < static_cast<int>(byTool.size()))
      byTool[static_cast<size_t>(nTool)].Add(pFeature);
  }
  for (int i = 1; i < pLayer->GetToolCount(); ++i) {
    if (!pLayer->GetTool(i, nullptr)) continue;
    CPtrArray& features = byTool[static_cast<size_t>(i)];
    if (features.IsEmpty()) continue;
    if (m_bOptimizePath) OptimizeDrlPath(features);
    s.Format("T%.2d", i);
    out.Line(s);
    for (int k = 0; k < features.GetSize(); ++k) {
      IDrlFeature* pFeature = static_cast<IDrlFeature*>(features[k]);
      const int nType = pFeature->GetTypeCode();
      if (nType != OBJ_DRLHOLE && nType != OBJ_DRLCIRCLE && nType != OBJ_DRLSLOT) continue;
      int bFeatureRouted = 0;
      if (nType == OBJ_DRLCIRCLE) bFeatureRouted = static_cast<IDrlCircle*>(pFeature)->GetFlag() != 0;
      if (nType == OBJ_DRLSLOT) bFeatureRouted = static_cast<IDrlSlot*>(pFeature)->GetFlag() != 0;
      // The mode is written only when it changes, and it carries over from one tool to the next:
      // G01 ahead of routed features, G05 on the way back to drilling.
      if (bFeatureRouted != bRouted) {
        out.Line(bFeatureRouted ? "G01" : "G05");
        bRouted = bFeatureRouted;
      }
      POINT c;
      pFeature->GetCenter(&c);
      if (nType == OBJ_DRLHOLE) {
        AppendPoint(out.Buffer(), c, ptLast);
        out.EndLine();
        ptLast = c;
        continue;
      }
      // Circles and slots are written with both axes and bypass AppendPoint. Forgetting the last
      // position makes the next hole give X and Y in full as well.
      ptLast = ptAbsent;
      if (nType == OBJ_DRLCIRCLE) {
        const long nRadius = static_cast<IDrlCircle*>(pFeature)->GetRadius();
        // The routed form takes the radius after A, the drilled G84 form the diameter: a radius of
        // 500 is passed on as 500 or as 1000.
        if (bFeatureRouted)
          s.Format("G32X%sY%sA%s", ToString(c.x), ToString(c.y), ToString(nRadius));
        else
          s.Format("X%sY%sG84X%s", ToString(c.x), ToString(c.y), ToString(2 * nRadius));
        out.Line(s);
        continue;
      }
      POINT b, e;
      static_cast<IDrlSlot*>(pFeature)->GetBegin(&b);
      static_cast<IDrlSlot*>(pFeature)->GetEnd(&e);
      if (!bFeatureRouted) {
        // A drilled slot is a single G85 line with both ends. A routed one moves to its start,
        // lowers the tool with M15, cuts to the end and raises it with M16.
        s.Format("X%sY%sG85X%sY%s", ToString(b.x), ToString(b.y), ToString(e.x), ToString(e.y));
        out.Line(s);
        continue;
      }
      s.Format("X%sY%s", ToString(b.x), ToString(b.y));
      out.Line(s);
      out.Line("M15");
      s.Format("X%sY%s", ToString(e.x), ToString(e.y));
      out.Line(s);
      out.Line("M16");
    }
  }
}

void COutputExcellon::GetMillsByTool(CPtrArray& out, IMillLayer* pLayer, int nTool, int nPass) {
  for (int i = 0; i < pLayer->GetFeatureCount(); ++i) {
    IMillFeature* pFeature = pLayer->GetFeature(i);
    // Pass 0 collects features by their ordinary tool. Pass 1 considers polygons alone and goes by
    // their accurate tool, so one polygon can appear in both passes under different tools.
    if (nPass == 0) {
      if (!pFeature->IsDeleted() && pFeature->GetTool() == nTool) out.Add(pFeature);
      continue;
    }
    if (pFeature->GetTypeCode() == OBJ_MILLPOLY && static_cast<IMillPoly*>(pFeature)->GetAccurateTool() == nTool)
      out.Add(pFeature);
  }
}

void COutputExcellon::OutputMills(COutputText& out, IMillLayer* pLayer, int nPass) {
  // The position is shared by all tools of the pass and updated by OutputMillPoly, so a polygon
  // may leave out an axis that the previous one ended on.
  POINT ptLast = {BOARD_UNSET, BOARD_UNSET};
  CString s;
  for (int i = 1; i < pLayer->GetToolCount(); ++i) {
    if (!pLayer->GetTool(i, nullptr)) continue;
    CPtrArray features;
    GetMillsByTool(features, pLayer, i, nPass);
    if (features.IsEmpty()) continue;
    s.Format("T%.2d", i);
    out.Line(s);
    out.Line("G40");
    for (int k = 0; k < features.GetSize(); ++k) {
      IMillFeature* pFeature = static_cast<IMillFeature*>(features[k]);
      if (pFeature->GetTypeCode() == OBJ_MILLPOLY)
        OutputMillPoly(out, static_cast<IMillPoly*>(pFeature), nPass, ptLast);
    }
  }
}

void COutputExcellon::OutputMillPoly(COutputText& out, IMillPoly* pPoly, int nPass, POINT& ptLast) {
  const POINT* pPoints = nPass == 0 ? pPoly->GetPath() : pPoly->GetAccuratePath();
  const int nCount = nPass == 0 ? pPoly->GetPathPointCount() : pPoly->GetAccuratePathPointCount();
  bool bPenDown = false;
  for (int i = 0; i < nCount && pPoints != nullptr; ++i) {
    const POINT& p = pPoints[i];
    // An unset point separates two cuts. The path A, B, unset, C, D becomes a rapid to A, tool
    // down, feed to B, tool up, and then the same for C and D. ptLast stays, since the tool has
    // not moved.
    if (p.x == BOARD_UNSET && p.y == BOARD_UNSET) {
      if (bPenDown) out.Line("M16");
      bPenDown = false;
      continue;
    }
    const CString t = OutputPoint(p, ptLast);
    if (bPenDown) {
      out.Line(t);
    } else {
      // The first move of a cut is a rapid; its feed line takes the next point's text.
      out.Line("G00" + t);
      out.Line("M15");
      // No line end is written here, so the next point lands on the same line as its G01. Later
      // points of the cut rely on G01 staying in force.
      out.Text("G01");
      bPenDown = true;
    }
    ptLast = p;
  }
  // A path that does not end in a separator still has its tool down here, and it must be raised
  // before the next rapid move.
  if (bPenDown) out.Line("M16");
}
