// Finding the book: the probe, the location dialog that asks for its folder until the
// file opens there or the user quits, and a damaged book named once it is loaded. Each
// test runs the whole program in a working folder of its own.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <errno.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/TTamrinApp.h"
#include "help/HelpResources.h"
#include "platform/Commands.h"
#include "platform/DC.h"
#include "platform/testing/Driver.h"
#include "platform/testing/ModalScripts.h"
#include "platform/testing/Schedule.h"
#include "settings/Settings.h"
#include "support/Fixtures.h"
#include "textstore/ImageBuilder.h"
#include "textstore/LocationResources.h"
#include "textstore/TDlg3.h"
#include "textstore/TextImage.h"
#include "view/TTamrinWindow.h"

namespace {

namespace fs = std::filesystem;
using platform::testing::OnNextModal;
using platform::testing::TModal;

// The explanation at the first showing of the location dialog; only Showings[0].Message is
// compared with it.
constexpr const char* FirstMessage =
    "The data file VESK.BIN is not in your working directory.  Please enter the full path name of the "
    "directory (folder) containing VESK.BIN";
// Every later showing must carry exactly this text, as the dialog shows it.
constexpr const char* LaterMessage = "I isn't there either!  Please try again!";

// What one showing of the location dialog looked like.
struct TShowing {
  // The modal's caption, taken when the script starts.
  std::string Caption;
  // The dialog's explanation text at that showing, used to tell the first asking from the later
  // ones.
  std::string Message;
  // The directory field's content before the script types anything, which shows what each showing
  // starts with.
  std::string Edit;
};

// Each test runs in a temporary folder that is made the working folder, with the program-wide
// counters, paths and text image put back to empty. A run ends by loading the book or by quitting.
class LocationTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Saved before the change so that TearDown can go back to the folder the suite started in.
    Previous = fs::current_path();
    // The probe looks for VESK.BIN in the working folder first, so it sees only what the test puts
    // there.
    fs::current_path(Temp.Path());
    // These are globals of the program, and they would carry over from one test to the next
    // without this reset.
    LocationShowCount = 0;
    QuitRequested = 0;
    BuildMode = 0;
    DataPath[0] = '\0';
    TextImage.Clear();
  }
  void TearDown() override {
    // Restored before the fixture's members, Temp among them, are destroyed.
    fs::current_path(Previous);
    TextImage.Clear();
  }

  // A book of three lines in `folder`.
  void MakeBook(const fs::path& folder) {
    // Also makes nested folders such as "books", and leaves a folder that already exists as it is.
    fs::create_directories(folder);
    // Two lines with a closing line feed; the loaded book counts three lines, the empty last one
    // included.
    testsupport::WriteWholeFile(folder / "VESK.TXT", "$1#Psalm 1\n1 Blessed is the man\n");
    auto image = std::make_unique<TTextImage>();
    // A failed ASSERT here returns only from this helper, so the test goes on and fails later, at
    // its own checks.
    ASSERT_TRUE(BuildTextImage(*image, (folder / "VESK.TXT").string(), (folder / "VESK.BIN").string()).Succeeded);
  }

  // Queues a script for the next location dialog that records it, then does `then`.
  void OnLocationDialog(const std::function<void(TModal&)>& then) {
    // Captures `then` by value because the script runs later, during RunProgram, after the
    // caller's lambda argument is gone.
    OnNextModal([this, then](TModal& modal) {
      // Other modals, such as the help page or a message box, fail this cast; the ASSERT then ends
      // the script without running `then`.
      auto* dialog = dynamic_cast<TDlg3*>(modal.Dialog());
      ASSERT_NE(dialog, nullptr) << modal.Caption();
      // Recorded before `then` types anything, so Edit holds the field as the dialog opened it.
      Showings.push_back({modal.Caption(), dialog->Explanation()->Text(), dialog->DirectoryEdit()->Text()});
      then(modal);
    });
  }

  // Runs the program until it has loaded (then closes it) or has ended by itself, and
  // returns its exit code; a run that does neither in time fails.
  int RunProgram() {
    platform::TDrawLog log;
    // Logs every draw call of the whole run, so the banner can be counted once the run is over.
    platform::testing::TRecordingScope recording(log);
    TTamrinApp app;
    // The first lambda decides when the load is done: the main window's client is the view and its
    // exit button shows. The second lambda then acts. The third runs if that never happens in
    // time. It quits with 0 when a quit is already pending and with 99 otherwise, so a stalled run
    // fails the tests' checks for 0.
    const auto loaded = platform::testing::RunWhen(
        [&app] {
          auto* view = dynamic_cast<TTamrinWindow*>(app.GetMainWindow()->GetClientWindow());
          return view != nullptr && view->ExitButton->IsVisible();
        },
        [this, &app] {
          auto* view = dynamic_cast<TTamrinWindow*>(app.GetMainWindow()->GetClientWindow());
          // Read before the window closes; it stays -1 when the program ended without loading.
          LinesLoaded = view->LineCount;
          // Closed through its close box, as a user would close it, so the run ends by the
          // program's own close path.
          platform::testing::CloseBox(*app.GetMainWindow());
        },
        [&app] { app.PostQuit(app.QuitPending() ? 0 : 99); }, 8000);
    const int code = app.Run();
    // Counts only text outs that equal the banner exactly, afresh for each run.
    Banners = 0;
    for (const platform::TDrawCall& call : log.TextOuts()) Banners += call.Text == "Loading the Orvane" ? 1 : 0;
    return code;
  }

  // The settings file that the run left in the working folder.
  std::string StoredSettings() const { return Temp.ReadFile("quorvel.ini"); }

  testsupport::TTempDirectory Temp{"quorvel-location"};
  fs::path Previous;
  std::vector<TShowing> Showings;
  int LinesLoaded = -1;
  int Banners = 0;
};

