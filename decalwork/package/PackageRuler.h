// CPackageRuler: the measuring tool of the package database's preview: the ruler, whose point
// snaps to the pad centres of the package shown, to its outline and to the origin.
#pragma once

#include <common/QvRef.h>
#include <strakel/FunctionE_Ruler.h>

class IDraw;
class IPackage;

class CPackageRuler : public CFunctionE_Ruler {
public:
  CPackageRuler();
  ~CPackageRuler() override;

  /// The package whose pads and outline the point snaps to (a reference is kept); null for none.
  void SetPackage(IPackage* pPackage);
  /// The ruler's point, then the snap: the centre of the first pad hit in pin order; else the
  /// nearest outline point within 10 pixels; and, without a pad hit, the origin within 10 pixels.
  void Moving(IFunctionModuleInfo* pInfo, CPoint pt) override;

  POINT GetCurrent() const { return m_ptCur; }

private:
  bool SnapToPad(IFunctionModuleInfo* pInfo);
  void SnapToOutline(IFunctionModuleInfo* pInfo, LONG nReach);

  CQvRef<IPackage> m_package;
  CQvRef<IDraw> m_draw;
};
