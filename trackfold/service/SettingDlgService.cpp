// The settings dialog as offered by the service.
#include "service/TrackfoldImpl.h"

int CTrackfoldImpl::ShowSettingDlg(ICreateGraphicObj*, IPhysicLayer*, CPtrArray*, IUnitInfo*, IUndo**, int, IZoom*,
                                   CWnd*) {
  return 0;
}
