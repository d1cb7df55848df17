// "PartOutlineMillOverlap": per side, the component area that no pocket of the chosen mill layer
// covers. Component outlines and mill polygons are painted into two 8-bit canvases at 200 board
// units a pixel over the union of all outlines; the milled pixels are taken from the component
// pixels, and every remaining 4-connected patch is listed once.
#include <IFunctionModuleInfo.h>
#include <IOutputWnd.h>
#include <IUnitInfo.h>
#include <base/Prompt.h>
#include <base/ResourceScope.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IMillLayer.h>
#include <boardkeep/IMillPoly.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/ISurface.h>
#include <common/BoardUnits.h>
#include <common/Saturate.h>
#include <corekit/IDib.h>
#include <corekit/IZoom.h>
#include <decalwork/MillCommands.h>
#include <gdi/Brush.h>
#include <gdi/DC.h>
#include <gdi/Pen.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "mill/MillDialogs.h"
#include "res/DecalworkResource.h"
#include "res/MillResource.h"
#include "study/StudySupport.h"

namespace {

constexpr COLORREF kMaskWhite = RGB(255, 255, 255);
// Marks pixels of a patch that is already listed. Painted pixels must have a value other than this
// and other than 0, because both the scan and the fill pass over these two.
constexpr BYTE kFound = 255;
// In board units; at 0.005 pixels a unit this leaves 5 pixels free around the outlines.
constexpr int64_t kOverlapMargin = 1000;
constexpr double kPixelsPerUnit = 0.005;
constexpr size_t kStackGrowth = 10000;

// The size of both canvases and the board rectangle they show. A pixel takes one byte, so nRow is
// at once the bytes of a row and the width the bitmap is created with; nWidth is the width before
// padding.
struct CANVAS {
  int nWidth = 0;
  int nHeight = 0;
  int nRow = 0;
  RECT area = {0, 0, 0, 0};
};

// The union of the plain outlines' rectangles of every component, deleted ones included.
BOOL OutlineArea(IPartManager* pParts, int64_t* pArea) {
  // Tells the first rectangle from the later ones. Without it the zeros passed in by the caller
  // would pull the union to the board origin.
  BOOL bAny = FALSE;
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    ISurface* pOutline = pPart != nullptr ? pPart->UpdateOutline() : nullptr;
    if (pOutline == nullptr || pOutline->GetPointCount() == 0) continue;
    RECT rc;
    pOutline->GetRectByDCode(&rc, nullptr);
    if (!bAny) {
      pArea[0] = rc.left, pArea[1] = rc.top, pArea[2] = rc.right, pArea[3] = rc.bottom;
      bAny = TRUE;
      continue;
    }
    pArea[0] = std::min<int64_t>(pArea[0], rc.left);
    pArea[1] = std::min<int64_t>(pArea[1], rc.top);
    pArea[2] = std::max<int64_t>(pArea[2], rc.right);
    pArea[3] = std::max<int64_t>(pArea[3], rc.bottom);
  }
  return bAny;
}

// The canvas over the area with its margin; FALSE when it would pass the size bound.
BOOL Measure(const int64_t* pArea, CANVAS* pCanvas) {
  // Calculated in 64 bits, since adding the margin to an outline near the end of the LONG range
  // would overflow.
  const int64_t left = pArea[0] - kOverlapMargin, top = pArea[1] - kOverlapMargin;
  const int64_t right = pArea[2] + kOverlapMargin, bottom = pArea[3] + kOverlapMargin;
  // The fraction of a pixel is cut off. An outline area 100100 units wide becomes 102100 with its
  // margins, which is 510.5 and so 510 pixels; the row below is then padded to 512.
  const auto w = static_cast<int64_t>(static_cast<double>(right - left) * kPixelsPerUnit);
  const auto h = static_cast<int64_t>(static_cast<double>(bottom - top) * kPixelsPerUnit);
  // Bitmap rows end on a four-byte boundary, so the width is rounded up to a multiple of 4.
  const int64_t row = (w + 3) / 4 * 4;
  // Dividing the bound by the height avoids forming row * h. The tests before it make sure that h
  // is not 0 when the division is reached.
  if (w <= 0 || h <= 0 || row > CFunction_PartOutlineMillOverlap::kMaxCanvasBytes / h) return FALSE;
  pCanvas->nWidth = static_cast<int>(w);
  pCanvas->nHeight = static_cast<int>(h);
  pCanvas->nRow = static_cast<int>(row);
  pCanvas->area = {SatLong(left), SatLong(top), SatLong(right), SatLong(bottom)};
  return TRUE;
}

