// The drill G-code program with peck drilling, and the Pim programs, one per tool.
#include <IUnitInfo.h>
#include <base/Path.h>
#include <base/Prompt.h>
#include <base/SaveFile.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IDrlFeature.h>
#include <boardkeep/IDrlLayer.h>
#include <common/BoardUnits.h>
#include <corekit/IMath.h>
#include <strakel/Function_OutputDrl.h>
#include <strakel/OutputExcellon.h>

#include <algorithm>

#include "../res/StrakelResource.h"
#include "output/GCodeShared.h"

// Builds machine programs from a drill layer: one G-code text covering the layer's tools, or a
// folder of Pim programs, one for each tool that has drills. Both paths fetch the drills tool by
// tool, reorder them when asked, write only OBJ_DRLHOLE features and take coordinates from
// HolePoint, which compares each hole with the one before. The text is gathered completely before
// SaveFileReplacing stores it. The three depth settings shape the G-code alone, as the Pim depths
// are fixed. Circles and slots raise a flag that is reported once, after saving.
CString CFunction_OutputDrl::OutputGCode_Value(long nValue) {
  if (m_pUnitInfo != nullptr) return m_pUnitInfo->ValueToString(nValue, kUnitMm, kUnitDecimals, FALSE, FALSE);
  CString s;
  s.Format("%2.3f", static_cast<double>(nValue) / UNITS_PER_MM);
  return s;
}

CString CFunction_OutputDrl::OutputGCode_Value(double fValue) {
  return OutputGCode_Value(static_cast<long>(IMath::Long(fValue)));
}

// Leaves out the axis that has not changed, because the control keeps its last value: from (100,
// 200) to (100, 500) only Y is written. A repeated point takes the Y branch, so the row is never
// empty. Callers start q at BOARD_UNSET to get both axes for the first hole.
CString CFunction_OutputDrl::HolePoint(const POINT& p, const POINT& q) {
  CString s;
  if ((p.x == q.x || p.y == q.y) && !m_bNotOmitSameXY) {
    if (p.x == q.x)
      s.Format("Y%s", OutputGCode_Value(static_cast<long>(p.y)).GetString());
    else
      s.Format("X%s", OutputGCode_Value(static_cast<long>(p.x)).GetString());
    return s;
  }
  s.Format("X%sY%s", OutputGCode_Value(static_cast<long>(p.x)).GetString(),
           OutputGCode_Value(static_cast<long>(p.y)).GetString());
  return s;
}

// Numbers run from N1, as the counter is raised before use. Rows sent straight to file.Line, such
// as the percent signs and the tool list, carry no number and use none up.
void CFunction_OutputDrl::OutputGCode_Drl_Row(COutputText& file, CString sLine) {
  if (m_bOutputLN) {
    ++m_nLineNumber;
    CString sNumbered;
    sNumbered.Format("N%d%s", m_nLineNumber, sLine.GetString());
    sLine = sNumbered;
  }
  file.Line(sLine);
}

void CFunction_OutputDrl::OutputGCode_Drl_Z(COutputText& file) {
  const CString sInit = OutputGCode_Value(m_fInitZ);
  OutputGCode_Drl_Row(file, "G0Z" + sInit);
  // The caller has already drilled to one step below m_fInitZ, so pecking goes on from two steps.
  // With 8 mm start, 2 mm step and 10 mm thickness, the pecks end at 4, 2, 0, -2, -4, -6 and -8,
  // and the row after the loop drills to -10.
  double z = m_fInitZ - 2 * m_fZStep;
  for (; z > -m_fThickness; z -= m_fZStep) {
    OutputGCode_Drl_Row(file, "G1Z" + OutputGCode_Value(z));
    OutputGCode_Drl_Row(file, "G0Z" + sInit);
    // The rapid return stops one step above the depth just reached, so the tool never meets uncut
    // material at rapid speed.
    OutputGCode_Drl_Row(file, "Z" + OutputGCode_Value(z + m_fZStep));
  }
  OutputGCode_Drl_Row(file, "G1Z" + OutputGCode_Value(-m_fThickness));
  OutputGCode_Drl_Row(file, "G0Z" + sInit);
}

