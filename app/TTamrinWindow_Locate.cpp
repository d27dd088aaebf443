// Finding the data file before the load: the probe, and the location dialog that asks
// for the directory until the file opens there or the user quits.

#include "view/TTamrinWindow.h"

#include <cerrno>
#include <cstdio>

#include "platform/Application.h"
#include "platform/system/BinaryFile.h"
#include "settings/Settings.h"
#include "textstore/DataFileNames.h"
#include "textstore/LocationResources.h"
#include "textstore/TDlg3.h"

namespace {

bool QuitPending() {
  const platform::TApplication* application = platform::TApplication::Current();
  return application != nullptr && application->QuitPending();
}

}  // namespace

void TTamrinWindow::LocateDataFile() {
  for (;;) {
    // A working folder that could not be read names no folder: the book is asked for at
    // once (the reason was said when the settings were read), not looked for at the root.
    if (!DataPathUnknown) {
      char imagePath[DataFilePathSize];
      FormDataFilePath(imagePath, DataPath, ImageFileName);
      // The probe only tests that the file opens. Something that is not a regular file
      // does not count: a FIFO would hold the reader, and a directory holds no book.
      platform::TBinaryFile file;
      if (file.Open(imagePath)) {
        file.Close();
        return;
      }
      // The dialog's texts say only that the book is not there; the reason (no such
      // file, no permission, a folder) goes where a terminal or the session's log shows it.
      std::fprintf(stderr, "%s: cannot open the book file %s: %s\n", program_invocation_short_name, imagePath,
                   file.ErrorText().c_str());
    }
    AskDataPath();
    if (QuitRequested) {
      if (platform::TApplication* application = platform::TApplication::Current()) {
        application->PostQuit(0);
      }
      return;
    }
    // A quit asked for otherwise while the dialog was open (a signal, the session
    // ending) ends the asking: every later dialog would return at once.
    if (QuitPending()) {
      return;
    }
  }
}

void TTamrinWindow::AskDataPath() {
  TDlg3 dialog(this, IDD_LOCATION);
  dialog.Execute();
}