TEST_F(LocationTest, ABookInTheWorkingFolderLoadsWithoutAQuestion) {
  MakeBook(Temp.Path());
  EXPECT_EQ(RunProgram(), 0);
  EXPECT_TRUE(Showings.empty());
  EXPECT_EQ(LinesLoaded, 3);
}

TEST_F(LocationTest, OkWithTheBooksFolderLoadsItAndTheNextStartGoesStraightThere) {
  // The folder name holds the UTF-8 bytes of ü, so the typed text and the stored DataPath both
  // carry a multi-byte character.
  const fs::path books = Temp.Path() / "Psalmen f\xC3\xBCr alle";  // typed with its ü
  MakeBook(books);
  OnLocationDialog([&](TModal& modal) {
    modal.TypeText(IDC_DATA_DIRECTORY, books.string());
    modal.PressKey(platform::TKey::Enter);  // no default button: Enter sends OK
  });
  EXPECT_EQ(RunProgram(), 0);
  ASSERT_EQ(Showings.size(), 1u);
  EXPECT_EQ(Showings[0].Caption, "Location of VESK.BIN");
  EXPECT_EQ(Showings[0].Message, FirstMessage);
  EXPECT_EQ(Showings[0].Edit, "");
  EXPECT_EQ(LinesLoaded, 3);
  // After OK, the chosen folder is stored together with the line spacing.
  EXPECT_EQ(StoredSettings(), "[Quorvel]\nDataPath=" + books.string() + "\nLineSpace=1\n");

  Showings.clear();
  // Cleared so that the second run is counted on its own; no script is queued, and the stored
  // DataPath alone must find the book.
  LocationShowCount = 0;
  EXPECT_EQ(RunProgram(), 0);
  EXPECT_TRUE(Showings.empty());
  EXPECT_EQ(LinesLoaded, 3);
}

TEST_F(LocationTest, AStoredFolderWithABackslashIsTheFolderOfThatName) {
  // On this platform a backslash is an ordinary character in a name, so the stored path must be
  // taken literally.
  const fs::path books = Temp.Path() / "back\\slash";
  MakeBook(books);
  Temp.WriteFile("quorvel.ini", "[Quorvel]\nDataPath=" + books.string() + "\n");
  EXPECT_EQ(RunProgram(), 0);
  EXPECT_TRUE(Showings.empty());
  EXPECT_EQ(LinesLoaded, 3);
}

TEST_F(LocationTest, EveryFailedProbeNamesTheFileAndTheReasonOnStandardError) {
  // A folder named VESK.BIN: the probe there fails as not a regular file, while the working folder
  // holds no VESK.BIN at all.
  fs::create_directories(Temp.Path() / "folder" / "VESK.BIN");
  OnLocationDialog([&](TModal& modal) {
    modal.TypeText(IDC_DATA_DIRECTORY, (Temp.Path() / "folder").string());
    modal.Click(platform::IdOk);
  });
  OnLocationDialog([](TModal& modal) { modal.Click(IDC_LOCATION_QUIT); });
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(RunProgram(), 0);
  const std::string said = ::testing::internal::GetCapturedStderr();
  // The short program name from the C library, with which each message on standard error must
  // begin.
  const std::string program = program_invocation_short_name;
  EXPECT_NE(said.find(program + ": cannot open the book file " + (Temp.Path() / "VESK.BIN").string() +
                      ": No such file or directory\n"),
            std::string::npos)
      << said;
  EXPECT_NE(said.find(program + ": cannot open the book file " + (Temp.Path() / "folder" / "VESK.BIN").string() +
                      ": not a regular file\n"),
            std::string::npos)
      << said;
  // The dialog's own texts stay as they are.
  ASSERT_EQ(Showings.size(), 2u);
  EXPECT_EQ(Showings[0].Message, FirstMessage);
  EXPECT_EQ(Showings[1].Message, LaterMessage);
}

