// The command "DrlCollisionCheck": settings, dialog, and the spacing test of a layer's holes.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IOutputWnd.h>
#include <IProgressBar.h>
#include <IUnitInfo.h>
#include <base/ResourceScope.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IDrlCircle.h>
#include <boardkeep/IDrlFeature.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <corekit/IMath.h>
#include <corekit/IReg.h>
#include <corekit/OptionValues.h>
#include <strakel/Function_DrlCollisionCheck.h>

#include <cstdlib>

#include "boardcheck/BoardCheckDlgs.h"
#include "boardcheck/BoxPairGrid.h"
#include "boardcheck/DrillSpacingDlg.h"
#include "res/StrakelResource.h"

namespace {

// Loading in the constructor and the values built by Options() share this key; a change to one
// alone would leave saved settings unread.
constexpr const char* kDrlCollisionRegKey = "Vexa-Cam\\Strakel\\DrlCollisionCheck";

// The spacing test of one pair as the check has always made it; the bound is taken in 64 bits
// so that a spacing near the end of the range cannot wrap.
bool Collide(const POINT& a, long ra, const POINT& b, long rb, long nSafety, bool bAllowOverlapped) {
  // The centre distance below which the pair collides: spacing 100 with radii 150 and 200 gives
  // 450, so 449 collides and 450 does not.
  const LONGLONG d = static_cast<LONGLONG>(nSafety) + ra + rb;
  // Centres further apart than d on one axis cannot be closer than d overall, so such pairs are
  // dropped before the distance is calculated.
  if (std::llabs(static_cast<LONGLONG>(a.x) - b.x) > d || std::llabs(static_cast<LONGLONG>(a.y) - b.y) > d)
    return false;
  const LONG nDistance = IMath::CalDisp(&a, &b);
  if (nDistance >= d) return false;
  // With overlaps allowed, centres closer than OVERLAP_DISTANCE count as holes drilled on the same
  // spot and not as a collision.
  return !(bAllowOverlapped && nDistance < CFunction_DrlCollisionCheck::OVERLAP_DISTANCE);
}

}  // namespace

CFunction_DrlCollisionCheck::CFunction_DrlCollisionCheck() {
  HKEY hKey = IReg::GetRegLoadKey(kDrlCollisionRegKey);
  LoadEnvionment(hKey);
  if (hKey != nullptr) RegCloseKey(hKey);
  // Taken after loading, so that it holds the settings as they stood at the start; the destructor
  // and OnCommand pass it on as the state to compare with.
  m_startOptions = Options();
}

CFunction_DrlCollisionCheck::~CFunction_DrlCollisionCheck() {
  Options().StoreChanged(m_startOptions);
}

COptionValues CFunction_DrlCollisionCheck::Options() const {
  COptionValues options(kDrlCollisionRegKey);
  SaveEnvionment(options);
  return options;
}

void CFunction_DrlCollisionCheck::LoadEnvionment(HKEY hKey) {
  // Defaults come first, so a missing key or a missing value leaves them in force. The values are
  // read into locals and copied only when the read succeeds.
  m_nSafty = DEFAULT_SAFETY;
  m_bAllowDouble = 0;
  if (hKey == nullptr) return;
  LONG nSafety = 0;
  if (IReg::RegLoadLong(hKey, "m_nSafty", nSafety)) m_nSafty = nSafety;
  int nAllow = 0;
  if (IReg::RegLoadInt(hKey, "m_bAllowDouble", nAllow)) m_bAllowDouble = nAllow;
}

void CFunction_DrlCollisionCheck::SaveEnvionment(COptionValues& options) const {
  // The value names must match those in LoadEnvionment.
  options.DWord("m_nSafty", static_cast<DWORD>(m_nSafty));
  options.DWord("m_bAllowDouble", static_cast<DWORD>(m_bAllowDouble));
}

