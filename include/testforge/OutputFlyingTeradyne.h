// COutputFlyingTeradyne: the job of a Teradyne flying-probe tester, two fixed-column text files
// named after the board: "<board>.Esf" with a header, one P record per part entry, one L record
// per pin and one J record per net that has a probe position, and "<board>.Esh", the short file,
// which holds its header only. Coordinates are in millimetres. A part whose pins are numbered
// 1000 and above gets one extra entry per block of 999 pin numbers, up to 9990.
#pragma once

#include <base/Collections.h>
#include <testforge/OutputFlyingTest.h>

#include <ctime>
#include <functional>

#include "TestforgeExport.h"

class TESTFORGE_API COutputFlyingTeradyne : public COutputFlyingTest {
public:
  /// The highest pin number an entry can carry.
  static constexpr int kMaxPinNumber = 9990;

  COutputFlyingTeradyne();
  ~COutputFlyingTeradyne() override;

  /// Both files; FALSE when the preparation fails, when the board file is refused (a part entry
  /// or net numbered past its five columns, a position wider than its eight: no file is written
  /// and the refusal named in the output pane) or when a file cannot be saved (the other is still
  /// written and the failure named).
  BOOL Output(const CString& sFolder, IFunctionModuleInfo* pInfo) override;
  void DispatchStep(COutputText&, IPart*, int, const CString&, const CString&, int, int, int, BOOL) override {}
  void GetNodeText(CString& sNode, int, IPart*, int) override { sNode.Empty(); }
  /// The writer base's preparation (no test positions), then the extra entries of big parts.
  BOOL PrepareOutput(IFunctionModuleInfo* pInfo) override;
  /// Leaves out MASK, MECHANICAL, STRAP and FIDUCIAL parts.
  void FilterParts(CPartArray& parts) override;

  void ComposeEsf(COutputText& file, const CString& sTitle, const std::tm& now);
  static void ComposeEsh(COutputText& file, const CString& sTitle, const std::tm& now);
  /// "%8s" of the millimetres with 3 decimals, blanks before the number made zeros: "0012.345",
  /// "-001.500".
  static CString MillimetreText(long long nValue);
  /// The 9-character value field: "004.700Ko", "047.000 o", "100.000nF".
  static CString ValueField(const CString& sValue, const CString& sUnit);
  /// The grid zone of a board point, "A1" without a grid.
  CString GridZone(POINT pt) const;

  /// Per entry of the part list: 0 for a part's own entry, g for the entry of its pins of block g.
  CByteArray m_aPinBlock;
  /// The clock of the file headers; the system's when empty.
  std::function<std::time_t()> m_clock;

private:
  void WritePartRecord(COutputText& file, int nEntry);
  void WritePinRecords(COutputText& file, int nEntry);
  void WriteNetRecords(COutputText& file);
  /// The refusal of a job whose part entries or nets are numbered past their columns, naming the
  /// first entry or net past them; empty when every number fits.
  CString NumberingRefusal() const;
  /// The millimetre texts of a point in user coordinates; a text wider than its 8 columns names
  /// its owner in m_sTooWide, when no other has.
  CString PointText(POINT pt, const CString& sOwner);

  /// The part, pin or net of the first position too wide for its columns; empty when all fit.
  CString m_sTooWide;
};
