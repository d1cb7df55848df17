// What the converter tests share: a host whose output pane records its lines and whose factory
// is the data model's, a folder of its own per test, and whole-file reads and writes.
#pragma once

#include <IOutputWnd.h>
#include <RecordingHost.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace wbtest {

class CLinesOutput : public IOutputWnd {
public:
  void OutputText(const char* pszText, ILayer*, IFeature*) override { m_lines.emplace_back(pszText); }
  void OutputNet(const char* pszText, int) override { m_lines.emplace_back(pszText); }
  void ResetContent() override {
    m_lines.clear();
    ++m_nResets;
  }
  void NextSel(int) override {}
  void OutputPos(const char* pszText, ILayer*, POINT*) override { m_lines.emplace_back(pszText); }
  void MoveToFeature(ILayerList*, int, IGraphicWnd*, ILayer*, IFeature*, int, int) override {}
  void MoveToNet(int) override {}

  std::vector<std::string> m_lines;
  int m_nResets = 0;
};

class CConverterHost : public CRecordingHost {
public:
  IOutputWnd* GetOutputWnd() override { return &m_output; }
  ICreateGraphicObj* GetCreateGraphicObj() override { return GetICreateGraphicObj(); }

  CLinesOutput m_output;
};

/// A fresh folder named after the running test.
inline std::filesystem::path TestFolder() {
  const auto* pInfo = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("wirebridge_" + std::string(pInfo->test_suite_name()) + "_" + pInfo->name() + "_" + std::to_string(getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

/// Lines joined with CR LF, each ended.
inline std::string CrLf(std::initializer_list<const char*> lines) {
  std::string text;
  for (const char* psz : lines) text += std::string(psz) + "\r\n";
  return text;
}

}  // namespace wbtest
