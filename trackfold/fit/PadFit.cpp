// Pad shape fitting by raster comparison, the apertures of a dialog choice and the macro
// primitives of features.
#include "fit/PadFit.h"

#include "fit/FeatureGeometry.h"

#include <apertory/IDCodeManager.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IArc.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IGraphicEdit.h>
#include <boardkeep/ILine.h>
#include <boardkeep/IPad.h>
#include <boardkeep/ISurface.h>
#include <common/Saturate.h>
#include <corekit/IDib.h>
#include <corekit/IMath.h>
#include <corekit/IZoom.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Finds the plain pad that best stands in for a group of features. BestFit solves a lone line of a
// round or rectangle aperture by arithmetic and hands other groups to RasterFit, which draws the
// features on canvas 0 of a CFitContext, draws candidate pads in turn on canvas 1 and keeps the
// one whose pixels agree most. ClassifyMacro runs the same contest with a macro aperture on canvas
// 0. Both check IsReady and call SetView before drawing, since the two canvases share one
// transform. MakeChosenDCode then creates the chosen aperture, for a macro out of the features'
// own primitives.
constexpr COLORREF kInk = 255;

// The subtraction runs in 64 bits and only its result is narrowed by SatLong, so points at
// opposite ends of the LONG range do not wrap around.
POINT Relative(const POINT& p, const POINT& ref) {
  return POINT{SatLong(static_cast<long long>(p.x) - ref.x), SatLong(static_cast<long long>(p.y) - ref.y)};
}

SIZE RectSize(const RECT& rc) {
  return SIZE{SatLong(static_cast<long long>(rc.right) - rc.left), SatLong(static_cast<long long>(rc.bottom) - rc.top)};
}

// A candidate aperture of the scratch table with the size and angle it was made for.
struct Candidate {
  // The number refers to the scratch table of the context the candidate was made with and means
  // nothing in the caller's table.
  int nDCode;
  LONG nWidth;
  LONG nHeight;
  int nAngle;
};

// A result of -1 means the table made no aperture; dropping it here keeps the list down to numbers
// that can be drawn.
void AddCandidate(std::vector<Candidate>* pList, int nResult, LONG nWidth, LONG nHeight, int nAngle) {
  if (nResult != -1) pList->push_back({nResult, nWidth, nHeight, nAngle});
}

// The plain shapes of one size and angle, numbered on from nNext.
void AddPlainCandidates(IDCodeManager* pScratch, std::vector<Candidate>* pList, int* pNext, LONG nWidth, LONG nHeight,
                        int nAngle) {
  // The number moves on after each call even when an aperture could not be made, so no number is
  // tried twice in one scratch table.
  const auto fAngle = static_cast<float>(nAngle);
  AddCandidate(pList, pScratch->AddRect(nWidth, nHeight, fAngle, (*pNext)++, 0), nWidth, nHeight, nAngle);
  AddCandidate(pList, pScratch->AddRoundRect(nWidth, nHeight, fAngle, (*pNext)++, 0, 0), nWidth, nHeight, nAngle);
  AddCandidate(pList, pScratch->AddOblong(nWidth, nHeight, fAngle, (*pNext)++, 0), nWidth, nHeight, nAngle);
}

// The first candidate with the highest number of matching pixels (drawn at the centre).
const Candidate* BestCandidate(CFitContext* pContext, const std::vector<Candidate>& candidates, const POINT& centre) {
  // Canvas 0 must already hold the drawing to compare with. The result points into the caller's
  // vector and is valid only while that vector is unchanged; it is null only for an empty list,
  // because even a score of 0 beats the starting -1.
  const Candidate* pBest = nullptr;
  int nBestScore = -1;
  for (const Candidate& c : candidates) {
    pContext->DrawPad(1, c.nDCode, centre, pContext->Scratch());
    const int nScore = pContext->MatchingPixels();
    // An equal score does not replace the leader, so the order in which candidates were added
    // decides ties. Canvas 1 ends up with the last candidate drawn, not with the winner.
    if (nScore <= nBestScore) continue;
    nBestScore = nScore;
    pBest = &c;
  }
  return pBest;
}

// An oblong with equal sides is a circle, and a circle looks the same at every angle, so the angle
// is set to 0 to give one form for one shape.
void RoundSquareOblong(PAD_FIT* pFit) {
  if (pFit->nShape != DCODE_OBLONG || pFit->nWidth != pFit->nHeight) return;
  pFit->nShape = DCODE_ROUND;
  pFit->nAngle = 0;
}

