// CSiebMeyerImport: the Sieb & Meyer 3000 drill reader. Lines define tools ("T1D0.8", diameters
// in mm) or drill holes ("X12.5Y3T2", numbers as written); the holes reach the image as pads
// after the last line, when every tool size is known.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>
#include <inlet/IImportSiebMeyer3.h>
#include <datainput/FileFormatInfo.h>
#include <datainput/ReadBudget.h>

#include <cstdint>
#include <vector>

class CTextLineFile;

class CSiebMeyerImport : public IImportSiebMeyer3 {
public:
  /// Tool numbers the tool table holds.
  static constexpr int kMaxTool = 10000;
  /// Characters of a line; a longer line is refused.
  static constexpr int kMaxLine = 1023;

  /// One hole of the file.
  struct Hole {
    POINT pos{};
    int32_t nKind = 0;  ///< always 0, a hole
    int32_t nTool = 1;
  };

  CSiebMeyerImport();
  ~CSiebMeyerImport() override;

  void Release() override;
  int Import(const char* pszFileName, IImageInput* pImage) override;

  void Reset();
  /// False: the line is not understood.
  bool ExecuteLine(const CString& line);
  bool ExecuteTool(const CString& line);
  bool ExecuteHole(const CString& line);
  /// A number as written, in board units of the unit; false when it does not parse or leaves
  /// the 32-bit range.
  bool ParseValue(const CString& text, UINT nUnit, LONG& nValue);
  void Emit();
  void Log(UINT nMessageId, int nValue, const CString& line);

  IImageInput* m_pImage = nullptr;
  CString m_sFileName;
  int m_nTool = 1;
  int m_nLastHole = -1;
  POINT m_pos{};
  _FILE_FORMAT_INFO m_format;
  LONG m_nDefaultToolSize = 0;
  std::vector<Hole> m_holes;
  std::vector<LONG> m_toolSizes;

  int m_nLine = 0;
  std::vector<int> m_reportedTools;  ///< tools past the table, reported once each
  size_t m_nDroppedHoles = 0;
  CReadBudget m_budget;  ///< holes the read may still make

private:
  void ReadLines(CTextLineFile& lines);
};
