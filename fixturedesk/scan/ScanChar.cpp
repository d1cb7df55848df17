// The character scan tool.
#include "scan/ScanChar.h"

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IOutputWnd.h>
#include <IUndoWnd.h>
#include <apertory/IDCodeManager.h>
#include <base/Prompt.h>
#include <base/ResourceScope.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IGraphicEdit.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/IText.h>
#include <boardkeep/IVectorFont.h>
#include <common/BoardUnits.h>
#include <common/QvRef.h>
#include <common/Saturate.h>
#include <strakel/UndoAddOrDeleteFeature.h>
#include <trackfold/ITrackfold.h>
#include <ui/ComboBox.h>
#include <ui/DataExchange.h>
#include <ui/WinApp.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "res/FixturedeskResource.h"

namespace {

// Turns drawn strokes into text in two stages. DoFunction copies the selected lines, turns them
// upright and has FindFonts compare them with each font's glyph, which gives a font, a height and
// a scale per match. ScanLayer then searches the layer for that font's letters and digits at that
// scale, and the matcher calls OnMatch for the groups it finds, which replaces the lines by a
// text. SCAN_CONTEXT carries the text attributes, the undo step and the count between those two.
constexpr int kGlyphDCode = 10;
constexpr int kQuarterTurns = 4;

// Both coordinates must be unset: a point with only one of them at BOARD_UNSET still counts as
// drawn.
BOOL IsPenUp(const POINT& pt) {
  return pt.x == BOARD_UNSET && pt.y == BOARD_UNSET;
}

BOOL IsLineFeature(IFeature* pFeature, void*) {
  return pFeature->GetTypeCode() == OBJ_LINE;
}

/// The glyph at design size; empty (and FALSE) when the font lacks it.
BOOL Glyph(IVectorFont* pFonts, int nFont, int nChar, std::vector<POINT>& points) {
  int nCount = 0;
  points.clear();
  // The first call passes no buffer and only asks for the number of points; the second fills the
  // buffer sized from it.
  if (!pFonts->GetGlyph(nFont, nChar, 0, nullptr, &nCount)) return FALSE;
  points.resize(static_cast<size_t>(std::max(nCount, 0)));
  // A glyph the font has but that holds no points still counts as found, so callers must cope with
  // an empty list.
  return points.empty() || pFonts->GetGlyph(nFont, nChar, 0, points.data(), nullptr);
}

/// Width and height of the points, pen-ups skipped; 2 by 2 without points.
SIZE Extent(const std::vector<POINT>& points) {
  // The rectangle starts inside out, so the first drawn point sets all four sides. If none
  // follows, left stays greater than right, which the test after the loop recognises.
  RECT rc = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  for (const POINT& pt : points) {
    if (IsPenUp(pt)) continue;
    rc = {std::min(rc.left, pt.x), std::min(rc.top, pt.y), std::max(rc.right, pt.x), std::max(rc.bottom, pt.y)};
  }
  if (rc.left > rc.right) return {2, 2};
  return {SatSub(rc.right, rc.left), SatSub(rc.bottom, rc.top)};
}

/// The lines of a glyph (D-code 10); released with the holder.
class CGlyphLines {
public:
  CGlyphLines(ICreateGraphicObj* pFactory, const std::vector<POINT>& points, double dScaleX, double dScaleY) {
    POINT last = {BOARD_UNSET, BOARD_UNSET};
    for (const POINT& pt : points) {
      // A pen-up mark is passed on unscaled, since scaling would change its value and IsPenUp
      // would no longer recognise it.
      const POINT scaled =
          IsPenUp(pt) ? pt : POINT{TruncTo<LONG>(pt.x * dScaleX + 0.5), TruncTo<LONG>(pt.y * dScaleY + 0.5)};
      // A line needs two drawn points in a row, so a pen-up breaks the chain: A, B, pen-up, C, D
      // gives the lines AB and CD but not BC.
      if (!IsPenUp(last) && !IsPenUp(scaled)) {
        CQvRef<ILine> line(pFactory->CreateLine());
        line->Set(last, scaled, kGlyphDCode);
        m_lines.Add(line.Get());
        m_owned.push_back(std::move(line));
      }
      last = scaled;
    }
  }
  CGlyphLines(const CGlyphLines&) = delete;
  CGlyphLines& operator=(const CGlyphLines&) = delete;

