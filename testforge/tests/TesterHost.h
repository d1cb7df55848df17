// Host services for the tester output tests: a board with parts in a job folder, a titled board
// view, an output pane that keeps its lines, and a writer that records what the command asks of
// it into a shared log.
#pragma once

#include <IOutputWnd.h>
#include <RecordingHost.h>
#include <base/Path.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <common/QvRef.h>
#include <testforge/TesterWriter.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "DrawBoard.h"

namespace tftest {

class CLinesOutputWnd : public IOutputWnd {
public:
  void OutputText(const char* pszText, ILayer*, IFeature*) override { m_lines.emplace_back(pszText); }
  void OutputNet(const char* pszText, int) override { m_lines.emplace_back(pszText); }
  void ResetContent() override {
    ++m_nResets;
    m_lines.clear();
  }
  void NextSel(int) override {}
  void OutputPos(const char* pszText, ILayer*, POINT*) override { m_lines.emplace_back(pszText); }
  void MoveToFeature(ILayerList*, int, IGraphicWnd*, ILayer*, IFeature*, int, int) override {}
  void MoveToNet(int) override {}

  std::vector<std::string> m_lines;
  int m_nResets = 0;
};

class CTesterWnd : public CRecordingGraphicWnd {
public:
  CString GetTitle() override { return m_sTitle; }
  CString m_sTitle;
};

class CTesterHost : public CRecordingHost {
public:
  CTesterHost() : m_root(GetICreateGraphicObj()->CreateGraphicData()) {
    m_pGraphicWnd = &m_wnd;
    m_pTop = bktest::CDrawBoard::AddLayerTo(m_root->GetLayerList(), LAYER_TYPE_TOP, 0xFF, 0xFF);
  }
  IGraphicData* GetGraphicData() override { return m_root.Get(); }
  ICreateGraphicObj* GetCreateGraphicObj() override { return GetICreateGraphicObj(); }
  IOutputWnd* GetOutputWnd() override { return &m_output; }

  IPartManager* Parts() const { return dynamic_cast<IIctGraphicData*>(m_root.Get())->GetPartManager(); }
  /// A part with nPins pins on the top layer.
  IPart* AddPart(const char* pszName, int nPins = 2) {
    IPart* pPart = Parts()->CreatePart(nullptr);
    pPart->SetName(pszName);
    for (int i = 0; i < nPins; ++i) pPart->AddPin(bktest::CDrawBoard::AddPad(m_pTop, {i * 1000, 0}), i + 1, m_pTop);
    return pPart;
  }

  CQvRef<IGraphicData> m_root;
  IPhysicLayer* m_pTop;
  CTesterWnd m_wnd;
  CLinesOutputWnd m_output;
};

/// What a recording writer was asked, in order, one entry a call.
using CallLog = std::vector<std::string>;

/// A writer that logs its calls under its name, writes sFile into the folder it is given
/// (when set) and answers Output with bResult.
class CRecordingWriter : public ITesterWriter {
public:
  CRecordingWriter(CallLog& log, std::string sName, BOOL bResult = TRUE, std::string sFile = "")
      : m_log(log), m_sName(std::move(sName)), m_bResult(bResult), m_sFile(std::move(sFile)) {
    m_log.push_back(m_sName + " made");
  }
  ~CRecordingWriter() override { m_log.push_back(m_sName + " destroyed"); }
  void SetCommonOptions(BOOL a, BOOL b, BOOL c, BOOL d, BOOL e, BOOL f, BOOL g) override {
    m_log.push_back(m_sName + " common " + Flags({a, b, c, d, e, f, g}));
  }
  void SetReferencePoints(const BOOL abOutput[4]) override {
    m_log.push_back(m_sName + " points " + Flags({abOutput[0], abOutput[1], abOutput[2], abOutput[3]}));
  }
  BOOL Output(const CString& sFolder, IFunctionModuleInfo*) override {
    m_log.push_back(m_sName + " output " + sFolder.GetString());
    if (!m_sFile.empty())
      std::ofstream(std::string(vx::NormalizePath(sFolder).GetString()) + "/" + m_sFile) << "program";
    return m_bResult;
  }

  static std::string Flags(std::initializer_list<BOOL> flags) {
    std::string s;
    for (BOOL b : flags) s += b ? '1' : '0';
    return s;
  }

private:
  CallLog& m_log;
  std::string m_sName;
  BOOL m_bResult;
  std::string m_sFile;
};

/// A fresh folder of the test's own in the temporary folder, which the shared main of the tests
/// makes one of this process's own: two build trees testing at once never share it.
inline std::filesystem::path FreshFolder(const char* pszName) {
  const auto dir = std::filesystem::temp_directory_path() / ("vexa-" + std::string(pszName));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

inline std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Switches the process locale for one scope; m_bSwitched is false when it is not installed.
struct CLocaleRun {
  explicit CLocaleRun(const char* pszLocale) : m_sOld(std::setlocale(LC_ALL, nullptr)) {
    m_bSwitched = std::setlocale(LC_ALL, pszLocale) != nullptr;
  }
  ~CLocaleRun() { std::setlocale(LC_ALL, m_sOld.c_str()); }
  std::string m_sOld;
  bool m_bSwitched;
};

}  // namespace tftest
