// The tools that edit probes already on the board, each a select-then-act tool:
// - CFunctionE_ChangeProbeNo ("E_ChangeProbeNo"): gives the selected probes another probe type,
//   by name, by shape or by nail type, after a spacing check, as one undo step;
// - CFunctionE_MoveProbe ("E_MoveProbe"): nudges the selected probes within their pads with the
//   keys A, D, W, X, S or the buttons of its "Move probe" dialog, which also staggers rows;
// - CFunctionE_ChangeBakSign and CFunctionE_ChangeDeleteSign: flip the backup and delete signs of
//   guide and assistant pins and of the holes of their special-hole patterns;
// - CFunctionE_DeleteProbe ("E_DeleteProbe"): deletes guide and assistant pins;
// - CFunctionE_IctOffsetFeature ("E_OffsetFeature"): the offset tool that also moves components,
//   test parts, map-point remarks and free probes, refusing moves that break the probe spacing.
#pragma once

#include <base/Array.h>
#include <base/Collections.h>
#include <strakel/FunctionE_DeleteFeature.h>
#include <strakel/FunctionE_OffsetFeature.h>
#include <strakel/FunctionE_SelectArea.h>

#include "NailsmithExport.h"

class CMoveProbeDlg;
class IDraw;
class IDrlLayer;
class ITestPart;

class NAILSMITH_API CFunctionE_ChangeProbeNo : public CFunctionE_SelectArea {
public:
  /// The ways of choosing the new type.
  enum MODE { MODE_PROBE = 0, MODE_SHAPE = 1, MODE_SIZE = 2 };

  CFunctionE_ChangeProbeNo();
  ~CFunctionE_ChangeProbeNo() override;

  int GetCommandStr(CString& sText) override;
  IDraw::OBJ_FILTER GetFunction_CanSelect() override;
  /// Asks for the new type of the selected probes and changes them; FALSE with nothing selected.
  int DoFunction(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt) override;

  /// Changes the probes by the chosen mode (to nNewKind when it is not -1); FALSE when some
  /// probe has no corresponding type, with nothing changed. TRUE also when the user declined.
  BOOL ApplyChange(CPtrArray& probes, int nNewKind, IFunctionModuleInfo* pInfo);
  /// The spacing check of the new types; FALSE when it cannot run or the user declined.
  BOOL CheckNewTypes(CPtrArray& probes, CArray<int, int>& types, int nNewKind, IFunctionModuleInfo* pInfo);

  /// Accepts probes only.
  static BOOL ProbeOnly_CanSelect(IFeature* pFeature, void* pParam);

  int m_nMode = MODE_PROBE;
  int m_nNewType = -1;
  int m_nNewShape = -1;
  int m_nNewNailType = 0;

protected:
  BOOL NewTypes(const CPtrArray& probes, int nNewKind, IFunctionModuleInfo* pInfo, CArray<int, int>& types);

  /// Whether the last ApplyChange changed the probes.
  BOOL m_bChanged = FALSE;
};

class NAILSMITH_API CFunctionE_MoveProbe : public CFunctionE_ChangeProbeNo {
public:
  /// The directions of a move: the four arrows, back to the pad centre, and staggering and
  /// unstaggering along x and along y.
  enum DIRECTION {
    MOVE_LEFT = 0,
    MOVE_RIGHT,
    MOVE_UP,
    MOVE_DOWN,
    MOVE_CENTER,
    MOVE_STAGGER_X,
    MOVE_UNSTAGGER_X,
    MOVE_STAGGER_Y,
    MOVE_UNSTAGGER_Y,
    MOVE_DIRECTIONS
  };
  /// The step of a key before the dialog was ever opened: 2 mil.
  static constexpr int kDefaultKeyStep = 200;

  CFunctionE_MoveProbe();
  ~CFunctionE_MoveProbe() override;
  CFunctionE_MoveProbe(const CFunctionE_MoveProbe&) = delete;
  CFunctionE_MoveProbe& operator=(const CFunctionE_MoveProbe&) = delete;

  void OnCommand(IFunctionModuleInfo* pInfo) override;
  void OnExitEdit(IFunctionModuleInfo* pInfo, CDC* pDC) override;
  /// A, D, W, X and S in either case move the selection and answer 1; other keys answer 0.
  int OnChar(IFunctionModuleInfo* pInfo, CDC* pDC, UINT nChar) override;
  int GetCommandStr(CString& sText) override;
  /// Shows the "Move probe" dialog (made on first use); 0 when it cannot be made.
  int DoFunction(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt) override;

