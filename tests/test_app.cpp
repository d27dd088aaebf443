// The application shell: the command line, the start-up sequence in real windows, the
// loading banner, build mode, and every way of ending the run.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandIds.h"
#include "app/CommandLine.h"
#include "app/TTamrinApp.h"
#include "platform/Commands.h"
#include "platform/Controls.h"
#include "platform/DC.h"
#include "platform/testing/Driver.h"
#include "platform/testing/ModalScripts.h"
#include "platform/testing/Schedule.h"
#include "search/SearchResources.h"
#include "search/SearchState.h"
#include "settings/Settings.h"
#include "support/Fixtures.h"
#include "support/SearchStateReset.h"
#include "textstore/ImageBuilder.h"
#include "textstore/TextImage.h"
#include "view/TTamrinWindow.h"

namespace fs = std::filesystem;
using platform::testing::RunAfter;

namespace {

// Each row is a whole argv. Only a two-entry argv whose second entry is exactly the lowercase word
// asks for build mode. A change of case, an extra argument, a missing or trailing character, or
// the word in a later position all leave build mode off.
TEST(CommandLine, OnlyTheSingleExactArgumentAsksForBuildMode) {
  struct Row {
    std::vector<const char*> Args;
    bool Build;
  };
  const Row rows[] = {
      {{"quorvel"}, false},
      {{"quorvel", "create_binary_data"}, true},
      {{"quorvel", "CREATE_BINARY_DATA"}, false},
      {{"quorvel", "create_binary_data", "extra"}, false},
      {{"quorvel", "create_binary_dat"}, false},
      {{"quorvel", "create_binary_data "}, false},
      {{"quorvel", "-platform", "create_binary_data"}, false},
  };
  for (const Row& row : rows) {
    std::string shown;
    // The arguments are joined with spaces for the trace, so a failing row can be identified in
    // the output.
    for (const char* arg : row.Args) shown += std::string(arg) + " ";
    SCOPED_TRACE(shown);
    // The copy gets a terminating null pointer, as a real argv has, while the count passed
    // alongside still excludes it.
    std::vector<const char*> argv = row.Args;
    argv.push_back(nullptr);
    EXPECT_EQ(AsksForBuildMode(static_cast<int>(row.Args.size()), argv.data()), row.Build);
  }
}

// Each test runs in a directory of its own, which is the working directory and so the
// data directory of the run.
class AppTest : public ::testing::Test {
protected:
  // The working directory moves into the fresh folder first, because the run uses it as its data
  // directory. BuildMode, TextImage, DataPath and the modal scripts are program-wide, so they are
  // reset here or they would carry over from an earlier test.
  void SetUp() override {
    Previous = fs::current_path();
    fs::current_path(Directory);
    BuildMode = 0;
    TextImage.Clear();
    DataPath[0] = '\0';
    platform::testing::ClearModalScripts();
  }
  // Restoring the old directory here, before the fixture's members are destroyed, means the
  // temporary folder is no longer the working directory when Temp removes it.
  void TearDown() override {
    fs::current_path(Previous);
    BuildMode = 0;
    TextImage.Clear();
  }

  void WriteText(const std::string& text) {
    // Binary mode keeps CR bytes and a missing final line feed exactly as given, so the builder
    // sees them.
    std::ofstream(Directory / "VESK.TXT", std::ios::binary) << text;
  }
  // Builds VESK.BIN from `text` with the program's own builder, leaving the program's
  // image untouched.
  void WriteImage(const std::string& text) {
    WriteText(text);
    auto image = std::make_unique<TTextImage>();
    const TBuildReport report =
        BuildTextImage(*image, (Directory / "VESK.TXT").string(), (Directory / "VESK.BIN").string());
    // Being an ASSERT inside a void helper, a failed build only returns from WriteImage, and the
    // calling test then goes on.
    ASSERT_TRUE(report.Succeeded) << report.Reason;
  }

  static TTamrinWindow* ViewOf(TTamrinApp& app) {
    // The client window is cast down to the view, so this yields null until the frame has a client
    // of that kind; callers check for it.
    return dynamic_cast<TTamrinWindow*>(app.GetMainWindow()->GetClientWindow());
  }

