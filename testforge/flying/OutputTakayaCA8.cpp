// The CA8 writer's run: preparation, the two side files with their header and reference points,
// the parts it tests, and the overlapped components the user decides about.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IOutputWnd.h>
#include <IProgressBar.h>
#include <base/Prompt.h>
#include <base/ResourceScope.h>
#include <base/SaveFile.h>
#include <base/Time.h>
#include <boardkeep/IFeature.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <common/BoardUnits.h>
#include <common/QvRef.h>
#include <strakel/PhysicLayerEditor.h>
#include <testbench/ISignFootPad.h>
#include <testforge/OutputIctTest.h>
#include <testforge/OutputTakayaCA8.h>

#include "flying/Hundredths.h"
#include "flying/OverlappedComponentDlg.h"
#include "res/FlyingResource.h"
#include "res/TestforgeResource.h"
#include "common/TestPointKinds.h"

namespace {

constexpr int kCustomKind = 5;

IProgressBar* ProgressOf(IFunctionModuleInfo* pInfo) {
  return pInfo == nullptr ? nullptr : pInfo->GetProgressBar();
}

// Both coordinates must hold the unset value; a point with only one of them unset counts as set.
bool IsUnsetPoint(const POINT& pt) {
  return pt.x == BOARD_UNSET && pt.y == BOARD_UNSET;
}

}  // namespace

COutputTakayaCA8::COutputTakayaCA8(const FlyingTakayaWriterArgs& args)
    : m_bOutputIcCap(args.bOutputIcCap),
      m_bOutputIcDiode(args.bOutputIcDiode),
      m_bOutputIcOpen(args.bOutputIcOpen),
      m_bOutputBGAandCustom(args.bOutputBGAandCustom),
      m_bOffsetLayers(args.bOffsetLayers),
      m_bTakayaAddNC(args.bTakayaAddNC),
      m_bOutputGndVccTest(args.bOutputGndVccTest),
      m_iICOpenMethod(args.iICOpenMethod),
      m_nSensorOffset(args.nSensorOffset),
      m_nICOpenMinDist(args.nICOpenMinDist) {
  m_sExtension = ".ca8";
  // The arrays are copied, so the writer does not depend on the caller's arrays afterwards. A null
  // pointer leaves the member array as it was constructed.
  if (args.pSmdOffset != nullptr) m_aSmdOffset.Copy(*args.pSmdOffset);
  if (args.pSmdOffsetThreshold != nullptr) m_aSmdOffsetThreshold.Copy(*args.pSmdOffsetThreshold);
  if (args.pIcOpenParts != nullptr) m_aIcOpenParts.Copy(*args.pIcOpenParts);
  for (int s = 0; s < 2; ++s) m_ptIcOpenG1[s] = m_ptIcOpenG2[s] = POINT{BOARD_UNSET, BOARD_UNSET};
}

COutputTakayaCA8::~COutputTakayaCA8() = default;

// Entries 0 and 1 are the first and second reference record of the top side, 2 and 3 those of the
// bottom side, as WriteReferencePoints reads them.
void COutputTakayaCA8::SetReferencePoints(const BOOL abOutput[4]) {
  for (int i = 0; i < 4; ++i) m_bOutputBRPs[i] = abOutput[i];
}

BOOL COutputTakayaCA8::Output(const CString& sFolder, IFunctionModuleInfo* pInfo) {
  if (pInfo == nullptr) return FALSE;
  // MarkFootPadsUnderParts hands this object to its marker, so it has to be set before parts are
  // filtered.
  m_pCreateObj = pInfo->GetCreateGraphicObj();
  m_sFolder = sFolder;
  // Set once per run; neither WriteSide nor ComposeSide starts it again for the second side.
  m_nStepNo = 1;
  if (!PrepareOutput(pInfo)) return FALSE;
  BuildNetNames();
  IndexPinsByNet();
  PrepareProbePositions(pInfo);
  // Held in a local so that the preparation here and the release after both sides depend on the
  // same decision.
  const bool bNewIcOpen = m_bOutputIcOpen && m_iICOpenMethod == 1;
  if (bNewIcOpen) PrepareIcOpenGround(pInfo);
  CString sBoard;
  GetBoardName(sBoard, pInfo);
  const CString sPath = SafeFileComponent(sBoard);
  IOutputWnd* pOutput = pInfo->GetOutputWnd();
  auto say = [pOutput](const char* pszText) {
    if (pOutput != nullptr) pOutput->OutputText(pszText, nullptr, nullptr);
  };
  say("Output .." + m_sExtension);
  say("Top Side");
  BOOL bResult = WriteSide(sPath, TRUE, pInfo);
  // The bottom side is written only after the top file was saved. The clean-up below runs in
  // either case, so a failed save must not return early from here.
  if (bResult) {
    say("Bottom Side");
    bResult = WriteSide(sPath, FALSE, pInfo);
  }
  if (bNewIcOpen) ReleaseSensorEditors();
  ReleasePositionTables();
  // Layers made during the run change the board itself, so its listeners are told and the window
  // is flagged as modified, even if saving a file failed.
  if (m_bLookLayersMade) {
    TellLayerListeners(pInfo);
    if (pInfo->GetGraphicWnd() != nullptr) pInfo->GetGraphicWnd()->SetModifiedFlag(TRUE);
  }
  return bResult;
}

