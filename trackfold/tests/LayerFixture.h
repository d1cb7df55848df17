// Small boards for the line-to-pad tests: a graphic layer with one positive logic layer and
// helpers that add features with their apertures.
#pragma once

#include <apertory/IDCodeManager.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ISurface.h>

#include <vector>

// Builds a small board in memory for a test and releases it at the end of the scope. The
// constructor makes a layer with one logic layer of polarity 1, and the helpers add apertures,
// lines, pads and surfaces to it. Apertures go into the layer's own D-code manager, so a test
// first asks for a code with Round or Square and then passes it to a feature of the same
// CTestLayer.
class CTestLayer {
public:
  CTestLayer() : m_pLayer(GetICreateGraphicObj()->CreatePhysicLayer()) {
    m_pLogic = m_pLayer->AddLogicLayer();
    m_pLogic->SetPolarity(1);
  }
  ~CTestLayer() { m_pLayer->Release(); }
  // The destructor releases the layer, so a copy would release it a second time.
  CTestLayer(const CTestLayer&) = delete;
  CTestLayer& operator=(const CTestLayer&) = delete;

  IPhysicLayer* Layer() const { return m_pLayer; }
  ILogicLayer* Logic() const { return m_pLogic; }
  IDCodeManager* DCodes() const { return m_pLayer->GetDCodeManager(); }
  int Round(LONG nSize) const { return DCodes()->AddCircle(nSize, -1, 0); }
  int Square(LONG nSize) const { return DCodes()->AddRect(nSize, nSize, 0, -1, 0); }

  ILine* Line(POINT b, POINT e, int nDCode) const {
    ILine* pLine = m_pLogic->AddLine();
    pLine->Set(b, e, nDCode);
    return pLine;
  }
  IPad* Pad(POINT c, int nDCode) const {
    IPad* pPad = m_pLogic->AddPad();
    pPad->SetCenterAndDCode(c, nDCode);
    return pPad;
  }
  ISurface* Surface(const std::vector<POINT>& points) const {
    ISurface* pSurface = m_pLogic->AddSurface();
    pSurface->SetOutline(points.data(), static_cast<int>(points.size()), 0);
    return pSurface;
  }
  /// A square outline of four lines with its lower left corner at (x, y).
  void SquareOutline(LONG x, LONG y, LONG nSide, int nDCode, CPtrArray* pOut = nullptr) const {
    // The corners run around the square, and the modulo joins the last one to the first. With x =
    // 0, y = 0 and nSide = 100 the fourth line goes from (0, 100) back to (0, 0).
    const POINT corners[4] = {{x, y}, {x + nSide, y}, {x + nSide, y + nSide}, {x, y + nSide}};
    for (int i = 0; i < 4; ++i) {
      ILine* pLine = Line(corners[i], corners[(i + 1) % 4], nDCode);
      if (pOut != nullptr) pOut->Add(pLine);
    }
  }
  /// Visible, non-deleted pads of every logic layer.
  std::vector<IPad*> LivePads() const {
    std::vector<IPad*> pads;
    for (int i = 0; i < m_pLayer->GetLogicLayerCount(); ++i) {
      ILogicLayer* pLogic = m_pLayer->GetLogicLayer(i);
      for (int k = 0; k < pLogic->GetPadCount(); ++k) {
        // Pads come out by logic layer and then by index, an order the converter tests rely on to
        // find their first pad.
        if (!pLogic->GetPad(k)->IsDeleted()) pads.push_back(pLogic->GetPad(k));
      }
    }
    return pads;
  }

private:
  IPhysicLayer* m_pLayer;
  ILogicLayer* m_pLogic;
};