  // Runs `action` as soon as the load has shown the view's buttons; a run whose load
  // never finishes fails and ends rather than hanging the suite.
  [[nodiscard]] static platform::testing::TWait WhenLoaded(TTamrinApp& app, std::function<void()> action) {
    // The first callable is the condition and the second is the action. The third runs when the
    // condition never holds: it posts 99, so Run returns 99 instead of the 0 every caller expects.
    return platform::testing::RunWhen(
        [&app] {
          TTamrinWindow* view = ViewOf(app);
          // The Exit button becoming visible marks the end of the load, since the view keeps both
          // buttons hidden until then.
          return view != nullptr && view->ExitButton->IsVisible();
        },
        std::move(action),
        [&app] {
          ADD_FAILURE() << "the load did not finish";
          app.PostQuit(99);
        });
  }

  // Temp is declared before Directory so that it is built first; Directory takes its path at
  // construction, so this member order must stay.
  testsupport::TTempDirectory Temp{"quorvel-app"};
  const fs::path Directory = Temp.Path();
  fs::path Previous;
};

TEST_F(AppTest, StartsEmptyThenLoadsTheBookAtTheFirstTick) {
  WriteImage("$1#Psalm 1\n1 Blessed is the man\nthat walketh not\n");
  platform::TDrawLog log;
  platform::testing::TRecordingScope recording(log);

  TTamrinApp app;
  bool sawEmpty = false;
  bool sawLoaded = false;
  // The check scheduled with 20 expects nothing loaded yet: no list entries, no buttons, and the
  // find results still at -1 from index 0 to index 499.
  RunAfter(20, [&] {
    TTamrinWindow* view = ViewOf(app);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(app.GetMainWindow()->GetTitle(), "The Orvane");
    EXPECT_EQ(view->TextLines.GetItemsInContainer(), 0);
    EXPECT_FALSE(view->FindButton->IsVisible());
    EXPECT_FALSE(view->ExitButton->IsVisible());
    EXPECT_EQ(LineOfFind[0], -1);
    EXPECT_EQ(SectionStartOfFind[499], -1);
    sawEmpty = true;
  });
  const auto loaded = WhenLoaded(app, [&] {
    TTamrinWindow* view = ViewOf(app);
    // Three lines stored, plus the empty line every image ends with.
    EXPECT_EQ(view->LineCount, 4);
    // ASSERT rather than EXPECT, so that a shorter list ends this lambda before it indexes entries
    // 1 and 3.
    ASSERT_EQ(view->TextLines.GetItemsInContainer(), 4);
    EXPECT_EQ(view->TextLines[1], "1 Blessed is the man");
    EXPECT_EQ(view->TextLines[3], "");
    EXPECT_EQ(view->TopLine, 0);
    EXPECT_TRUE(view->FindButton->IsVisible());
    EXPECT_TRUE(view->ExitButton->IsVisible());
    const platform::TRect viewRect = view->GetWindowRect();
    // Each button is measured against the view's own rectangle: 500 across, then 270 or 300 down,
    // and 60 by 25 in size.
    for (auto [button, y] : {std::pair{view->FindButton, 270}, std::pair{view->ExitButton, 300}}) {
      const platform::TRect rect = button->GetWindowRect();
      EXPECT_EQ(rect.Left - viewRect.Left, 500);
      EXPECT_EQ(rect.Top - viewRect.Top, y);
      EXPECT_EQ(rect.Width(), 60);
      EXPECT_EQ(rect.Height(), 25);
    }
    sawLoaded = true;
    // Closing the frame from inside the action is what ends Run, which must then return 0.
    platform::testing::CloseBox(*app.GetMainWindow());
  });
  EXPECT_EQ(app.Run(), 0);
  // The flags prove that both scheduled checks ran; a run that ended early would otherwise pass
  // without checking anything.
  EXPECT_TRUE(sawEmpty);
  EXPECT_TRUE(sawLoaded);

  // The banner: the default font, light grey cells, the title in blue, the plea in red.
  const std::vector<platform::TDrawCall> texts = log.TextOuts();
  // At least two text draws must exist before the first two are indexed.
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[0].Text, "Loading the Orvane");
  EXPECT_EQ(texts[0].X, 150);
  EXPECT_EQ(texts[0].Y, 100);
  EXPECT_EQ(texts[0].Color, platform::ColorBlue);
  EXPECT_EQ(texts[0].Background, platform::ColorLightGray);
  EXPECT_EQ(texts[0].Font, platform::DefaultFontHandle());
  EXPECT_EQ(texts[1].Text, "Please Wait");
  EXPECT_EQ(texts[1].X, 230);
  EXPECT_EQ(texts[1].Y, 140);
  EXPECT_EQ(texts[1].Color, platform::ColorRed);
  EXPECT_EQ(texts[1].Background, platform::ColorLightGray);
}