// One line of a round or rectangle aperture is fitted by its direction; FALSE for anything else.
BOOL FitOneLine(const CPtrArray& features, IDCodeManager* pDCodes, PAD_FIT* pFit) {
  if (features.GetSize() != 1 || FeatureAt(features, 0)->GetTypeCode() != OBJ_LINE) return FALSE;
  auto* pLine = static_cast<ILine*>(FeatureAt(features, 0));
  LONG nSize = 0;
  int nShape = -1;
  // An aperture that the table cannot describe leaves pFit untouched, and BestFit goes on to the
  // raster comparison.
  if (!pDCodes->GetDCodeInfo(pLine->GetDCode(), &nSize, nullptr, &nShape, nullptr, nullptr, nullptr)) return FALSE;
  if (nShape != DCODE_ROUND && nShape != DCODE_RECT) return FALSE;
  POINT b;
  POINT e;
  pLine->GetBegin(&b);
  pLine->GetEnd(&e);
  const double dx = static_cast<double>(b.x) - e.x;
  const double dy = static_cast<double>(b.y) - e.y;
  pFit->nShape = nShape == DCODE_ROUND ? DCODE_OBLONG : DCODE_RECT;
  pFit->nAngle = 0;
  pFit->nHeight = nSize;
  // A slanted line is as long as dx divided by the cosine of its angle, plus one aperture size for
  // the two ends. From (0,0) to (30,40) with size 10 the angle is 53 degrees, the length 30 / 0.6
  // = 50 and the width 60.
  if (dx != 0 && dy != 0) {
    const double fRadians = std::atan(dy / dx);
    pFit->nAngle = IMath::Long(fRadians * IMath::RAD_TO_DEG);
    // atan gives angles between -90 and 90; a pad looks the same after half a turn, so -53 is
    // stored as 127.
    if (pFit->nAngle < 0) pFit->nAngle += 180;
    pFit->nWidth = SatLong(static_cast<long long>(IMath::Long(std::fabs(dx / std::cos(fRadians)))) + nSize);
  } else if (dy == 0) {
    pFit->nWidth = SatLong(static_cast<long long>(std::fabs(dx)) + nSize);
  } else {
    // A vertical line keeps angle 0 and grows in height instead. A line of zero length does not
    // come here but takes the dy == 0 branch, which gives width and height both equal to the
    // aperture size.
    pFit->nWidth = nSize;
    pFit->nHeight = SatLong(static_cast<long long>(std::fabs(dy)) + nSize);
  }
  RoundSquareOblong(pFit);
  return TRUE;
}

BOOL RasterFit(ICreateGraphicObj* pFactory, const CPtrArray& features, IDCodeManager* pDCodes, PAD_FIT* pFit) {
  CFitContext context(pFactory);
  if (!context.IsReady()) return FALSE;
  RECT rc;
  UnionFeatureRect(features, pDCodes, &rc);
  const SIZE size = RectSize(rc);
  const long long nSide = std::max(size.cx, size.cy);
  // The factor and the view below need a real extent; an empty union, or one that is flat in
  // either direction, has nothing to compare.
  if (size.cx <= 0 || size.cy <= 0) return FALSE;
  const POINT c = RectMiddle(rc);
  // The view is a square about the centre whose side is the longer side times the square root of
  // 2, plus a small margin, so a square of that side still fits when turned by 45 degrees. For 100
  // x 60 this gives (141 + 5) / 2 = 73 on each side of the centre.
  const long long nHalf = (static_cast<long long>(static_cast<double>(nSide) * std::sqrt(2.0)) + 5) / 2;
  const RECT rcView = {SatLong(c.x - nHalf), SatLong(c.y - nHalf), SatLong(c.x + nHalf), SatLong(c.y + nHalf)};
  context.SetView(rcView);
  context.DrawFeatures(0, features, pDCodes);

  std::vector<Candidate> candidates;
  int nNext = 10;
  const LONG nShorter = std::min(size.cx, size.cy);
  // A circle is tried only when the sides differ by less than a tenth of the shorter one: 100 x
  // 105 qualifies, 100 x 110 does not. It is added first, so it wins a tie against the shapes
  // below.
  if (std::llabs(static_cast<long long>(size.cx) - size.cy) < nShorter / 10) {
    AddCandidate(&candidates, context.Scratch()->AddCircle(nShorter, nNext++, 0), nShorter, nShorter, 0);
  }
  // Half a turn in steps of 5 degrees is enough, as the three plain shapes repeat after 180
  // degrees.
  for (int nAngle = 0; nAngle < 180; nAngle += 5) {
    POINT centre;
    // Turning the features back by the angle puts a pad lying at that angle upright, so its
    // bounding rectangle then gives its own width and height. The candidate is made with that size
    // and the positive angle.
    const SIZE turned = SizeAtAngle(context.Edit(), features, pDCodes, -nAngle, &centre);
    AddPlainCandidates(context.Scratch(), &candidates, &nNext, turned.cx, turned.cy, nAngle);
  }
  const Candidate* pBest = BestCandidate(&context, candidates, c);
  if (pBest == nullptr) return FALSE;
  // The candidate keeps no shape code, so the winner's shape is read back from the scratch table
  // while the context still exists.
  int nShape = -1;
  context.Scratch()->GetDCodeInfo(pBest->nDCode, nullptr, nullptr, &nShape, nullptr, nullptr, nullptr);
  *pFit = PAD_FIT{nShape, pBest->nWidth, pBest->nHeight, pBest->nAngle};
  RoundSquareOblong(pFit);
  return TRUE;
}