void CFunction_OutputDrl::ReportUnsupported(IDrlLayer* pLayer) {
  CString sName;
  pLayer->GetName(&sName);
  CString sMessage;
  sMessage.Format(StrakelString(IDS_DRILL_ROUND_SLOT), sName.GetString());
  AfxMessageBox(sMessage);
}

int CFunction_OutputDrl::OutputGCode(IDrlLayer* pLayer, CString sFileName) {
  // OutputGCode_Drl_Z lowers z by this step until it passes the full depth, so a step that is too
  // small has to be refused before any row is built.
  if (m_fZStep < kMinZStep) return FALSE;
  COutputText file;
  m_nLineNumber = 0;
  file.Line("%");
  file.Line("O0000");
  OutputGCode_Drl_Row(file, "G21");
  OutputGCode_Drl_Row(file, "G0G17G40G49G80G90");
  CString s;
  for (int i = 1; i < pLayer->GetToolCount(); ++i) {
    if (!pLayer->GetTool(i, nullptr)) continue;
    s.Format("(TOOL - %d DIA. OFF. - %d LEN. - %d DIA. - %s)", i, i, i,
             OutputGCode_Value(static_cast<long>(pLayer->GetToolSize(i))).GetString());
    file.Line(s);
  }
  CString sQuad = m_nGCodeQuad == -1 ? "" : (m_nGCodeQuad == 0 ? "G54" : "G57");
  bool bUnsupported = false;
  bool bToolWritten = false;
  POINT ptLast = {BOARD_UNSET, BOARD_UNSET};
  const CString sInit = OutputGCode_Value(m_fInitZ);
  const CString sFirstDepth = OutputGCode_Value(m_fInitZ - m_fZStep);
  for (int i = 1; i < pLayer->GetToolCount(); ++i) {
    if (!pLayer->GetTool(i, nullptr)) continue;
    CPtrArray features;
    COutputExcellon::GetDrlsByTool(features, pLayer, i);
    if (features.IsEmpty()) continue;
    if (m_bOptimizeDrlPath) COutputExcellon::OptimizeDrlPath(features);
    // The stop separates two tools: nothing precedes the first one written, and tools without
    // drills cause no extra stop.
    if (m_bAddATC && bToolWritten) OutputGCode_Drl_Row(file, "M00");
    s.Format("T%dM6", i);
    OutputGCode_Drl_Row(file, s);
    bToolWritten = true;
    bool bFirstHole = true;
    for (int k = 0; k < features.GetSize(); ++k) {
      IDrlFeature* pFeature = static_cast<IDrlFeature*>(features[k]);
      const int nType = pFeature->GetTypeCode();
      if (nType == OBJ_DRLCIRCLE || nType == OBJ_DRLSLOT) bUnsupported = true;
      if (nType != OBJ_DRLHOLE) continue;
      POINT c;
      pFeature->GetCenter(&c);
      const CString sPoint = HolePoint(c, ptLast);
      if (bFirstHole) {
        s.Format("G0G90%s%sA0.S5000M3", sQuad.GetString(), sPoint.GetString());
        OutputGCode_Drl_Row(file, s);
        // The coordinate system word goes out once, with the first hole of the program.
        sQuad.Empty();
        OutputGCode_Drl_Row(file, "G43H2Z" + sInit);
        OutputGCode_Drl_Row(file, "G1Z" + sFirstDepth + "F1200.");
        bFirstHole = false;
      } else {
        // No G word is needed: the previous hole ended with a G0 retract, which is still in force,
        // so this is a rapid move at the start height.
        OutputGCode_Drl_Row(file, sPoint);
        OutputGCode_Drl_Row(file, "G1Z" + sFirstDepth);
      }
      OutputGCode_Drl_Z(file);
      ptLast = c;
    }
  }
  OutputGCode_Drl_Row(file, "M5");
  OutputGCode_Drl_Row(file, "G91G28Z0.");
  OutputGCode_Drl_Row(file, "G28X0.Y0.A0.");
  OutputGCode_Drl_Row(file, "M30");
  file.Line("%");
  if (!SaveFileReplacing(vx::NormalizePath(sFileName), file)) {
    ReportUnwritable(sFileName);
    return FALSE;
  }
  if (bUnsupported) ReportUnsupported(pLayer);
  return TRUE;
}