TEST_F(AppTest, EveryWayOfEndingTheRunReturnsZero) {
  WriteImage("one line\n");
  struct Way {
    const char* Name;
    void (*End)(TTamrinApp&);
  };
  const Way ways[] = {
      {"File, Exit", [](TTamrinApp& app) {
         platform::testing::ChooseMenuItem(*app.GetMainWindow(), CM_EXIT);
       }},
      {"Alt+F4", [](TTamrinApp& app) {
         platform::testing::PressKey(*app.GetMainWindow(), platform::TKey::F4,
                                     platform::KeyModifier::Alt);
       }},
      {"close box", [](TTamrinApp& app) { platform::testing::CloseBox(*app.GetMainWindow()); }},
      {"Exit button", [](TTamrinApp& app) {
         platform::testing::ClickButton(*ViewOf(app)->ExitButton);
       }},
  };
  // Each way gets its own app in an inner block, so the app and its view are destroyed before the
  // settings file is read.
  for (const Way& way : ways) {
    SCOPED_TRACE(way.Name);
    // The image and the ini are cleared for each way, so every run loads the book afresh and the
    // file compared afterwards is the one this run wrote.
    TextImage.Clear();
    fs::remove(Directory / "quorvel.ini");
    {
      TTamrinApp app;
      bool ended = false;
      const auto loaded = WhenLoaded(app, [&] {
        way.End(app);
        ended = true;
      });
      // A run that does not end fails here rather than hanging the suite; the check
      // does nothing once this run is over.
      auto running = std::make_shared<bool>(true);
      // The flag is a shared_ptr copied into the lambda, so it outlives this block. The lambda
      // touches app only while the flag is still true.
      RunAfter(5000, [running, &app] {
        if (*running) {
          ADD_FAILURE() << "the run did not end";
          app.PostQuit(99);
        }
      });
      EXPECT_EQ(app.Run(), 0);
      *running = false;
      EXPECT_TRUE(ended);
    }
    // The view's destructor wrote the settings as the run left them.
    EXPECT_EQ(testsupport::ReadWholeFile(Directory / "quorvel.ini"),
              "[Quorvel]\nDataPath=" + Directory.string() + "\nLineSpace=1\n");
  }
}

// One of the view's children: the view's destructor deletes it, and so counts its runs.
class TDestructionWitness : public platform::TWindow {
public:
  // The witness holds a reference to the test's counter, so the counter must outlive the window.
  TDestructionWitness(platform::TWindow* parent, int& count) : TWindow(parent), Count(count) {}
  // Each destruction adds one, so the test can tell a view that deleted its child once from one
  // that deleted it twice or not at all.
  ~TDestructionWitness() override { ++Count; }

private:
  int& Count;
};

