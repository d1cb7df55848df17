// The export tests' host and board builder: an in-memory board made by the model's factory, an
// output pane that records its lines, a view with a title, and helpers that add copper layers,
// pads, drills, components with decals, nets and layer features.
#pragma once

#include <IOutputWnd.h>
#include <RecordingHost.h>
#include <base/String.h>

#include <initializer_list>
#include <string>
#include <vector>

class ICreateGraphicObj;
class IDrlLayer;
class IIctGraphicData;
class IPad;
class IPart;
class IPhysicLayer;

namespace fabtest {

class COutputLog : public IOutputWnd {
public:
  void OutputText(const char* pszText, ILayer*, IFeature* pFeature) override {
    m_lines.emplace_back(pszText);
    m_features.push_back(pFeature);
  }
  void OutputNet(const char* pszText, int) override { m_lines.emplace_back(pszText); }
  void ResetContent() override {
    m_lines.clear();
    m_features.clear();
    ++m_nResets;
  }
  void NextSel(int) override {}
  void OutputPos(const char* pszText, ILayer*, POINT*) override { m_lines.emplace_back(pszText); }
  void MoveToFeature(ILayerList*, int, IGraphicWnd*, ILayer*, IFeature*, int, int) override {}
  void MoveToNet(int) override {}

  std::vector<std::string> m_lines;
  std::vector<IFeature*> m_features;
  int m_nResets = 0;
};

class CTitledWnd : public CRecordingGraphicWnd {
public:
  CString GetTitle() override { return m_sTitle; }
  CString m_sTitle = "job";
};

class CFabHost : public CRecordingHost {
public:
  CFabHost();
  ~CFabHost() override;
  CFabHost(const CFabHost&) = delete;
  CFabHost& operator=(const CFabHost&) = delete;

  IGraphicData* GetGraphicData() override;
  ICreateGraphicObj* GetCreateGraphicObj() override { return m_pFactory; }
  IOutputWnd* GetOutputWnd() override { return &m_output; }

  /// A graphic layer of that type with one positive logic layer, appended to the list.
  IPhysicLayer* Layer(int nType, const char* pszName);
  /// A drill layer spanning copper layers nFrom to nTo.
  IDrlLayer* DrillLayer(int nFrom, int nTo);
  /// A drill hole of that size in net nNet, with the layer's tool of that size.
  void Hole(IDrlLayer* pLayer, POINT pt, int nSize, int nNet);
  static IPad* Pad(IPhysicLayer* pLayer, POINT pt, int nDCode, int nNet, int nHole = 0);
  /// A component on the part manager, placed on its decal (added when new).
  IPart* Part(const char* pszName, const char* pszDecal, int nAngle = 0);
  static int Pin(IPart* pPart, IPad* pPad, int nValue, IPhysicLayer* pLayer, const char* pszName);
  void Nets(std::initializer_list<const char*> names);

  ICreateGraphicObj* m_pFactory;
  IIctGraphicData* m_pRoot;
  COutputLog m_output;
  CTitledWnd m_wnd;
};

}  // namespace fabtest
