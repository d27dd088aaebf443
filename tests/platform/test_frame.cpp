// Frame windows: the menu bar, accelerators and the system's close key, the style of a
// fixed-size main window, icons, show commands, and every way the run ends.

#include <gtest/gtest.h>

#include <csignal>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/Commands.h"
#include "platform/Controls.h"
#include "platform/FrameWindow.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/testing/Driver.h"
#include "platform/testing/ModalScripts.h"
#include "platform/testing/Schedule.h"

using namespace platform;
namespace driver = platform::testing;

namespace {

// The frame looks up its menu, accelerator table and icon by these numbers once AddTestResources
// has registered the resources under them.
constexpr int TestMenuId = 9101;
constexpr int TestAcceleratorsId = 9102;
constexpr int TestIconId = 9103;
// Each command has its own handler level: CmClientOnly is handled only by the client, CmFrameOnly
// only by the frame, CmNobody by neither so it falls through to the application, and CmByKey is
// sent only by the accelerator table.
constexpr int CmClientOnly = 601;
constexpr int CmFrameOnly = 602;
constexpr int CmNobody = 603;
constexpr int CmByKey = 604;
// The exit button's control id is CmExit, so clicking it sends the same command as the Exit menu
// item, and both rows of the closing test expect the same entries in Heard.
constexpr int ExitButtonId = CmExit;

// Text after a tab is the key label shown beside the item; the null entry is a separator, which
// MenuTexts reports as an empty string. The Ctrl+F label is display only, because the key itself
// is bound through Keys.
constexpr TMenuItem FileItems[] = {
    {"&Client\tCtrl+F", CmClientOnly},
    {nullptr, 0},
    {"E&xit\tAlt+F4", CmExit},
};
// Neither TClient nor TFrame handles CmNobody, so choosing it reaches TApp::HandleCommand as
// "application 603".
constexpr TMenuItem OtherItems[] = {
    {"&Frame", CmFrameOnly},
    {"&Nobody", CmNobody},
};
constexpr TMenuPopup Popups[] = {{"&File", FileItems}, {"&Other", OtherItems}};
constexpr TMenuResource TestMenu{TestMenuId, Popups};
// Two pop-ups with the mnemonic F, as the program's File and Find.
constexpr int SharedMnemonicMenuId = 9104;
// Font sends CmClientOnly, so choosing it by its letter shows up as "client" in the client's
// Heard.
constexpr TMenuItem FontItems[] = {{"&Font...\tCtrl+F", CmClientOnly}};
// The second pop-up's mnemonic is also F, so an Alt+F press matches both titles.
constexpr TMenuItem FindItems[] = {{"&Find...", CmFrameOnly}};
constexpr TMenuPopup SharedMnemonicPopups[] = {{"&File", FontItems}, {"&Find", FindItems}};
constexpr TMenuResource SharedMnemonicMenu{SharedMnemonicMenuId, SharedMnemonicPopups};
// Ctrl+F is bound to CmByKey, not CmClientOnly, so the client records "key" for the press and
// "client" for the menu item, and the two can be told apart.
constexpr TAccelerator Keys[] = {{TKey::F, KeyModifier::Control, CmByKey}};
constexpr TAcceleratorTable TestAccelerators{TestAcceleratorsId, Keys};

// Left half red, right half blue, top row green.
const TIconResource TestIcon{
    TestIconId,
    {ColorBlack, ColorRed, ColorBlue, TColor{0, 255, 0}, ColorBlack, ColorBlack, ColorBlack, ColorBlack,
     ColorBlack, ColorBlack, ColorBlack, ColorBlack, ColorBlack, ColorBlack, ColorBlack, ColorBlack},
    {"33333333333333333333333333333333", "11111111111111112222222222222222",
     "11111111111111112222222222222222", "11111111111111112222222222222222",
     "11111111111111112222222222222222", "11111111111111112222222222222222",
     "11111111111111112222222222222222", "11111111111111112222222222222222",
     "11111111111111112222222222222222", "11111111111111112222222222222222",
     "11111111111111112222222222222222", "11111111111111112222222222222222",
     "11111111111111112222222222222222", "11111111111111112222222222222222",
     "11111111111111112222222222222222", "11111111111111112222222222222222",
     "11111111111111112222222222222222", "11111111111111112222222222222222",
     "11111111111111112222222222222222", "11111111111111112222222222222222",
     "11111111111111112222222222222222", "11111111111111112222222222222222",
     "11111111111111112222222222222222", "11111111111111112222222222222222",
     "11111111111111112222222222222222", "11111111111111112222222222222222",
     "11111111111111112222222222222222", "11111111111111112222222222222222",
     "11111111111111112222222222222222", "11111111111111112222222222222222",
     "11111111111111112222222222222222", "11111111111111112222222222222222"}};

// The static is initialised on the first call only, so every test's SetUp can call this without
// registering the resources a second time.
void AddTestResources() {
  static const bool added = [] {
    DefaultModule().Add(TestMenu);
    DefaultModule().Add(SharedMnemonicMenu);
    DefaultModule().Add(TestAccelerators);
    DefaultModule().Add(TestIcon);
    return true;
  }();
  (void)added;
}

// The client: takes one command of its own and notes its sizes.
class TClient : public TWindow {
public:
  TClient() : TWindow(nullptr) {}
  void CmClient() { Heard.push_back("client"); }
  void CmKey() { Heard.push_back("key"); }
  // Every size the client is told is appended, and the resizing test checks the most recent one.
  void EvSize(unsigned, const TSize& size) { Sizes.push_back(size); }
  static const TEventTable Events;
  const TEventTable& GetEventTable() const override { return Events; }
  std::vector<std::string> Heard;
  std::vector<TSize> Sizes;
};
constexpr TEventEntry ClientEntries[] = {
    OnCommand<&TClient::CmClient>(CmClientOnly),
    OnCommand<&TClient::CmKey>(CmByKey),
    OnSize<&TClient::EvSize>(),
};
const TEventTable TClient::Events{ClientEntries, &TWindow::Events};

// The main window as the program makes it: a fixed frame with a title bar, close box
// and minimise button, the test menu and accelerators.
class TFrame : public TFrameWindow {
public:
  // Heard is a reference to a vector owned by the caller (TApp's member or a test's local), so
  // that vector must outlive the frame.
  TFrame(TClient* client, std::vector<std::string>& heard) : TFrameWindow(nullptr, "Frame test", client), Heard(heard) {
    // Neither a sizing border nor a maximise box is requested, which the first test sees as
    // FixedSize with no maximise button.
    Attr.Style = WindowStyle::Overlapped | WindowStyle::Caption | WindowStyle::SysMenu | WindowStyle::MinimizeBox;
    AssignMenu(TestMenuId);
    SetAcceleratorTable(TestAcceleratorsId);
    SetIcon(TestIconId);
    SetIconSm(TestIconId);
  }
  void CmFrame() { Heard.push_back("frame"); }
  // The call is recorded before delegating, so Heard shows the order in which the application and
  // the frame are asked.
  bool CanClose() override {
    Heard.push_back("frame CanClose");
    return TFrameWindow::CanClose();
  }
  static const TEventTable Events;
  const TEventTable& GetEventTable() const override { return Events; }
  std::vector<std::string>& Heard;
};
constexpr TEventEntry FrameEntries[] = {OnCommand<&TFrame::CmFrame>(CmFrameOnly)};
const TEventTable TFrame::Events{FrameEntries, &TFrameWindow::Events};

class TApp : public TApplication {
public:
  TApp() : TApplication("frame test") {}
  // The button's parent is the client, so ChildWithId on the client finds it, and its id CmExit
  // goes out as a command when it is clicked.
  void InitMainWindow() override {
    Client = new TClient();
    new TButton(Client, ExitButtonId, "Exit", 10, 10, 80, 25);
    SetMainWindow(new TFrame(Client, Heard));
  }
  // RefuseCloses counts down: with 1, the first close is recorded and refused, and the second is
  // passed to the base. The refusing test therefore expects two application entries and one frame
  // entry.
  bool CanClose() override {
    Heard.push_back("application CanClose");
    if (RefuseCloses > 0) {
      --RefuseCloses;
      return false;
    }
    return TApplication::CanClose();
  }
  // Every command reaching the application is recorded with its number before the base handles it,
  // as with "application 603" for CmNobody; the base still acts on CmExit.
  void HandleCommand(int id) override {
    Heard.push_back("application " + std::to_string(id));
    TApplication::HandleCommand(id);
  }
  std::vector<std::string> Heard;
  TClient* Client = nullptr;
  int RefuseCloses = 0;
};

class FrameTest : public ::testing::Test {
protected:
  void SetUp() override { AddTestResources(); }
};

// Returns the first top-level Qt main window with this title, or null if none exists, which the
// callers assert against.
QMainWindow* QtFrameOf(const char* title) {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* main = qobject_cast<QMainWindow*>(widget); main && main->windowTitle() == title) return main;
  }
  return nullptr;
}

