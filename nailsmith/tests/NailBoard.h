// A board for the probe commands: the SMD test board's two copper layers and components, a
// probe database of a few types, probes on either side and step units.
#pragma once

#include <IFunctionModuleInfo.h>
#include <IOutputWnd.h>
#include <IProgressBar.h>
#include <RecordingHost.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <boardkeep/IUnit.h>

#include <string>
#include <vector>

#include "SmdBoard.h"

namespace nstest {

/// A probe type of the given size and spacings.
inline PROBE_TYPE_ENTRY Type(const char* pszName, int nSize, int nProbeSpacing, int nLow = 0, int nHigh = 0) {
  PROBE_TYPE_ENTRY entry;
  entry.sName = pszName;
  entry.nSize = nSize;
  entry.nProbeSpacing = nProbeSpacing;
  entry.nComponentSpacingLow = nLow;
  entry.nComponentSpacingHigh = nHigh;
  return entry;
}

class CNailBoard : public tftest::CSmdBoard {
public:
  using CSmdBoard::CSmdBoard;

  IProbeDB* DB() const { return Root()->GetProbeDB(); }
  void SetType(int nKind, int nIndex, const PROBE_TYPE_ENTRY& entry) const {
    DB()->SetProbeType(nKind, nIndex, &entry);
  }
  IIctPhysicLayer* Side(bool bTop) const {
    return dynamic_cast<IIctPhysicLayer*>(static_cast<ILayer*>(bTop ? m_pTop : m_pBottom));
  }
  /// A probe of the kind and type at pt; SMD and hole probes join the first array.
  IProbe* AddProbe(bool bTop, int nKind, int nType, POINT pt, bool bInUnit = false) const {
    IProbe* pProbe = GetICreateGraphicObj()->CreateProbe();
    pProbe->Init(pt, nKind, nType);
    pProbe->SetInUnit(bInUnit ? 1 : 0);
    Side(bTop)->GetProbeList()->AddProbe(pProbe);
    return pProbe;
  }
  /// A step unit moved by (dx, dy), mirrored in x about the origin when bMirrored.
  IUnit* AddUnit(LONG dx, LONG dy, bool bMirrored = false) const {
    IUnit* pUnit = GetICreateGraphicObj()->CreateUnit();
    pUnit->InitUnit(nullptr, Root()->GetLayerList()->NextUnitNumber());
    const int nMirror = 1;
    const POINT origin = {0, 0};
    if (bMirrored) pUnit->Apply(origin, &nMirror, 1, origin);
    pUnit->Apply(POINT{dx, dy}, nullptr, 0, origin);
    Root()->GetLayerList()->AddUnit(pUnit);
    return pUnit;
  }
};

/// The output pane's lines with what they point at.
class CRecordingOutput : public IOutputWnd {
public:
  struct LINE {
    std::string sText;
    ILayer* pLayer;
    IFeature* pFeature;
  };
  void OutputText(const char* pszText, ILayer* pLayer, IFeature* pFeature) override {
    m_lines.push_back({pszText, pLayer, pFeature});
  }
  void OutputNet(const char*, int) override {}
  void ResetContent() override {
    m_lines.clear();
    ++m_nResets;
  }
  void NextSel(int) override {}
  void OutputPos(const char* pszText, ILayer* pLayer, POINT*) override {
    m_lines.push_back({pszText, pLayer, nullptr});
  }
  void MoveToFeature(ILayerList*, int, IGraphicWnd*, ILayer*, IFeature*, int, int) override {}
  void MoveToNet(int) override {}
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const LINE& line : m_lines) texts.push_back(line.sText);
    return texts;
  }

  std::vector<LINE> m_lines;
  int m_nResets = 0;
};

class CCountingProgress : public IProgressBar {
public:
  void Show(BOOL bShow) override { m_bShown = bShow; }
  void SetPos(int) override {}
  void SetText(const char*) override {}
  void StepIt() override { ++m_nSteps; }
  BOOL m_bShown = FALSE;
  int m_nSteps = 0;
};

/// A host for one board: its root and factory, the recording pane, progress and view; lengths
/// are written as plain board units.
class CNailHost : public CRecordingHost {
public:
  explicit CNailHost(const CNailBoard& board) : m_board(board) { m_pGraphicWnd = &m_view; }
  IProgressBar* GetProgressBar() override { return &m_progress; }
  IOutputWnd* GetOutputWnd() override { return &m_output; }
  IGraphicData* GetGraphicData() override { return m_board.Root(); }
  ICreateGraphicObj* GetCreateGraphicObj() override { return GetICreateGraphicObj(); }

  const CNailBoard& m_board;
  CRecordingOutput m_output;
  CCountingProgress m_progress;
  CRecordingGraphicWnd m_view;
};

}  // namespace nstest
