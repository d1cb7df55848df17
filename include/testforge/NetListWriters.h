// The netlist tester programs: Teradyne (".ipl": continuity, shorts and one device record per
// part with the node of each pin), Spectrum ("SPECTRUM.ASC" device records and the "CHANLMAP.ASC"
// channel map) and GenRad (".ckt" circuit file with its circuit, value and adaptor sections, the
// Kelvin test and the part and net name maps). Every file is composed in memory and saved whole;
// a file that cannot be saved keeps its old content, is named in the output pane, the others are
// still written and the run reports the failure.
#pragma once

#include <base/Collections.h>
#include <base/SaveFile.h>
#include <base/String.h>
#include <base/WinTypes.h>
#include <testforge/OutputIctNetList.h>
#include <testforge/TesterWriter.h>

#include <ctime>
#include <functional>
#include <unordered_map>
#include <vector>

#include "TestforgeExport.h"

class IIctNetInfo;
class IUnitInfo;
struct BasicOptions;

/// A record built as one line that wraps before an item when the line grows past the limit.
class TESTFORGE_API CWrappedRecord {
public:
  CWrappedRecord(COutputText& file, int nLineMax, const char* pszBreak, const char* pszIndent);
  /// ",", and the break when the line is then too long, before the item.
  void Add(const CString& sItem);
  void Append(const CString& sText) { m_sLine += sText; }
  /// Writes the current line.
  void End();

private:
  COutputText& m_file;
  int m_nLineMax;
  const char* m_pszBreak;
  const char* m_pszIndent;
  CString m_sLine;
};

class TESTFORGE_API COutputTeradyne : public COutputIctNetList {
public:
  explicit COutputTeradyne(const TeradyneWriterArgs& args);
  ~COutputTeradyne() override;

  /// FALSE when the preparation fails or the program cannot be saved.
  BOOL Output(const CString& sFolder, IFunctionModuleInfo* pInfo) override;
  void WriteDevice(COutputText& file, IPart* pPart);
  void WriteContinuity(COutputText& file);
  void CollectSecondNails(IMapManager* pMap, CMapPtArray& points);
  void WriteShorts(COutputText& file);
  /// The runs of used nail numbers, ascending.
  void BuildShortRanges(std::vector<int>& starts, std::vector<int>& ends);
  /// The used numbers of the side's ordinary and second nails whose net passes the filter.
  void MarkShortNails(IMapManager* pMap, std::vector<int>& numbers, const CByteArray* pNetFilter);

  BOOL m_bTeradyneQMX;
  BOOL m_bTeradyneCont;
  int m_nLineMax = 80;

private:
  CWrappedRecord Record(COutputText& file) const;
  /// The node items of the part's pins, one per pin-number slot, overflow pins after.
  void PinSlotNodes(IPart* pPart, CStringArray& nodes);
};

class TESTFORGE_API COutputSpectrum : public COutputIctNetList {
public:
  explicit COutputSpectrum(const SpectrumWriterArgs& args);
  ~COutputSpectrum() override;

  /// FALSE when the preparation fails or any of the three files cannot be saved (the others
  /// are still written).
  BOOL Output(const CString& sFolder, IFunctionModuleInfo* pInfo) override;
  void GetPartTypeCode(CString& sCode, IPart* pPart) override;

  COutputText WriteDeviceFile(IFunctionModuleInfo* pInfo);
  COutputText WriteChannelMap();
  static CString GetDeviceType(IPart* pPart);
  static CString GetCategory(IPart* pPart);
  CString GetValueLines(IPart* pPart);
  CString GetPinLines(IPart* pPart);
  static void SortPinsByValue(IPart* pPart, CIntArray& positions);
  /// The description items of the mask; the type text is the fourth of the texts.
  CString BuildDescription(IPart* pPart, BOOL bNoValues, const CString* pTexts);

  CString m_sSpectrumValR;
  CString m_sSpectrumTolR;
  int m_nLineMax = 80;
  DWORD m_dwSpectrumDesItems;
  BasicOptions* m_pBasicOptions;
  /// The moment of the header: the local time unless replaced.
  std::function<std::tm()> m_clock;

private:
  /// The entries wrapped after the head, each line within m_nLineMax, ending with the tail.
  CString WrappedList(const char* pszHead, const CStringArray& entries, const char* pszTail) const;
};