int CFunction_OutputDrl::OutputPimTool(IDrlLayer* pLayer, const CString& sFolder, int nTool, bool& bUnsupported) {
  CPtrArray features;
  COutputExcellon::GetDrlsByTool(features, pLayer, nTool);
  if (features.IsEmpty()) return TRUE;
  if (m_bOptimizeDrlPath) COutputExcellon::OptimizeDrlPath(features);
  COutputText file;
  file.Line("%,MX--,");
  file.Line("G00 G53 Z-3S12000M03M09");
  file.Line("G17G90G71");
  file.Line(";This post is for cimatron");
  CString s;
  s.Format(";(D = %s, R=0.0)", OutputGCode_Value(static_cast<long>(pLayer->GetToolSize(nTool))).GetString());
  file.Line(s);
  for (const char* pszLine : {"G54", "G43D1", "G04K500", "G51E0.01", "G00X0.Y0."}) file.Line(pszLine);
  POINT ptLast = {BOARD_UNSET, BOARD_UNSET};
  for (int k = 0; k < features.GetSize(); ++k) {
    IDrlFeature* pFeature = static_cast<IDrlFeature*>(features[k]);
    const int nType = pFeature->GetTypeCode();
    if (nType == OBJ_DRLCIRCLE || nType == OBJ_DRLSLOT) bUnsupported = true;
    if (nType != OBJ_DRLHOLE) continue;
    POINT c;
    pFeature->GetCenter(&c);
    const CString sPoint = HolePoint(c, ptLast);
    // Testing ptLast rather than k finds the first hole really written, even when slots come
    // before it in the list.
    file.Line(ptLast.x == BOARD_UNSET ? "G00" + sPoint + "Z20." : sPoint);
    file.Line("Z1.2");
    file.Line("G01Z0.08F1500");
    // Depths are counted in whole hundredths, so 89 passes add up without drift. The first goes
    // rapidly to 1.08, which is 1.00 above the 0.08 already drilled, and feeds to -0.04; the last
    // starts at -9.48 and is held at -10.50 instead of -10.60.
    for (int nDepth = 108; nDepth >= -948; nDepth -= 12) {
      file.Line("G00Z5.");
      s.Format("Z%.2f", nDepth / 100.0);
      file.Line(s);
      s.Format("G01Z%.2f", std::max(nDepth - 112, -1050) / 100.0);
      file.Line(s);
    }
    file.Line("G00Z20.");
    ptLast = c;
  }
  for (const char* pszLine : {"G53Z-5", "M05M09", "G53X-5Y-5", "M30", "%,MX--,"}) file.Line(pszLine);
  CString sFileName;
  sFileName.Format("%s/%.6d.pim", sFolder.GetString(), nTool);
  if (SaveFileReplacing(vx::NormalizePath(sFileName), file)) return TRUE;
  ReportUnwritable(sFileName);
  return FALSE;
}

// The first tool that cannot be saved ends the run, and programs already written for earlier tools
// stay in the folder.
int CFunction_OutputDrl::OutputPim(IDrlLayer* pLayer, CString sFolder) {
  const CString sPath = vx::NormalizePath(sFolder);
  if (!PathFileExists(sPath) && !CreateDirectory(sPath)) {
    AfxMessageBox(StrakelString(IDS_FAIL_TO_CREATE_DIRECTORY) + "--" + sFolder);
    return FALSE;
  }
  bool bUnsupported = false;
  for (int i = 1; i < pLayer->GetToolCount(); ++i) {
    if (!pLayer->GetTool(i, nullptr)) continue;
    if (!OutputPimTool(pLayer, sFolder, i, bUnsupported)) return FALSE;
  }
  if (bUnsupported) ReportUnsupported(pLayer);
  return TRUE;
}
