// CFunction_MapNoMap: the command "MapNoMap", which renumbers the nails of both sides' wiring
// maps from a correspondence file: the nail-map file ("%NAILMAP", or bare "F12 -> F15;" lines)
// or a wiring machine's wire-analysis report ("TR-8001 wire analysis"), whose nail groups can
// also become the map-text colour sections. The pairs are checked against the nails the maps
// carry, a doubtful file is applied only when the user agrees, and the renumbering is one undo
// step. Nothing is renumbered unless the whole file was read.
#pragma once

#include <FunctionModuleBase.h>
#include <base/Array.h>
#include <base/String.h>

#include <istream>
#include <vector>

#include "WireweaveExport.h"

class CMapUndo;
class CTextLineFile;
class IMapPt;
class IOutputWnd;

/// Nail numbers of a correspondence file lie within 0 .. this.
constexpr int kMaxMapNailNumber = 100000;
/// A line this long (1 MiB, the line source's bound) or longer ends the reading.
constexpr size_t kMaxNailMapLine = 1u << 20;
/// The drawing engine holds this many map-text sections.
constexpr int kMapTextSections = 20;

/// What reading one correspondence file gives.
struct NAIL_MAP_READ {
  enum KIND { KIND_NAIL_MAP, KIND_WIRE_ANALYSIS };
  KIND nKind = KIND_NAIL_MAP;
  /// The pairs in file order.
  std::vector<int> oldNumbers;
  std::vector<int> newNumbers;
  /// The groups of a wire-analysis file whose header was read: first and last pin.
  std::vector<int> groupFirst;
  std::vector<int> groupLast;
  /// The lines for the output pane, in reading order.
  CStringArray messages;
  /// Lines read, empty ones included.
  int nLines = 0;
  /// FALSE when the reading stopped before the end of the file.
  BOOL bComplete = TRUE;
};

class WIREWEAVE_API CFunction_MapNoMap : public CFunctionModuleBase {
public:
  /// The open dialog, then ReadFile; "Done" or "Failure!" in the output pane.
  void OnCommand(IFunctionModuleInfo* pInfo) override;

  /// Reads, checks and applies one file; FALSE when it cannot be read or is not applied.
  BOOL ReadFile(IFunctionModuleInfo* pInfo, const CString& sPath);

  /// Reads a whole correspondence text; sFile names it in the error lines.
  static void ReadText(std::istream& in, const CString& sFile, NAIL_MAP_READ& read);
  /// "Fold" -> "Fnew" ";" with both numbers within 0 .. kMaxMapNailNumber.
  static BOOL ParseNailMapLine(const CString& sLine, int& nOld, int& nNew);
  /// "This Group is [" ... group name at characters 22-27, "Pin first - last (" from character 66.
  static BOOL ParseGroupHeader(const CString& sLine, CString& sName, int& nFirst, int& nLast);
  /// "old -> new" of digits; a number outside 0 .. kMaxMapNailNumber comes out as -1.
  static BOOL ParseWirePair(const CString& sLine, int& nOld, int& nNew);

  /// Reports repeats and numbers without a partner to the output pane (may be null); TRUE when
  /// the pairs and the points match one to one.
  static BOOL CheckCorrespondence(const std::vector<IMapPt*>& points, const std::vector<int>& oldNumbers,
                                  const std::vector<int>& newNumbers, IOutputWnd* pOutput);
  /// The new number of every point (later pairs win, unpaired numbers -1); the numbers that
  /// change are saved in pUndo when given. The count of changed points.
  static int ApplyRenumbering(const std::vector<IMapPt*>& points, const std::vector<int>& oldNumbers,
                              const std::vector<int>& newNumbers, CMapUndo* pUndo);
  /// Asks, then sets the view's map-text sections to the groups (the first kMapTextSections).
  static void SetSectionsByGroups(IFunctionModuleInfo* pInfo, const std::vector<int>& groupFirst,
                                  const std::vector<int>& groupLast);

private:
  static void ReadWireAnalysis(CTextLineFile& in, const CString& sFile, NAIL_MAP_READ& read);
};

/// A new MapNoMap module (count 1).
extern "C" WIREWEAVE_API IFunctionModule* CreateFunction_MapNoMap();
