// RecordingSink: an outline sink that writes every call as one line of text, so that tests can
// compare an aperture's outline with expected text.
#pragma once

#include <apertory/IDCodeToLineInfo.h>
#include <common/QvUnknown.h>

#include <string>
#include <vector>

class RecordingSink : public IQvUnknownImpl<IDCodeToLineInfo> {
public:
  void AddLine(POINT* pFrom, POINT* pTo, LONG nWidth, int bRoundEnds) override {
    Add("line " + Pt(*pFrom) + " " + Pt(*pTo) + " w" + std::to_string(nWidth) +
        (bRoundEnds ? " round" : " square"));
  }
  void AddArc(POINT* pCentre, LONG nRadius, float fStart, float fSweep, LONG nWidth) override {
    Add("arc " + Pt(*pCentre) + " r" + std::to_string(nRadius) + " " +
        std::to_string(static_cast<int>(fStart)) + "+" + std::to_string(static_cast<int>(fSweep)) +
        " w" + std::to_string(nWidth));
  }
  void AddPoly(POINT* pPoints, int nCount) override {
    std::string s = "poly";
    for (int i = 0; i < nCount; ++i) s += " " + Pt(pPoints[i]);
    Add(s);
  }
  void SetPositive(int nPositive) override { Add(nPositive ? "dark" : "clear"); }

  std::vector<std::string> m_calls;

private:
  void Add(std::string s) { m_calls.push_back(std::move(s)); }
  static std::string Pt(const POINT& p) { return std::to_string(p.x) + "," + std::to_string(p.y); }
};