void AddLinePrimitives(IDCodeManager* pMacro, ILine* pLine, IDCodeManager* pSource, const POINT& ref, int nExposure) {
  LONG nFirst = 0;
  LONG nSecond = 0;
  int nShape = -1;
  const int nDCode = pLine->GetDCode();
  // A line whose aperture is not in the source table adds nothing to the macro.
  if (!pSource->GetDCodeInfo(nDCode, &nFirst, &nSecond, &nShape, nullptr, nullptr, nullptr)) return;
  POINT b;
  POINT e;
  pLine->GetBegin(&b);
  pLine->GetEnd(&e);
  // A line without length is a single flash of its aperture. Leaving here also guarantees that t
  // below is at least 1, as two different whole-number points lie at least one unit apart.
  if (b.x == e.x && b.y == e.y) {
    const POINT at = Relative(b, ref);
    pMacro->MacroAddDCode(&at, pSource, nDCode, nExposure);
    return;
  }
  if (nShape != DCODE_RECT) {
    const POINT from = Relative(b, ref);
    const POINT to = Relative(e, ref);
    pMacro->MacroAddLine(&from, &to, nFirst, nExposure);
    return;
  }
  const double dx = static_cast<double>(e.x) - b.x;
  const double dy = static_cast<double>(e.y) - b.y;
  // The corners are first laid out about the origin with the line along the x axis, then turned by
  // its direction and moved to its middle. For (0,0) to (30,40), t is 50 and the turn gets 0.6 and
  // 0.8.
  const auto t = static_cast<long long>(std::sqrt(dx * dx + dy * dy));
  const LONG u = nFirst / 2;
  const LONG v = SatLong((t + nSecond) / 2);
  POINT corners[4] = {{-v, u}, {-v, -u}, {v, -u}, {v, u}};
  const POINT mid = Relative(Midpoint(b, e), ref);
  for (POINT& p : corners) {
    IMath::Rotate(&p, dx / static_cast<double>(t), dy / static_cast<double>(t));
    p = POINT{SatLong(static_cast<long long>(p.x) + mid.x), SatLong(static_cast<long long>(p.y) + mid.y)};
  }
  pMacro->MacroAddPolygon(corners, 4, nExposure);
}

void AddArcPrimitive(IDCodeManager* pMacro, IArc* pArc, IDCodeManager* pSource, const POINT& ref, int nExposure) {
  LONG nWidth = 0;
  if (!pSource->GetDCodeInfo(pArc->GetDCode(), &nWidth, nullptr, nullptr, nullptr, nullptr, nullptr)) return;
  POINT centre;
  pArc->GetCenter(&centre);
  // Only the centre is moved; shifting the reference point changes neither the angles nor the
  // radius.
  centre = Relative(centre, ref);
  float fStart = 0;
  float fSweep = 0;
  pArc->GetAngles(&fStart, &fSweep);
  pMacro->MacroAddArc(&centre, fStart, fSweep, pArc->GetRadius(), nWidth, nExposure);
}

