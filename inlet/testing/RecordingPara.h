// CRecordingPara: a test callback object of an import. It makes recording images and drill
// sinks, and writes the calls that shape the board (layers, wheels, error log) as lines of
// text; progress texts are kept apart. A stop request can be set to come after a number of
// polls.
#pragma once

#include <datainput/IDataInputPara.h>

#include <memory>
#include <string>
#include <vector>

#include "RecordingDrill.h"
#include "RecordingSink.h"

class CRecordingPara : public IDataInputPara {
public:
  IImageInput* CreateIImageInput(IImageInput* pSource) override;
  void CreateLayer(IImageInput* pImage, CString& sName, CString& sPath, int nCode, int nPositive, CString sStartName,
                   CString sEndName) override;
  void CopyWheel(IImageInput* pWheel, IImageInput* pTarget) override;
  IDrlInput* CreateIDrlInput() override;
  void CreateLayer2(IDrlInput* pDrl, CString& sName, CString& sPath) override;
  int SetFeatureNet(int, int, int) override { return 0; }
  void SetNetName(int, CString&) override {}
  void SetNetCount(int) override {}
  int AddPart(CString&, POINT*, int, int) override { return -1; }
  int AddPart_Foot(CString&, POINT*, int) override { return 0; }
  void SetBomValue(int, CString&) override {}
  void SetBomTol(int, CString&, CString&) override {}
  void SetBomDescription(int, CString&) override {}
  void SetPartPackage(int, int) override {}
  void SetPartHeight(int, LONG) override {}
  void AddPackage(CString&, POINT*, int) override {}
  void Show(int bShow) override { m_bar.push_back(bShow ? "show" : "hide"); }
  void SetPos(int) override {}
  void StepIt() override {}
  void SetBarText(const char* pszText) override { m_bar.emplace_back(pszText); }
  void SetTitle(const char*) override {}
  void SetPadTP(CString&, POINT*) override {}
  int IsStop() override;
  void ResetStop() override { m_calls.emplace_back("reset stop"); }
  void OffsetImageInput(IImageInput*, int, int) override {}
  void RotateImageInput(IImageInput*, float, POINT*) override {}
  void MirrorImageInput(IImageInput*, int, int, POINT*) override {}
  void CopyImageInput(IImageInput*, IImageInput*, int, int) override {}
  void TidyFootNoneNets() override {}
  void DoEnd() override {}
  void InputErrorLog(const char* pszText) override { m_log.emplace_back(pszText); }

  /// The number of an image made here, -1 for another.
  int ImageNumber(IImageInput* pImage) const;

  /// "layer NAME PATH code positive", "wheel A -> B", "drill layer NAME PATH", "reset stop".
  std::vector<std::string> m_calls;
  /// Show, hide and the progress texts, in order.
  std::vector<std::string> m_bar;
  /// The import's error log.
  std::vector<std::string> m_log;
  std::vector<std::unique_ptr<CRecordingImage>> m_images;
  std::vector<std::unique_ptr<CRecordingDrill>> m_drills;
  /// IsStop answers 1 from this poll on (0 the first); -1 never.
  int m_nStopAtPoll = -1;
  int m_nPolls = 0;
  /// No drill sink can be made.
  bool m_bNoDrill = false;
};
