// The pattern replacement: placement of the selection and its copies in eight orientations.
#include "pattern/PatternConvert.h"

#include "convert/TrackfoldUndo.h"
#include "fit/FeatureGeometry.h"
#include "pattern/GroupMatcher.h"
#include "pattern/SelectionCleanup.h"

#include <apertory/IDCodeManager.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IGraphicEdit.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <common/QvRef.h>

namespace {

// Where and how the groups are placed: the layer, the undo record, the aperture, the current
// quarter turn and mirror flags.
class CPlacement {
public:
  CPlacement(IPhysicLayer* pLayer, CTrackfoldUndo* pUndo, int nDCode)
      : m_pLayer(pLayer), m_pUndo(pUndo), m_nDCode(nDCode) {}

  // Replaces one group by one pad on the last positive logic layer. Without such a layer, or when
  // no pad can be added, it returns before touching the group, so features are only deleted once
  // their replacement exists.
  void Place(const CPtrArray& group, const POINT& pos) {
    ILogicLayer* pLogic = LastPositiveLogicLayer(m_pLayer);
    if (pLogic == nullptr) return;
    IPad* pPad = pLogic->AddPad();
    if (pPad == nullptr) return;
    pPad->SetCenterAndDCode(pos, PlacedDCode());
    m_pUndo->AddAdded(pPad);
    for (INT_PTR i = 0; i < group.GetSize(); ++i) {
      IFeature* pFeature = FeatureAt(group, i);
      pFeature->SetSelected(0);
      pFeature->SetDeleted(TRUE);
      // The features are flagged, not freed, which lets RemoveUnusedApertures and an undo still
      // reach them.
      m_pUndo->AddRemoved(pFeature);
    }
    ++m_nPlaced;
  }

  // The orientation is set by ConvertSelectionPattern between searches; PlacedDCode reads it for
  // each pad placed.
  int m_nRotation = 0;
  BOOL m_bMirrorX = FALSE;
  BOOL m_bMirrorY = FALSE;
  int Placed() const { return m_nPlaced; }

private:
  // A quarter turn takes precedence over the mirror flags, so the caller resets the rotation to 0
  // before mirroring. When the table returns -1 for the turned or mirrored aperture, the original
  // one is used.
  int PlacedDCode() const {
    IDCodeManager* pDCodes = m_pLayer->GetDCodeManager();
    int nDCode = m_nDCode;
    if (m_nRotation != 0)
      nDCode = pDCodes->GetRotatedDCode(m_nDCode, static_cast<float>(m_nRotation));
    else if (m_bMirrorX || m_bMirrorY)
      nDCode = pDCodes->GetMirroredDCode(m_nDCode, m_bMirrorX, m_bMirrorY);
    return nDCode == -1 ? m_nDCode : nDCode;
  }

  IPhysicLayer* m_pLayer;
  CTrackfoldUndo* m_pUndo;
  int m_nDCode;
  int m_nPlaced = 0;
};

// Undeletes the removed features while unused apertures are dropped, so that theirs survive for
// undo.
void RemoveUnusedApertures(IPhysicLayer* pLayer, const CTrackfoldUndo& undo) {
  const CPtrArray& removed = undo.Removed();
  for (INT_PTR i = 0; i < removed.GetSize(); ++i) FeatureAt(removed, i)->SetDeleted(FALSE);
  pLayer->RemoveUnusedDCodes(nullptr);
  // The flags must go back on after the clean-up, or the replaced features would reappear beside
  // their pads.
  for (INT_PTR i = 0; i < removed.GetSize(); ++i) FeatureAt(removed, i)->SetDeleted(TRUE);
}

}  // namespace

// Searches the layer once with the selection itself, then with clones that are turned and mirrored
// step by step about the centre. Every group found goes through the same placement, whose
// orientation is kept in step with the clones. Returns 0 with nothing changed when no editor can
// be created.
int ConvertSelectionPattern(ICreateGraphicObj* pFactory, IPhysicLayer* pLayer, CPtrArray* pSelection,
                            const POINT& centre, int nDCode, IUndo** ppUndo, int nTolerance, BOOL bRemoveInner) {
  CQvRef<IGraphicEdit> pEdit(pFactory->CreateGraphicEdit());
  if (!pEdit) return 0;
  IDCodeManager* pDCodes = pLayer->GetDCodeManager();
  CQvRef<CTrackfoldUndo> pUndo(new CTrackfoldUndo());
  CPlacement placement(pLayer, pUndo.Get(), nDCode);
  // Placing comes before RemoveInner, so the whole selection is deleted and recorded, including
  // inner features. RemoveInner then shortens the list, which from here on serves only as the
  // search pattern.
  placement.Place(*pSelection, centre);
  if (bRemoveInner && pSelection->GetSize() > 1) RemoveInner(pFactory, pSelection, pDCodes);
  CGroupMatcher matcher(nTolerance, TRUE);
  matcher.Bind(pLayer);
  const auto place = [&placement](CPtrArray* pGroup, POINT* pPos, int) { placement.Place(*pGroup, *pPos); };
  matcher.Search(*pSelection, pDCodes, centre, place);
  // Clones are turned instead of the selected features, since those are held by the undo record
  // and must keep their positions.
  CPtrArray clones;
  for (INT_PTR i = 0; i < pSelection->GetSize(); ++i) {
    IFeature* pClone = FeatureAt(*pSelection, i)->Clone();
    if (pClone != nullptr) clones.Add(pClone);
  }
  const auto turn = [&]() {
    for (INT_PTR i = 0; i < clones.GetSize(); ++i)
      pEdit->RotateGraphicFeature(FeatureAt(clones, i), pDCodes, 90, &centre);
  };
  for (int k = 0; k < 3; ++k) {
    // The turns add up on the same clones: the searches see them at 90, 180 and 270 degrees.
    placement.m_nRotation += 90;
    turn();
    matcher.Search(clones, pDCodes, centre, place);
  }
  placement.m_nRotation = 0;
  // The fourth quarter turn brings the clones back to their starting orientation, from which the
  // mirror passes begin.
  turn();
  // The mirrors also add up. After the three passes the X and Y flags are (1, 0), (1, 1) and (0,
  // 1): the last pass repeats the X mirror and so cancels the first.
  const bool passes[3][2] = {{true, false}, {false, true}, {true, false}};
  for (const auto& pass : passes) {
    for (INT_PTR i = 0; i < clones.GetSize(); ++i) {
      pEdit->MirrorGraphicFeature(FeatureAt(clones, i), pDCodes, pass[0], pass[1], &centre);
    }
    // X is toggled because it is mirrored twice; Y is mirrored once and can simply be set.
    if (pass[0]) placement.m_bMirrorX = !placement.m_bMirrorX;
    if (pass[1]) placement.m_bMirrorY = TRUE;
    matcher.Search(clones, pDCodes, centre, place);
  }
  for (INT_PTR i = 0; i < clones.GetSize(); ++i) FeatureAt(clones, i)->Release();
  // This needs the undo record, so it runs before Detach hands the record to the caller.
  RemoveUnusedApertures(pLayer, *pUndo.Get());
  if (ppUndo != nullptr) *ppUndo = pUndo.Detach();
  return placement.Placed();
}