TEST_F(FrameTest, TheMainWindowHasATitleBarCloseBoxMinimiseButtonAndAFixedSize) {
  std::vector<std::string> heard;
  TFrame frame(new TClient(), heard);
  ASSERT_TRUE(frame.Create());
  frame.Show(TShowCommand::ShowNormal);
  // Lets the queued show and decoration events be processed before the decoration is read.
  driver::ProcessEventsFor(10);
  const driver::TWindowDecoration decoration = driver::Decoration(frame);
  EXPECT_TRUE(decoration.HasMinimizeButton);
  EXPECT_FALSE(decoration.HasMaximizeButton);
  EXPECT_TRUE(decoration.HasCloseButton);
  EXPECT_TRUE(decoration.FixedSize);
  EXPECT_FALSE(decoration.Minimized);
  // The default size of a new top-level window: three quarters of the available screen.
  const QRect available = QApplication::primaryScreen()->availableGeometry();
  QMainWindow* main = QtFrameOf("Frame test");
  ASSERT_NE(main, nullptr);
  // For example, an available area of 1920 by 1040 gives 1440 by 780; the integer division drops
  // any remainder.
  EXPECT_EQ(main->size(), QSize(available.width() * 3 / 4, available.height() * 3 / 4));
  // The client fills the frame below its menu bar.
  const TRect client = frame.GetClientWindow()->GetClientRect();
  EXPECT_EQ(client.Width(), main->width());
  // The client is as wide as the frame and exactly one menu bar shorter.
  EXPECT_EQ(client.Height(), main->height() - main->menuBar()->height());
  frame.Destroy();
}

