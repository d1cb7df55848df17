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

  /// The integer at the start of the text as atoi reads it, held in the int range.
  static int ReadInt(const char* psz);

private:
  /// A coordinate in board units; FALSE (and a message) when it leaves the 32-bit range.
  BOOL Coordinate(const CString& sValue, LONG& nUnits, const CString& sFile, int nLine);
  void ReportShortRows(const CString& sFile, int nSkipped);
  void Output(const CString& sText, ITestLayer* pLayer = nullptr, ITestPart* pPart = nullptr);
  void ClosePart(ITestPart* pPart, ITestLayer* pLayer);

  ITestLayer* m_pTop;
  ITestLayer* m_pBottom;
  INetName* m_pNets;
  double m_dScale;
  IOutputWnd* m_pOutput;
  std::unordered_map<std::string, int> m_angles;
  int m_nRangeSkips = 0;
};

/// Reads the next line without its end ("\n" or "\r\n"); FALSE at the end of the stream.
BOOL ReadListLine(std::istream& in, CString& sLine);
