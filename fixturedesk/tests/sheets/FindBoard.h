// The small two-sided board of the find, net and jumper tests, and an output pane that keeps
// its lines.
//
// Nets 0-5: 0 "GND", 1 "VCC", 2 unnamed, 3 "SIG", 4 and 5 unnamed. D-codes on both sides: 10
// round 6000, 11 rectangle 6000 x 4000.
//   U1  class 1, SMD pins 1 (100000,100000) net 3 and 2 (110000,100000) net 0, both D-code 11;
//   U2  class 1, SMD pins 1 "IN" net 3, 2 net 1, 3 (no name) net 5, D-code 10;
//   R1  class 3 "10K", through-hole pins 1, 2 on nets 0 and 1;
//   R2  class 3 "4.7K", SMD pins 1, 2 on nets 1 and 3, the second on Bottom;
//   C1  class 40 (outside the table), one pin on net 2;
//   R9  class 3, deleted.
// Test points: U1.1 first, R1.1 backup, R2.2 (Bottom) second. Nails on Top: 12 on U1.1 with a
// probe (SMD row, column 1), 40 on R1.1; on Bottom: 40 on R2.2 with a probe (hole row, column 0).
#pragma once

#include <IOutputWnd.h>
#include <base/String.h>
#include <common/QvRef.h>

#include <string>
#include <vector>

class IIctGraphicData;
class IIctPhysicLayer;
class IPad;
class IPart;

class COutputLines : public IOutputWnd {
public:
  struct LINE {
    std::string sText;
    ILayer* pLayer;
    IFeature* pFeature;
    int nNet;
  };
  void OutputText(const char* pszText, ILayer* pLayer, IFeature* pFeature) override {
    m_lines.push_back({pszText, pLayer, pFeature, -1});
  }
  void OutputNet(const char* pszText, int nNet) override { m_lines.push_back({pszText, nullptr, nullptr, nNet}); }
  void ResetContent() override { m_lines.clear(); }
  void NextSel(int bMessage) override { m_nNextSel = bMessage; }
  void OutputPos(const char*, ILayer*, POINT*) override {}
  void MoveToFeature(ILayerList*, int, IGraphicWnd*, ILayer*, IFeature*, int, int) override {}
  void MoveToNet(int) override {}

  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const LINE& l : m_lines) texts.push_back(l.sText);
    return texts;
  }

  std::vector<LINE> m_lines;
  int m_nNextSel = -1;
};

class CFindBoard {
public:
  CFindBoard();
  CFindBoard(const CFindBoard&) = delete;
  CFindBoard& operator=(const CFindBoard&) = delete;

  IIctGraphicData* Root() const { return m_pRoot.Get(); }
  IPad* AddPad(IIctPhysicLayer* pSide, POINT pt, int nNet, int nDCode, BOOL bHole = FALSE);
  IPart* AddPart(const char* pszName, int nClass, const char* pszValue = nullptr);
  void SetCurrent(IIctPhysicLayer* pLayer);

  CQvRef<IIctGraphicData> m_pRoot;
  IIctPhysicLayer* m_pTop;
  IIctPhysicLayer* m_pBottom;
  IPart* m_pU1;
  IPart* m_pU2;
  IPart* m_pR1;
  IPart* m_pR2;
  IPad* m_pU1Pin1;
  IPad* m_pR1Pin1;
  IPad* m_pR2Pin2;
};
