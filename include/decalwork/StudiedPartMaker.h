// StudiedPartMaker: turns the ordered pads of a study into a component with its undo record,
// remembers it as the last studied part, and studies every repeat of the pad pattern on the
// layer the same way. PrepareStudyOutline gives the component its outline record first.
#pragma once

#include <base/Array.h>
#include <base/WinTypes.h>
#include <strakel/UndoAddOrDeleteFeature.h>

#include "DecalworkExport.h"

class IDecalTable;
class IFunctionModuleInfo;
class IPart;
class IPartManager;
class IPhysicLayer;

/// The undo record "Study component": the made components (and only they) go and come back;
/// the part pane is refreshed whenever a component is among them.
class DECALWORK_API CUndoStudyPart : public CUndoAddOrDeleteFeature {
public:
  CUndoStudyPart();

protected:
  void Do(IFunctionModuleInfo* pInfo) override;
};

class DECALWORK_API StudiedPartMaker {
public:
  virtual ~StudiedPartMaker() = default;

  /// Makes the component (pads on two layers at most) and, with bSames, one for every repeat of
  /// its pads on their layer, all in one undo record. The number of components made, 0 on
  /// failure.
  int MakePart(IPartManager* pParts, CPtrArray* pPads, CArray<int, int>* pPinNumbers, CStringArray* pPinNames,
               CPtrArray* pPadLayers, IPhysicLayer* pWorkLayer, const CString& sName, int nAngle, int nType, int nDecal,
               POINT ptOrigin, IFunctionModuleInfo* pInfo, BOOL bSames);
  /// Makes a component of every group of free pads of pSearchLayer that repeats the pads (on
  /// pPadLayer) at one of four quarter turns, mirrored first when bMirror is set; each is pushed
  /// into pUndo. The pins of existing components are out of the search and come back after it.
  /// The number of components made.
  int FindSamePattern(IFunctionModuleInfo* pInfo, POINT ptOrigin, int nAngle, int nType, int nDecal, int bMirror,
                      CPtrArray* pPads, CArray<int, int>* pPinNumbers, CStringArray* pPinNames, IPhysicLayer* pPadLayer,
                      IPhysicLayer* pSearchLayer, CUndoAddOrDeleteFeature* pUndo);

  /// The last studied component, without a new reference; null before the first study.
  static IPart* GetLastStudiedPart();
  /// Releases and forgets the last studied component.
  static void ForgetLastStudiedPart();
};

/// The outline index for a study: with bCreateNew a new record named sNewName (made unique with
/// "_2", "_3", ...) holding the pads unturned, seen from the top, with the component origin at
/// (0, 0); otherwise the record of sMatchedName, and *pOriginShift becomes the origin of its
/// placement (TEMPLATE_PLACEMENT records) at nAngle. -1 when there is none.
DECALWORK_API int PrepareStudyOutline(BOOL bCreateNew, const CString& sNewName, IDecalTable* pDecals,
                                      const CString& sMatchedName, CPtrArray* pPlacements, int nAngle, CPtrArray* pPads,
                                      CPtrArray* pPadLayers, POINT ptCentre, IFunctionModuleInfo* pInfo,
                                      POINT* pOriginShift);