TEST_F(LocationTest, AClosedDialogIsGoneHoweverOftenTheQuestionComesBack) {
  MakeBook(Temp.Path() / "books");
  // Twenty wrong folders and then the right one. Equal top-level window counts at all 21 showings
  // mean that no closed dialog is left behind.
  constexpr int WrongFolders = 20;
  std::vector<int> windows;
  for (int i = 0; i < WrongFolders; ++i) {
    OnLocationDialog([&windows](TModal& modal) {
      windows.push_back(platform::testing::WindowSystemTopLevelCount());
      modal.TypeText(IDC_DATA_DIRECTORY, "/no/such/folder");
      modal.Click(platform::IdOk);
    });
  }
  OnLocationDialog([&](TModal& modal) {
    windows.push_back(platform::testing::WindowSystemTopLevelCount());
    modal.TypeText(IDC_DATA_DIRECTORY, (Temp.Path() / "books").string());
    modal.Click(platform::IdOk);
  });
  EXPECT_EQ(RunProgram(), 0);
  EXPECT_EQ(LinesLoaded, 3);
  ASSERT_EQ(windows.size(), std::size_t{WrongFolders + 1});
  // The main window and the one dialog that asks, at every showing.
  for (std::size_t i = 0; i < windows.size(); ++i) EXPECT_EQ(windows[i], windows[0]) << "showing " << i;
}

TEST_F(LocationTest, EscapeAndTheCloseBoxAskAgainWithTheSecondText) {
  MakeBook(Temp.Path() / "books");
  const std::string books = (Temp.Path() / "books").string();
  DataPath[0] = '\0';
  OnLocationDialog([](TModal& modal) {
    modal.TypeText(IDC_DATA_DIRECTORY, "/typed but cancelled");
    modal.PressKey(platform::TKey::Escape);  // Cancel: the template has no button for it
  });
  OnLocationDialog([](TModal& modal) { modal.CloseBox(); });
  OnLocationDialog([&](TModal& modal) {
    // A folder typed with a trailing separator doubles it, harmlessly.
    modal.TypeText(IDC_DATA_DIRECTORY, books + "/");
    modal.Click(platform::IdOk);
  });
  EXPECT_EQ(RunProgram(), 0);
  ASSERT_EQ(Showings.size(), 3u);
  EXPECT_EQ(Showings[0].Message, FirstMessage);
  for (std::size_t i = 1; i < Showings.size(); ++i) {
    EXPECT_EQ(Showings[i].Message, LaterMessage);
    EXPECT_EQ(Showings[i].Edit, "");  // every showing starts empty
  }
  EXPECT_EQ(LocationShowCount, 3);
  EXPECT_EQ(LinesLoaded, 3);
  // The path is stored as typed, trailing slash included.
  EXPECT_EQ(std::string(DataPath), books + "/");
}

TEST_F(LocationTest, TheFieldTakesSeventyNineBytesAndAnEmptyOneLooksAtTheRoot) {
  // 121 bytes are typed, and the field keeps 79 of them: the slash and 78 x's.
  std::string typed = "/" + std::string(120, 'x');
  std::string afterLong;
  OnLocationDialog([&](TModal& modal) {
    modal.TypeText(IDC_DATA_DIRECTORY, typed);
    modal.Click(platform::IdOk);
  });
  OnLocationDialog([&](TModal& modal) {
    // At the second showing, DataPath still holds what the first OK stored.
    afterLong = DataPath;
    modal.Click(platform::IdOk);  // empty: DataPath becomes empty, the path /VESK.BIN
  });
  OnLocationDialog([&](TModal& modal) { modal.Click(IDC_LOCATION_QUIT); });
  // Checked before the run: if the root holds a VESK.BIN, the empty path would load it, so the
  // last checks apply only when it doesn't.
  const bool rootHasBook = fs::exists("/VESK.BIN");
  EXPECT_EQ(RunProgram(), 0);
  EXPECT_EQ(afterLong, typed.substr(0, 79));
  if (!rootHasBook) {
    EXPECT_EQ(Showings.size(), 3u);
    EXPECT_STREQ(DataPath, "");
  }
}

