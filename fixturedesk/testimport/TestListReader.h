// CTestListReader: reads a finished fixture's nails, parts and pins lists into a top and a bottom
// test layer: nails become test pads with a 20-mil round aperture, parts and pins become test
// parts and their feet with a 10-mil square aperture, nets are indexes of one net-name map. Lines
// come from any stream, so that the same reader serves files, fuzzing and benchmarks. A row whose
// number field is no number, or whose coordinate leaves the 32-bit board range, is skipped with a
// line naming file, line and field; rows with too few fields are counted and reported once per
// file. A list is applied whole or refused whole: one without its header line, or stopped by a
// line past the line bound, adds nothing.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>
#include <common/BoardUnits.h>
#include <corekit/NumberScan.h>

#include <istream>
#include <string>
#include <unordered_map>
#include <vector>

class CTextLineFile;
class INetName;
class IOutputWnd;
class ITestLayer;
class ITestPart;

class CTestListReader {
public:
  /// Inch: 100000 board units per file unit; mm: 3937.0078740157.
  static constexpr double SCALE_INCH = UNITS_PER_INCH;
  static constexpr double SCALE_MM = UNITS_PER_MM;

  /// The layers and the map are the caller's; pOutput may be null.
  CTestListReader(ITestLayer* pTop, ITestLayer* pBottom, INetName* pNets, double dScale, IOutputWnd* pOutput);

  /// Test pads from the nails list; sFile names the list in messages. FALSE when the list was
  /// refused (nothing added).
  BOOL ReadNails(std::istream& in, const CString& sFile);
  /// The rotation of each part name from the parts list (a later row of a name wins). FALSE when
  /// the list was refused (no rotation taken).
  BOOL ReadPartAngles(std::istream& in, const CString& sFile);
  /// Test parts and feet from the pins list, rotations from ReadPartAngles. FALSE when the list
  /// was refused (nothing added).
  BOOL ReadPins(std::istream& in, const CString& sFile);

  /// Rows skipped since construction for a coordinate out of range.
  int GetRangeSkips() const { return m_nRangeSkips; }

  /// A nail row as read: field 1 as label and number, position, nail type, side, net name, and
  /// the part-pin reference of a "PIN" row.
  struct NAIL_ROW {
    CString sLabel;
    int nNumber = 0;
    POINT at{};
    int nType = 0;
    BOOL bTop = FALSE;
    CString sNet;
    CString sPinRef;
    BOOL bVirtual = FALSE;
  };
  /// A pin row as read: pin name, position, layer field and net name.
  struct PIN_ROW {
    CString sName;
    POINT at{};
    int nLayer = 0;
    CString sNet;
  };
  /// The nail row of a non-blank line after the header; FALSE for a row to skip: a short one is
  /// counted for EndFile, a field that is no number or a coordinate out of range is told at once.
  BOOL ParseNailRow(const CString& sLine, NAIL_ROW& row, const CString& sFile, int nLine);
  /// The pin row of a non-blank line that is no part line; FALSE for a row to skip, as above.
  BOOL ParsePinRow(const CString& sLine, PIN_ROW& row, const CString& sFile, int nLine);
  /// Whether the line opens a part of the pins list; its name and side when it does.
  static BOOL ParsePartLine(const CString& sLine, CString& sName, BOOL& bTop);
  /// The rotation the parts list gave the name (exact); FALSE when it gave none.
  BOOL FindPartAngle(const CString& sName, int& nAngle) const;
  /// Tells the short rows counted since the last call, naming the file.
  void EndFile(const CString& sFile);
  /// The same, and a line past the line bound that stopped the reading.
  void EndFile(const CTextLineFile& lines);
  /// Passes the lines up to and including the first that begins with the word (after blanks
  /// and tabs); FALSE when the word never came.
  static BOOL SkipToHeader(CTextLineFile& lines, const char* pszWord);
  /// SkipToHeader, telling a list without its header line; FALSE when it is refused so.
  BOOL FindHeader(CTextLineFile& lines, const char* pszWord);
  /// Whether the line holds only blanks and tabs.
  static BOOL IsBlank(const CString& sLine);

private:
  /// A part line of the pins list with its pin rows, held until the list has read to its end.
  struct PART_ROWS {
    CString sName;
    BOOL bTop = TRUE;
    std::vector<PIN_ROW> pins;
  };

  /// A coordinate in board units; FALSE (and a message) when the field is no number or the
  /// value leaves the 32-bit range.
  BOOL Coordinate(const CString& sValue, const char* pszColumn, LONG& nUnits, const CString& sFile, int nLine);
  /// An integer field; FALSE (and a message) when it is no number or leaves the int range.
  BOOL Integer(const CString& sValue, const char* pszColumn, int& nValue, const CString& sFile, int nLine);
  /// A rotation, written with a decimal: its integer part; FALSE (and a message) as Integer.
  BOOL Rotation(const CString& sValue, int& nValue, const CString& sFile, int nLine);
  void NotNumber(NUMBER_SCAN eResult, const CString& sValue, const char* pszColumn, const CString& sFile, int nLine);
  void AddNail(const NAIL_ROW& row);
  void AddPart(const PART_ROWS& part);
  void Output(const CString& sText, ITestLayer* pLayer = nullptr, ITestPart* pPart = nullptr);

  ITestLayer* m_pTop;
  ITestLayer* m_pBottom;
  INetName* m_pNets;
  double m_dScale;
  IOutputWnd* m_pOutput;
  std::unordered_map<std::string, int> m_angles;
  int m_nRangeSkips = 0;
  int m_nShortRows = 0;
};
