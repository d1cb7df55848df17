// Host services for the net analysis tests: a board with its layer list, the model's factory, an
// output pane, an undo window and a progress display that record what the commands do.
#pragma once

#include <IOutputWnd.h>
#include <IProgressBar.h>
#include <IUndo.h>
#include <IUndoWnd.h>
#include <RecordingHost.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IGraphicData.h>

#include <string>
#include <vector>

namespace nettest {

// Stands in for the host services a command asks for while it runs. CNetTestHost holds the logs as
// members and returns their addresses from its getters, so a test runs a command on the host and
// then reads the public vectors and counters. Text, net and position output share one list in call
// order, while targets gets an entry from OutputText alone, so the two line up by index only when
// no other kind of output came between.
class COutputLog : public IOutputWnd {
public:
  void OutputText(const char* pszText, ILayer* pLayer, IFeature* pFeature) override {
    lines.emplace_back(pszText);
    targets.push_back(pFeature != nullptr && pLayer != nullptr);
  }
  void OutputNet(const char* pszText, int) override { lines.emplace_back(pszText); }
  void ResetContent() override {
    lines.clear();
    ++nResets;
  }
  void NextSel(int) override {}
  void OutputPos(const char* pszText, ILayer*, POINT*) override { lines.emplace_back(pszText); }
  void MoveToFeature(ILayerList*, int, IGraphicWnd*, ILayer*, IFeature*, int, int) override {}
  void MoveToNet(int) override {}
  int Count(const std::string& s) const {
    int n = 0;
    for (const auto& line : lines) n += line == s ? 1 : 0;
    return n;
  }
  std::vector<std::string> lines;
  std::vector<bool> targets;
  int nResets = 0;
};

// Add takes no reference of its own, so the log keeps the one the caller passes in and gives it
// back in the destructor. AddRef and Release count nothing because the log lives as a member of
// its host.
class CUndoLog : public IUndoWnd {
public:
  ~CUndoLog() override {
    for (IUndo* p : records) p->Release();
  }
  LONG AddRef() override { return 1; }
  LONG Release() override { return 1; }
  LONG GetRefCount() override { return 1; }
  void Add(IUndo* p) override { records.push_back(p); }
  void ResetContent() override {}
  void FillWndContent(CListBox*, BOOL) override {}
  void SetWndSelCount(int) override {}
  void OnEditUndo() override {}
  void OnUpdateEditUndo(CCmdUI*) override {}
  void OnEditRedo() override {}
  void OnUpdateEditRedo(CCmdUI*) override {}
  std::vector<IUndo*> records;
};

class CProgressLog : public IProgressBar {
public:
  void Show(BOOL bShow) override { shows.push_back(bShow); }
  void SetPos(int nPos) override { positions.push_back(nPos); }
  void SetText(const char* pszText) override { texts.emplace_back(pszText); }
  void StepIt() override { ++nSteps; }
  std::vector<BOOL> shows;
  std::vector<int> positions;
  std::vector<std::string> texts;
  int nSteps = 0;
};

class CNetTestHost : public CRecordingHost {
public:
  CNetTestHost() {
    m_pData = GetICreateGraphicObj()->CreateGraphicData();
    m_pGraphicWnd = &view;
    m_pUndoWnd = &undo;
  }
  // This body runs before the members are destroyed, so the host gives up its board reference
  // first and undo releases its records afterwards.
  ~CNetTestHost() override { m_pData->Release(); }
  IProgressBar* GetProgressBar() override { return &progress; }
  IOutputWnd* GetOutputWnd() override { return &output; }
  IGraphicData* GetGraphicData() override { return m_pData; }
  ICreateGraphicObj* GetCreateGraphicObj() override { return GetICreateGraphicObj(); }

  CRecordingGraphicWnd view;
  COutputLog output;
  CUndoLog undo;
  CProgressLog progress;
  IGraphicData* m_pData = nullptr;
};

}  // namespace nettest