void AddRelativePolygon(IDCodeManager* pMacro, const POINT* pPoints, int nCount, const POINT& ref, int nExposure) {
  if (pPoints == nullptr || nCount <= 0) return;
  // The points are shifted in a copy, because the surface's own array is only read and must keep
  // its board coordinates.
  std::vector<POINT> points(static_cast<size_t>(nCount));
  for (int i = 0; i < nCount; ++i) points[static_cast<size_t>(i)] = Relative(pPoints[i], ref);
  pMacro->MacroAddPolygon(points.data(), nCount, nExposure);
}

void AddSurfacePrimitives(IDCodeManager* pMacro, ISurface* pSurface, const POINT& ref, int nExposure) {
  AddRelativePolygon(pMacro, pSurface->GetPoints(), pSurface->GetPointCount(), ref, nExposure);
  for (int i = 0; i < pSurface->GetVoidCount(); ++i) {
    // Voids follow the outline with the opposite exposure, so they cut holes into what the outline
    // filled; with exposure 0 the outline clears and its voids are 1.
    AddRelativePolygon(pMacro, pSurface->GetVoidPoints(i), pSurface->GetVoidPointCount(i), ref, nExposure ? 0 : 1);
  }
}

}  // namespace

// Any early return leaves m_bReady FALSE. Callers must test IsReady before using anything else,
// since the other methods use the members without checking them.
CFitContext::CFitContext(ICreateGraphicObj* pFactory) {
  if (pFactory == nullptr) return;
  m_pCanvas[0].Reset(CreateIDib());
  m_pCanvas[1].Reset(CreateIDib());
  m_pScratch.Reset(CreateIDCodeManager());
  m_pDraw.Reset(pFactory->CreateDraw());
  m_pZoom.Reset(CreateZoom());
  m_pPad.Reset(pFactory->CreatePad());
  m_pEdit.Reset(pFactory->CreateGraphicEdit());
  if (!m_pCanvas[0] || !m_pCanvas[1] || !m_pScratch || !m_pDraw || !m_pZoom || !m_pPad || !m_pEdit) return;
  // 32 bits per pixel is required: Bits reads each pixel as one DWORD.
  m_bReady = m_pCanvas[0]->Create(kCanvasSide, kCanvasSide, 32) && m_pCanvas[1]->Create(kCanvasSide, kCanvasSide, 32);
}

// Defined here, where the interfaces are included, because the header only declares them forward.
CFitContext::~CFitContext() = default;

void CFitContext::SetView(const RECT& rcView) {
  SIZE client = {kCanvasSide, kCanvasSide};
  // The transform takes addresses, so it is given local copies and the caller's rectangle stays as
  // it was.
  m_pZoom->SetClientSize(&client);
  RECT rc = rcView;
  m_pZoom->SetViewRect(&rc);
}

void CFitContext::DrawFeatures(int nIndex, const CPtrArray& features, IDCodeManager* pDCodes) {
  CDC* pDC = m_pCanvas[nIndex]->GetDC(0, TRUE);
  if (pDC == nullptr) return;
  for (INT_PTR i = 0; i < features.GetSize(); ++i)
    m_pDraw->DrawFeature(pDC, m_pZoom.Get(), FeatureAt(features, i), pDCodes, kInk);
  m_pCanvas[nIndex]->ReleaseDC();
}

void CFitContext::DrawPad(int nIndex, int nDCode, const POINT& centre, IDCodeManager* pDCodes) {
  // The scratch pad is shared: each call overwrites the centre and aperture that a user of Pad()
  // has set.
  m_pPad->SetCenterAndDCode(centre, nDCode);
  CDC* pDC = m_pCanvas[nIndex]->GetDC(0, TRUE);
  if (pDC == nullptr) return;
  m_pDraw->DrawPad(pDC, m_pZoom.Get(), m_pPad.Get(), pDCodes, kInk);
  m_pCanvas[nIndex]->ReleaseDC();
}

const DWORD* CFitContext::Bits(int nIndex) const {
  return reinterpret_cast<const DWORD*>(m_pCanvas[nIndex]->GetBits(nullptr));
}

