// CFabWriter: writes the prepared export model as a FATF board file, section by section from the
// header to ":EOF", every line ended by CR LF. Records that carry lists are continued on new
// lines before they pass 80 characters. The file is written through a temporary renamed into
// place, so a failed export never leaves half a file.
#pragma once

#include <base/SaveFile.h>
#include <base/String.h>
#include <fabscribe/FabBoardData.h>

#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "FabscribeExport.h"

class IDCodeManager;
class ILogicLayer;
class IPhysicLayer;
class ISurface;
class IText;

/// An aperture as FATF draws it: its sizes after turning, and for the shapes a pad symbol
/// cannot say, a block or a segment drawn with the smaller side.
struct FAB_SYMBOL {
  enum KIND { ROUND, SQUARE, BLOCK, TRACK };
  KIND nKind = ROUND;
  LONG w = 0;
  LONG h = 0;
  POINT p1 = {0, 0};  ///< segment ends about the centre (TRACK)
  POINT p2 = {0, 0};
};

class FABSCRIBE_API CFabWriter : public CFabBoardData {
public:
  CFabWriter();
  ~CFabWriter() override;

  /// Prepares the model from the host's board and writes the file; FALSE, with a message box
  /// and the file untouched, when it cannot be written.
  virtual BOOL Write(const CString& sPath, IFunctionModuleInfo* pInfo);

  /// The aperture brought into the form FATF writes; nullopt for an undefined aperture or one
  /// whose turned extent cannot be had.
  static std::optional<FAB_SYMBOL> Symbol(IDCodeManager* pTable, int nDCode);
  /// A text of a record with line breaks as blanks, and with double quotes as blanks too when it
  /// stands between quotes.
  static CString Clean(const CString& s, bool bQuoted);

  int m_nLineLimit = 80;
  int m_nDefaultWidth = 200;
  /// The local time whose date the JOB record shows.
  std::function<std::tm()> m_clock;

private:
  void Put(const std::string& s);
  void Begin(std::string s) { m_sPending = std::move(s); }
  void Append(const std::string& sItem, const char* pszPrefix);
  void Break(const char* pszPrefix);
  void End(const char* pszTail);

  void CollectMaskSilk();
  void WriteHeader();
  void WriteNets();
  void WritePadSymbols();
  void WritePackages();
  void WritePackage(size_t j);
  void WriteParts();
  void WritePadStacks();
  void WriteLayerNames();
  void WriteLayerSets();
  void WriteFonts();
  void WriteTestPoints();
  void WritePads();

  // Layer sets.
  void InitLayerSets();
  int AddLayerSet(const std::string& set);
  void LayerSetRefs(const std::string& set, int nDCode, std::vector<std::pair<int, int>>& refs);

  // The LAYERS section (its own source file).
  void WriteLayers();
  void WriteGeometry(IPhysicLayer* pLayer, int nLayer, bool bCopper);
  void WriteNegative(IPhysicLayer* pLayer, int nLayer);
  void StartRecord(int nNet, int nLayer);
  void EndRecord();
  void ChainItem(const std::string& sItem);
  void LineItem(const std::string& sItem);
  void CloseTrack();
  void Segment(POINT begin, POINT end, LONG nWidth);
  void ClosedTrack(const POINT* pPoints, int nCount);
  void Surface(ISurface* pSurface);
  void Text(IText* pText);
  void MaskPad(IDCodeManager* pTable, IPad* pPad);
  int FontNumber(int nHeight, int nWeight);

  COutputText m_file;
  std::string m_sPending;
  std::vector<IPhysicLayer*> m_maskSilk;
  std::unordered_map<int, FAB_SYMBOL> m_shapes;  ///< by merged D-code, shapes a symbol cannot say
  std::vector<std::string> m_layerSets;          ///< one byte per copper layer, 1 when in the set
  std::unordered_map<std::string, int> m_layerSetIndex;
  std::vector<std::pair<int, int>> m_fonts;  ///< height and weight, by first use
  std::map<std::pair<int, int>, int> m_fontIndex;
  // The record being written in LAYERS.
  bool m_bAnyItem = false;
  bool m_bTrackOpen = false;
  POINT m_lastPoint = {0, 0};
  LONG m_nLastWidth = -1;
};
