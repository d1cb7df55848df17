// A board of thirty components of mixed classes for the BOM import tests, with host services
// that keep what the import writes to the output pane, the part pane refreshes, the modified
// mark and the undo records.
#pragma once

#include <IOutputWnd.h>
#include <IPartWnd.h>
#include <IUndo.h>
#include <IUndoWnd.h>
#include <RecordingHost.h>
#include <RecordingUndoWnd.h>
#include <boardkeep/IIctGraphicData.h>
#include <common/QvRef.h>

#include <string>
#include <vector>

class IPart;

namespace bomtest {

class COutputLines : public IOutputWnd {
public:
  void OutputText(const char* pszText, ILayer*, IFeature* pFeature) override {
    lines.emplace_back(pszText);
    features.push_back(pFeature);
  }
  void OutputNet(const char* pszText, int) override { lines.emplace_back(pszText); }
  void ResetContent() override {
    lines.clear();
    features.clear();
    ++nResets;
  }
  void NextSel(int) override {}
  void OutputPos(const char* pszText, ILayer*, POINT*) override { lines.emplace_back(pszText); }
  void MoveToFeature(ILayerList*, int, IGraphicWnd*, ILayer*, IFeature*, int, int) override {}
  void MoveToNet(int) override {}
  /// Every line, each followed by a line end.
  std::string Text() const;

  std::vector<std::string> lines;
  std::vector<IFeature*> features;
  int nResets = 0;
};

class CPartPane : public IPartWnd {
public:
  void Update(IPart*) override { ++nUpdates; }
  IPart* GetSelPart() override { return nullptr; }
  int nUpdates = 0;
};

/// The board: R1-R10 resistors, C1-C8 capacitors, L1-L2 chokes, U1-U3 integrated circuits,
/// Q1-Q2 transistors, D1 a diode, RN1 a resistor network, TP1 a test point, VX_TP1 a test-point
/// part (unknown class) and J1 a connector; U3 has a description and a serial number.
class CBomHost : public CRecordingHost {
public:
  CBomHost();
  CBomHost(const CBomHost&) = delete;
  CBomHost& operator=(const CBomHost&) = delete;

  IOutputWnd* GetOutputWnd() override { return &output; }
  IGraphicData* GetGraphicData() override;

  IIctGraphicData* Root() const { return m_root.Get(); }
  IPart* Part(const char* pszName) const;
  /// The five BOM texts of the component; "<none>" as value when it has no block.
  std::vector<std::string> Texts(const char* pszName) const;
  std::string Value(const char* pszName) const { return Texts(pszName)[0]; }
  /// Adds a component of that name and class.
  IPart* AddPart(const char* pszName, int nClass);

  /// Runs the reader of the layout on the report text.
  int RunLayout(int nFormat, const std::string& sReport, const char* pszSecondPath = "");

  COutputLines output;
  CPartPane parts;
  CRecordingGraphicWnd view;
  CRecordingUndoWnd undo;

private:
  CQvRef<IIctGraphicData> m_root;
};

/// Writes the text to a new file under the test's temporary folder; its path.
std::string WriteTempFile(const char* pszName, const std::string& sText);

}  // namespace bomtest
