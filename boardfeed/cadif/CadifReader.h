// CCadifReader: the Redac CADIF reader. One walk of the file with the list lexer: the layer
// stack is sent when it has been read, nets, copper, texts, placed symbols and the board
// outline as each list ends; components and their package shapes follow the walk.
#pragma once

#include <base/Array.h>
#include <base/String.h>
#include <base/WinTypes.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "cadif/CadifRecords.h"
#include "cadif/CadifValues.h"
#include "framework/ArcPoints.h"
#include "framework/CadReader.h"
#include "framework/ImportNetTable.h"
#include "framework/ListLexer.h"

class IPad;

class CCadifReader : public CCadReader {
protected:
  const char* DesignKind() const override { return "CADIF"; }

public:
  CCadifReader();

  /// The lexer's line counter; while the build is charged, the line of the record charged.
  int GetLineNumber() override;

private:
  /// Reads the design at sPath. FALSE when the file cannot be opened ("Fail to open file!" has
  /// been shown, nothing sent) and after a syntax failure; after a failure what was read is still
  /// sent (unless stopped), then "File format error." (not after a stop: its own line says why).
  BOOL ReadDesign(const CString& sPath) override;
  template <class F>
  bool Walk(F&& fnChild);
  void Reset();

  // The file frame, the technology and the layers.
  bool ParseFile();
  bool ParseDesign();
  bool ParseTechnology();
  bool ParseLayerStack();
  bool ParseGlobalLayers();
  bool ParseTechDesc();
  void PairSwapLayers(const CStringArray& args);
  void MapLayers();
  int FindLayer(const CString& sId);
  int FindGlobalLayer(const CString& sName);
  int MirrorLayer(int nLayer) const;

  // Values and messages.
  void ReportSyntax(const CString& sSubject);
  void ReportRange(const CString& sValue);
  void ReportLayerOnce(const CString& sId, BOOL bError, const char* pszWhat = "Layer");
  bool TakeOne(const CStringArray& args, const char* pszSubject, CString& sValue);
  bool TakeLength(const CString& sText, LONG& nValue);
  bool TakeInt(const CString& sText, int& nValue);
  bool TakeDegrees(const CString& sText, int& nValue);
  bool TakeId(const CStringArray& args, const char* pszSubject, CString& sId);
  bool ParsePoint(const CStringArray& args, POINT& pt);
  bool ParseOnePoint(std::vector<POINT>& points);
  /// *pRefused set when the list holds no single good point.
  bool ParsePosition(POINT& pos, bool* pRefused = nullptr);
  bool ParseScale(double& dValue, const char* pszSubject);

  // Figures.
  bool ParsePoints(std::vector<POINT>& points);
  bool ParseArc(std::vector<POINT>& points, bool& bClosingArc, double& dClosingAngle);
  void AppendArc(std::vector<POINT>& points, POINT end, double dAngle);
  bool ParseFilledFigure(CCadifFigure& figure);
  bool ParseShapeInto(const CString& sKey, const CStringArray& args, CCadifFigure& figure, bool& bShape);
  bool ParseCircle(const CStringArray& args, CCadifFigure& figure);
  bool ParsePathFigure(CCadifPathFigure& path);
  bool ParseGraphic(const CString& sKey, std::vector<CCadifGraphic>& graphics);
  void EmitFigure(const CCadifFigure& figure, int nLayer, int nNet, LONG nSurfaceWidth);
  void EmitFigureShape(const CCadifFigure& figure, bool bFilled, bool bMain, int nLayer, int nNet, LONG nSurfaceWidth);
  void EmitPathFigure(CCadifPathFigure& path, int nLayer, int nNet);
  /// The items EmitFigure, EmitPathFigure and EmitClosedOutline (as lines) send for a figure.
  static uint64_t FigureItems(const CCadifFigure& figure);
  static uint64_t PathItems(const CCadifPathFigure& path);
  static uint64_t OutlineItems(const CCadifFigure& figure);
  void EmitSymbolFigure(const CCadifSymFig& symFig, POINT origin, double dScale, int nOrientation, bool bMirrored,
                        int nLayer);
  bool TransformFigure(CCadifFigure& figure, POINT origin, double dScale, int nOrientation, bool bMirrored);
  bool TransformPoint(POINT& pt, POINT origin, double dScale, int nOrientation, bool bMirrored);

  // Pad shapes, pad codes and pads.
  bool ParsePadCodeLib();
  bool ParsePadShape(const CStringArray& args);
  bool ParsePadShapeChildren(CCadifPadShape& shape);
  bool ParsePadCode(const CStringArray& args);
  bool ParsePadStack(const CStringArray& args, CCadifPadCode& code);
  IPad* CreatePinPads(const CString& sPadCode, LONG x, LONG y, POINT origin, bool bTop, int nNet, int nOrientation,
                      bool bMirrored, int* pOutLayer, bool bAutoMask);
  IPad* CreatePad(const std::vector<CCadifFigure>& figures, LONG x, LONG y, POINT origin, int nLayer, int nNet,
                  int nOrientation, bool bMirrored);
  IPad* AddStandardPad(const CCadifFigure& figure, LONG x, LONG y, POINT origin, int nLayer, int nNet, int nOrientation,
                       bool bMirrored);
  void AddCustomPrimitive(const CCadifFigure& figure, int nExposure);
  void MaskPad(int nCopper, IPad* pPad, const CCadifPadShape* pShape, int nMask, IPad* pMaskPad, bool bAuto, LONG x,
               LONG y, POINT origin, int nOrientation, bool bMirrored);

