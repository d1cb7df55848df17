// CCountingDrill: a test drill layer that only counts what it receives, so that large or hostile
// drill files can be read with flat memory. Units, the number format and the error log answer as
// the test images do.
#pragma once

#include "CountingSink.h"

#include <datainput/IDrlInput.h>

#include <cstddef>

class CCountingDrill : public IDrlInput {
public:
  int AddDrl(POINT*, int) override { return Count(m_nHoles); }
  int AddLine(POINT*, POINT*, int, int) override { return Count(m_nLines); }
  int AddArc(POINT*, POINT*, POINT*, int, int) override { return Count(m_nArcs); }
  int AddCircle(POINT*, LONG, int, int) override { return Count(m_nCircles); }
  int DefineTool(int, LONG, double, double, double, double, LONG) override { return Count(m_nTools); }
  void SetPos(int) override {}
  void StepIt() override {}
  void SetBarText(const char*) override {}
  LONG FormatValue(double fValue, UINT nUnit) override { return m_answers.FormatValue(fValue, nUnit); }
  void InputErrorLog(const char* pszText) override { m_answers.InputErrorLog(pszText); }
  void GetFileFormat(_FILE_FORMAT_INFO* pFormat) override { m_answers.GetFileFormat(pFormat); }
  void SetFileFormat(_FILE_FORMAT_INFO* pFormat) override { m_answers.SetFileFormat(pFormat); }

  /// Holes, paths and circles.
  size_t Items() const { return m_nHoles + m_nLines + m_nArcs + m_nCircles; }

  size_t m_nHoles = 0;
  size_t m_nLines = 0;
  size_t m_nArcs = 0;
  size_t m_nCircles = 0;
  size_t m_nTools = 0;
  /// The number format and the error log.
  CCountingImage m_answers;

private:
  static int Count(size_t& n) {
    ++n;
    return 1;
  }
};
