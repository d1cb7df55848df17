// The host of the sheet commands' tests: the board, the output pane, the unit (mil), a view with
// a real drawing object, and an undo window that keeps its steps.
#pragma once

#include <KeptUndoWnd.h>
#include <RecordingHost.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <common/QvRef.h>
#include <stagehand/UnitInfo.h>

#include <vector>

#include "FindBoard.h"

class CDrawView : public CRecordingGraphicWnd {
public:
  CDrawView() : m_draw(GetICreateGraphicObj()->CreateDraw()) {}
  IDraw* GetDraw() override { return m_draw.Get(); }
  COLORREF GetBkColor() override { return m_crBk; }
  void SetBkColor(COLORREF cr) override { m_crBk = cr; }

  CQvRef<IDraw> m_draw;
  COLORREF m_crBk = RGB(0, 0, 0);
};

class CSheetHost : public CRecordingHost {
public:
  explicit CSheetHost(IGraphicData* pData) : m_pData(pData), m_unit(nullptr) {
    m_unit.SetUnit(UNIT_MIL);
    m_pGraphicWnd = &m_view;
    m_pUndoWnd = &m_undo;
  }
  IGraphicData* GetGraphicData() override { return m_pData; }
  IOutputWnd* GetOutputWnd() override { return &m_output; }
  IUnitInfo* GetUnitInfo() override { return &m_unit; }
  ICreateGraphicObj* GetCreateGraphicObj() override { return GetICreateGraphicObj(); }

  IGraphicData* m_pData;
  CUnitInfo m_unit;
  COutputLines m_output;
  CDrawView m_view;
  CKeptUndoWnd m_undo;
};
