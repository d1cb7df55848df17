// CApertureListImport: the aperture-list (wheel) reader. It finds the report's table by the
// template's title lines, then reads each table line with the first shape record that matches
// it and defines that aperture in the image. The same reading serves identification (the first
// table line that matches nothing refuses the file) and the study of a new report layout (the
// lines that match nothing are collected).
#pragma once

#include "reader/ApertureTemplate.h"

#include <base/String.h>

#include <string>
#include <vector>

class CTextLineFile;

class CApertureListImport : public IImportAperture {
public:
  /// Search for the title lines in identification gives up past this line.
  static constexpr int kProbeTitleLines = 500;
  /// A report line this long or longer never matches (the line source stops before one).
  static constexpr size_t kMaxLine = 1048576;
  /// The D-codes an aperture list may define.
  static constexpr int kMinDCode = 10;
  static constexpr int kMaxDCode = 99999;

  void Release() override;
  int Import(const char* pszFileName, IImageInput* pImage, IImportApertureTemplate* pTemplate) override;
  BOOL Check(const char* pszFileName, IImportApertureTemplate* pTemplate, IProgressBar* pProgress) override;
  BOOL ImportWithCallback(const char* pszFileName, IImportApertureTemplate* pTemplate,
                          const ApertureListLines& callback) override;

  /// Matches an upper-case line against the record, keeping the numbers read under their tokens.
  bool Match(const TemplateRecord& record, const std::string& sLine);

private:
  struct Lines {
    int nFirst = 0;
    int nLast = -1;
    std::vector<int> unmatched;
  };

  int Read(const char* pszFileName, IImageInput* pImage, IImportApertureTemplate* pTemplate, bool bProbe, Lines& lines);
  /// The next line; false at the end, and at a line past the line bound, which is logged.
  bool NextLine(CTextLineFile& reader, std::string& sLine);
  /// 0 the table starts on the next line, 2 no title found.
  int FindTable(CTextLineFile& reader, bool bProbe);
  int ReadTable(CTextLineFile& reader, bool bProbe, Lines& lines);
  bool MatchNumber(const TemplateToken& token, size_t nToken, const std::string& sLine, size_t& nPos);

  void Define(const TemplateRecord& record, const std::string& sLine);
  double Value(const TemplateRecord& record, int nField, double fDefault) const;
  /// The size in board units through the image; false when it leaves the 32-bit range.
  bool Board(double fValue, LONG& nBoard);
  bool DefineCircle(const TemplateRecord& record, int nDCode);
  bool DefineDonut(const TemplateRecord& record, int nDCode);
  bool DefineThermal(const TemplateRecord& record, int nDCode);
  bool DefineRect(double fWidth, double fHeight, double fAngle, int nDCode);
  bool DefineOblong(double fWidth, double fHeight, double fAngle, int nDCode);
  bool DefineRoundRect(double fWidth, double fHeight, double fCorner, double fAngle, int nDCode);
  void Log(const std::string& sLine, const char* pszReason);
  void Log(const CString& sText);

  IImageInput* m_pImage = nullptr;
  CString m_sFileName;
  const ApertureTemplate* m_pTemplate = nullptr;
  int m_nUnit = 1;
  std::vector<double> m_values;  ///< by token index, as long as the template's longest record
  int m_nLine = 0;
};