// The whole side is composed in memory before it is saved. The suffix keeps the two files of a
// board apart, such as name_top.ca8 and name_bot.ca8.
BOOL COutputTakayaCA8::WriteSide(const CString& sPath, BOOL bTop, IFunctionModuleInfo* pInfo) {
  COutputText file;
  ComposeSide(file, bTop, pInfo);
  return SaveOutputFile(m_sFolder, sPath + (bTop ? "_top" : "_bot") + m_sExtension, file);
}

void COutputTakayaCA8::ComposeSide(COutputText& file, BOOL bTop, IFunctionModuleInfo* pInfo) {
  // The side must be set before the header, because WriteHeaderLines picks the reference points by
  // it.
  m_bTopSide = bTop;
  m_pOpenPairsPart = m_pGndPairsPart = nullptr;
  WriteHeader(file, pInfo);
  if (m_bMarkSmd) file.Line("// Pin");
  {
    // The enclosing block ends the progress object before the IC passes begin.
    CHundredths progress(ProgressOf(pInfo), m_aParts.GetSize());
    if (m_bOutputGndVccTest) WriteGndVccTests(file);
    bool bSmdMarked = false;
    for (INT_PTR i = 0; i < m_aParts.GetSize(); ++i) {
      IPart* pPart = m_aParts[i];
      if (IsTestedPart(pPart) && pPart->GetPartClass() != 0) {
        // The heading is written once, before the first tested SMD part. Parts are not regrouped
        // here, so any other part that follows in m_aParts also stands below it.
        if (m_bMarkSmd && !bSmdMarked && pPart->IsSMD()) {
          file.Line("// SMD");
          bSmdMarked = true;
        }
        AddPartSteps(file, pPart, static_cast<int>(i));
      }
      // Steps for skipped parts too, since the total was set from the full part count.
      progress.Step();
    }
  }
  // Each pass starts its own pair memory, so a board's only IC gets its diode steps too.
  if (m_bOutputIcCap) {
    m_bIcCapMode = TRUE;
    m_pGndPairsPart = nullptr;
    AddIcGroundSteps(file, pInfo);
  }
  if (m_bOutputIcDiode) {
    m_bIcCapMode = FALSE;
    m_pGndPairsPart = nullptr;
    AddIcGroundSteps(file, pInfo);
  }
  if (m_bOutputIcOpen) WriteIcOpenTests(file, pInfo);
  WriteSpecialSteps(file, pInfo);
}

// The pin count is checked before the option, so a part with fewer than two pins is left out even
// when BGA and custom parts are wanted.
BOOL COutputTakayaCA8::IsTestedPart(IPart* pPart) const {
  if (pPart->GetPinCount() < 2) return FALSE;
  if (m_bOutputBGAandCustom) return TRUE;
  const int nKind = pPart->GetKind();
  return nKind != kBgaKind && nKind != kCustomKind;
}

void COutputTakayaCA8::WriteHeader(COutputText& file, IFunctionModuleInfo*) {
  WriteHeaderLines(file, "PCB");
}

void COutputTakayaCA8::WriteHeaderLines(COutputText& file, const char* pszBoard) {
  // A clock set in m_clock replaces the system time, which makes the date line repeatable.
  const CTime now(m_clock ? m_clock() : std::time(nullptr));
  file.Line("// Generated by Vexa-RUR3.0 on " + now.Format("%A, %B %d, %Y at %H:%M:%S"));
  file.FormatLine("// Board Name: %s", pszBoard);
  file.Line("");
  file.FormatLine("@M %s", pszBoard);
  WriteReferencePoints(file, m_bTopSide);
}

void COutputTakayaCA8::WriteReferencePoints(COutputText& file, BOOL bTop) {
  auto* pBoard = dynamic_cast<IIctGraphicData*>(m_pGraphicData);
  if (pBoard == nullptr) return;
  // Maps side and record to the flag: the second record of the bottom side uses entry 2 + 1 = 3.
  const int nFirst = bTop ? 0 : 2;
  for (int nSecond = 0; nSecond < 2; ++nSecond) {
    if (!m_bOutputBRPs[nFirst + nSecond]) continue;
    SIDE_RECORD record;
    pBoard->GetSideRecord(bTop, nSecond, &record);
    WriteReferencePoint(file, record, nSecond);
  }
}