TEST_F(AppTest, AQuitPostedWhileAModalOrAScanRunsEndsTheRunWithZeroAndTheViewGoesOnce) {
  // A book long enough for the scan to outlast the waits' polling, pumping as it goes.
  constexpr int BookLines = 16000;
  std::string book;
  for (int i = 0; i < BookLines; ++i) {
    // Every 40th line heads a section, the next holds "Lord", and the rest are filler. For
    // example, i=0 is a header, i=1 is a Lord line, i=2 to 39 are filler, and i=40 starts again,
    // giving 400 sections.
    book += i % 40 == 0   ? "$" + std::to_string(i) + "#Psalm " + std::to_string(i) + "\n"
            : i % 40 == 1 ? "1 the Lord is good\n"
                          : "2 and his mercy endureth\n";
  }
  WriteImage(book);
  using platform::testing::OnNextModal;
  using platform::testing::TModal;
  struct Way {
    const char* Name;
    // Start queues modal scripts inside the load action, before Find is chosen, so they are
    // waiting when the first modal opens.
    std::function<void(TTamrinApp&, bool&)> Start;  // sets its flag when the quit was posted where it should be
  };
  const Way ways[] = {
      {"search dialog", [](TTamrinApp& app, bool& posted) {
         // The first modal after Find is the search dialog itself; the quit is posted while it is
         // open.
         OnNextModal([&](TModal&) {
           app.PostQuit(0);
           posted = true;
         });
       }},
      {"help page over the search dialog", [](TTamrinApp& app, bool& posted) {
         OnNextModal([&](TModal& dialog) {
           // The inner script is queued before the help button is clicked, so it handles the page
           // that click opens. posted is true only when that page carries the help caption.
           OnNextModal([&](TModal& page) {
             posted = page.Caption() == "Using the Selection Box";
             app.PostQuit(0);
           });
           dialog.Click(IDC_SEARCH_HELP);
         });
       }},
      {"message box over the search dialog", [](TTamrinApp& app, bool& posted) {
         OnNextModal([&](TModal& dialog) {
           // The phrase typed below is expected to make OK open a message box rather than start a
           // scan; posted checks that the next modal really is one.
           OnNextModal([&](TModal& box) {
             posted = box.Kind() == TModal::TKind::MessageBox;
             app.PostQuit(0);
           });
           dialog.TypeText(IDC_PHRASE, "!!");
           dialog.Click(platform::IdOk);
         });
       }},
      {"scan", [](TTamrinApp& app, bool& posted) {
         OnNextModal([&](TModal& dialog) {
           dialog.TypeText(IDC_PHRASE, "Lord");
           // Runs from the scan's own message processing, part-way through the book.
           static platform::testing::TWait scanning{nullptr};
           // The wait fires once the scan has begun. posted is true only if the quit arrives
           // before ScanLineIndex reaches BookLines, which means part-way through the book. The
           // third callable quits without setting posted, so that case fails.
           scanning = platform::testing::RunWhen([] { return ScanLineIndex > 0; },
                                      [&] {
                                        posted = ScanLineIndex < BookLines;
                                        app.PostQuit(0);
                                      },
                                      [&] { app.PostQuit(0); });
           dialog.Click(platform::IdOk);
         });
       }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.Name);
    TextImage.Clear();
    int destroyed = 0;
    bool posted = false;
    {
      TTamrinApp app;
      const auto loaded = WhenLoaded(app, [&] {
        // The view becomes the witness's parent, and the test never deletes the witness, so every
        // count comes from the view's destruction.
        new TDestructionWitness(ViewOf(app), destroyed);
        way.Start(app, posted);
        platform::testing::ChooseMenuItem(*app.GetMainWindow(), CM_FIND);
      });
      EXPECT_EQ(app.Run(), 0);
      // Inside the block, with the run over but the app still alive, the view must not have been
      // destroyed yet.
      EXPECT_EQ(destroyed, 0);
    }
    EXPECT_TRUE(posted);
    // After the app is gone, the count must be exactly one: the view is torn down once, whichever
    // way the run was ended.
    EXPECT_EQ(destroyed, 1);
  }
  // This happens after the loop, so the search globals these runs left behind do not reach later
  // tests.
  testsupport::ResetSearchState();
}

