// A board view whose drawing engine holds a drill-colour table of the test's choosing. The
// engine's table is class-wide: the view puts the former one back when it goes.
#pragma once

#include <RecordingHost.h>
#include <base/Array.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>

#include <initializer_list>
#include <vector>

namespace nettest {

class CDrillColourView : public CRecordingGraphicWnd {
public:
  explicit CDrillColourView(std::initializer_list<DRILL_COLOR> table) : m_pDraw(GetICreateGraphicObj()->CreateDraw()) {
    m_pDraw->GetDrillColorTable(m_sizes, m_colours);
    const std::vector<DRILL_COLOR> records(table);
    m_pDraw->SetDrillColorTable(records.data(), static_cast<int>(records.size()));
  }
  ~CDrillColourView() override {
    std::vector<DRILL_COLOR> former;
    for (INT_PTR i = 0; i < m_sizes.GetSize(); ++i) {
      former.push_back({static_cast<COLORREF>(m_colours[i]), m_sizes[i]});
    }
    m_pDraw->SetDrillColorTable(former.data(), static_cast<int>(former.size()));
    m_pDraw->Release();
  }
  CDrillColourView(const CDrillColourView&) = delete;
  CDrillColourView& operator=(const CDrillColourView&) = delete;

  IDraw* GetDraw() override { return m_pDraw; }

private:
  IDraw* m_pDraw;
  CArray<int, int> m_sizes;
  CArray<int, int> m_colours;
};

}  // namespace nettest