TEST_F(FrameTest, TheIconIsThePictureOfItsResource) {
  std::vector<std::string> heard;
  TFrame frame(new TClient(), heard);
  ASSERT_TRUE(frame.Create());
  QMainWindow* main = QtFrameOf("Frame test");
  ASSERT_NE(main, nullptr);
  // In TestIcon, palette index 3 is green, 1 red and 2 blue, so row 0 is green, and below it
  // columns 0 to 15 are red and columns 16 to 31 blue.
  const QImage picture = main->windowIcon().pixmap(32, 32).toImage();
  ASSERT_EQ(picture.size(), QSize(32, 32));
  EXPECT_EQ(picture.pixelColor(0, 0), QColor(0, 255, 0));
  EXPECT_EQ(picture.pixelColor(31, 0), QColor(0, 255, 0));
  EXPECT_EQ(picture.pixelColor(0, 5), QColor(255, 0, 0));
  EXPECT_EQ(picture.pixelColor(15, 31), QColor(255, 0, 0));
  EXPECT_EQ(picture.pixelColor(16, 31), QColor(0, 0, 255));
  // The small icon is there too, at 16 pixels, pixel for pixel in blocks of two.
  EXPECT_TRUE(main->windowIcon().availableSizes().contains(QSize(16, 16)));
  // At 16 pixels each small pixel stands for a 2 by 2 block: small (15, 8) covers big columns 30
  // and 31 on rows 16 and 17, which are blue.
  const QImage small = main->windowIcon().pixmap(16, 16).toImage();
  ASSERT_EQ(small.size(), QSize(16, 16));
  EXPECT_EQ(small.pixelColor(0, 0), QColor(0, 255, 0));
  EXPECT_EQ(small.pixelColor(0, 8), QColor(255, 0, 0));
  EXPECT_EQ(small.pixelColor(15, 8), QColor(0, 0, 255));
  frame.Destroy();
}

