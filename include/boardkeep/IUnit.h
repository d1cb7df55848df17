// IUnit: a step unit of a panelised board: offset, quarter-turn angle and mirrors that carry
// unit coordinates to panel coordinates, with its outline.
#pragma once

#include <boardkeep/IFeature.h>

class CArchive;
class ISurface;

class IUnit : public IFeature {
public:
  virtual void InitUnit(ISurface* pOutline, int nId) = 0;
  virtual void Apply(const POINT& move, const int* pOps, int nCount, const POINT& center) = 0;
  /// No reference added.
  virtual ISurface* GetOutline() = 0;
  virtual BOOL IsMirrored() = 0;
  virtual BOOL Serialize(CArchive& ar) = 0;
  virtual void SetId(int nId) = 0;
  virtual int GetId() = 0;
  virtual void TransformRect(RECT* pRect) = 0;
  virtual void TransformPoint(POINT* pPt) = 0;
  virtual void InverseTransformPoint(POINT* pPt) = 0;
  virtual BOOL GetMirrorX() = 0;
  virtual BOOL GetMirrorY() = 0;
  virtual int GetAngle() = 0;
  virtual void TransformAngle(float* pStart, float* pSweep) = 0;
  virtual POINT* GetOffset(POINT* pPt) = 0;
  /// Reads the unit record of older files (load only).
  virtual BOOL SerializeOld(CArchive& ar) = 0;
  virtual void SetStartNail(int n) = 0;
  virtual int GetStartNail() = 0;
  virtual void SetShowRegion(int n) = 0;
  virtual int GetShowRegion() = 0;
};