TEST_F(LocationTest, QuitAfterAWrongFolderStoresItAndStillRunsTheBannerAndAnEmptyLoadOnce) {
  OnLocationDialog([](TModal& modal) {
    modal.TypeText(IDC_DATA_DIRECTORY, "/no/such/folder");
    modal.Click(platform::IdOk);
  });
  OnLocationDialog([](TModal& modal) { modal.Click(IDC_LOCATION_QUIT); });
  EXPECT_EQ(RunProgram(), 0);
  EXPECT_EQ(Showings.size(), 2u);
  EXPECT_EQ(QuitRequested, 1);
  EXPECT_EQ(Banners, 1);
  // Quit leaves the text image empty; the banner is still drawn once.
  EXPECT_EQ(TextImage.LineCount(), 0);
  EXPECT_EQ(StoredSettings(), "[Quorvel]\nDataPath=/no/such/folder\nLineSpace=1\n");
}

TEST_F(LocationTest, HelpOverTheDialogLeavesTheTypedTextAsItWas) {
  MakeBook(Temp.Path() / "books");
  std::string page, before, after;
  OnLocationDialog([&](TModal& modal) {
    auto* dialog = dynamic_cast<TDlg3*>(modal.Dialog());
    modal.TypeText(IDC_DATA_DIRECTORY, (Temp.Path() / "books").string());
    before = dialog->DirectoryEdit()->Text();
    // Queued inside the script so that it handles the help page the next click opens over the
    // still-open location dialog.
    OnNextModal([&](TModal& help) {
      page = help.Caption();
      EXPECT_EQ(help.Dialog()->GetParent(), dialog);
      help.PressKey(platform::TKey::Escape);
    });
    modal.Click(IDC_LOCATION_HELP);
    after = dialog->DirectoryEdit()->Text();
    EXPECT_TRUE(dialog->IsExecuting());
    modal.Click(platform::IdOk);
  });
  EXPECT_EQ(RunProgram(), 0);
  EXPECT_EQ(page, "Help on the location of the data file VESK.BIN");
  EXPECT_EQ(after, before);
  EXPECT_EQ(LinesLoaded, 3);
}

TEST_F(LocationTest, ASignalWhileTheDialogAsksEndsTheRunWithoutALoad) {
  // The signal is raised while the dialog is asking. The run must still end with 0, after one
  // showing and with no banner.
  OnLocationDialog([](TModal&) { std::raise(SIGTERM); });
  EXPECT_EQ(RunProgram(), 0);
  EXPECT_EQ(Showings.size(), 1u);  // the asking ended: no dialog came back
  EXPECT_EQ(Banners, 0);           // and no banner, no load
  EXPECT_EQ(StoredSettings(), "[Quorvel]\nDataPath=" + Temp.Path().string() + "\nLineSpace=1\n");
}

TEST_F(LocationTest, WhatIsNotARegularFileIsNoBookAndBringsTheQuestion) {
  // A named pipe called VESK.BIN in the working folder: not a regular file, so the question must
  // come instead of a load.
  ASSERT_EQ(::mkfifo("VESK.BIN", 0600), 0);
  fs::create_directory(Temp.Path() / "dir");
  fs::create_directory(Temp.Path() / "dir" / "VESK.BIN");
  OnLocationDialog([&](TModal& modal) {
    modal.TypeText(IDC_DATA_DIRECTORY, (Temp.Path() / "dir").string());
    modal.Click(platform::IdOk);
  });
  OnLocationDialog([](TModal& modal) { modal.Click(IDC_LOCATION_QUIT); });
  EXPECT_EQ(RunProgram(), 0);
  EXPECT_EQ(Showings.size(), 2u);
}

TEST_F(LocationTest, ADamagedBookIsLoadedAsFarAsItGoesAndNamedOnce) {
  MakeBook(Temp.Path());
  // Truncated to 4 + 257 * 2 = 518 bytes, the first number the damage message has to give.
  fs::resize_file(Temp.Path() / "VESK.BIN", 4 + 257 * 2);
  std::string caption, text;
  bool exclamation = false;
  // The book is in the working folder, so the next modal is the damage message box and not the
  // location dialog.
  OnNextModal([&](TModal& box) {
    caption = box.Caption();
    text = box.Text();
    exclamation = box.HasExclamationIcon();
    box.Click(platform::IdOk);
  });
  EXPECT_EQ(RunProgram(), 0);
  EXPECT_EQ(caption, "Damaged Book File");
  EXPECT_TRUE(exclamation);
  EXPECT_NE(text.find("only 518 of its 4369004 bytes"), std::string::npos) << text;
  EXPECT_NE(text.find((Temp.Path() / "VESK.BIN").string()), std::string::npos) << text;
  EXPECT_EQ(LinesLoaded, 3);  // the two lines it holds and the empty last one
}

}  // namespace