TEST_F(FrameTest, ShowCommandsHideMinimiseAndRestore) {
  std::vector<std::string> heard;
  TFrame frame(new TClient(), heard);
  ASSERT_TRUE(frame.Create());
  // Create alone does not show the window; only Show does.
  EXPECT_FALSE(frame.IsVisible());  // made hidden until shown
  frame.Show(TShowCommand::Hide);
  driver::ProcessEventsFor(5);
  EXPECT_FALSE(frame.IsVisible());
  // ShowMinNoActive makes the window visible, but in the minimised state.
  frame.Show(TShowCommand::ShowMinNoActive);
  driver::ProcessEventsFor(5);
  EXPECT_TRUE(frame.IsVisible());
  EXPECT_TRUE(driver::Decoration(frame).Minimized);
  frame.Show(TShowCommand::ShowNormal);
  driver::ProcessEventsFor(5);
  EXPECT_TRUE(frame.IsVisible());
  EXPECT_FALSE(driver::Decoration(frame).Minimized);
  frame.Destroy();
}

TEST_F(FrameTest, ResizingTheClientTellsItItsNewSize) {
  std::vector<std::string> heard;
  auto* client = new TClient();
  TFrame frame(client, heard);
  ASSERT_TRUE(frame.Create());
  frame.Show(TShowCommand::ShowNormal);
  driver::ProcessEventsFor(10);
  driver::ResizeClient(*client, 400, 300);
  EXPECT_EQ(client->GetClientRect().Width(), 400);
  EXPECT_EQ(client->GetClientRect().Height(), 300);
  ASSERT_FALSE(client->Sizes.empty());
  EXPECT_EQ(client->Sizes.back(), (TSize{400, 300}));
  // Resizing from code works even though the frame stays fixed for the user.
  EXPECT_TRUE(driver::Decoration(frame).FixedSize);  // still not sizable by the user
  frame.Destroy();
}

// Runs the application, does `action` from inside its loop once the main window is up,
// and returns Run's code; the main window's widget is gone afterwards.
int RunWith(TApp& app, const std::function<void(TApp&)>& action) {
  // The 20 ms delay lets the main window come up first. action is copied into the timer's lambda,
  // so the timer still holds it when it fires inside Run.
  driver::RunAfter(20, [&app, action] { action(app); });
  // A run that does not end is a failure, not a hang.
  driver::RunAfter(3000, [&app] {
    ADD_FAILURE() << "the run did not end";
    app.PostQuit(-99);
  });
  return app.Run();
}

