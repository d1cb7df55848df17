// The matcher and the settings dialog as offered by the service.
#include "service/TrackfoldImpl.h"

int CTrackfoldImpl::ShowSettingDlg(ICreateGraphicObj*, IPhysicLayer*, CPtrArray*, IUnitInfo*, IUndo**, int, IZoom*,
                                   CWnd*) {
  return 0;
}

int CTrackfoldImpl::ConvertGroupsWithCallback(void*, IPhysicLayer*, CPtrArray*, IPhysicLayer*, int, int,
                                              FEATURE_GROUP_CALLBACK, void*, int, int) {
  return 0;
}

BOOL CTrackfoldImpl::ContainsFeatureGroup(CPtrArray*, CPtrArray*, IDCodeManager*, int, int) {
  return FALSE;
}