int CFitContext::MatchingPixels() const {
  const DWORD* p0 = Bits(0);
  const DWORD* p1 = Bits(1);
  int nCount = 0;
  // Pixels empty on both canvases count as agreement, so ink outside the shape costs as much as
  // ink missing inside it. The highest possible score is 200 x 200 = 40000.
  for (int i = 0; i < kCanvasSide * kCanvasSide; ++i) nCount += (p0[i] != 0) == (p1[i] != 0) ? 1 : 0;
  return nCount;
}

int CFitContext::InkPixels(int nIndex) const {
  const DWORD* p = Bits(nIndex);
  int nCount = 0;
  for (int i = 0; i < kCanvasSide * kCanvasSide; ++i) nCount += p[i] != 0 ? 1 : 0;
  return nCount;
}

int CFitContext::SharedInkPixels() const {
  const DWORD* p0 = Bits(0);
  const DWORD* p1 = Bits(1);
  int nCount = 0;
  // The result can never exceed the ink of either canvas, which is what makes the ratio in
  // ClassifyMacro meaningful.
  for (int i = 0; i < kCanvasSide * kCanvasSide; ++i) nCount += p0[i] != 0 && p1[i] != 0 ? 1 : 0;
  return nCount;
}

SIZE SizeAtAngle(IGraphicEdit* pEdit, const CPtrArray& features, IDCodeManager* pDCodes, int nAngle, POINT* pCentre) {
  RECT rc;
  if (nAngle == 0) {
    UnionFeatureRect(features, pDCodes, &rc);
    *pCentre = RectMiddle(rc);
    return RectSize(rc);
  }
  *pCentre = POINT{0, 0};
  // The rotation works on clones and a table of its own, so neither the caller's features nor
  // pDCodes are changed by measuring.
  CQvRef<IDCodeManager> fresh(CreateIDCodeManager());
  if (!fresh) return SIZE{0, 0};
  CPtrArray clones;
  BOOL bCloned = TRUE;
  for (INT_PTR i = 0; i < features.GetSize() && bCloned; ++i) {
    IFeature* pClone = FeatureAt(features, i)->Clone();
    bCloned = pClone != nullptr;
    if (!bCloned) break;
    clones.Add(pClone);
    const int nDCode = static_cast<IGraphicFeature*>(pClone)->GetDCode();
    // Features often share an aperture; it is copied once, when the first clone that uses it is
    // met.
    if (pDCodes->IsDCodeDefined(nDCode) && !fresh->IsDCodeDefined(nDCode)) fresh->CopyFrom(pDCodes, nDCode, TRUE, 0);
  }
  SIZE size = {0, 0};
  if (bCloned) {
    const POINT origin = {0, 0};
    for (INT_PTR i = 0; i < clones.GetSize(); ++i) {
      pEdit->RotateGraphicFeature(FeatureAt(clones, i), fresh.Get(), static_cast<float>(nAngle), &origin);
    }
    UnionFeatureRect(clones, fresh.Get(), &rc);
    POINT mid = RectMiddle(rc);
    // The middle was measured in the turned frame, so it is turned by the opposite angle to be a
    // position among the original features.
    IMath::Rotate(&mid, static_cast<double>(-nAngle));
    *pCentre = mid;
    size = RectSize(rc);
  }
  // The clones belong to this function and are released on both outcomes, including those made
  // before a clone failed.
  for (INT_PTR i = 0; i < clones.GetSize(); ++i) FeatureAt(clones, i)->Release();
  return size;
}

BOOL BestFit(ICreateGraphicObj* pFactory, const CPtrArray& features, IDCodeManager* pDCodes, PAD_FIT* pFit) {
  // pFit is written only on success, so a caller's earlier values survive a FALSE.
  if (features.GetSize() == 0 || pDCodes == nullptr) return FALSE;
  if (FitOneLine(features, pDCodes, pFit)) return TRUE;
  return RasterFit(pFactory, features, pDCodes, pFit);
}

