// CTestListReader: reads a finished fixture's nails, parts and pins lists into a top and a bottom
// test layer: nails become test pads with a 20-mil round aperture, parts and pins become test
// parts and their feet with a 10-mil square aperture, nets are indexes of one net-name map. Lines
// come from any stream, so that the same reader serves files, fuzzing and benchmarks. A row whose
// coordinate leaves the 32-bit board range is skipped with a line naming file, line and value;
// rows with too few fields are counted and reported once per file.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>
#include <common/BoardUnits.h>

#include <istream>
#include <string>
#include <unordered_map>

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

  /// Test pads from the nails list; sFile names the list in messages.
  void ReadNails(std::istream& in, const CString& sFile);
  /// The rotation of each part name from the parts list (a later row of a name wins).
  void ReadPartAngles(std::istream& in, const CString& sFile);
  /// Test parts and feet from the pins list, rotations from ReadPartAngles. FALSE when no part
  /// line was met.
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
  /// counted for EndFile, a coordinate out of range is told at once.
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
  /// Whether the line holds only blanks and tabs.
  static BOOL IsBlank(const CString& sLine);

  /// The integer at the start of the text as atoi reads it, held in the int range.
  static int ReadInt(const char* psz);

private:
  /// A coordinate in board units; FALSE (and a message) when it leaves the 32-bit range.
  BOOL Coordinate(const CString& sValue, LONG& nUnits, const CString& sFile, int nLine);
  void Output(const CString& sText, ITestLayer* pLayer = nullptr, ITestPart* pPart = nullptr);
  void ClosePart(ITestPart* pPart, ITestLayer* pLayer);

  ITestLayer* m_pTop;
  ITestLayer* m_pBottom;
  INetName* m_pNets;
  double m_dScale;
  IOutputWnd* m_pOutput;
  std::unordered_map<std::string, int> m_angles;
  int m_nRangeSkips = 0;
  int m_nShortRows = 0;
};
