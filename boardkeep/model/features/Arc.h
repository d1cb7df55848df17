// CArc: a circular stroke of an aperture: centre, radius, start angle and sweep in degrees.
#pragma once

#include <boardkeep/IArc.h>

#include "model/features/EditStamp.h"
#include "model/features/GraphicFeature.h"

// Declares an arc whose state is a centre, a radius, a start angle and a signed sweep, with net
// and D-code coming from the base class. The setters store their argument as given, without range
// checks, and touch the edit stamp. SetFromPoints derives radius and angles from three points and
// passes them to Set, which goes through the setters. Start and end points are derived on request.
class CArc : public CGraphicFeature<IArc> {
public:
  enum { VERSION = 0 };

  // Has to cover the highest group number used in Arc.cpp, GROUP_ANGLE = 3.
  int GetPropGroupCount() override { return 4; }
  void GetPropGroupInfo(int nGroup, PROP_GROUP* pGroup) override;
  void GetPropRow(int nGroup, int nRow, PROP_ROW* pRow) override;
  BOOL SetPropValue(int nGroup, int nRow, const PROP_ROW& value) override;
  CString* GetTypeName(CString* pName) override;

  int GetTypeCode() override { return OBJ_ARC; }
  BOOL IsInRect(const RECT* pArea, BOOL bWhole) override;
  BOOL IsInPolygon(const POINT* pPolygon, int nCount, BOOL bWhole) override;
  void CopyFrom(IFeature* pSource) override;
  IFeature* Clone() override;

  RECT* GetRectByDCode(RECT* pRect, IDCodeManager* pApertures) override;
  BOOL Serialize(CArchive& ar, int nVersion) override;
  int GetVersion() override { return VERSION; }
  /// Stored records have one size.
  static constexpr size_t GetPlainRecordSize(int) { return 28; }

  void SetCenter(const POINT& pt) override {
    m_ptCenter = pt;
    editstamp::Touch();
  }
  POINT* GetCenter(POINT* pPt) override;
  void SetRadius(int nRadius) override {
    m_nRadius = nRadius;
    editstamp::Touch();
  }
  int GetRadius() override { return m_nRadius; }
  void SetStartAngle(float fDegrees) override {
    m_fStart = fDegrees;
    editstamp::Touch();
  }
  // Returns the angle as stored, which may lie outside 0 to 360; GetAngles gives the
  // counter-clockwise form instead.
  float GetStartAngle() override { return m_fStart; }
  void SetSweepAngle(float fDegrees) override {
    m_fSweep = fDegrees;
    editstamp::Touch();
  }
  float GetSweepAngle() override { return m_fSweep; }
  POINT* GetStartPoint(POINT* pPt) override;
  POINT* GetEndPoint(POINT* pPt) override;
  BOOL IsAngleOnArc(float fDegrees) override;
  void GetAngles(float* pStart, float* pSweep) override;
  void SetFromPoints(const POINT* pCenter, const POINT* pStart, const POINT* pEnd, BOOL bClockwise,
                     int nDCode) override;
  void Set(const POINT& center, int nRadius, float fStart, float fSweep, int nDCode) override;

private:
  /// Half the aperture's width for the bounding rectangle, at least 1.
  LONG GetHalfWidth(IDCodeManager* pApertures);
  // Gives the start point first, then the end point; a clockwise arc is not swapped.
  void GetEnds(POINT ends[2]);

  POINT m_ptCenter = {0, 0};
  int m_nRadius = 0;
  float m_fStart = 0.0f;
  // Signed degrees: 90 runs counter-clockwise from the start, -90 clockwise.
  float m_fSweep = 0.0f;
};
