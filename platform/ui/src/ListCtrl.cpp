#include "Controls.h"
#include "Peer.h"
#include <QTreeWidget>
namespace vx::ui {
QWidget* MakeListCtrl(DWORD, QWidget* parent) { return new TPeer<QTreeWidget>(parent); }
}
