// Host services for the viewer document tests: a board root from the factory and a board view
// with a title, a custom name and the job folder, and helpers that read a written document.
#pragma once

#include <RecordingHost.h>
#include <base/File.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IGraphicData.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace tftest {

class CTitledWnd : public CRecordingGraphicWnd {
public:
  CString GetTitle() override { return m_sTitle; }
  CString GetCustomName() override { return m_sCustomName; }
  CString m_sTitle;
  CString m_sCustomName;
};

class CViewHost : public CRecordingHost {
public:
  CViewHost() : m_pRoot(GetICreateGraphicObj()->CreateGraphicData()) { m_pGraphicWnd = &m_wnd; }
  ~CViewHost() override { m_pRoot->Release(); }
  IGraphicData* GetGraphicData() override { return m_pRoot; }
  ICreateGraphicObj* GetCreateGraphicObj() override { return GetICreateGraphicObj(); }

  IGraphicData* m_pRoot;
  CTitledWnd m_wnd;
};

/// A fresh folder of the test's own in the temporary folder, which the shared main of the tests
/// makes one of this process's own: two build trees testing at once never share it.
inline std::filesystem::path TempFolder(const char* pszName) {
  const auto dir = std::filesystem::temp_directory_path() / ("vexa-" + std::string(pszName));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

inline std::vector<unsigned char> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// The files of a folder, by name.
inline std::vector<std::string> FilesIn(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
  return names;
}

}  // namespace tftest