  // Packages, parts and components.
  bool ParsePackage(const CStringArray& args);
  bool ParsePackageTerms(CCadifPackage& package);
  bool ParsePackAlt(const CStringArray& args);
  bool ParsePackAltDesc(CCadifPackAlt& alt);
  bool ParsePackAltTerm(const CStringArray& args, CCadifPackAlt& alt);
  bool ParseSymData(CCadifPackAlt& alt);
  bool ParseSymFig(std::vector<CCadifSymFig>& symFigs);
  bool ParsePart(const CStringArray& args);
  bool ParseComponent(const CStringArray& args);
  bool ParseLocation(CCadifComponent& component);
  void TakeAttribute(const CStringArray& args, CString& sValue, CString& sTolerance);
  /// Charges the read budget, as the component's list ends, for what placing its package
  /// alternative builds: pads, drill holes, a net for each pin (the file joins them later), the
  /// part and its body.
  void ChargeComponent(CCadifComponent& component);
  /// What CreatePinPads sends for the pad code on one side, and whether it makes a pin.
  struct PadsCost {
    uint64_t nItems = 0;
    bool bPin = false;
  };
  PadsCost PadCodeCost(const CString& sPadCode, bool bTop, bool bAutoMask);
  /// What placing the alternative builds but the nets of its pins, and how many pins its part
  /// gets.
  uint64_t PlacementItems(const CCadifPackAlt& alt, bool bTop, bool bMirrored, size_t* pPins = nullptr);
  /// The unnamed nets EmitComponent makes for the component's pins the file does not join.
  size_t OwnNets(const CCadifComponent& component, const CCadifPackAlt& alt) const;
  /// The lines EmitPackageShapes sends for the alternative, and its shape.
  static uint64_t ShapeItems(const CCadifPackAlt& alt);
  /// Charges what the build sends beyond what the components were charged as the file was read
  /// (a definition given after its use, the package shapes), each at its component's line; false
  /// once the budget is spent.
  bool ChargeBuild();
  void EmitComponents();
  void EmitComponent(int nIndex);
  void EmitBody(const CCadifComponent& component, const CCadifPackAlt& alt);
  bool PinNames(const CCadifPackage* pPackage, const CCadifPackAlt& alt, const std::vector<int>& terms,
                CStringArray& names);
  void EmitPackageShapes();
  void EmitShapeOutline(const CCadifFigure& figure);
  CString SideName(const CCadifComponent& component) const;

  // Nets, copper, areas, texts and symbols.
  bool ParseSignalList();
  bool ParseNet();
  bool ParseVia(CCadifVia& via);
  bool ParseNetJoins(CCadifNet& net);
  void EmitNet(CCadifNet& net);
  bool ParseCopper(const CString& sKind);
  void EmitCopper(CCadifCopper& copper);
  bool ParseArea();
  void EmitBoardArea(CCadifArea& area);
  bool ParseText();
  void EmitText(const CCadifText& text);
  bool ParseSymbol(const CStringArray& args);
  bool ParseAnnoSymbol();
  void EmitAnnoSymbol(const CCadifAnnoSymbol& anno);
  void EmitClosedOutline(const CCadifFigure& figure, std::vector<POINT>& outline);

  CListLexer m_lexer;
  std::unique_ptr<CImportNetTable> m_pNets;

  CCadifList<CCadifPadShape> m_padShapes{2};
  CCadifList<CCadifPadCode> m_padCodes{2};
  CCadifList<CCadifPackage> m_packages{3};
  CCadifList<CCadifPackAlt> m_packAlts{3};
  CCadifList<CCadifComponent> m_components{1};
  CCadifList<CCadifSignal> m_signals{1};
  CCadifList<CCadifLayer> m_layers{-1};
  CCadifList<CCadifPart> m_parts{3};
  CCadifList<CCadifSymbol> m_symbols{3};
  CCadifList<CCadifGlobalLayer> m_globalLayers{-1};
  std::vector<int> m_swap;

  CStringArray m_reportedPackages;
  CStringArray m_reportedPackAlts;
  CStringArray m_reportedPadShapes;
  CStringArray m_reportedComponents;
  CStringArray m_reportedSignals;
  CStringArray m_reportedLayers;
  CStringArray m_reportedParts;
  CStringArray m_reportedPadCodes;
  CStringArray m_reportedSymbols;

  int m_nTopCopper = -1;
  int m_nBottomCopper = -1;
  int m_nTopMask = -1;
  int m_nBottomMask = -1;
  bool m_bLayerTableReported = false;
  uint64_t m_nStamp = 0;     ///< counts the changes of pad shapes, pad codes and layers
  int m_nChargeLine = 0;     ///< the line of the record charged after the walk; 0 outside
  int m_nRefusedPoints = 0;  ///< the points ParsePoint refused as out of range so far
};

// Walks the children of the list just entered, up to (not including) its close bracket: each
// child list goes to fnChild with its keyword and atoms, then whatever fnChild left of it is
// skipped and it is left. Atoms between the children are passed over.
template <class F>
bool CCadifReader::Walk(F&& fnChild) {
  int nIsList = 0;
  while (m_lexer.PeekList(nIsList)) {
    if (!nIsList) {
      CString sAtom;
      if (!m_lexer.ReadAtom(sAtom)) return false;
      continue;
    }
    CString sKey;
    CStringArray args;
    m_lexer.ReadAtoms(sKey, args);
    if (!fnChild(sKey, args)) return false;
    if (!m_lexer.SkipRest() || !m_lexer.LeaveList()) return false;
  }
  return !m_lexer.HasFailed();
}
