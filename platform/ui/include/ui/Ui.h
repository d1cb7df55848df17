// Everything of platform_ui in one include: the application object, windows and messages,
// command routing, the standard controls, dialogs and prompts.
#pragma once

#include <ui/WinDefs.h>
#include <ui/CmdTarget.h>
#include <ui/Wnd.h>
#include <ui/WinApp.h>
#include <ui/ClientDC.h>
#include <ui/PaintDC.h>
#include <ui/WindowDC.h>
#include <ui/Button.h>
#include <ui/Edit.h>
#include <ui/Static.h>
#include <ui/ComboBox.h>
#include <ui/ListBox.h>
#include <ui/ScrollBar.h>
#include <ui/SliderCtrl.h>
#include <ui/SpinButtonCtrl.h>
#include <ui/ProgressCtrl.h>
#include <ui/TabCtrl.h>
#include <ui/ListCtrl.h>
#include <ui/TreeCtrl.h>
#include <ui/RichEditCtrl.h>
#include <ui/DialogTemplate.h>
#include <ui/Dialog.h>
#include <ui/DataExchange.h>
#include <ui/FileDialog.h>
#include <ui/ColorDialog.h>
#include <ui/FolderPickerDialog.h>
#include <ui/ImageList.h>
#include <ui/Menu.h>
#include <ui/PropertyPage.h>
#include <ui/PropertySheet.h>
#include <ui/PrintInfo.h>
#include <ui/PrintDialog.h>
#include <ui/PreviewDialog.h>
#include <ui/PrintJob.h>
