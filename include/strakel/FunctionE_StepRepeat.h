// CFunctionE_StepRepeat ("E_StepRepeat"): places step units of the board. The first click fixes
// a base point and shows the board outline (with the Many option, every unit's too) as a band
// on the cursor; each further click, or Apply in the modeless "Step repeat" dialog, places one
// step, turned and mirrored as asked; ArrayStepRepeat places a whole matrix of steps at once.
#pragma once

#include <base/Array.h>
#include <base/Collections.h>
#include <common/QvRef.h>

#include <vector>

#include "MoveFunctionModule.h"

class CStepRepeatDlg;
class CUndoAddOrDeleteUnit;
class IGraphicEdit;
class ILayerList;
class ISurface;
class IUnit;

class STRAKEL_API CFunctionE_StepRepeat : public CMoveFunctionModule {
public:
  /// The most units one matrix may add.
  static constexpr long kMaxMatrixUnits = 10000;

  CFunctionE_StepRepeat();
  ~CFunctionE_StepRepeat() override;
  CFunctionE_StepRepeat(const CFunctionE_StepRepeat&) = delete;
  CFunctionE_StepRepeat& operator=(const CFunctionE_StepRepeat&) = delete;

  /// Starts the tool and shows the dialog (made on first use).
  void OnCommand(IFunctionModuleInfo* pInfo) override;
  /// The first click fixes the base point; each further click places a step there.
  void OnLButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt, bool bDblClk) override;
  /// Hides the dialog, then erases the band and drops the base point.
  void OnExitEdit(IFunctionModuleInfo* pInfo, CDC* pDC) override;
  int GetCommandStr(CString& sText) override;
  /// The base feedback, then the outlines at the cursor.
  void DrawMove(IFunctionModuleInfo* pInfo, CDC* pDC) override;
  int HasContent() override;
  int ResetContent(IFunctionModuleInfo* pInfo) override;

  /// Shows the dialog, making it when missing; 0 when it cannot be made.
  int ShowDlg(IFunctionModuleInfo* pInfo);
  /// One step at the last placed point moved by the offset; 0 before the first click, for a
  /// zero offset, or when a coordinate would leave the board range (with a message).
  int AddUnit(CPoint offset);
  /// Columns x rows steps (the first cell is the board itself) in one undo step; 0 for refused
  /// counts, including more than kMaxMatrixUnits new units (with a message naming the count).
  int ArrayStepRepeat(int nColumns, int nRows, long nColumnOffset, long nRowOffset);
  /// Turns the band a quarter about the base point; the next steps carry the turn.
  void Rotate();
  /// Mirrors the band about the base point; the next steps carry the mirror.
  void Mirror(bool bMirrorX, bool bMirrorY);

  /// The dialog, when made.
  CStepRepeatDlg* GetDialog() const { return m_pDlg; }

private:
  void DoAddUnit(IFunctionModuleInfo* pInfo, CPoint offset);
  void FirstClick(IFunctionModuleInfo* pInfo, CDC* pDC, POINT pt);
  /// A new unit of the board outline (or a copy of pSource) numbered next, placed by the offset
  /// and the steps, appended and recorded.
  void PlaceUnit(ILayerList* pList, ISurface* pBoard, IUnit* pSource, POINT offset, const int* pSteps, int nSteps,
                 POINT centre, CUndoAddOrDeleteUnit* pUndo);
  void MakeWorkObjects();
  void Finish(IFunctionModuleInfo* pInfo, CUndoAddOrDeleteUnit* pUndo, int nCounterBefore);

  POINT m_ptBase = {kUnset, kUnset};
  std::vector<CQvRef<ISurface>> m_outlines;
  CQvRef<ISurface> m_pWork;
  CQvRef<IGraphicEdit> m_pEdit;
  POINT m_ptLast = {kUnset, kUnset};
  IFunctionModuleInfo* m_pInfo = nullptr;
  BOOL m_bMany = FALSE;
  int m_nUnitCount = 0;
  CArray<int, int> m_steps;
  CStepRepeatDlg* m_pDlg = nullptr;
};
