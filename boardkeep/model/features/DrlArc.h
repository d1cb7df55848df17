// CDrlArc: a cut along a circular arc (type code 11), with the geometry of the graphic arc.
#pragma once

#include <boardkeep/IDrlArc.h>

#include "model/features/DrlFeature.h"

// Adds an arc's geometry to the net, tool and property handling of the drill base class. The
// setters store centre, radius and angles as given, and the end points are computed on each call,
// so they follow a changed field at once. The base reaches this class through GetRectByLayer for
// the bounds and through FillOwnGroup and FillOwnRow for the property groups it does not answer
// itself.
class CDrlArc : public CDrlFeature<IDrlArc> {
public:
  // Groups 0 and 1 come from the base, 2 holds the coordinates and 3 the angles; a new group must
  // raise this count.
  int GetPropGroupCount() override { return 4; }
  CString* GetTypeName(CString* pName) override;

  int GetTypeCode() override { return OBJ_DRLARC; }
  BOOL IsInRect(const RECT* pArea, BOOL bWhole) override;
  BOOL IsInPolygon(const POINT* pPolygon, int nCount, BOOL bWhole) override;
  void CopyFrom(IFeature* pSource) override;
  IFeature* Clone() override;

  POINT* GetCenter(POINT* pPt) override;
  RECT* GetRectByLayer(RECT* pRect, IDrlLayer* pLayer) override;
  BOOL Serialize(CArchive& ar, int nVersion) override;

  void SetRadius(int nRadius) override { m_nRadius = nRadius; }
  int GetRadius() override { return m_nRadius; }
  void SetCenter(const POINT& center) override { m_ptCenter = center; }
  void SetStartAngle(float fDegrees) override { m_fStart = fDegrees; }
  float GetStartAngle() override { return m_fStart; }
  void SetSweepAngle(float fDegrees) override { m_fSweep = fDegrees; }
  float GetSweepAngle() override { return m_fSweep; }
  POINT* GetStartPoint(POINT* pPt) override;
  POINT* GetEndPoint(POINT* pPt) override;
  void SetFromPoints(const POINT* pCenter, const POINT* pStart, const POINT* pEnd, BOOL bClockwise,
                     int nTool) override;
  void Set(const POINT& center, int nRadius, float fStart, float fSweep, int nTool) override;
  BOOL IsAngleOnArc(float fDegrees) override;
  void GetAngles(float* pStart, float* pSweep) override;

protected:
  void FillOwnGroup(int nGroup, PROP_GROUP* pGroup) override;
  void FillOwnRow(int nGroup, int nRow, PROP_ROW* pRow) override;

private:
  // Puts the start point at index 0 and the end point at index 1 for the two area tests.
  void GetEnds(POINT ends[2]);

  POINT m_ptCenter = {0, 0};
  int m_nRadius = 0;
  float m_fStart = 0.0f;
  float m_fSweep = 0.0f;
};
