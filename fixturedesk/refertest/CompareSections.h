// The writer of one difference section of the reference test's comparisons: a heading line in
// the output pane and, with a report, the same line, a full-width table and its header row; then
// per entry an output-pane line that points at the entry's object and a table row. Every cell is
// left-aligned in font size 1 with a solid border of colour 339966. A section that never gets an
// entry writes nothing at all. Also the texts the sections share: positions and net names.
#pragma once

#include <base/Collections.h>
#include <base/String.h>
#include <base/WinTypes.h>

#include <initializer_list>

class CHtmlFile;
class IFeature;
class IGraphicData;
class ILayer;
class IOutputWnd;
class ITestLayer;
class IUnitInfo;

class CCompareSection {
public:
  /// pHtml null: the output pane only.
  CCompareSection(IOutputWnd* pOutput, CHtmlFile* pHtml);
  CCompareSection(const CCompareSection&) = delete;
  CCompareSection& operator=(const CCompareSection&) = delete;
  /// Closes the table when one was opened.
  ~CCompareSection();

  /// The heading and the header cells; written with the first entry.
  void SetHeading(const CString& sHeading, std::initializer_list<CString> headers);
  /// One entry: its output-pane line pointing at (pLayer, pFeature) and its row of cells.
  void AddEntry(const CString& sLine, ILayer* pLayer, IFeature* pFeature, std::initializer_list<CString> cells);

  /// One report cell in the style of every section.
  static void WriteCell(CHtmlFile& html, const CString& sText);

private:
  void Open();

  IOutputWnd* m_pOutput;
  CHtmlFile* m_pHtml;
  CString m_sHeading;
  CStringArray m_headers;
  BOOL m_bOpen = FALSE;
};

/// "X%s,Y%s" in the current unit with its default decimals, zeros kept (with bSpace "X%s, Y%s").
CString PositionText(IUnitInfo* pUnits, const POINT& pt, BOOL bSpace = FALSE);
/// An empty report line.
void WriteEmptyLine(CHtmlFile& html);
/// A length in the current unit with its default decimals, zeros kept.
CString LengthText(IUnitInfo* pUnits, long nValue);
/// The reference name of a net: the name list of the top test layer, else of the bottom one; with
/// bShown an empty name becomes "NET%d".
CString RefNetName(ITestLayer* pTop, ITestLayer* pBottom, int nNet, BOOL bShown);
/// The name list of one test layer only (empty without a list).
CString RefNetNameOf(ITestLayer* pLayer, int nNet);
/// The board's name of a net; with bShown an empty name becomes "NET%d".
CString BoardNetName(IGraphicData* pBoard, int nNet, BOOL bShown);