  // Plain pointers in the form the matcher takes; m_owned keeps the lines alive, so this list must
  // not outlive the holder.
  CPtrArray m_lines;

private:
  std::vector<CQvRef<ILine>> m_owned;
};

/// What the match step of one font's layer scan works with.
struct SCAN_CONTEXT {
  // ScanLayer fills in font, height, character and angle before it searches; OnMatch adds position
  // and weight for each match.
  TEXT_ATTR attr;
  CUndoAddOrDeleteFeature* pUndo;
  IOutputWnd* pOutput;
  int nCount;
  IPhysicLayer* pLayer;
};

// Runs inside the matcher's call in ScanLayer. The matched lines are only marked deleted and go
// into the same undo step as the new text, so one undo covers both.
void OnMatch(CPtrArray* pGroup, POINT* pPos, int nLogicLayer, void* pUserData) {
  auto* ctx = static_cast<SCAN_CONTEXT*>(pUserData);
  if (pGroup->IsEmpty()) return;
  for (INT_PTR i = 0; i < pGroup->GetSize(); ++i) {
    auto* pFeature = static_cast<IFeature*>((*pGroup)[i]);
    pFeature->SetDeleted(TRUE);
    ctx->pUndo->PushFeature(pFeature);
  }
  // The weight of the text is the aperture width of the group's last line. It stays 0 when the
  // layer has no D-code table.
  LONG nWidth = 0;
  auto* pLast = static_cast<IGraphicFeature*>((*pGroup)[pGroup->GetSize() - 1]);
  if (IDCodeManager* pTable = ctx->pLayer->GetDCodeManager(); pTable != nullptr)
    pTable->GetDCodeInfo(pLast->GetDCode(), &nWidth, nullptr, nullptr, nullptr, nullptr, nullptr);
  ctx->attr.nWeight = nWidth;
  const int nLogics = ctx->pLayer->GetLogicLayerCount();
  // An index out of range falls back to the last logic layer: with three of them, both -1 and 5
  // give 2.
  ILogicLayer* pLogic =
      ctx->pLayer->GetLogicLayer(nLogicLayer >= 0 && nLogicLayer < nLogics ? nLogicLayer : nLogics - 1);
  // A text is not put on a logic layer of polarity 0; a new one with polarity 1 is added for it
  // instead.
  if (pLogic == nullptr || pLogic->GetPolarity() == 0) {
    pLogic = ctx->pLayer->AddLogicLayer();
    pLogic->SetPolarity(1);
  }
  IText* pText = pLogic->AddText();
  ctx->attr.x = pPos->x;
  ctx->attr.y = pPos->y;
  pText->SetAttr(&ctx->attr);
  ctx->pUndo->PushFeature(pText);
  ++ctx->nCount;
  if (ctx->pOutput != nullptr) {
    CString sLine;
    sLine.Format("%d", ctx->nCount);
    ctx->pOutput->OutputText(sLine, nullptr, nullptr);
  }
}

// Turns the lines in place about the origin, so repeated calls add up. Without an edit object the
// lines stay as they are.
void RotateLines(ICreateGraphicObj* pFactory, const CPtrArray& lines, float fAngle) {
  const CQvRef<IGraphicEdit> edit(pFactory->CreateGraphicEdit());
  if (!edit) return;
  const POINT origin = {0, 0};
  for (INT_PTR i = 0; i < lines.GetSize(); ++i)
    edit->RotateLine(static_cast<IFeature*>(lines[i]), nullptr, fAngle, &origin);
}

}  // namespace

CFunctionE_ScanChar::CFunctionE_ScanChar() : CFunctionE_SelectArea(1) {}

int CFunctionE_ScanChar::GetCommandStr(CString& sText) {
  sText = FixturedeskString(IDS_CHARACTER_SCAN);
  return 1;
}

IDraw::OBJ_FILTER CFunctionE_ScanChar::GetFunction_CanSelect() {
  return IsLineFeature;
}

