// CAccelParser: walks an ACCEL ASCII file with the list lexer: the header's units, the library's
// pad, via and text styles, patterns (with alias detection) and component definitions, the
// netlist's instances and nodes, and the design's layer definitions, pad sections and graphics.
// The library and netlist go into the design records; each design section is handed to the
// builder as soon as it has been read.
#pragma once

#include "accel/AccelDesign.h"

#include <base/Array.h>
#include <base/String.h>

#include <vector>

class CAccelBuilder;
class CCadReader;
class CListLexer;

class CAccelParser {
public:
  CAccelParser(CListLexer& lexer, CCadReader& reader, AccelDesign& design, CAccelBuilder& builder);
  CAccelParser(const CAccelParser&) = delete;
  CAccelParser& operator=(const CAccelParser&) = delete;

  /// Walks the whole file; false on a structure error (and after a stop, which ends reading).
  bool ReadFile();
  /// Whether the file's pcbDesign list was read to its close.
  bool HasDesign() const { return m_bDesign; }

private:
  template <class F>
  bool WalkItems(F&& fnList);
  bool ReadTopItem(const CString& sKey);
  bool ReadHeader();
  bool ReadLibrary();
  bool ReadPadStyle(const CStringArray& args, AccelNamedList<AccelPadStyle>& styles);
  bool ReadShape(AccelShape& shape);
  bool ReadTextStyle();
  bool ReadPattern(const CStringArray& args);
  bool ReadPatternItems(AccelPattern& pattern, int nDepth);
  void KeepPattern(AccelPattern&& pattern);
  bool ReadCompDef(const CStringArray& args);
  bool ReadPadPinMap(AccelCompDef& def, int& nLastPad);
  bool ReadNetlist();
  bool ReadCompInst(const CStringArray& args);
  bool ReadNet(const CStringArray& args);
  bool ReadDesign();
  bool ReadLayerDef(const CStringArray& args);
  /// A multilayer section; the placements of the design's own (bDesign) are charged to the
  /// read budget as each is read.
  bool ReadMultilayer(AccelMultilayer& section, bool bDesign);
  bool ReadPadInstance(AccelPadInstance& pad);
  /// bRefused: a place or rotation held no number; the placement is told and left out.
  bool ReadPlacement(AccelPlacement& placement, bool& bRefused);
  bool ReadContents(AccelLayerContents& contents);
  bool ReadLine(AccelLine& line);
  bool ReadArc(AccelArc& arc);
  bool ReadPolygon(AccelPolygon& polygon);
  bool ReadPour(AccelPour& pour);
  bool ReadIsland(AccelIsland& island);
  bool ReadOutline(std::vector<POINT>& points);

  void TakeLength(const CString& sKey, const CStringArray& args, LONG& nValue);
  /// FALSE when the value is there and no number (reported).
  bool TakeInt(const CString& sKey, const CStringArray& args, int& nValue);
  void TakeDecimal(const CString& sKey, const CStringArray& args, double& dValue);
  /// *pRefused set when the point has its shape but a damaged number (reported).
  bool TakePoint(const CString& sKey, const CStringArray& args, POINT& pt, bool* pRefused = nullptr);
  void TakeNet(const CStringArray& args, int& nNet);
  void ReportSyntax(const CString& sKey, const CStringArray& args);
  void ReportUnit(const std::string& sUnit);
  int ShapeType(const CString& sWord);
  int LayerType(const CString& sWord);

  CListLexer& m_lexer;
  CCadReader& m_reader;
  AccelDesign& m_design;
  CAccelBuilder& m_builder;
  /// Board units per file unit of a length written without a unit.
  double m_dDefaultFactor;
  CStringArray m_unknownUnits;
  CStringArray m_unknownLayerTypes;
  CStringArray m_unknownShapeTypes;
  bool m_bDesign = false;
};
