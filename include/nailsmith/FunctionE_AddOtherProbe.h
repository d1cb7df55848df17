// CFunctionE_AddOtherProbe ("E_AddOtherProbe"): places guide pins and assistant pins by hand. The
// modeless "Add probe" dialog beside the view chooses the type and the options; a click adds one
// probe or a matrix at the cursor on the work side and, when asked, on the other side; the space
// bar lays an assistant pin's hole pattern against the line under the cursor; the dialog's two
// bulk buttons add a probe per listed component or per hole of a drill layer. Every placement
// is checked for spacing first, may be forced by the user, and is one undo step.
#pragma once

#include <corekit/OptionValues.h>
#include <base/String.h>
#include <common/QvRef.h>
#include <strakel/MoveFunctionModule.h>

#include "NailsmithExport.h"

class CAddProbeDlg;
class CProbeIndex;
class CUndoAddOrDeleteFeature;
class ICreateGraphicObj;
class IDraw;
class IDrlLayer;
class IGraphicData;
class ILayer;
class IProbe;
class IProbeList;

class NAILSMITH_API CFunctionE_AddOtherProbe : public CMoveFunctionModule {
public:
  /// The most probes one matrix may hold.
  static constexpr int kMaxMatrixProbes = 10000;

  /// Why a placement added nothing.
  enum ADD_ERROR {
    ADD_ERR_NONE = 0,        ///< the user declined, or nothing to report
    ADD_ERR_WORK_LAYER = 1,  ///< no work layer on a side, or no probe type
    ADD_ERR_PROBES = 2,      ///< too close to other probes
    ADD_ERR_COMPONENTS = 3,  ///< too close to components, named in the text
    ADD_ERR_RANGE = 4,       ///< the matrix would leave the board's 32-bit range
  };

  CFunctionE_AddOtherProbe();
  ~CFunctionE_AddOtherProbe() override;
  CFunctionE_AddOtherProbe(const CFunctionE_AddOtherProbe&) = delete;
  CFunctionE_AddOtherProbe& operator=(const CFunctionE_AddOtherProbe&) = delete;

  /// Starts the tool and shows the dialog, made on first use.
  void OnCommand(IFunctionModuleInfo* pInfo) override;
  /// One placement at the cursor.
  void OnLButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt, bool bDblClk) override;
  /// Hides the dialog, then erases the cursor drawing.
  void OnExitEdit(IFunctionModuleInfo* pInfo, CDC* pDC) override;
  /// The space bar switches line alignment and is consumed; other keys are left to the view.
  int OnChar(IFunctionModuleInfo* pInfo, CDC* pDC, UINT nChar) override;
  int GetCommandStr(CString& sText) override;
  /// The chosen type at the cursor, every cell of a matrix, with its spacing rings.
  void DrawMove(IFunctionModuleInfo* pInfo, CDC* pDC) override;
  /// Reads the dialog's type and matrix.
  void Moving(IFunctionModuleInfo* pInfo, CPoint pt) override;
  int HasContent() override { return 0; }
  int ResetContent(IFunctionModuleInfo* pInfo) override;

  /// One placement: check, force question, creation on one or both sides, undo step, redraw.
  /// Kind and type -1 take the dialog's choice. The first probe made on the work side, or null
  /// with *pErr telling why (ADD_ERROR); *pCancelled says the user answered Cancel.
  IProbe* AddProbeAt(IFunctionModuleInfo* pInfo, const POINT* pPos, float fAngle, int* pErr, BOOL* pCancelled,
                     BOOL* pForced, int nKind, int nType);
  /// The spacing check of the whole matrix on one side; on a refusal *pErr is ADD_ERR_PROBES or
  /// ADD_ERR_COMPONENTS with the component text in *pNames.
  BOOL CheckPlacement(int nKind, int nType, const POINT* pPos, BOOL bInUnit, BOOL bTop, IGraphicData* pRoot,
                      ICreateGraphicObj* pFactory, int* pErr, CString* pNames);
  /// The matrix in the list's guide and assistant pins, each pushed to the record; the first
  /// probe, null for a count below 1. The drawn extent of all goes to pDirty when given.
  IProbe* CreateProbes(int nKind, int nType, const POINT* pPos, float fAngle, IProbeList* pList, BOOL bInUnit,
                       CUndoAddOrDeleteFeature* pUndo, RECT* pDirty);
  /// Backup signs on every hole of an assistant pin's pattern, else on the probe itself.
  void SetBackupSign(IFunctionModuleInfo* pInfo, IProbe* pProbe);
  /// Ties a pin to the component under it, or to the one the user names ("" after Cancel).
  void AttachComponent(IProbe* pProbe, IDraw* pDraw, ILayer* pLayer, IGraphicData* pRoot);
  /// The message of an error code.
  static CString* FormatAddError(CString* pOut, int nErr, const CString& sNames);

  /// The frame of the chosen assistant pin's hole pattern, when the placement is a single pin.
  BOOL GetSpecialRect(IFunctionModuleInfo* pInfo, RECT* pFrame);
  /// Takes the line or drilled slot under the cursor as the alignment line.
  void AlignToLine(IFunctionModuleInfo* pInfo);
  /// Lays the frame at pPos against the alignment line from the side of pPos.
  void AlignPoint(POINT* pPos, const RECT* pFrame) const;

  /// One probe at each listed component, or midway between a pair; one undo step each.
  void AddByComponents(IFunctionModuleInfo* pInfo, const CArray<int, int>& aEntries, int nBottomKind, int nBottomType);
  /// One probe at each live feature of the drill layer; one undo step each.
  void AddByDrills(IFunctionModuleInfo* pInfo, IDrlLayer* pDrills);

  /// The library-wide pad clearance of assistant pins.
  static int GetFootPadSafty();
  static void SetFootPadSafty(int nValue);
  /// Stores the options the user has just confirmed, so that they are kept however the program ends.
  void StoreConfirmedOptions();

  CAddProbeDlg* GetDialog() const { return m_pDlg; }
  BOOL IsAligned() const { return m_bAlign; }
  float GetAlignAngle() const { return m_fAlignAngle; }

private:
  void ShowDlg(IFunctionModuleInfo* pInfo);
  /// The placement position at the cursor and its angle.
  float PlacementAt(IFunctionModuleInfo* pInfo, POINT* pPos);
  void DrawGhostAt(IFunctionModuleInfo* pInfo, CDC* pDC, const POINT& pos, BOOL bRings);
  bool FitsMatrix(const POINT& pos) const;
  CString ForceQuestion(int nErr, const CString& sNames, int nOtherErr, const CString& sOtherNames) const;
  BOOL IsConnectType(IFunctionModuleInfo* pInfo, int nKind, int nType) const;

  CQvRef<IProbe> m_ghost;  ///< the probe drawn under the cursor
  int m_nKind = -1;
  int m_nType = -1;
  int m_nCountX = 1;
  int m_nCountY = 1;
  int m_nStepX = 0;
  int m_nStepY = 0;
  CAddProbeDlg* m_pDlg = nullptr;
  BOOL m_bAlign = FALSE;
  float m_fAlignAngle = 0;
  int m_nAlignMinX = 0;
  int m_nAlignMaxX = 0;
  int m_nAlignY = 0;
  CProbeIndex* m_pRunProbes = nullptr;  ///< the probes a bulk run checks against, while it lasts

  /// The options kept in the settings store, as they are now.
  COptionValues Options() const;
  COptionValues m_startOptions;  ///< the options as read at the start
};

/// A new E_AddOtherProbe module (count 1).
extern "C" NAILSMITH_API IFunctionModule* CreateFunctionE_AddOtherProbe();
