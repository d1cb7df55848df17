// A board for the drawing-engine tests: a graphic-data root holding a layer list from the
// factory, with helpers that add graphic layers sharing one aperture table layout.
#pragma once

#include <apertory/IDCodeManager.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <common/QvUnknown.h>

namespace bktest {

// Stands in as the graphic-data root for drawing tests: it owns one layer list from the factory
// and hands it out through GetLayerList. The other overrides do nothing or return a plain default.
// AddLayer prepares a layer with its apertures, after which AddPad and AddLine place features on
// it through Positive. Layers must therefore come from AddLayer or AddLayerTo, which define the
// codes 10 and 11 those helpers use.
class CDrawBoard : public IQvUnknownImpl<IGraphicData> {
public:
  CDrawBoard() : m_pList(GetICreateGraphicObj()->CreateLayerList()) {}
  ~CDrawBoard() override { m_pList->Release(); }

  /// A visible graphic layer of the type with round apertures D10 (6000) and D11 (500).
  IPhysicLayer* AddLayer(int nType, COLORREF crPad, COLORREF crLine) {
    return AddLayerTo(m_pList, nType, crPad, crLine);
  }
  /// The same on any layer list, a board root's for instance.
  static IPhysicLayer* AddLayerTo(ILayerList* pList, int nType, COLORREF crPad, COLORREF crLine) {
    // The cast relies on the kind asked for here; another kind need not be an IPhysicLayer.
    auto* pLayer = static_cast<IPhysicLayer*>(pList->CreateLayer(LAYER_KIND_GRAPHIC));
    pLayer->SetLayerType(nType);
    pLayer->SetVisible(TRUE);
    pLayer->SetPadsVisible(TRUE);
    pLayer->SetLinesVisible(TRUE);
    pLayer->SetPadColor(crPad);
    pLayer->SetLineColor(crLine);
    pLayer->GetDCodeManager()->AddCircle(6000, 10, 0);
    pLayer->GetDCodeManager()->AddCircle(500, 11, 0);
    return pLayer;
  }
  // The first logic layer is reused and one is added only when there is none, so pads and lines
  // share it. Each call sets the polarity to 1 again, overriding a value set in between.
  static ILogicLayer* Positive(IPhysicLayer* pLayer) {
    ILogicLayer* p = pLayer->GetLogicLayerCount() > 0 ? pLayer->GetLogicLayer(0)
                                                      : pLayer->AddLogicLayer();
    p->SetPolarity(1);
    return p;
  }
  static IPad* AddPad(IPhysicLayer* pLayer, POINT c, int nNet = -1) {
    IPad* p = Positive(pLayer)->AddPad();
    p->SetCenterAndDCode(c, 10);
    p->SetNet(nNet);
    return p;
  }
  static ILine* AddLine(IPhysicLayer* pLayer, POINT a, POINT b, int nNet = -1) {
    ILine* p = Positive(pLayer)->AddLine();
    p->Set(a, b, 11);
    p->SetNet(nNet);
    return p;
  }

  BOOL Serialize(CArchive&, IValueRecord*) override { return FALSE; }
  void ResetContent() override {}
  void SetNetCount(int) override {}
  int GetNetCount() override { return 0; }
  // The string comes back as it was passed in, as in GetNetName, and GetOrigin likewise leaves the
  // point unwritten.
  CString* GetJobName(CString* pName) override { return pName; }
  void SetJobName(const CString&) override {}
  ILayerList* GetLayerList() override { return m_pList; }
  IVectorFont* GetVectorFont() override { return nullptr; }
  IDrlLayer* GetToolTableLayer() override { return nullptr; }
  CString* GetNetName(CString* pName, int) override { return pName; }
  void SetNetName(int, const char*) override {}
  int FindNet(const char*) override { return -1; }
  void SetOrigin(const POINT&) override {}
  POINT* GetOrigin(POINT* pPt) override { return pPt; }
  BOOL GetSnapPoint(IFeature*, const POINT&, POINT*) override { return FALSE; }
  void RemoveLayer(int) override {}

private:
  // Holds the factory's reference until the destructor; GetLayerList returns the pointer without
  // adding one.
  ILayerList* m_pList;
};

}  // namespace bktest
