// A job for the NAR compare: named nets, components whose numbered pins sit on those nets, and
// nails (map points on pads of a net) on either side, main or extra, with host services that
// keep the output pane's lines, the undo steps and what the view was asked.
#pragma once

#include <IUndo.h>
#include <IUndoWnd.h>
#include <RecordingHost.h>
#include <RecordingUndoWnd.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <common/QvRef.h>
#include <stagehand/UnitInfo.h>

#include <string>
#include <utility>
#include <vector>

#include "DrawBoard.h"
#include "TesterHost.h"

namespace nartest {

/// The display unit without a user origin.
class CBoardUnits : public CUnitInfo {
public:
  CBoardUnits() : CUnitInfo(nullptr) {}
  void AbsToUserXY(POINT*) override {}
  void UserToAbsXY(POINT*) override {}
};

class CNarJob : public CRecordingHost {
public:
  CNarJob() : m_root(dynamic_cast<IIctGraphicData*>(GetICreateGraphicObj()->CreateGraphicData())) {
    m_pGraphicWnd = &m_wnd;
    m_pUndoWnd = &m_undo;
    m_wnd.m_sTitle = "NARJOB";
    ILayerList* pList = m_root->GetLayerList();
    m_pTop = static_cast<IIctPhysicLayer*>(bktest::CDrawBoard::AddLayerTo(pList, LAYER_TYPE_TOP, 0xFF, 0xFF));
    m_pBottom = static_cast<IIctPhysicLayer*>(bktest::CDrawBoard::AddLayerTo(pList, LAYER_TYPE_BOTTOM, 0xFF, 0xFF));
  }
  IGraphicData* GetGraphicData() override { return m_root.Get(); }
  ICreateGraphicObj* GetCreateGraphicObj() override { return GetICreateGraphicObj(); }
  IOutputWnd* GetOutputWnd() override { return &m_output; }
  IUnitInfo* GetUnitInfo() override { return &m_unit; }

  /// Nets named in order, numbered from 0.
  void Nets(const std::vector<std::string>& names) {
    m_root->SetNetCount(static_cast<int>(names.size()));
    for (size_t i = 0; i < names.size(); ++i) m_root->SetNetName(static_cast<int>(i), names[i].c_str());
  }
  /// A component on top whose pins "1", "2", ... sit on the nets given (-1: none).
  IPart* Part(const char* pszName, const std::vector<int>& pinNets) {
    IPart* pPart = m_root->GetPartManager()->CreatePart(nullptr);
    pPart->SetName(pszName);
    for (size_t i = 0; i < pinNets.size(); ++i) {
      IPad* pPad = bktest::CDrawBoard::AddPad(m_pTop, {static_cast<LONG>(i) * 1000, 0}, pinNets[i]);
      const int nPin = pPart->AddPin(pPad, static_cast<int>(i) + 1, m_pTop);
      pPart->SetPinName(nPin, std::to_string(i + 1).c_str());
    }
    return pPart;
  }
  /// A nail on a pad of the net at c: main with extension 0, extra otherwise.
  IMapPt* Nail(int nNet, int nNumber, POINT c, bool bBottom = false, int nExt = 0) {
    IIctPhysicLayer* pLayer = bBottom ? m_pBottom : m_pTop;
    IPad* pPad = bktest::CDrawBoard::AddPad(pLayer, c, nNet);
    pPad->SetTestPoint(&c);
    pPad->SetExtInt(nExt);
    IMapPt* pPt = GetICreateGraphicObj()->CreateMapPt();
    pPt->SetOwner(pPad, c);
    pPt->SetNumber(nNumber);
    pLayer->GetMapManager()->AddMapPt(pPt);
    return pPt;
  }

  CQvRef<IIctGraphicData> m_root;
  IIctPhysicLayer* m_pTop;
  IIctPhysicLayer* m_pBottom;
  tftest::CTesterWnd m_wnd;
  tftest::CLinesOutputWnd m_output;
  CRecordingUndoWnd m_undo;
  CBoardUnits m_unit;
};

}  // namespace nartest