// Creates the bitmap nRow pixels wide, so that y * nRow + x addresses a pixel without further
// padding. The reference comes back empty on failure, which CheckSide tests.
CQvRef<IDib> NewCanvas(const CANVAS& canvas) {
  CQvRef<IDib> dib(CreateIDib());
  if (!dib) return dib;
  const COLORREF colors[2] = {kMaskWhite, 0};
  dib->SetLayerPalette(colors, 2);
  if (!dib->Create(canvas.nRow, canvas.nHeight, 8)) dib.Reset();
  return dib;
}

// Paints surfaces in white with a white pen and brush.
class CWhitePainter {
public:
  // Takes the device context once and keeps pen and brush selected for the painter's lifetime.
  // Without a context Paint does nothing and the destructor has nothing to restore.
  CWhitePainter(IDib* pDib, IDraw* pDraw, IZoom* pZoom) : m_pDib(pDib), m_pDraw(pDraw), m_pZoom(pZoom) {
    m_pDC = pDib->GetDC(0, FALSE);
    if (m_pDC == nullptr) return;
    m_pOldPen = m_pDC->SelectObject(&m_pen);
    m_pOldBrush = m_pDC->SelectObject(&m_brush);
  }
  // The old pen and brush go back before the context is released and before the members are
  // destroyed, because a GDI object must not be deleted while it is selected.
  ~CWhitePainter() {
    if (m_pDC == nullptr) return;
    m_pDC->SelectObject(m_pOldPen);
    m_pDC->SelectObject(m_pOldBrush);
    m_pDib->ReleaseDC();
  }
  void Paint(ISurface* pSurface) {
    if (m_pDC != nullptr) m_pDraw->DrawSurface(m_pDC, m_pZoom, pSurface, kMaskWhite);
  }

private:
  IDib* m_pDib;
  IDraw* m_pDraw;
  IZoom* m_pZoom;
  CDC* m_pDC = nullptr;
  CPen m_pen{PS_SOLID, 1, kMaskWhite};
  CBrush m_brush{kMaskWhite};
  CPen* m_pOldPen = nullptr;
  CBrush* m_pOldBrush = nullptr;
};

// Paints the components of one side that are to be covered. A side without a layer paints nothing
// and so ends with no patches.
void PaintOutlines(CWhitePainter& painter, IPartManager* pParts, ILayer* pSide, BOOL bZeroHeight) {
  if (pSide == nullptr) return;
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    // Deleted components are not painted, although OutlineArea counts them; they can make the
    // canvas larger but cannot add a patch.
    if (pPart == nullptr || pPart->IsDeleted() || !pPart->IsOnLayer(pSide)) continue;
    if (pPart->GetHeight() == 0 && !bZeroHeight) continue;
    if (ISurface* pOutline = pPart->UpdateOutline()) painter.Paint(pOutline);
  }
}

// Copies each mill polygon with its voids into one scratch surface and paints that. The surface is
// reused, so its contents are valid just until the next polygon.
void PaintMills(CWhitePainter& painter, IMillLayer* pMill, ISurface* pScratch) {
  for (int i = 0; i < pMill->GetFeatureCount(); ++i) {
    IMillFeature* pFeature = pMill->GetFeature(i);
    // The type code must be tested before the cast below, which is unchecked. Features of other
    // types do not count as milled area.
    if (pFeature == nullptr || pFeature->IsDeleted() || pFeature->GetTypeCode() != OBJ_MILLPOLY) continue;
    auto* pPoly = static_cast<IMillPoly*>(pFeature);
    pScratch->SetOutline(pPoly->GetPoints(), pPoly->GetPointCount(), 0);
    for (int v = 0; v < pPoly->GetVoidCount(); ++v)
      pScratch->AddVoid(pPoly->GetVoidPoints(v), pPoly->GetVoidPointCount(v), 0);
    painter.Paint(pScratch);
  }
}