// Kind 0 writes nothing, kind 1 takes stored coordinates, and other kinds look up parts by name.
// The first record gives an @O line with one point, the second an @H line with one or two.
void COutputTakayaCA8::WriteReferencePoint(COutputText& file, const SIDE_RECORD& record, BOOL bSecond) {
  if (record.nRefKind == 0) return;
  const bool bXY = record.nRefKind == 1;
  // A stored record may hold the unset point: there is nothing to probe then.
  POINT pt1 = record.ptRef1;
  if (bXY ? IsUnsetPoint(pt1) : !FindFiducialCenter(record.sRef1, pt1)) return;
  if (!bSecond) {
    file.Line("@O " + FormatXY(pt1));
    return;
  }
  POINT pt2{BOARD_UNSET, BOARD_UNSET};
  // The second point is optional: unset coordinates or an empty name leave only the first on the
  // line. A name that is given but not found drops the whole line.
  if (bXY)
    pt2 = record.ptRef2;
  else if (!record.sRef2.IsEmpty() && !FindFiducialCenter(record.sRef2, pt2))
    return;
  CString sLine = "@H " + FormatXY(pt1);
  if (!IsUnsetPoint(pt2)) sLine += " " + FormatXY(pt2);
  file.Line(sLine);
}

// An empty name or a missing part manager is treated like an unknown part: the user gets a message
// box, pt keeps its value and the caller leaves out the line.
BOOL COutputTakayaCA8::FindFiducialCenter(const CString& sName, POINT& pt) {
  auto* pBoard = dynamic_cast<IIctGraphicData*>(m_pGraphicData);
  IPartManager* pParts = pBoard == nullptr ? nullptr : pBoard->GetPartManager();
  const int i = pParts == nullptr || sName.IsEmpty() ? -1 : pParts->FindPart(sName);
  if (i < 0) {
    CString sText;
    sText.Format(FlyingString(IDS_FLYING_FIDUCIAL_MISSING), sName.GetString());
    AfxMessageBox(sText, MB_OK);
    return FALSE;
  }
  pParts->GetPart(i)->GetCenter(&pt);
  return TRUE;
}

void COutputTakayaCA8::GetPartTypeCode(CString& sCode, IPart* pPart) {
  COutputIctTest::GetPartTypeCode(sCode, pPart);
  // The digit goes in front of the base class's code, so a base code R becomes 1R for an SMD part
  // and 0R for another.
  if (m_bMarkSmd) sCode = (pPart->IsSMD() ? "1" : "0") + sCode;
}

// BGA parts go before the overlap check, so the user is not asked about parts that are dropped
// anyway.
void COutputTakayaCA8::FilterParts(CPartArray& parts) {
  if (!m_bOutputBGA) {
    // Running backwards keeps the indexes still to be visited valid after RemoveAt.
    for (INT_PTR i = parts.GetSize() - 1; i >= 0; --i)
      if (parts[i]->GetKind() == kBgaKind) parts.RemoveAt(i);
  }
  CheckOverlappedParts(parts);
}

// Leaves its result in the pads' item data, which CheckOverlappedParts reads. Signs are reset
// first so that old marks are not counted as overlaps.
void COutputTakayaCA8::MarkFootPadsUnderParts() {
  auto* pBoard = dynamic_cast<IIctGraphicData*>(m_pGraphicData);
  if (pBoard == nullptr) return;
  CQvRef<ISignFootPad> marker(CreateISignFootPad());
  if (!marker) return;
  marker->Create(pBoard, m_pCreateObj);
  marker->ResetSigns(0);
  IProgressBar* pBar = ProgressOf(m_pInfo);
  if (pBar != nullptr) pBar->Show(TRUE);
  marker->SignFootPadsBySide(1, pBar, 100, nullptr, 0, nullptr, FALSE);
  if (pBar != nullptr) pBar->Show(FALSE);
}

// Lets the user decide about parts with at least two marked pins; one marked pin is not enough.
// Without any such part no dialog appears and the list stays as it is.
void COutputTakayaCA8::CheckOverlappedParts(CPartArray& parts) {
  if (dynamic_cast<IIctGraphicData*>(m_pGraphicData) == nullptr) return;
  MarkFootPadsUnderParts();
  std::vector<IPart*> overlapped;
  for (INT_PTR i = 0; i < parts.GetSize(); ++i) {
    IPart* pPart = parts[i];
    if (pPart->GetPinCount() < 2) continue;
    int nMarked = 0;
    for (int k = 0; k < pPart->GetPinCount(); ++k) {
      IFeature* pPin = pPart->GetPin(k, nullptr);
      if (pPin != nullptr && !pPin->IsDeleted() && pPin->GetItemData() == 1) ++nMarked;
    }
    if (nMarked > 1) overlapped.push_back(pPart);
  }
  if (overlapped.empty()) return;
  // Must be in place before the dialog is built, so that its resources are found in this module.
  CResourceScope scope(TestforgeResources());
  COverlappedComponentDlg dlg(overlapped, m_pOutputWnd);
  dlg.DoModal();
  // What m_kept holds after the dialog closes decides, whichever way it was closed.
  const std::unordered_set<IPart*> kept(dlg.m_kept.begin(), dlg.m_kept.end());
  const std::unordered_set<IPart*> left(overlapped.begin(), overlapped.end());
  // Only parts that were offered and not kept are removed. If U1 and U2 were offered and U1 was
  // kept, U2 goes and every part outside the offer stays.
  for (INT_PTR i = parts.GetSize() - 1; i >= 0; --i)
    if (left.count(parts[i]) != 0 && kept.count(parts[i]) == 0) parts.RemoveAt(i);
}