  /// Moves the selected probes in the direction by the step, all or none, as one undo step.
  BOOL MoveSelected(int nDirection, int nStep);
  /// The step the keys use.
  int KeyStep() const;
  CMoveProbeDlg* GetDialog() const { return m_pDlg; }

private:
  CMoveProbeDlg* m_pDlg = nullptr;
  IFunctionModuleInfo* m_pInfo = nullptr;
};

class NAILSMITH_API CFunctionE_ChangeBakSign : public CFunctionE_SelectArea {
public:
  CFunctionE_ChangeBakSign();
  ~CFunctionE_ChangeBakSign() override;

  /// In point mode flips the sign of the pin, or of the pattern hole, under the click.
  void OnLButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt, bool bDblClk) override;
  int GetCommandStr(CString& sText) override;
  IDraw::OBJ_FILTER GetFunction_CanSelect() override;
  /// Flips the backup sign of every selected pin without a hole pattern; 0 with none selected.
  int DoFunction(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt) override;

  /// Accepts guide and assistant pins.
  static BOOL PinOnly_CanSelect(IFeature* pFeature, void* pParam);

protected:
  /// The pin under a click (pixels), or null; *pAt receives the board point.
  IFeature* PinAt(IFunctionModuleInfo* pInfo, CPoint pt, POINT* pAt);
  /// Flips the sign of the pattern hole under pAt (bDeleteSign: its delete sign); FALSE when
  /// the pin has no readable pattern or no hole lies there.
  BOOL FlipHoleSign(IFunctionModuleInfo* pInfo, IFeature* pPin, const POINT& at, bool bDeleteSign);
  /// Counts one edited pin, repaints it and marks the document modified.
  void Signed(IFunctionModuleInfo* pInfo, IFeature* pPin);
};

class NAILSMITH_API CFunctionE_ChangeDeleteSign : public CFunctionE_ChangeBakSign {
public:
  CFunctionE_ChangeDeleteSign() = default;
  ~CFunctionE_ChangeDeleteSign() override;

  /// Flips the delete sign of the pattern hole under the click.
  void OnLButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt, bool bDblClk) override;
  int GetCommandStr(CString& sText) override;
  /// The tool never selects, so its right click leaves the view its menu.
  int DoFunction(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt) override;
};

class NAILSMITH_API CFunctionE_DeleteProbe : public CFunctionE_DeleteFeature {
public:
  CFunctionE_DeleteProbe() = default;
  ~CFunctionE_DeleteProbe() override;

  int GetCommandStr(CString& sText) override;
  IDraw::OBJ_FILTER GetFunction_CanSelect() override;
};

class NAILSMITH_API CFunctionE_IctOffsetFeature : public CFunctionE_OffsetFeature {
public:
  CFunctionE_IctOffsetFeature() = default;
  ~CFunctionE_IctOffsetFeature() override;

  IDraw::OBJ_FILTER GetFunction_CanSelect() override;
  /// "Fail to move!" and nothing moved when a moved probe would stand too close.
  int Offset(const CSize& sz) override;
  void DoOffset_Feature(IFeature* pFeature, ILayer* pLayer, OFFSET_PARA& para, IGraphicEdit* pEdit) override;

  /// The spacing check of the picked-up probes at the places the move gives them.
  BOOL CheckMovedProbes(const OFFSET_PARA& para);
  /// The parameters of a drop moved by sz with the pending turn and mirror.
  OFFSET_PARA ParaFor(const CSize& sz) const;

  static BOOL IctOffset_CanSelect(IFeature* pFeature, void* pParam);
  /// Where a point goes: turned about the reference, mirrored, then moved (64-bit; FALSE when
  /// it leaves the board range).
  static BOOL TransformPoint(POINT* p, const OFFSET_PARA& para);
  /// The angle of a turned and mirrored component, 0 to 359.
  static int NewAngle(int nAngle, const OFFSET_PARA& para);

private:
  void OffsetTestPart(ITestPart* pPart, ILayer* pLayer, const OFFSET_PARA& para, IGraphicEdit* pEdit);
};

extern "C" NAILSMITH_API IFunctionModule* CreateFunctionE_ChangeProbeNo();
extern "C" NAILSMITH_API IFunctionModule* CreateFunctionE_MoveProbe();
extern "C" NAILSMITH_API IFunctionModule* CreateFunctionE_ChangeBakSign();
extern "C" NAILSMITH_API IFunctionModule* CreateFunctionE_ChangeDeleteSign();
extern "C" NAILSMITH_API IFunctionModule* CreateFunctionE_DeleteProbe();
extern "C" NAILSMITH_API IFunctionModule* CreateFunctionE_IctOffsetFeature();