TEST_F(AppTest, ANewStartHasTheDefaultFontInBlackAndTheStoredSpacing) {
  WriteImage("$1#Psalm 1\n1 Blessed is the man\n");
  // The stored spacing of 10 must be what the new start picks up.
  std::ofstream(Directory / "quorvel.ini") << "[Quorvel]\nLineSpace=10\n";
  TTamrinApp app;
  const auto loaded = WhenLoaded(app, [&] {
    TTamrinWindow* view = ViewOf(app);
    EXPECT_EQ(view->TextFont, nullptr);
    EXPECT_EQ(view->TextColor, platform::ColorBlack);
    EXPECT_EQ(LineSpace, 10);
    const platform::TTextMetrics metrics = view->GetClientDC()->GetTextMetrics();
    // The line height is the font height plus external leading plus LineSpace. For a font 16 high
    // with no leading, it is 16 + 0 + 10 = 26.
    EXPECT_EQ(view->LineHeight, metrics.Height + metrics.ExternalLeading + 10);
    platform::testing::CloseBox(*app.GetMainWindow());
  });
  EXPECT_EQ(app.Run(), 0);
}

TEST_F(AppTest, TheFrameCannotBeResizedOrMaximised) {
  WriteImage("x\n");
  TTamrinApp app;
  RunAfter(50, [&] {
    const platform::testing::TWindowDecoration decoration =
        platform::testing::Decoration(*app.GetMainWindow());
    EXPECT_TRUE(decoration.HasMinimizeButton);
    EXPECT_FALSE(decoration.HasMaximizeButton);
    EXPECT_TRUE(decoration.HasCloseButton);
    EXPECT_TRUE(decoration.FixedSize);
    const std::vector<std::string> menu = platform::testing::MenuTexts(*app.GetMainWindow());
    // Entries are compared exactly and in order: empty strings stand for separators, and the
    // second Find entry includes its trailing space.
    const std::vector<std::string> expected = {
        "&File", "&Line Spacing", "&Font...\tCtrl+F", "", "E&xit\tAlt+F4",
        "&Find", "&Find ",
        "&Help", "&Introduction", "", "&About..."};
    EXPECT_EQ(menu, expected);
    app.PostQuit(0);
  });
  EXPECT_EQ(app.Run(), 0);
}

TEST_F(AppTest, TheShowCommandIsAdjustedBeforeTheWindowShows) {
  WriteImage("x\n");
  struct Row {
    platform::TShowCommand Asked;
    platform::TShowCommand Used;
    bool Minimized;
  };
  // Both maximised and minimised requests become ShowNormal, while ShowMinNoActive is kept and
  // leaves the frame minimised.
  const Row rows[] = {
      {platform::TShowCommand::ShowMaximized, platform::TShowCommand::ShowNormal, false},
      {platform::TShowCommand::ShowNormal, platform::TShowCommand::ShowNormal, false},
      {platform::TShowCommand::ShowMinimized, platform::TShowCommand::ShowNormal, false},
      {platform::TShowCommand::ShowMinNoActive, platform::TShowCommand::ShowMinNoActive, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.Asked));
    TTamrinApp app;
    // The command is set before Run, and is read back afterwards to see what was actually used.
    app.SetShowCommand(row.Asked);
    RunAfter(50, [&] {
      EXPECT_EQ(app.GetShowCommand(), row.Used);
      EXPECT_EQ(platform::testing::Decoration(*app.GetMainWindow()).Minimized, row.Minimized);
      app.PostQuit(0);
    });
    EXPECT_EQ(app.Run(), 0);
  }
}