void CFunction_DrlCollisionCheck::OnCommand(IFunctionModuleInfo* pInfo) {
  CResourceScope scope(StrakelResources());
  IGraphicData* pData = pInfo->GetGraphicData();
  if (pData == nullptr) return;
  IUnitInfo* pUnit = pInfo->GetUnitInfo();
  // The dialog shows the spacing in the current unit: at a scale of 1000 a stored 2500 appears as
  // 2.5, and ValueFromUnit turns it back after OK. Without unit info, or with a scale of 0, the
  // stored number is shown unscaled.
  const double fScale = pUnit != nullptr ? pUnit->GetUnitScale(kCurrentUnit) : 1.0;
  CDrillSpacingDlg dlg;
  dlg.m_pUnitInfo = pUnit;
  dlg.m_pLayerList = pData->GetLayerList();
  dlg.m_bAllowOverlapped = m_bAllowDouble != 0 ? TRUE : FALSE;
  dlg.m_dSpacing = fScale != 0.0 ? m_nSafty / fScale : static_cast<double>(m_nSafty);
  if (dlg.DoModal() != IDOK) return;
  m_nSafty = pUnit != nullptr ? pUnit->ValueFromUnit(dlg.m_dSpacing, kCurrentUnit) : IMath::Long(dlg.m_dSpacing);
  m_bAllowDouble = dlg.m_bAllowOverlapped;
  Options().StoreConfirmed(m_startOptions);
  DoCheck(pInfo, dlg.m_arrDrlLayers);
}

// Opens its own resource scope and takes the unit info itself, since DoCheck_Drls needs
// m_pUnitInfo for the position texts.
void CFunction_DrlCollisionCheck::DoCheck(IFunctionModuleInfo* pInfo, const CArray<int, int>& aLayers) {
  CResourceScope scope(StrakelResources());
  m_pUnitInfo = pInfo->GetUnitInfo();
  IOutputWnd* pOutput = pInfo->GetOutputWnd();
  if (pOutput != nullptr) {
    pOutput->ResetContent();
    pOutput->OutputText(StrakelString(IDS_SPACE_CHECKING), nullptr, nullptr);
  }
  IGraphicData* pData = pInfo->GetGraphicData();
  IGraphicWnd* pView = pInfo->GetGraphicWnd();
  IDraw* pDraw = pView != nullptr ? pView->GetDraw() : nullptr;
  RECT dirty;
  // Colliding holes are shown by selecting them, so the earlier selection has to go first or its
  // objects would look like findings.
  if (pDraw != nullptr) pDraw->ClearSelection(pData, &dirty);
  ILayerList* pList = pData->GetLayerList();
  for (INT_PTR i = 0; i < aLayers.GetSize(); ++i) {
    const int nLayer = aLayers[i];
    // An index outside the layer list, or one of a layer that is not a drill layer, is passed
    // over; the kind test is what makes the downcast below valid.
    ILayer* pLayer = nLayer >= 0 && nLayer < pList->GetLayerCount() ? pList->GetLayer(nLayer) : nullptr;
    if (pLayer != nullptr && pLayer->GetLayerKind() == LAYER_KIND_DRILL)
      DoCheck_Layer(pInfo, static_cast<IDrlLayer*>(pLayer));
  }
  if (pView != nullptr) pView->Invalidate(nullptr, TRUE);
  if (pOutput != nullptr) pOutput->OutputText(StrakelString(IDS_DONE), nullptr, nullptr);
}

void CFunction_DrlCollisionCheck::DoCheck_Layer(IFunctionModuleInfo* pInfo, IDrlLayer* pLayer) {
  std::vector<POINT> centres;
  std::vector<long> radii;
  std::vector<int> features;
  GetDrls(pLayer, centres, radii, features);
  IOutputWnd* pOutput = pInfo->GetOutputWnd();
  CString sName;
  pLayer->GetName(&sName);
  if (pOutput != nullptr) pOutput->OutputText(sName + " ...", nullptr, nullptr);
  const int nCount = DoCheck_Drls(centres, radii, features, pLayer, pOutput, pInfo->GetProgressBar());
  if (nCount == 0 && pOutput != nullptr) pOutput->OutputText(StrakelString(IDS_CHECK_OK), nullptr, nullptr);
}

