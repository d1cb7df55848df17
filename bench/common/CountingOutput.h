// An output pane that counts the lines a command writes instead of showing them, kind by kind.
#pragma once

#include <IOutputWnd.h>

namespace vxbench {

class CCountingOutput : public IOutputWnd {
public:
  void OutputText(const char*, ILayer*, IFeature*) override { ++m_nText; }
  void OutputNet(const char*, int) override { ++m_nNet; }
  void ResetContent() override { m_nText = m_nNet = m_nPos = 0; }
  void NextSel(int) override {}
  void OutputPos(const char*, ILayer*, POINT*) override { ++m_nPos; }
  void MoveToFeature(ILayerList*, int, IGraphicWnd*, ILayer*, IFeature*, int, int) override {}
  void MoveToNet(int) override {}

  long long m_nText = 0;
  long long m_nNet = 0;
  long long m_nPos = 0;
};

}  // namespace vxbench