// Returns 0 when there is no graphic layer or no selection to work on, and 1 once the dialog has
// been shown, even if it was cancelled or no font matched.
int CFunctionE_ScanChar::DoFunction(IFunctionModuleInfo* pInfo, CDC*, CPoint) {
  IGraphicData* pData = pInfo->GetGraphicData();
  ILayerList* pList = pData != nullptr ? pData->GetLayerList() : nullptr;
  const int nCurrent = pList != nullptr ? pList->GetCurrentLayerIndex() : -1;
  ILayer* pCurrent = nCurrent >= 0 ? pList->GetLayer(nCurrent) : nullptr;
  // The casts to IPhysicLayer further down rely on this check of the layer kind.
  if (pCurrent == nullptr || pCurrent->GetLayerKind() != LAYER_KIND_GRAPHIC) return 0;
  CPtrArray selected;
  CRect rcExtent;
  if (!GetSelectedFeatures(pInfo, selected, rcExtent) || selected.IsEmpty()) return 0;
  CCharScanDlg dlg;
  if (dlg.DoModal() != IDOK) return 1;
  ICreateGraphicObj* pFactory = pInfo->GetCreateGraphicObj();
  IVectorFont* pFonts = pData->GetVectorFont();
  if (pFactory == nullptr || pFonts == nullptr) return 1;

  CPtrArray strokes;
  // The strokes are cloned because RotateLines changes the lines it is given, and the board's own
  // lines must stay put. This vector keeps the clones alive while strokes holds plain pointers to
  // them.
  std::vector<CQvRef<IFeature>> ownedStrokes;
  for (INT_PTR i = 0; i < selected.GetSize(); ++i)
    if (auto* pFeature = static_cast<IFeature*>(selected[i]); pFeature->GetTypeCode() == OBJ_LINE) {
      ownedStrokes.emplace_back(pFeature->Clone());
      strokes.Add(ownedStrokes.back().Get());
    }
  // FindFonts compares with upright glyphs, so the lettering's own angle is undone first: choice 1
  // (90 degrees) turns the strokes by -90, choice 3 by -270.
  if (dlg.m_nAngle != 0) RotateLines(pFactory, strokes, -90.0f * static_cast<float>(dlg.m_nAngle));
  const std::vector<SCAN_FONT_MATCH> matches =
      FindFonts(pFonts, static_cast<unsigned char>(dlg.m_sCharacter[0]), strokes, pFactory,
                static_cast<IPhysicLayer*>(pCurrent)->GetDCodeManager());
  if (matches.empty()) {
    CResourceScope scope(FixturedeskResources());
    AfxMessageBox(FixturedeskString(IDS_NO_MATCHING_FONT), MB_OK | MB_ICONEXCLAMATION);
  } else {
    CWinApp* pApp = AfxGetApp();
    if (pApp != nullptr) pApp->BeginWaitCursor();
    if (IOutputWnd* pOutput = pInfo->GetOutputWnd(); pOutput != nullptr) {
      pOutput->ResetContent();
      pOutput->OutputText(FixturedeskString(IDS_CHARACTER_SCAN), nullptr, nullptr);
    }
    // The selection is dropped before the scan, which may mark these very lines deleted.
    ResetSelect(pInfo);
    for (const SCAN_FONT_MATCH& match : matches) ScanLayer(pInfo, static_cast<IPhysicLayer*>(pCurrent), pFonts, match);
    if (IGraphicWnd* pView = pInfo->GetGraphicWnd(); pView != nullptr) pView->Invalidate(nullptr, TRUE);
    if (pApp != nullptr) pApp->EndWaitCursor();
  }
  return 1;
}

std::vector<SCAN_FONT_MATCH> CFunctionE_ScanChar::FindFonts(IVectorFont* pFonts, int nChar, const CPtrArray& strokes,
                                                            ICreateGraphicObj* pFactory, IDCodeManager* pDCodes) {
  std::vector<SCAN_FONT_MATCH> matches;
  RECT rcStrokes = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  for (INT_PTR i = 0; i < strokes.GetSize(); ++i) {
    RECT rc;
    static_cast<IGraphicFeature*>(strokes[i])->GetRectByDCode(&rc, nullptr);
    // Both sides enter each minimum and maximum, so a rectangle with left and right or top and
    // bottom swapped still widens the bounds correctly.
    rcStrokes = {std::min({rcStrokes.left, rc.left, rc.right}), std::min({rcStrokes.top, rc.top, rc.bottom}),
                 std::max({rcStrokes.right, rc.left, rc.right}), std::max({rcStrokes.bottom, rc.top, rc.bottom})};
  }
  if (strokes.IsEmpty()) return matches;
  // Converting before subtracting keeps the difference of two far-apart coordinates from
  // overflowing LONG.
  const double dStrokeWidth = static_cast<double>(rcStrokes.right) - rcStrokes.left;
  const double dStrokeHeight = static_cast<double>(rcStrokes.bottom) - rcStrokes.top;
  const CQvRef<ITrackfold> service(CreateITrackfold());
  if (!service) return matches;
  std::vector<POINT> glyph;
  for (int nFont = 0; nFont < pFonts->GetFontCount(); ++nFont) {
    if (!Glyph(pFonts, nFont, nChar, glyph)) continue;
    const SIZE extent = Extent(glyph);
    // A glyph without width ("1", "l") or height ("-") takes the other axis's scale.
    if (extent.cx == 0 && extent.cy == 0) continue;
    // Strokes 100 by 200 against a glyph 20 by 40 give a scale of 5 on both axes. For a glyph 0 by
    // 40 the horizontal scale is 0 at first and then takes the vertical 5.
    double dScaleX = extent.cx != 0 ? dStrokeWidth / extent.cx : 0.0;
    double dScaleY = extent.cy != 0 ? dStrokeHeight / extent.cy : 0.0;
    if (extent.cx == 0) dScaleX = dScaleY;
    if (extent.cy == 0) dScaleY = dScaleX;
    CGlyphLines lines(pFactory, glyph, dScaleX, dScaleY);
    CPtrArray features;
    features.Append(strokes);
    if (!service->ContainsFeatureGroup(&lines.m_lines, &features, pDCodes, MATCH_TOLERANCE, 0)) continue;
    // Adding 0.5 rounds the height to the nearest unit: a base height of 100 at scale 1.256 gives
    // 126.1 and so 126.
    matches.push_back({nFont, TruncTo<int>(pFonts->GetBaseHeight(nFont) * dScaleY + 0.5), dScaleX, dScaleY});
  }
  return matches;
}