int MakeChosenDCode(IDCodeManager* pDCodes, LONG nWidth, LONG nHeight, int nShape, int nAngle,
                    const CPtrArray& features, const POINT& centre) {
  const auto fAngle = static_cast<float>(nAngle);
  switch (nShape) {
    // A circle has a single size, so the shorter side is used: 100 x 105 gives a diameter of 100.
    case DCODE_ROUND: return pDCodes->AddCircle(std::min(nWidth, nHeight), -1, 0);
    case DCODE_RECT: return pDCodes->AddRect(nWidth, nHeight, fAngle, -1, 0);
    case DCODE_ROUNDRECT: return pDCodes->AddRoundRect(nWidth, nHeight, fAngle, -1, 0, 0);
    case DCODE_OBLONG: return pDCodes->AddOblong(nWidth, nHeight, fAngle, -1, 0);
    case DCODE_MACRO: break;
    default: return -1;
  }
  // Here the layer's table is both the macro being built and the source of the features'
  // apertures. The centre serves as the reference point, so the pad's position becomes the macro's
  // origin.
  if (!pDCodes->BeginMacro("cust")) return -1;
  for (INT_PTR i = 0; i < features.GetSize(); ++i)
    AddFeaturePrimitives(pDCodes, FeatureAt(features, i), pDCodes, centre, 1);
  return pDCodes->EndMacro(-1, 0);
}

void AddFeaturePrimitives(IDCodeManager* pMacro, IFeature* pFeature, IDCodeManager* pSource, const POINT& ref,
                          int nExposure) {
  switch (pFeature->GetTypeCode()) {
    case OBJ_PAD: {
      auto* pPad = static_cast<IPad*>(pFeature);
      POINT centre;
      pPad->GetCenter(&centre);
      centre = Relative(centre, ref);
      pMacro->MacroAddDCode(&centre, pSource, pPad->GetDCode(), nExposure);
      break;
    }
    case OBJ_LINE: AddLinePrimitives(pMacro, static_cast<ILine*>(pFeature), pSource, ref, nExposure); break;
    case OBJ_ARC: AddArcPrimitive(pMacro, static_cast<IArc*>(pFeature), pSource, ref, nExposure); break;
    case OBJ_SURFACE: AddSurfacePrimitives(pMacro, static_cast<ISurface*>(pFeature), ref, nExposure); break;
    // Other kinds, such as texts, add no primitive and are passed over silently.
    default: break;
  }
}

BOOL ClassifyMacro(ICreateGraphicObj* pFactory, IDCodeManager* pDCodes, int nDCode, int* pShape) {
  int nShape = -1;
  if (pDCodes == nullptr || !pDCodes->GetDCodeInfo(nDCode, nullptr, nullptr, &nShape, nullptr, nullptr, nullptr)) {
    return FALSE;
  }
  if (nShape != DCODE_MACRO) return FALSE;
  CFitContext context(pFactory);
  if (!context.IsReady()) return FALSE;
  const POINT origin = {0, 0};
  context.Pad()->SetCenterAndDCode(origin, nDCode);
  RECT rc;
  context.Pad()->GetRectByDCode(&rc, pDCodes);
  const SIZE size = RectSize(rc);
  if (size.cx <= 0 || size.cy <= 0) return FALSE;
  // The view is the pad's own rectangle, so the comparison does not depend on the size of the
  // aperture.
  context.SetView(rc);
  context.DrawPad(0, nDCode, origin, pDCodes);
  std::vector<Candidate> candidates;
  int nNext = 10;
  // Only exactly equal sides allow a circle. It comes before the oblong of the same size, so on a
  // tie the answer is the circle.
  if (size.cx == size.cy)
    AddCandidate(&candidates, context.Scratch()->AddCircle(size.cx, nNext++, 0), size.cx, size.cy, 0);
  AddPlainCandidates(context.Scratch(), &candidates, &nNext, size.cx, size.cy, 0);
  const Candidate* pBest = BestCandidate(&context, candidates, origin);
  if (pBest == nullptr) return FALSE;
  // The contest leaves its last candidate on canvas 1, so the winner is drawn again before its ink
  // is counted.
  context.DrawPad(1, pBest->nDCode, origin, context.Scratch());
  const int nInk = context.InkPixels(1);
  const int nShared = context.SharedInkPixels();
  // More than nine tenths of the winner's ink must also be ink of the macro: with 10000 pixels,
  // 9000 shared is refused and 9001 accepted. A winner without ink is refused too, as 0 >= 0.
  if (static_cast<int>(nInk * 0.9) >= nShared) return FALSE;
  int nWinner = -1;
  context.Scratch()->GetDCodeInfo(pBest->nDCode, nullptr, nullptr, &nWinner, nullptr, nullptr, nullptr);
  if (pShape != nullptr) *pShape = nWinner;
  return TRUE;
}