class TESTFORGE_API COutputGenrad : public COutputIctNetList {
public:
  explicit COutputGenrad(const GenradWriterArgs& args);
  ~COutputGenrad() override;

  /// FALSE when the preparation fails or any file cannot be saved (the others are still
  /// written).
  BOOL Output(const CString& sFolder, IFunctionModuleInfo* pInfo) override;
  /// The netlist writer's value, a unit "o" dropped.
  void GetPartValue(IPart* pPart, CString& sValue, CString& sUnit, CString& sTolPlus, CString& sTolMinus) override;
  /// Special characters, '+' as 'p', '-' as 'n'; an over-long name from a part pin on the net.
  int FormatName(CString& sName, int nNet) override;
  /// The supply lines, then the nets whose names changed.
  void WriteNetNameMap(COutputText& file) override;

  void MakePartNames();
  BOOL IsPartNameUsed(const CString& sName) const;
  COutputText PartNameMap() const;
  /// The part (its index and the pin number) that names an over-long net; null for none.
  IPart* FindNetPart(int nNet, int* pIndex, int* pPin);
  BOOL GetGenradNode(int nNet, CString& sNode);
  int GetNoNailNumber(int nNet);
  void WriteSupplyNets(COutputText& file);
  void MarkAccessibleNets(IPhysicLayer* pLayer, CByteArray& flags);
  void WriteAdaptor(COutputText& file, IIctNetInfo* pNetInfo, const CByteArray& accessible);
  /// F number per net (its node number, or the lowest free number) and the nets by F number.
  void BuildNodeOrder(int nNets, CIntArray& fNumbers, CIntArray& order);

  // Device records.
  void WriteCircuit(COutputText& file, const CByteArray& accessible);
  void WriteCircuitRecord(COutputText& file, IPart* pPart, const CByteArray& accessible, const CString& sName);
  CString GetDeviceKeyword(IPart* pPart);
  static BOOL IsGridPinName(const CString& sName);
  static BOOL IsNextPinNumber(const CString& sPrevious, const CString& sCurrent);
  void WriteValues(COutputText& file);
  void WriteValueRecord(COutputText& file, IPart* pPart, const CString& sName);
  CString BuildDescription(IPart* pPart, BOOL bNoValues, const CString* pTexts);

  // Kelvin test.
  /// The Kelvin entries of the adaptor section; the text of "Kelvin_nails.asc".
  COutputText WriteKelvin(COutputText& file, const CByteArray& accessible);
  void SelectKelvinNets(double dLow, double dHigh, CByteArray& flags);
  /// The nails list of the nets with an F number: one row per net with an ordinary nail.
  COutputText KelvinNails(const CIntArray& fNumbers);

  int m_nOutputGenradUse;
  BOOL m_bGenradSignInaccessNet;
  CString m_sGenrad_VBE;
  CString m_sGenrad_DCR;
  BOOL m_bGenrad_OutputInaccessNet;
  DWORD m_dwGenradDesItems;
  int m_nNetNameLengthMax;
  int m_nPartNameLengthMax;
  BOOL m_bGenradAddN;
  BOOL m_bGenradAddNP;
  CStringArray m_asPartNames;
  BasicOptions* m_pBasicOptions;
  CIntArray m_aNoNailNets;
  BOOL m_bOutputKv;
  double m_fKVRes1;
  double m_fKVRes2;
  int m_nKvFStart;
  /// The program folder of the header: the application's unless replaced.
  CString m_sAppPath;
  /// The moment of the headers: the local time unless replaced.
  std::function<std::tm()> m_clock;

private:
  struct NET_PART {
    int nPriority;
    int nIndex;
    int nPin;
  };
  void IndexNetParts();
  CString PinText(IPart* pPart, int nOrder, int nPos, int nPin, const CString& sKeyword, const CString& sName);
  CString KelvinNailRow(int nNet, int nFNumber, IMapPt* pNail);

  std::unordered_map<int, int> m_noNailIndex;
  std::vector<NET_PART> m_netParts;
  bool m_bNetPartsIndexed = false;
};
