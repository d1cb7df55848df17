// CFunction_InputIPC356: the command "InputIPC356": reads an IPC-D-356 netlist into two new
// test layers, "Top_Test" and "Bot_Test", one test pad per side a test record reaches, named
// through a net-name table the layers share. A subclass builds parts from the records through
// AddPartFoot and AddParts; the class's own versions do nothing. Net names are upper-cased, as
// the board keeps them: nets that differ only in letter case become one, and the output pane
// names them, and the nets that aliases give one name, as a possible short.
#pragma once

#include <FunctionModuleBase.h>
#include <base/Collections.h>
#include <base/String.h>
#include <common/QvRef.h>

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "StrakelExport.h"

class CTextLineFile;
class ICreateGraphicObj;
class IDCodeManager;
class INetName;
class IOutputWnd;
class IProgressBar;
class ITestLayer;
class ITestPad;
class IUnitInfo;

class STRAKEL_API CFunction_InputIPC356 : public CFunctionModuleBase {
public:
  CFunction_InputIPC356();
  ~CFunction_InputIPC356() override;

  void OnCommand(IFunctionModuleInfo* pInfo) override;

  /// Takes the host's output pane and units, starts in inch, makes the net-name table and
  /// empties the aliases. A subclass's version calls this first.
  virtual void Initialize(IFunctionModuleInfo* pInfo);
  /// Called for every accepted record that names a part, with the test pads it made.
  virtual void AddPartFoot(CString& sReference, CString& sPin, ITestPad* pTop, ITestPad* pBottom, int nNet);
  /// Called once after the last record, before the test layers join the board.
  virtual void AddParts();

  /// Reads the file; FALSE when it cannot be opened or gives no test pad.
  BOOL DoInput(IFunctionModuleInfo* pInfo, CString& sPath);
  /// Reads netlist text already in memory, as DoInput reads a file.
  BOOL DoInputText(IFunctionModuleInfo* pInfo, std::string_view text);
  /// The same over the lines of a file or a text of nLength bytes; FALSE also when a line past
  /// the line bound stops the reading, which the output pane names by file and line.
  BOOL DoInputLines(IFunctionModuleInfo* pInfo, CTextLineFile& lines, size_t nLength);

  /// A size 0 or less becomes 1000 x 1000 board units; an equal aperture is reused.
  static int AddShape(IDCodeManager* pTable, int bRectangular, SIZE size);
  /// The note on a file without a test record ("name: Holds no IPC-D-356 netlist, nothing read"),
  /// blank or not.
  static CString NoNetlistMessage(const CString& sName);

protected:
  struct RECORD_DATA {
    int nNet = -1;
    CString sReference;
    CString sPin;
    int nAccess = 0;
    POINT pos = {0, 0};
    SIZE size = {0, 0};
    int bRect = 0;
  };

  int m_nUnit = 0;  ///< 0 inch (0.0001 inch a file unit), 1 millimetre (0.001 mm)
  IUnitInfo* m_pUnitInfo = nullptr;
  IOutputWnd* m_pOutputWnd = nullptr;
  ICreateGraphicObj* m_pFactory = nullptr;
  CQvRef<ITestLayer> m_pTopLayer;
  CQvRef<ITestLayer> m_pBottomLayer;
  CQvRef<INetName> m_pNetNames;
  CStringArray m_aliases;  ///< alias name and full name, two entries a pair

private:
  struct LINE {
    int nNumber;  ///< from 1, for the warnings
    std::string text;
  };
  using Group = std::vector<LINE>;
  void DoInput_Rows(const Group& group);
  void DoInput_SingleRow(const LINE& line);
  void Input_ComplexSmd(const Group& group);
  void Input_ComplexHole(const Group& group);
  BOOL Input_Record(const LINE& line);
  bool GetRecordParameter(std::string_view line, RECORD_DATA& out);
  bool GetComplexRecordParameter(std::string_view line, RECORD_DATA& out) { return GetRecordParameter(line, out); }
  bool GetXY(std::string_view line, size_t nPosition, LONG& nValue);
  BOOL Input_Parameter(std::string_view line);
  LONG FormatValue(long n) const;
  void MakePads(const RECORD_DATA* pTop, const RECORD_DATA* pBottom, int nNet, CString& sReference, CString& sPin);
  int NetNumber(const CString& sName);
  void AddWarning(const LINE& line);
  void SetMapNetName();
  /// Keeps the spelling the file gave the upper-cased net name.
  void NoteSpelling(const CString& sName, const CString& sSpelling);
  /// Tells the nets that letter case made one and the net numbers that now share a name.
  void TellMergedNets();
  void TellSharedNames();
  void ReleaseLayers();

  IProgressBar* m_pProgress = nullptr;
  CString m_sName;     ///< the file, for the warnings
  CString m_sRefusal;  ///< why the last record read was refused, when a field of it was no number
  std::unordered_map<std::string, int> m_netNumbers;
  /// The spellings the file gave each upper-cased net name, in the order met.
  std::map<std::string, std::vector<std::string>> m_netSpellings;
};
