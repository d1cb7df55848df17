// ITrackfold: the line-to-pad service. It turns the drawn copper of a layer into pads net by net,
// turns a selection into one pad through the "Line-pad Convert" dialog (replacing every repeat of
// the drawing on the layer), finds repeated feature groups and builds apertures from features.
#pragma once

#include <base/Collections.h>
#include <base/WinTypes.h>

#include "TrackfoldExport.h"

class CWnd;
class ICreateGraphicObj;
class IDCodeManager;
class ILayerList;
class IOutputWnd;
class IPhysicLayer;
class IProgressBar;
class IUndo;
class IUnitInfo;
class IZoom;

/// Called once per group found: the group's features in pattern order, the pattern's position
/// moved by the group's offset, the highest logic-layer index among the members, the user data.
typedef void (*FEATURE_GROUP_CALLBACK)(CPtrArray* pGroup, POINT* pPos, int nLogicLayer, void* pUserData);

class ITrackfold {
public:
  virtual LONG AddRef() = 0;
  virtual LONG Release() = 0;
  virtual LONG GetRefCount() = 0;

  /// Every net of the line layer becomes one pad; pads that neither lie on a target pad nor
  /// short two target nets are copied into the target layer (one undo record in *ppUndo when
  /// any was copied). nShrink (board units, 0 none) shrinks the new apertures first. With a
  /// layer list the left-over pads stay on a new layer "Report". TRUE on success; only then do
  /// the result counts change.
  virtual BOOL ConvertLinesToPads(ICreateGraphicObj* pFactory, IPhysicLayer* pLineLayer, IPhysicLayer* pTargetLayer,
                                  int nShrink, ILayerList* pLayerList, BOOL bKeepOverlapped, IProgressBar* pProgressBar,
                                  IOutputWnd* pOutputWnd, IUndo** ppUndo) = 0;
  /// The counts of the last successful conversion (0, 0, 0 before any).
  virtual void GetResultCounts(int* pOverlapped, int* pShorted, int* pCopied) = 0;
  /// Asks for the pad of the selection in the "Line-pad Convert" dialog and converts the
  /// selection and its repeats on the layer. The number of pads placed, 0 when cancelled. The
  /// board view's zoom and window only place the dialog and may be null.
  virtual int ShowSettingDlg(ICreateGraphicObj* pFactory, IPhysicLayer* pLayer, CPtrArray* pSelected,
                             IUnitInfo* pUnitInfo, IUndo** ppUndo, int nTolerance, IZoom* pZoom, CWnd* pView) = 0;
  /// Searches the searched layer for copies of the pattern (features of the pattern layer) and
  /// calls back per group; the number of groups found. For a pattern of pads from another layer
  /// the service reads the searched layer's pads once and keeps them for its later searches of
  /// that layer, seeing only their deleted flags change: a caller that adds, removes, moves or
  /// resizes pads of the layer between two searches uses a new service for the later one.
  virtual int ConvertGroupsWithCallback(void* pUnused, IPhysicLayer* pPatternLayer, CPtrArray* pPattern,
                                        IPhysicLayer* pSearchedLayer, int x, int y, FEATURE_GROUP_CALLBACK pfnCallback,
                                        void* pUserData, int nTolerance, int bCompareDCode) = 0;
  /// Whether the pattern occurs at least once among the features.
  virtual BOOL ContainsFeatureGroup(CPtrArray* pPattern, CPtrArray* pFeatures, IDCodeManager* pDCodes, int nTolerance,
                                    int bCompareDCode) = 0;
  /// A macro aperture named pszName of every feature of the layer (negative logic layers clear),
  /// placed at nDCode of the table; its number, or -1.
  virtual int FeaturesToDCode(IDCodeManager* pDCodes, int nDCode, const char* pszName, IPhysicLayer* pLayer) = 0;
  /// Whether macro aperture nDCode draws a plain shape (its code in *pShape).
  virtual BOOL ClassifyMacroDCode(ICreateGraphicObj* pFactory, IDCodeManager* pDCodes, int nDCode, int nUnused,
                                  int* pShape) = 0;

  virtual ~ITrackfold() = default;
};

/// A new service (count 1); null when it cannot be made.
TRACKFOLD_API ITrackfold* CreateITrackfold();
