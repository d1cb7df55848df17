// CSinkAnswers: what the test images answer and keep alike: the number format, the D-codes
// defined (and which are plain circles), the unit conversion and the error log with its limit.
#pragma once

#include <datainput/IImageInput.h>

#include <string>
#include <vector>

class CSinkAnswers : public IImageInput {
public:
  CSinkAnswers();

  int IsApertureDefined(int nDCode) override;
  int IsCircleDCode(int nDCode) override;
  LONG FormatValue(double fValue, UINT nUnit) override;
  void InputErrorLog(const char* pszText) override;
  void GetFileFormat(_FILE_FORMAT_INFO* pFormat) override { *pFormat = m_format; }
  void SetFileFormat(_FILE_FORMAT_INFO* pFormat) override { m_format = *pFormat; }

  _FILE_FORMAT_INFO m_format;
  /// The error log as the image keeps it: 100 texts, then "... ...".
  std::vector<std::string> m_log;

protected:
  /// Records a definition; -1 takes the next free code. Returns the code used.
  int Define(int nDCode, bool bCircle);

private:
  std::vector<unsigned char> m_defined;  ///< 1 defined, 2 defined as a plain circle
};
