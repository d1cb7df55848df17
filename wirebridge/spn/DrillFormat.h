// The number format of a converter's drill file, edited in the data-format dialog.
#pragma once

#include <common/QvRef.h>
#include <datainput/FileFormatInfo.h>
#include <inlet/IDataFormat.h>

/// The data-format dialog on the format, without its "none" choice; the edit stays in the
/// format whatever the dialog's answer.
inline void EditDrillFormat(_FILE_FORMAT_INFO& format) {
  constexpr int kFormatWithoutNone = 0;
  const CQvRef<IDataFormat> editor(CreateIDataFormat());
  if (editor) editor->EditFormat(&format, kFormatWithoutNone);
}
