// IDrlInput: one drill file being read into a drill layer. Coordinates and sizes are board units.
// The slot order is fixed.
#pragma once

#include <base/WinTypes.h>
#include <datainput/FileFormatInfo.h>

class IDrlInput {
public:
  virtual int AddDrl(POINT* pPos, int nTool) = 0;
  /// A slot; the flag (1 routed path, 0 drilled slot) is stored with it.
  virtual int AddLine(POINT* pFrom, POINT* pTo, int nFlag, int nTool) = 0;
  virtual int AddArc(POINT* pCentre, POINT* pStart, POINT* pEnd, int bClockwise, int nTool) = 0;
  /// A circle; the radius is stored.
  virtual int AddCircle(POINT* pCentre, LONG nRadius, int nFlag, int nTool) = 0;
  virtual int DefineTool(int nTool, LONG nSize, double fF, double fS, double fB, double fH, LONG nZ) = 0;
  virtual void SetPos(int nPos) = 0;
  virtual void StepIt() = 0;
  virtual void SetBarText(const char* pszText) = 0;
  virtual LONG FormatValue(double fValue, UINT nUnit) = 0;
  virtual void InputErrorLog(const char* pszText) = 0;
  virtual void GetFileFormat(_FILE_FORMAT_INFO* pFormat) = 0;
  virtual void SetFileFormat(_FILE_FORMAT_INFO* pFormat) = 0;
  virtual ~IDrlInput() = default;
};