TEST_F(FrameTest, EveryWayOfClosingAsksTheApplicationThenTheFrameAndEndsTheRunWithZero) {
  struct Row {
    const char* Name;
    std::function<void(TApp&)> Close;
    std::vector<std::string> Before;  // what the application and frame heard before the close
  };
  // The exit menu item and the exit button go through HandleCommand first, so their rows expect an
  // "application" entry ahead of the two CanClose calls. The close box, Alt+F4, destroying the
  // client and each of the three signals go straight to CanClose.
  const std::vector<Row> rows = {
      {"close box", [](TApp& app) { driver::CloseBox(*app.GetMainWindow()); }, {}},
      {"Alt+F4", [](TApp& app) { driver::PressKey(*app.GetMainWindow(), TKey::F4, KeyModifier::Alt); }, {}},
      {"exit menu item", [](TApp& app) { driver::ChooseMenuItem(*app.GetMainWindow(), CmExit); },
       {"application 24310"}},
      {"exit button",
       [](TApp& app) { driver::ClickButton(*app.Client->ChildWithId(ExitButtonId)); },
       {"application 24310"}},
      {"client destroyed", [](TApp& app) { app.Client->Destroy(); }, {}},
      {"SIGTERM", [](TApp&) { std::raise(SIGTERM); }, {}},
      {"SIGINT", [](TApp&) { std::raise(SIGINT); }, {}},
      {"SIGHUP", [](TApp&) { std::raise(SIGHUP); }, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    // A fresh TApp for each row starts with an empty Heard and no windows left over from the
    // previous row.
    TApp app;
    EXPECT_EQ(RunWith(app, row.Close), 0);
    std::vector<std::string> expected = row.Before;
    expected.push_back("application CanClose");
    expected.push_back("frame CanClose");
    EXPECT_EQ(app.Heard, expected);
    // The main window object still exists after Run, but its widget has been destroyed.
    EXPECT_FALSE(app.GetMainWindow()->IsCreated());
    // No top-level window may survive a row, so each row starts from none.
    EXPECT_EQ(driver::TopLevelWindowCount(), 0);
  }
}

TEST_F(FrameTest, ASignalInheritedAsIgnoredStaysIgnored) {
  // As under nohup: the terminal's hang-up must not end the run.
  struct sigaction ignore {}, previous {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGHUP, &ignore, &previous);
  TApp app;
  bool stillRunning = false;
  const int code = RunWith(app, [&stillRunning](TApp& running) {
    std::raise(SIGHUP);
    // 100 ms after the hang-up, the window must still exist and neither CanClose may have been
    // asked.
    driver::RunAfter(100, [&running, &stillRunning] {
      stillRunning = running.GetMainWindow()->IsCreated();
      EXPECT_TRUE(running.Heard.empty());
      std::raise(SIGTERM);  // not ignored: ends the run as the close box does
    });
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(stillRunning);
  EXPECT_EQ(app.Heard, (std::vector<std::string>{"application CanClose", "frame CanClose"}));
  struct sigaction now {};
  // Restoring previous also returns the disposition the run left in place, which must still be
  // SIG_IGN.
  sigaction(SIGHUP, &previous, &now);
  EXPECT_EQ(now.sa_handler, SIG_IGN);  // the run left it as it found it
}

TEST_F(FrameTest, ARefusedCloseKeepsTheWindowAndTheRunGoesOn) {
  TApp app;
  app.RefuseCloses = 1;
  const int code = RunWith(app, [](TApp& running) {
    // The first close is refused by TApp::CanClose, so the window is still created and visible
    // straight afterwards.
    driver::CloseBox(*running.GetMainWindow());
    EXPECT_TRUE(running.GetMainWindow()->IsCreated());
    EXPECT_TRUE(running.GetMainWindow()->IsVisible());
    // The second close, 10 ms later, is accepted and ends the run with 0.
    driver::RunAfter(10, [&running] { driver::CloseBox(*running.GetMainWindow()); });
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(app.Heard, (std::vector<std::string>{"application CanClose", "application CanClose", "frame CanClose"}));
}

// Routing goes client, then frame, then application: CmClientOnly stops at the client, CmFrameOnly
// reaches the frame, and CmNobody reaches the application. Ctrl+F becomes CmByKey through the
// accelerator table and goes to the client.
TEST_F(FrameTest, MenuItemsAndKeysGoToTheClientThenTheFrameThenTheApplication) {
  TApp app;
  const int code = RunWith(app, [](TApp& running) {
    TWindow& frame = *running.GetMainWindow();
    driver::ChooseMenuItem(frame, CmClientOnly);
    driver::ChooseMenuItem(frame, CmFrameOnly);
    driver::ChooseMenuItem(frame, CmNobody);
    driver::PressKey(frame, TKey::F, KeyModifier::Control);
    EXPECT_EQ(running.Client->Heard, (std::vector<std::string>{"client", "key"}));
    // The code given to PostQuit becomes Run's return value.
    running.PostQuit(5);
  });
  EXPECT_EQ(code, 5);
  EXPECT_EQ(app.Heard, (std::vector<std::string>{"frame", "application 603"}));
}

TEST_F(FrameTest, MenuItemsReachTheClientWhenTheMenuBarOrTheFrameHoldsTheFocus) {
  // After a menu opened by Alt and its key, the menu bar keeps the focus; a command must
  // still go to the client first, not stop at the frame.
  TApp app;
  const int code = RunWith(app, [](TApp& running) {
    TWindow& frame = *running.GetMainWindow();
    QMainWindow* main = QtFrameOf("Frame test");
    ASSERT_NE(main, nullptr);
    main->activateWindow();
    // The menu bar and the frame widget each hold the focus in turn. Each time, both the menu item
    // and Ctrl+F must still reach the client, giving the four entries checked below.
    for (QWidget* holder : {static_cast<QWidget*>(main->menuBar()), static_cast<QWidget*>(main)}) {
      holder->setFocusPolicy(Qt::StrongFocus);
      holder->setFocus();
      driver::ChooseMenuItem(frame, CmClientOnly);
      driver::PressKey(frame, TKey::F, KeyModifier::Control);
    }
    EXPECT_EQ(running.Client->Heard, (std::vector<std::string>{"client", "key", "client", "key"}));
    running.PostQuit(0);
  });
  EXPECT_EQ(code, 0);
}

TEST_F(FrameTest, TheMenuBarShowsTheItemsWithTheirKeyLabelsButNoKeysOfTheirOwn) {
  TApp app;
  const int code = RunWith(app, [](TApp& running) {
    TWindow& frame = *running.GetMainWindow();
    // Each pop-up title is listed, followed by its items in order; the separator appears as an
    // empty string.
    const std::vector<std::string> expected = {"&File", "&Client\tCtrl+F", "", "E&xit\tAlt+F4",
                                               "&Other", "&Frame", "&Nobody"};
    EXPECT_EQ(driver::MenuTexts(frame), expected);
    // Screen readers hear an item's name without its key label, and the key label as
    // its shortcut.
    QMainWindow* main = QtFrameOf("Frame test");
    ASSERT_NE(main, nullptr);
    QMenu* file = main->menuBar()->actions().front()->menu();
    QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(file);
    ASSERT_NE(menu, nullptr);
    // The three children are Client, the separator and Exit, which is why the rows use indices 0
    // and 2.
    ASSERT_EQ(menu->childCount(), 3);
    struct Row {
      int Child;
      const char* Name;
      const char* Key;
    };
    for (const Row row : {Row{0, "Client", "Ctrl+F"}, Row{2, "Exit", "Alt+F4"}}) {
      SCOPED_TRACE(row.Name);
      QAccessibleInterface* item = menu->child(row.Child);
      ASSERT_NE(item, nullptr);
      EXPECT_EQ(item->role(), QAccessible::MenuItem);
      // The accessible name drops both the ampersand and the tab-separated key label.
      EXPECT_EQ(item->text(QAccessible::Name).toStdString(), row.Name);
      ASSERT_NE(item->actionInterface(), nullptr);
      EXPECT_EQ(item->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
                QStringList{QString::fromLatin1(row.Key)});
    }
    // The key labels are display only: the keys are the accelerator table's.
    for (QAction* popup : main->menuBar()->actions()) {
      for (QAction* item : popup->menu()->actions()) {
        SCOPED_TRACE(item->text().toStdString());
        EXPECT_TRUE(item->shortcut().isEmpty());
      }
    }
    running.PostQuit(0);
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(app.Heard.empty());
}

TEST_F(FrameTest, AMnemonicSharedByTwoMenusOpensTheFirstOfThemEveryTime) {
  TApp app;
  const int code = RunWith(app, [](TApp& running) {
    auto& frame = dynamic_cast<TFrameWindow&>(*running.GetMainWindow());
    // The running frame's menu is replaced with the one whose two pop-ups share the mnemonic F.
    frame.SetMenuDescr(SharedMnemonicMenuId);
    const auto openMenu = [] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      return menu != nullptr ? menu->title().toStdString() : std::string("(none)");
    };
    const auto pressInMenu = [](Qt::Key key) {
      if (QWidget* popup = QApplication::activePopupWidget()) QTest::keyClick(popup, key);
    };
    std::vector<std::string> opened;
    // Four Alt+F presses, each closed again with Escape, must all open &File. A repeated mnemonic
    // does not cycle on to the second menu.
    for (int press = 0; press < 4; ++press) {
      driver::PressKey(frame, TKey::F, KeyModifier::Alt);
      opened.push_back(openMenu());
      pressInMenu(Qt::Key_Escape);
    }
    EXPECT_EQ(opened, std::vector<std::string>(4, "&File"));
    // The second is reached with the arrow keys from the first.
    driver::PressKey(frame, TKey::F, KeyModifier::Alt);
    // The right arrow moves from the open File pop-up to the next one, Find.
    pressInMenu(Qt::Key_Right);
    EXPECT_EQ(openMenu(), "&Find");
    // Two Escapes are pressed, so neither the pop-up nor the menu bar is left active before the
    // next Alt+F.
    pressInMenu(Qt::Key_Escape);
    pressInMenu(Qt::Key_Escape);
    // Once a pop-up is open, a letter chooses among its items: Alt+F, F is Font...
    driver::PressKey(frame, TKey::F, KeyModifier::Alt);
    // Inside the File pop-up, F chooses Font..., which sends CmClientOnly; the client records
    // "client" and the pop-up closes.
    pressInMenu(Qt::Key_F);
    // Gives the chosen command time to be delivered before the client's Heard is checked.
    driver::ProcessEventsFor(50);
    EXPECT_EQ(running.Client->Heard, std::vector<std::string>{"client"});
    EXPECT_EQ(openMenu(), "(none)");
    running.PostQuit(0);
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(app.Heard.empty());
}

TEST_F(FrameTest, KeysOfTheFrameDoNothingWhileAMessageBoxIsOpen) {
  TApp app;
  const int code = RunWith(app, [](TApp& running) {
    // Runs while the message box is modal: it presses Ctrl+F and Alt+F4 on the frame, then closes
    // the box with OK.
    driver::OnNextModal([&running](driver::TModal& box) {
      driver::PressKey(*running.GetMainWindow(), TKey::F, KeyModifier::Control);
      driver::PressKey(*running.GetMainWindow(), TKey::F4, KeyModifier::Alt);
      box.Click(IdOk);
    });
    // MessageBox returns only after OK. By then the client has heard nothing and the frame still
    // exists, so neither the accelerator nor the close key got through.
    EXPECT_EQ(MessageBox(running.GetMainWindow(), "Modal", "Box"), IdOk);
    EXPECT_TRUE(running.Client->Heard.empty());
    EXPECT_TRUE(running.GetMainWindow()->IsCreated());
    running.PostQuit(1);
  });
  EXPECT_EQ(code, 1);
  // Not even CanClose was asked, so Alt+F4 never started a close.
  EXPECT_TRUE(app.Heard.empty());
}

}  // namespace
