// A part pane that only counts how often the board asks it to show a part again.
#pragma once

#include <IPartWnd.h>

namespace icttest {

class CPartPaneCounter : public IPartWnd {
public:
  void Update(IPart*) override { ++m_nUpdates; }
  IPart* GetSelPart() override { return nullptr; }
  int m_nUpdates = 0;
};

}  // namespace icttest