// Fills the 4-connected patch of uncovered pixels at (x, y) with kFound, run by run, the seeds
// on an explicit stack.
void FillPatch(BYTE* pBits, const CANVAS& canvas, int x0, int y0) {
  const auto At = [&](int x, int y) -> BYTE& {
    return pBits[static_cast<size_t>(y) * static_cast<size_t>(canvas.nRow) + static_cast<size_t>(x)];
  };
  // True for a painted pixel that no fill has reached yet.
  const auto Open = [&](int x, int y) { return At(x, y) != 0 && At(x, y) != kFound; };
  std::vector<POINT> stack;
  stack.reserve(kStackGrowth);
  stack.push_back({x0, y0});
  while (!stack.empty()) {
    const POINT seed = stack.back();
    stack.pop_back();
    // Runs on neighbouring rows can seed the same run twice; the second seed finds it filled and
    // is dropped.
    if (!Open(seed.x, seed.y)) continue;
    int left = seed.x;
    int right = seed.x;
    while (left > 0 && Open(left - 1, seed.y)) --left;
    while (right + 1 < canvas.nRow && Open(right + 1, seed.y)) ++right;
    // The whole run is marked before its neighbours are examined, so the rows above and below
    // cannot lead back into it.
    for (int x = left; x <= right; ++x) At(x, seed.y) = kFound;
    for (int y : {seed.y - 1, seed.y + 1}) {
      if (y < 0 || y >= canvas.nHeight) continue;
      for (int x = left; x <= right; ++x) {
        // Seeds a run of open pixels once, at its first pixel within the span. Below a filled span
        // 10 to 20, open pixels 8 to 12 and 15 to 17 give seeds at 10 and 15; the seed at 10 later
        // widens left to 8.
        if (!Open(x, y) || (x > left && Open(x - 1, y))) continue;
        // Grows the stack by a fixed amount before it is full, in place of the vector's own
        // growth.
        if (stack.size() == stack.capacity()) stack.reserve(stack.capacity() + kStackGrowth);
        stack.push_back({x, y});
      }
    }
  }
}

// Formats a position in the current unit, or as plain board units when there is no unit
// information.
CString XYText(IUnitInfo* pUnits, const POINT& pt) {
  CString s;
  if (pUnits == nullptr) {
    s.Format("X%ld Y%ld", static_cast<long>(pt.x), static_cast<long>(pt.y));
    return s;
  }
  // The strings returned by ValueToString are temporaries that live until the end of this
  // statement, long enough for Format to read them.
  s.Format("X%s Y%s", pUnits->ValueToString(pt.x, kCurrentUnit, kCurrentUnit, FALSE, FALSE).GetString(),
           pUnits->ValueToString(pt.y, kCurrentUnit, kCurrentUnit, FALSE, FALSE).GetString());
  return s;
}

}  // namespace

void CFunction_PartOutlineMillOverlap::GetDoingDescription(CString& sDescription) {
  sDescription = DecalworkString(IDS_DECALWORK_PART_MILL_DOING);
}

// Asks for one mill layer per side, then checks the top and the bottom in turn. A side whose
// choice is not a mill layer is passed over without a message.
void CFunction_PartOutlineMillOverlap::OnThreadCommand(IFunctionModuleInfo* pInfo) {
  CResourceScope scope(DecalworkResources());
  IIctGraphicData* pRoot = IctRoot(pInfo);
  if (pRoot == nullptr) return;
  ILayerList* pList = pRoot->GetLayerList();
  CPartMillOverlapDlg dlg(pList);
  if (dlg.DoModal() != IDOK) return;
  IOutputWnd* pOutput = pInfo->GetOutputWnd();
  if (pOutput != nullptr) {
    // Cleared once before the loop, so that the bottom side's list is added below the top side's.
    pOutput->ResetContent();
    pOutput->OutputText("---" + DecalworkString(IDS_DECALWORK_PART_MILL_OVERLAP) + "---\n\n", nullptr, nullptr);
  }
  const struct {
    int nLayer;
    const char* pszTitle;
  } sides[2] = {{dlg.m_nTopLayer, "Top\n"}, {dlg.m_nBottomLayer, "Bottom\n"}};
  for (int s = 0; s < 2; ++s) {
    const int nLayer = sides[s].nLayer;
    ILayer* pLayer = nLayer >= 0 && nLayer < pList->GetLayerCount() ? pList->GetLayer(nLayer) : nullptr;
    // The layer kind is tested here because the call to CheckSide casts the layer to a mill layer
    // without a check.
    if (pLayer == nullptr || pLayer->GetLayerKind() != LAYER_KIND_MILL) continue;
    if (pOutput != nullptr) pOutput->OutputText(sides[s].pszTitle, nullptr, nullptr);
    CheckSide(pInfo, s == 1, static_cast<IMillLayer*>(pLayer), dlg.m_bZeroHeight);
  }
}

