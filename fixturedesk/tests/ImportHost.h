// Host services for the import tests: a live ICT board from the model's factory, a view that
// records its title and modified mark and grants or refuses a new document, an output pane and
// a progress bar that keep what they were told, an inch display unit and a part pane; and the
// CAD import command with a transcript in place of the import library's reader.
#pragma once

#include <IFunctionModule.h>
#include <IOutputWnd.h>
#include <IPartWnd.h>
#include <IProgressBar.h>
#include <IUnitInfo.h>
#include <RecordingHost.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <common/QvRef.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/ILayerList.h>
#include <fixturedesk/IctFunctionModule.h>
#include <testing/PromptScript.h>

#include <string>
#include <vector>

#include "ImportTranscript.h"
#include "cadimport/Function_InputPcb.h"

namespace importtest {

class COutputLines : public IOutputWnd {
public:
  void OutputText(const char* pszText, ILayer*, IFeature*) override { lines.emplace_back(pszText); }
  void OutputNet(const char* pszText, int) override { lines.emplace_back(pszText); }
  void ResetContent() override { lines.clear(); }
  void NextSel(int) override {}
  void OutputPos(const char* pszText, ILayer*, POINT* pPt) override {
    lines.emplace_back(pszText);
    if (pPt != nullptr) positions.push_back(*pPt);
  }
  void MoveToFeature(ILayerList*, int, IGraphicWnd*, ILayer*, IFeature*, int, int) override {}
  void MoveToNet(int) override {}
  std::vector<std::string> lines;
  std::vector<POINT> positions;
};

class CProgressLines : public IProgressBar {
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

/// Inch with five decimals.
class CInchUnits : public IUnitInfo {
public:
  void SetUnit(UINT nUnit) override { m_nUnit = nUnit; }
  UINT GetUnit() override { return m_nUnit; }
  double GetUnitScale(UINT) override { return 100000.0; }
  UINT GetUnitDecimal(UINT*, UINT) override { return 5; }
  CString ValueToString(long nValue, UINT, UINT, BOOL, BOOL) override {
    CString s;
    s.Format("%.5f", nValue / 100000.0);
    return s;
  }
  long ValueFromUnit(double dValue, UINT) override { return static_cast<long>(dValue * 100000.0); }
  void SetUnitInfoWnd(IUnitInfoWnd*) override {}
  void AbsToUserXY(POINT*) override {}
  void UserToAbsXY(POINT*) override {}
  UINT m_nUnit = 0;
};

class CPartPane : public IPartWnd {
public:
  void Update(IPart*) override { ++nUpdates; }
  IPart* GetSelPart() override { return nullptr; }
  int nUpdates = 0;
};

class CImportView : public CRecordingGraphicWnd {
public:
  void SetTitle(CString& sTitle) override { sLastTitle = sTitle; }
  BOOL OnNewDocument() override {
    ++nNewDocuments;
    return bGrantNewDocument;
  }
  std::string sLastTitle;
  BOOL bGrantNewDocument = TRUE;
  int nNewDocuments = 0;
};

class CImportHost : public CRecordingHost {
public:
  CImportHost() : m_root(dynamic_cast<IIctGraphicData*>(GetICreateGraphicObj()->CreateGraphicData())) {
    m_pGraphicWnd = &view;
    m_pPartWnd = &parts;
  }
  CImportHost(const CImportHost&) = delete;
  CImportHost& operator=(const CImportHost&) = delete;

  IProgressBar* GetProgressBar() override { return &progress; }
  IOutputWnd* GetOutputWnd() override { return &output; }
  IUnitInfo* GetUnitInfo() override { return &units; }
  IGraphicData* GetGraphicData() override { return m_root.Get(); }
  ICreateGraphicObj* GetCreateGraphicObj() override { return GetICreateGraphicObj(); }

  IIctGraphicData* Root() const { return m_root.Get(); }
  ILayerList* Layers() const { return m_root->GetLayerList(); }
  /// Runs the CAD import command of the factory on the file, its file dialog answered; false
  /// when the command is missing or the import failed.
  bool ImportDesign(const char* pszCommand, const std::string& sPath) {
    CQvRef<IFunctionModule> module(CreateIctFunctionModule(pszCommand, 1));
    auto* pImport = dynamic_cast<CFunction_InputPcb*>(module.Get());
    if (pImport == nullptr) return false;
    vx::test::Prompts().ExpectFileDialog([sPath](const vx::FilePrompt&) {
      return vx::FileAnswer{TRUE, {CString(sPath.c_str())}};
    });
    return pImport->RunImport(this) != -1;
  }
  /// The board layer of that name, or null.
  ILayer* LayerNamed(const char* pszName) const {
    for (int i = 0; i < Layers()->GetLayerCount(); ++i) {
      CString sName;
      Layers()->GetLayer(i)->GetName(&sName);
      if (sName == pszName) return Layers()->GetLayer(i);
    }
    return nullptr;
  }

  CImportView view;
  COutputLines output;
  CProgressLines progress;
  CInchUnits units;
  CPartPane parts;

private:
  CQvRef<IIctGraphicData> m_root;
};

/// The CAD import command reading a transcript instead of a file.
class CTranscriptInputPcb : public CFunction_InputPcb {
public:
  CTranscriptInputPcb(int nFormat, std::string sTranscript, int nLibraryCode = -1, BOOL bResult = TRUE)
      : CFunction_InputPcb(nFormat),
        m_sTranscript(std::move(sTranscript)),
        m_nLibraryCode(nLibraryCode),
        m_bResult(bResult) {}

protected:
  IBoardfeed* CreateImport() override { return new CTranscriptBoardfeed(m_sTranscript, m_nLibraryCode, m_bResult); }

private:
  std::string m_sTranscript;
  int m_nLibraryCode;
  BOOL m_bResult;
};

}  // namespace importtest
