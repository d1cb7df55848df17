// CDecalEditorDlg: "Component outline editor": the outlines of the board's outline table with
// the components that use each, the outline's mill inflate, switch-probe reference position and
// component heights, a preview in which the outline's surface is drawn and edited, and the
// merging and splitting of outlines.
#pragma once

#include <IFunctionModuleInfo.h>
#include <base/Array.h>
#include <base/String.h>
#include <common/QvRef.h>
#include <decalwork/DecalTools.h>
#include <strakel/LayerPreviewCtrl.h>
#include <ui/Dialog.h>

#include <functional>
#include <memory>
#include <vector>

#include "outline/DecalReport.h"

class CBCGPButton;
class ICreateGraphicObj;
class IDecalTable;
class IPartManager;
class IPhysicLayer;
class ISurface;
class IUnitInfo;

/// The editor's record of one outline: its components with their sides, and the undo and redo
/// stacks of its surface (a null entry stands for no surface).
struct DECAL_EDIT_RECORD {
  CArray<int, int> parts;
  /// 0 top, 1 bottom, parallel to parts.
  CByteArray sides;
  int bHasTop = 0;
  int bHasBottom = 0;
  std::vector<CQvRef<ISurface>> undo;
  std::vector<CQvRef<ISurface>> redo;

  void Add(int nPart, BYTE nSide);
};

class CDecalEditorDlg : public CDialog, public ILayerPreviewCallBack, public IDecalEditNotify {
public:
  CDecalEditorDlg();
  ~CDecalEditorDlg() override;

  // Set by the command before the dialog runs.
  IDecalTable* m_pTable = nullptr;
  ICreateGraphicObj* m_pFactory = nullptr;
  IUnitInfo* m_pUnitInfo = nullptr;
  IPartManager* m_pParts = nullptr;
  int m_bSelectedOnly = 0;
  IFunctionModuleInfo* m_pInfo = nullptr;
  /// Top and bottom silkscreen (a reference each), or null.
  CQvRef<IPhysicLayer> m_silk[2];
  /// Board units.
  int m_nCornerRadio = 0;
  /// Called with the corner size once the user confirms it, or empty.
  std::function<void(int)> m_onCornerRadio;

  /// Per outline index; null where the table has no record.
  std::vector<std::unique_ptr<DECAL_EDIT_RECORD>> m_records;
  /// The outline list's position; -1 for none.
  int m_nListPos = -1;
  CString m_sFind;
  int m_nMillInflate = 0;
  int m_bShowOff = 0;
  int m_bShowSilkscreen = 0;
  int m_bShowMill = 0;
  /// 0 zoom rectangle, 1 move node, 2 delete node, 3 rectangle, 4 round.
  int m_nTool = 0;
  int m_bDeleteAfterComposed = 1;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnDestroy() override;

  /// The selection change of the outline list: components, heights, mill inflate, the preview.
  virtual void OnSelChangeDecal();
  /// The outline index of the list's current entry; -1 for none.
  int CurrentDecal();
  /// The record of an outline index, made when missing.
  DECAL_EDIT_RECORD* Record(int nDecal);
  /// The list position of the entry whose item data is the outline index; -1 for none.
  int FindListEntry(int nDecal);
  ISurface* CurrentSurface() const { return m_surface.Get(); }
  CLayerPreviewCtrl& Preview() { return m_preview; }

  // The buttons.
  void OnStep(int nDelta);
  void OnFind();
  void OnMillInflateChange();
  void OnApplyToAll();
  void OnSetHeight();
  void OnAdvanced();
  void OnClearUnused();
  /// Undo (TRUE) or redo of the current outline's surface.
  void StepSurface(bool bUndo);
  void OnCornerBlocks();
  void OnInflate();
  void OnCompose();
  void OnDiscompose();
  /// "Output": the component device report of the list's outlines, to a file the user chooses.
  void OnOutput();
  /// "Refer database": every outline of the list takes the chosen items of its package.
  void OnReferDatabase();
  /// The list's entries in list order with their components.
  std::vector<DECAL_LIST_ENTRY> ListEntries();

  // ILayerPreviewCallBack
  IFunctionModule* GetFunctionModule() override;
  void OnDraw(CDC* pDC, IZoom* pZoom, IDraw* pDraw, BOOL bBefore) override;
  void OnMouseMove(long x, long y) override;
  BOOL GetDrawRect(RECT* pRect) override;
  void SetStatusText(const char* pszText) override;

  // IDecalEditNotify
  void BeforeEdit() override;
  void AfterEdit() override;

private:
  void BuildRecords();
  void FillList();
  void FillParts(DECAL_EDIT_RECORD* pRecord);
  void ShowHeights(DECAL_EDIT_RECORD* pRecord);
  void ShowShapes(int nDecal);
  void SetUpButtons();
  /// Takes the current outline's surface up and hands it and the index to the tools.
  void TakeUpSurface();
  void ShowSize();
  void UpdateUndoButtons();
  void ApplyShowOff();
  void BuildOverlay(int nDecal);
  /// Puts the surface (or none) back as the current outline's surface.
  void RestoreSurface(int nDecal, ISurface* pEntry);
  CQvRef<ISurface> CopyOfSurface();
  void MarkModified();
  void RedrawPreview();
  CString Length(long nValue);
  void DrawOverlay(CDC* pDC, IZoom* pZoom, IDraw* pDraw);

  CLayerPreviewCtrl m_preview;
  CQvRef<ISurface> m_surface;
  CQvRef<CDecalNodeTool> m_moveNode;
  CQvRef<CDecalNodeTool> m_deleteNode;
  CQvRef<CFunctionE_AddRectDecalOutline> m_rectTool;
  CQvRef<CFunctionE_AddCircleDecalOutline> m_roundTool;
  std::vector<std::unique_ptr<CBCGPButton>> m_imageButtons;
  /// Silkscreen overlays per side and octant, with the offset each was last moved to.
  CQvRef<IPhysicLayer> m_overlays[2][8];
  POINT m_overlayOffsets[2][8] = {};
  IPhysicLayer* m_pOverlay = nullptr;
  IPhysicLayer* m_pPadsLayer = nullptr;
  bool m_bClosed = false;
  /// The mill inflate field is being filled by the dialog, not typed.
  bool m_bFillingInflate = false;
};
