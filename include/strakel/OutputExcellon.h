// COutputExcellon: writes one drill layer (hits, drilled and routed circles, drilled and routed
// slots) or one mill layer (cutter paths as rout moves) as an Excellon file in the number
// format the caller passes. Its two statics collect a tool's drill features and order them into
// a short travelling path for the other drill writers.
#pragma once

#include <base/Collections.h>
#include <base/String.h>
#include <datainput/FileFormatInfo.h>

#include <string>

#include "StrakelExport.h"

class COutputText;
class IDrlLayer;
class ILayer;
class IMillLayer;
class IMillPoly;

class STRAKEL_API COutputExcellon {
public:
  COutputExcellon(_FILE_FORMAT_INFO* pFormat, int bOptimizePath, int bKeepBothXY);
  virtual ~COutputExcellon();

  /// Writes the whole file; FALSE (after the message "Fail to open file!") when it cannot be
  /// created or written, or, writing nothing, when a value does not fit the number format where
  /// the leading zeros are kept. A layer whose kind is not drill is written as a mill layer.
  int Output(CString sFileName, ILayer* pLayer);
  /// The whole file's text for sFileName; FALSE, after the message naming the first value that
  /// does not fit the number format, when one does in a zero mode that keeps the leading zeros
  /// (a reader takes its digits from the left). The other modes write every value whole.
  int Compose(const CString& sFileName, ILayer* pLayer, COutputText& out);

  /// Appends the live drill features of the tool, in the layer's order.
  static void GetDrlsByTool(CPtrArray& out, IDrlLayer* pLayer, int nTool);
  /// Reorders drill features into a nearest-neighbour walk from the first one: the strictly
  /// nearest unvisited feature comes next, the first in list order on ties.
  static void OptimizeDrlPath(CPtrArray& features);

  /// The number text of a board value in the writer's format; one too wide for it, where the
  /// leading zeros are kept, fails the file being composed.
  CString ToString(long nValue);
  /// The coordinate text of p after the last point q: both coordinates, or the one that changed.
  CString OutputPoint(const POINT& p, const POINT& q);

private:
  bool LeadingZerosKept() const;
  void AppendNumber(std::string& s, long nValue);
  void AppendPoint(std::string& s, const POINT& p, const POINT& q);
  void OutputHeader(COutputText& out, ILayer* pLayer);
  void OutputDrls(COutputText& out, IDrlLayer* pLayer);
  void OutputMills(COutputText& out, IMillLayer* pLayer, int nPass);
  void OutputMillPoly(COutputText& out, IMillPoly* pPoly, int nPass, POINT& ptLast);
  static void GetMillsByTool(CPtrArray& out, IMillLayer* pLayer, int nTool, int nPass);

  _FILE_FORMAT_INFO m_format;
  int m_bOptimizePath;
  int m_bKeepBothXY;
  double m_fScale = 1.0;
  /// Ten to the power of the format's digits: a scaled value as wide does not fit it where the
  /// leading zeros are kept.
  long long m_nLimit = 0;
  long long m_nTooWide = 0;  ///< the first value that did not fit, scaled
  bool m_bTooWide = false;
};