// Paints outlines into canvas a and pockets into canvas b, clears in a what b covers, and lists
// what is left. Returns the number of patches, 0 without a message when no component has an
// outline, and -1 after a failure message.
int CFunction_PartOutlineMillOverlap::CheckSide(IFunctionModuleInfo* pInfo, BOOL bBottom, IMillLayer* pMill,
                                                BOOL bZeroHeight) {
  CResourceScope scope(DecalworkResources());
  IIctGraphicData* pRoot = IctRoot(pInfo);
  IPartManager* pParts = pRoot->GetPartManager();
  int64_t area[4] = {0, 0, 0, 0};
  if (!OutlineArea(pParts, area)) return 0;
  CANVAS canvas;
  CQvRef<IDib> a;
  CQvRef<IDib> b;
  // An area too large for the canvas bound leaves both references empty and so ends in the same
  // failure message as a bitmap that could not be created.
  if (Measure(area, &canvas)) {
    a = NewCanvas(canvas);
    if (a) b = NewCanvas(canvas);
  }
  ICreateGraphicObj* pFactory = pInfo->GetCreateGraphicObj();
  CQvRef<IZoom> zoom(CreateZoom());
  CQvRef<IDraw> draw(pFactory->CreateDraw());
  CQvRef<ISurface> scratch(pFactory->CreateSurface());
  if (!a || !b || !zoom || !draw || !scratch) {
    AfxMessageBox(DecalworkString(IDS_DECALWORK_MILL_FAIL_TO_DO), MB_OK | MB_ICONSTOP);
    return -1;
  }
  SIZE client = {canvas.nWidth, canvas.nHeight};
  // The zoom ties the board rectangle to the canvas pixels. Both canvases are painted through it,
  // so equal offsets in a and b mean the same place on the board.
  zoom->SetClientSize(&client);
  zoom->SetViewRect(&canvas.area);
  ILayerList* pList = pRoot->GetLayerList();
  const int nSide = pList->FindLayerByType(bBottom ? LAYER_TYPE_BOTTOM : LAYER_TYPE_TOP);
  {
    // The painter lives in its own block so that its device context is released before the bits
    // are read below.
    CWhitePainter painter(a.Get(), draw.Get(), zoom.Get());
    PaintOutlines(painter, pParts, nSide >= 0 ? pList->GetLayer(nSide) : nullptr, bZeroHeight);
  }
  {
    CWhitePainter painter(b.Get(), draw.Get(), zoom.Get());
    PaintMills(painter, pMill, scratch.Get());
  }
  // The size is taken from the first canvas and serves for both, as they are created with the same
  // dimensions.
  DWORD nSize = 0;
  BYTE* pA = a->GetBits(&nSize);
  const BYTE* pB = b->GetBits(nullptr);
  for (DWORD i = 0; i < nSize; ++i) {
    if (pB[i] != 0) pA[i] = 0;
  }
  IOutputWnd* pOutput = pInfo->GetOutputWnd();
  int nFound = 0;
  for (int y = 0; y < canvas.nHeight; ++y) {
    // Runs over the padded row and not just nWidth, matching the bound FillPatch uses.
    for (int x = 0; x < canvas.nRow; ++x) {
      const BYTE v = pA[static_cast<size_t>(y) * static_cast<size_t>(canvas.nRow) + static_cast<size_t>(x)];
      if (v == 0 || v == kFound) continue;
      // Marks the whole patch at once, so the scan passes over its remaining pixels and the patch
      // is counted once.
      FillPatch(pA, canvas, x, y);
      // A patch is reported at the pixel where the scan first meets it, converted back to board
      // units, and not at its middle.
      POINT pt = {x, y};
      zoom->DPtoLP(&pt);
      CString sLine;
      // The counter is raised here, outside the test for the output window, so the total in the
      // final message is right without one.
      sLine.Format("---%d. %s\n", ++nFound, XYText(pInfo->GetUnitInfo(), pt).GetString());
      if (pOutput != nullptr) pOutput->OutputPos(sLine, pMill, &pt);
    }
  }
  CString sFound;
  sFound.Format("Found: %d", nFound);
  AfxMessageBox(sFound, MB_OK);
  return nFound;
}

IFunctionModule* CreateFunction_PartOutlineMillOverlap() {
  return new CFunction_PartOutlineMillOverlap;
}
