// The board of the tip tests: the wiring-map test board with an output pane that keeps its
// lines, chains of test points laid out on a line, and reading a tip back.
#pragma once

#include <IOutputWnd.h>

#include <string>
#include <vector>

#include "MapBoard.h"

namespace wwtest {

// Keeps every line written, with the position of the lines that point at one.
class CLinesOutput : public IOutputWnd {
public:
  void OutputText(const char* pszText, ILayer*, IFeature*) override { m_lines.emplace_back(pszText); }
  void OutputNet(const char* pszText, int) override { m_lines.emplace_back(pszText); }
  void ResetContent() override { m_lines.clear(); }
  void NextSel(int) override {}
  void OutputPos(const char* pszText, ILayer*, POINT* pPt) override {
    m_lines.emplace_back(pszText);
    m_positions.push_back(*pPt);
  }
  void MoveToFeature(ILayerList*, int, IGraphicWnd*, ILayer*, IFeature*, int, int) override {}
  void MoveToNet(int) override {}

  std::vector<std::string> m_lines;
  std::vector<POINT> m_positions;
};

class CTipBoard : public CMapBoard {
public:
  IOutputWnd* GetOutputWnd() override { return &m_output; }

  /// n test points numbered -1, nGap apart along x from the origin, chained in that order.
  std::vector<IMapPt*> Chain(int n, LONG nGap = 20000, POINT origin = {0, 0}) {
    std::vector<IMapPt*> points;
    for (int i = 0; i < n; ++i) {
      points.push_back(TestPoint({origin.x + i * nGap, origin.y}, -1));
      if (i > 0) Line(points[static_cast<size_t>(i - 1)], points.back());
    }
    return points;
  }

  CLinesOutput m_output;
};

inline RECT TipOf(IMapPt* pPt) {
  RECT rc;
  pPt->GetTipRect(&rc);
  return rc;
}

inline bool HasTip(IMapPt* pPt) {
  const RECT rc = TipOf(pPt);
  return rc.left < rc.right && rc.top < rc.bottom;
}

}  // namespace wwtest