// Fills three parallel lists, one entry for each hole or circle that is not deleted. features
// keeps the index in the layer, as the positions drift apart: with feature 1 of 4 deleted it holds
// 0, 2, 3.
void CFunction_DrlCollisionCheck::GetDrls(IDrlLayer* pLayer, std::vector<POINT>& centres, std::vector<long>& radii,
                                          std::vector<int>& features) {
  for (int i = 0; i < pLayer->GetFeatureCount(); ++i) {
    IDrlFeature* pFeature = pLayer->GetFeature(i);
    if (pFeature == nullptr || pFeature->IsDeleted()) continue;
    const int nType = pFeature->GetTypeCode();
    if (nType != OBJ_DRLHOLE && nType != OBJ_DRLCIRCLE) continue;
    POINT centre;
    pFeature->GetCenter(&centre);
    centres.push_back(centre);
    // A circle carries its own radius; a hole takes half the size of its tool, rounded down by the
    // integer division.
    radii.push_back(nType == OBJ_DRLCIRCLE ? static_cast<IDrlCircle*>(pFeature)->GetRadius()
                                           : pLayer->GetToolSize(pFeature->GetTool()) / 2);
    features.push_back(i);
  }
}

// Marks both holes of each colliding pair. The grid supplies candidate pairs whose boxes meet, and
// Collide makes the exact decision.
std::vector<bool> CFunction_DrlCollisionCheck::FindColliding(const std::vector<POINT>& centres,
                                                             const std::vector<long>& radii, long nSafety,
                                                             bool bAllowOverlapped) {
  const size_t n = std::min(centres.size(), radii.size());
  std::vector<bool> marked(n, false);
  // Boxes that meet whenever the pair can collide: half the spacing (never less than 0) beyond
  // each radius.
  const LONGLONG nHalfSafety = nSafety > 0 ? (static_cast<LONGLONG>(nSafety) + 1) / 2 : 0;
  std::vector<LONGLONG> aHalf(n);
  for (size_t i = 0; i < n; ++i) aHalf[i] = std::max<LONGLONG>(0, radii[i]) + nHalfSafety;
  const CBoxPairGrid grid(centres, aHalf);
  grid.ForPairs([&](size_t i, size_t j) {
    // Once both holes are marked the pair can add nothing, so the distance is not calculated.
    if (marked[i] && marked[j]) return;
    if (!Collide(centres[i], radii[i], centres[j], radii[j], nSafety, bAllowOverlapped)) return;
    marked[i] = true;
    marked[j] = true;
  });
  return marked;
}

// Returns the number of holes marked, not of pairs; three holes that all collide with one another
// give 3.
int CFunction_DrlCollisionCheck::DoCheck_Drls(const std::vector<POINT>& centres, const std::vector<long>& radii,
                                              const std::vector<int>& features, IDrlLayer* pLayer, IOutputWnd* pOutput,
                                              IProgressBar* pProgress) {
  if (pProgress != nullptr) pProgress->Show(TRUE);
  const std::vector<bool> marked = FindColliding(centres, radii, m_nSafty, m_bAllowDouble != 0);
  if (pProgress != nullptr) pProgress->Show(FALSE);
  int nCount = 0;
  for (size_t i = 0; i < marked.size() && i < features.size(); ++i) {
    if (!marked[i]) continue;
    IDrlFeature* pFeature = pLayer->GetFeature(features[i]);
    // Selecting and counting come before the limit is tested, so holes beyond MAX_LINES are still
    // selected and counted, though they get no line. One closing line of dots stands for them.
    pFeature->SetSelected(TRUE);
    ++nCount;
    if (nCount >= MAX_LINES + 1 || pOutput == nullptr) continue;
    pOutput->OutputText(XYText(m_pUnitInfo, centres[i]), pLayer, pFeature);
  }
  if (nCount >= MAX_LINES + 1 && pOutput != nullptr) pOutput->OutputText("... ...", nullptr, nullptr);
  return nCount;
}