TEST_F(AppTest, BuildModeBuildsTheImageAndShowsNoText) {
  // The text mixes an LF line, a CR LF line and a last line without a line feed.
  WriteText("$1#Psalm 1\n1 Blessed\r\nlast line without a line feed");
  // The probe looks for VESK.BIN first, so one must be there, of any content.
  std::ofstream(Directory / "VESK.BIN") << "old";
  // Build mode is set before the app is constructed, so it applies to this run.
  BuildMode = 1;

  TTamrinApp app;
  std::string caption, text;
  platform::testing::OnNextModal([&](platform::testing::TModal& box) {
    caption = box.Caption();
    text = box.Text();
    EXPECT_FALSE(box.HasExclamationIcon());
    TTamrinWindow* view = ViewOf(app);
    // While the box is up, the view has a line count but no list entries and no buttons.
    EXPECT_EQ(view->LineCount, 3);
    EXPECT_EQ(view->TextLines.GetItemsInContainer(), 0);
    EXPECT_FALSE(view->FindButton->IsVisible());
    EXPECT_FALSE(view->ExitButton->IsVisible());
    box.Click(platform::IdOk);
  });
  // After the message box: still no text and no buttons.
  const auto shown = platform::testing::RunWhen([&] { return !text.empty(); }, [&] {
    TTamrinWindow* view = ViewOf(app);
    EXPECT_EQ(view->TextLines.GetItemsInContainer(), 0);
    EXPECT_FALSE(view->FindButton->IsVisible());
    EXPECT_EQ(view->LineCount, 3);
    platform::testing::CloseBox(*app.GetMainWindow());
  }, [&] {
    ADD_FAILURE() << "no completion message";
    app.PostQuit(99);
  });
  EXPECT_EQ(app.Run(), 0);
  EXPECT_EQ(caption, "Make Binary Data");
  EXPECT_EQ(text, "Creation of Binary File completed!");

  // The image in memory and on disk hold the new text.
  EXPECT_EQ(TextImage.LineCount(), 4);
  EXPECT_EQ(TextImage.Line(2), "last line without a line feed");
  // The rewritten file is compared with ImageSize, not with the text's length.
  EXPECT_EQ(fs::file_size(Directory / "VESK.BIN"), ImageSize);
}

TEST_F(AppTest, BuildModeReportsATextFileThatCannotBeRead) {
  // No VESK.TXT is written here, so the build must fail on reading it.
  std::ofstream(Directory / "VESK.BIN") << "old";
  BuildMode = 1;

  TTamrinApp app;
  std::string caption, text;
  platform::testing::OnNextModal([&](platform::testing::TModal& box) {
    caption = box.Caption();
    text = box.Text();
    box.Click(platform::IdOk);
    // After OK, the frame is closed by a later scheduled action, which ends Run.
    RunAfter(50, [&] { platform::testing::CloseBox(*app.GetMainWindow()); });
  });
  EXPECT_EQ(app.Run(), 0);
  EXPECT_EQ(caption, "Make Binary Data");
  // The message must not claim success, and must name the text's full path and the system's reason
  // for a missing file.
  EXPECT_EQ(text.find("Creation of Binary File completed!"), std::string::npos);
  EXPECT_NE(text.find((Directory / "VESK.TXT").string()), std::string::npos) << text;
  EXPECT_NE(text.find("No such file or directory"), std::string::npos) << text;
  // Nothing was written over the old file.
  EXPECT_EQ(fs::file_size(Directory / "VESK.BIN"), 3u);
}

TEST_F(AppTest, BuildModeRefusesATextThatIsTheImageItself) {
  // A VESK.TXT that links to VESK.BIN: a build would replace the book with an image of
  // its own bytes.
  std::ofstream(Directory / "VESK.BIN") << "$1#Psalm 1\n1 Blessed\n";
  // The link's target is relative, so it resolves to the VESK.BIN in the same folder.
  fs::create_symlink("VESK.BIN", Directory / "VESK.TXT");
  BuildMode = 1;

  TTamrinApp app;
  std::string text;
  platform::testing::OnNextModal([&](platform::testing::TModal& box) {
    text = box.Text();
    // Unlike the success box, this refusal carries the exclamation icon.
    EXPECT_TRUE(box.HasExclamationIcon());
    box.Click(platform::IdOk);
    RunAfter(50, [&] { platform::testing::CloseBox(*app.GetMainWindow()); });
  });
  EXPECT_EQ(app.Run(), 0);
  EXPECT_EQ(text, "The binary file could not be made.\n\n" + (Directory / "VESK.TXT").string() + " and " +
                      (Directory / "VESK.BIN").string() + ": the text and the image are the same file");
  // Both the image's bytes and the link itself are left exactly as they were.
  EXPECT_EQ(testsupport::ReadWholeFile(Directory / "VESK.BIN"), "$1#Psalm 1\n1 Blessed\n");
  EXPECT_TRUE(fs::is_symlink(Directory / "VESK.TXT"));
}

}  // namespace