int CFunctionE_ScanChar::ScanLayer(IFunctionModuleInfo* pInfo, IPhysicLayer* pLayer, IVectorFont* pFonts,
                                   const SCAN_FONT_MATCH& match) {
  struct CANDIDATE {
    char c;
    std::vector<POINT> glyph;
  };
  std::vector<CANDIDATE> candidates;
  for (const auto& [first, last] : {std::pair{'a', 'z'}, std::pair{'A', 'Z'}, std::pair{'0', '9'}})
    for (char c = first; c <= last; ++c) {
      CANDIDATE candidate{c, {}};
      if (Glyph(pFonts, match.nFont, c, candidate.glyph)) candidates.push_back(std::move(candidate));
    }
  if (candidates.empty()) return 0;
  // Glyphs with more points go first, because OnMatch deletes the lines it uses: a single-stroke
  // letter searched early could take the stem of an "E". Equal counts keep the order a-z, A-Z,
  // 0-9.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const CANDIDATE& a, const CANDIDATE& b) { return a.glyph.size() > b.glyph.size(); });
  ICreateGraphicObj* pFactory = pInfo->GetCreateGraphicObj();
  const CQvRef<ITrackfold> service(CreateITrackfold());
  if (!service || pFactory == nullptr) return 0;
  CQvRef<CUndoAddOrDeleteFeature> undo(new CUndoAddOrDeleteFeature(FixturedeskString(IDS_CHARACTER_SCAN)));
  SCAN_CONTEXT ctx{{}, undo.Get(), pInfo->GetOutputWnd(), 0, pLayer};
  ctx.attr.nFont = match.nFont;
  ctx.attr.nHeight = match.nHeight;
  for (const CANDIDATE& candidate : candidates) {
    CGlyphLines lines(pFactory, candidate.glyph, match.dScaleX, match.dScaleY);
    if (lines.m_lines.IsEmpty()) continue;
    ctx.attr.sText.Format("%c", candidate.c);
    for (int k = 0; k < kQuarterTurns; ++k) {
      ctx.attr.nAngle = 90 * k;
      // The same lines are turned a further 90 degrees each round, so at k = 2 they stand at 180,
      // in step with the angle stored for the text.
      if (k > 0) RotateLines(pFactory, lines.m_lines, 90.0f);
      service->ConvertGroupsWithCallback(nullptr, pLayer, &lines.m_lines, pLayer, 0, 0, OnMatch, &ctx, MATCH_TOLERANCE,
                                         0);
    }
  }
  // Without a match the undo step is released with its holder and the view is not marked modified.
  // Otherwise Detach hands the step over to the undo window.
  if (ctx.nCount == 0) return 0;
  if (IUndoWnd* pUndoWnd = pInfo->GetUndoWnd(); pUndoWnd != nullptr) pUndoWnd->Add(undo.Detach());
  if (IGraphicWnd* pView = pInfo->GetGraphicWnd(); pView != nullptr) pView->SetModifiedFlag(TRUE);
  return ctx.nCount;
}

CCharScanDlg::CCharScanDlg() : CFixturedeskDialog(IDD_CHAR_SCAN) {}

void CCharScanDlg::DoDataExchange(CDataExchange* pDX) {
  DDX_Text(pDX, IDC_SCAN_CHARACTER, m_sCharacter);
  DDX_CBIndex(pDX, IDC_SCAN_ANGLE, m_nAngle);
}

BOOL CCharScanDlg::OnInitDialog() {
  // The entries go in before the base class call, whose data exchange selects the one at m_nAngle.
  // Their order defines that index.
  for (const char* psz : {"0", "90", "180", "270"}) static_cast<CComboBox*>(GetDlgItem(IDC_SCAN_ANGLE))->AddString(psz);
  return CFixturedeskDialog::OnInitDialog();
}

// The dialog stays open until there is exactly one character and a chosen angle; DoFunction reads
// the first character without checking.
void CCharScanDlg::OnOK() {
  if (!UpdateData(TRUE) || m_sCharacter.GetLength() != 1 || m_nAngle < 0) return;
  EndDialog(IDOK);
}
