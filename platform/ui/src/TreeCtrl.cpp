#include "Controls.h"
#include "Peer.h"
#include <QTreeWidget>
namespace vx::ui {
QWidget* MakeTreeCtrl(DWORD, QWidget* parent) { return new TPeer<QTreeWidget>(parent); }
}
