// CRecordingDrill: a test drill layer that writes every hole, path and tool call as one line of
// text ("drl 100,200 T1"), so that tests compare a read with expected lines. Units, the number
// format and the error log answer as the test images do.
#pragma once

#include "RecordingSink.h"

#include <datainput/IDrlInput.h>

#include <string>
#include <vector>

class CRecordingDrill : public IDrlInput {
public:
  int AddDrl(POINT* pPos, int nTool) override;
  int AddLine(POINT* pFrom, POINT* pTo, int nFlag, int nTool) override;
  int AddArc(POINT* pCentre, POINT* pStart, POINT* pEnd, int bClockwise, int nTool) override;
  int AddCircle(POINT* pCentre, LONG nRadius, int nFlag, int nTool) override;
  int DefineTool(int nTool, LONG nSize, double fF, double fS, double fB, double fH, LONG nZ) override;
  void SetPos(int) override {}
  void StepIt() override {}
  void SetBarText(const char*) override {}
  LONG FormatValue(double fValue, UINT nUnit) override { return m_answers.FormatValue(fValue, nUnit); }
  void InputErrorLog(const char* pszText) override { m_answers.InputErrorLog(pszText); }
  void GetFileFormat(_FILE_FORMAT_INFO* pFormat) override { m_answers.GetFileFormat(pFormat); }
  void SetFileFormat(_FILE_FORMAT_INFO* pFormat) override { m_answers.SetFileFormat(pFormat); }

  /// Every call, one line each, in order.
  std::vector<std::string> m_calls;
  /// The number format and the error log.
  CRecordingImage m_answers;
};
