// MacroPrimitive: one shape of an aperture macro, placed about the macro's origin and either
// dark (adds ink) or clear (removes ink). The seven shapes derive from it.
#pragma once

#include <apertory/DCodeDrawContext.h>
#include <base/String.h>
#include <base/WinTypes.h>

class CArchive;
class CDC;
class IDCodeToLineInfo;

/// Type codes, stored in the archive before each primitive's record.
enum MacroPrimitiveType : int {
  MACRO_CIRCLE = 0,
  MACRO_RECT = 1,
  MACRO_OUTLINE = 2,
  MACRO_MOIRE = 3,
  MACRO_THERMAL = 4,
  MACRO_LINE = 5,
  MACRO_ARC = 6,
};

class MacroPrimitive {
public:
  MacroPrimitive() = default;
  MacroPrimitive(const POINT& pos, int nExposure) : m_nExposure(nExposure), m_pos(pos) {}
  virtual ~MacroPrimitive() = default;

  /// Draws the shape about pOrigin (board units) with the pen and brush the caller selected.
  /// Points are turned only by a drawing angle of 90, 180 or 270, then mirrored.
  virtual void Draw(CDC* pDC, const POINT* pOrigin, const DCodeDrawContext* pContext, int nAngle,
                    BOOL bMirrorX, BOOL bMirrorY) const = 0;

  /// The bounding rectangle about the macro's origin.
  virtual void GetRect(RECT* pOut) const = 0;
  virtual int GetType() const = 0;
  /// A distance (>= 0) when the point is inside, -1 outside.
  virtual int HitTest(const POINT* pPoint) const = 0;
  /// Same type, exposure and position; the shapes add their own fields.
  virtual BOOL IsSame(const MacroPrimitive* pOther) const;
  /// Takes exposure and position; the shapes add their own fields.
  virtual void CopyFrom(const MacroPrimitive* pOther);
  virtual MacroPrimitive* Clone() const = 0;
  /// Stores or loads the record: exposure and position, then the shape's fields. A load fails
  /// (FALSE) on a negative size or count.
  virtual BOOL Serialize(CArchive& ar);
  /// Whether every size and count is one a load accepts: the macro refuses a shape that is not,
  /// so that a stored aperture always loads again.
  virtual bool HasValidSizes() const = 0;
  /// Hands the shape's outline to the sink; FALSE when the shape has none.
  virtual BOOL ToLines(IDCodeToLineInfo* pSink) const = 0;
  /// Scales the position (and the sizes the shape scales) by sx and sy.
  virtual void Scale(double fScaleX, double fScaleY);
  /// Turns about the origin. A shape that cannot turn in place stores a new primitive in
  /// *ppReplacement, which the macro puts in its place.
  virtual void Rotate(float fAngle, MacroPrimitive** ppReplacement);
  virtual void Mirror(BOOL bMirrorX, BOOL bMirrorY);
  virtual void Offset(const POINT* pDelta);
  /// Appends the shape's RS-274-X aperture-macro line(s), turned by nRotation degrees, lengths
  /// divided by fDivisor (board units per inch or per millimetre).
  virtual void WriteAm(int nRotation, double fDivisor, CString* pOut) const = 0;

  int GetExposure() const { return m_nExposure; }
  void SetExposure(int nExposure) { m_nExposure = nExposure; }
  const POINT& GetPosition() const { return m_pos; }

protected:
  /// 1 for a dark primitive, 0 for a clear one, as the aperture-macro lines write it.
  int ExposureFlag() const { return m_nExposure != 0 ? 1 : 0; }
  /// The position turned about the origin by nRotation degrees (unchanged for 0).
  POINT RotatedPosition(int nRotation) const;
  /// A point of the shape on the screen: turned by a quarter drawing angle (other angles are
  /// ignored), x negated for mirror X, y for mirror Y, moved to the origin, through the zoom.
  static POINT ToScreen(POINT p, const POINT* pOrigin, const DCodeDrawContext* pContext,
                        int nAngle, BOOL bMirrorX, BOOL bMirrorY);

  int m_nExposure = 1;
  POINT m_pos{0, 0};
};

/// An angle read from a stored record, made safe to turn into whole degrees: a value that is
/// not a number becomes 0, and one beyond a million degrees is taken modulo 360.
float LoadedAngle(float fAngle);

/// An angle plus a turn, brought into [0, 360); a sum that is not a finite number leaves the
/// angle as it was.
float AddAngleOnce(float fAngle, float fTurn);
/// The angle of a shape mirrored in x (180 - a) and/or y (360 - a), kept in [0, 360).
float MirrorAngle(float fAngle, BOOL bMirrorX, BOOL bMirrorY);
/// A point turned about the origin by nRotation degrees (unchanged for 0).
POINT RotatedPoint(const POINT& p, int nRotation);
