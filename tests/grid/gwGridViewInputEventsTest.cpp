// A view's own popup menu and mouse and key events: set on the view, they are
// its site's, fire on real input over the site, stream with the view and pass
// to a view assigned from it.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/classes/FormText.h"
#include "platform/controls/Menus.h"
#include "tests/grid/gwGridTableControllerFixture.h"

namespace {

// What the view's handlers heard, in order; a run of moves is one line.
struct TInputLog {
  TObject* Site = nullptr;
  bool TakeWheelDown = true;
  std::vector<std::string> Lines;

  void Add(TObject* Sender, std::string Line) {
    if (Sender != Site) Line += " (not from the site)";
    if (Lines.empty() || Lines.back() != Line) Lines.push_back(Line);
  }
  static std::string At(Integer X, Integer Y) {
    return " " + std::to_string(X) + "," + std::to_string(Y);
  }
  void Down(TObject* S, TMouseButton B, TShiftState, Integer X, Integer Y) {
    Add(S, (B == mbRight ? "right down" : "down") + At(X, Y));
  }
  void Up(TObject* S, TMouseButton B, TShiftState, Integer X, Integer Y) {
    Add(S, (B == mbRight ? "right up" : "up") + At(X, Y));
  }
  void Move(TObject* S, TShiftState, Integer, Integer) { Add(S, "move"); }
  void DblClick(TObject* S) { Add(S, "double click"); }
  void Enter(TObject* S) { Add(S, "enter"); }
  void Leave(TObject* S) { Add(S, "leave"); }
  void KeyDown(TObject* S, Word& Key, TShiftState) { Add(S, "key down " + std::to_string(Key)); }
  void KeyUp(TObject* S, Word& Key, TShiftState) { Add(S, "key up " + std::to_string(Key)); }
  void KeyPress(TObject* S, TKeyChar& Key) {
    Add(S, "key press " + std::string(1, char(Key)));
    Key = 0; // taken: the view opens no editor for it
  }
  void Wheel(TObject* S, TShiftState, Integer Delta, TPoint, bool&) {
    Add(S, "wheel " + std::to_string(Delta));
  }
  void WheelDown(TObject* S, TShiftState, TPoint, bool& Handled) {
    Add(S, "wheel down");
    Handled = TakeWheelDown;
  }
  void WheelUp(TObject* S, TShiftState, TPoint, bool&) { Add(S, "wheel up"); }
  void MenuClick(TObject*) { Lines.push_back("menu item"); }
};

class gwGridViewInputEventsTest : public gwGridTableControllerTest {
protected:
  void SetUp() override {
    gwGridTableControllerTest::SetUp();
    Log.Site = View->Site();
    Menu = new TPopupMenu(Form);
    Menu->SetName("ViewMenu");
    auto* Item = new TMenuItem(Menu);
    Item->SetCaption("Copy");
    Item->SetOnClick(TNotifyEvent(&Log, &TInputLog::MenuClick));
    Menu->Items()->Add(Item);
    ClearPopupCalls();
  }
  void Listen(TgwCustomGridView* To) {
    To->SetPopupMenu(Menu);
    To->SetOnMouseDown(TMouseEvent(&Log, &TInputLog::Down));
    To->SetOnMouseUp(TMouseEvent(&Log, &TInputLog::Up));
    To->SetOnMouseMove(TMouseMoveEvent(&Log, &TInputLog::Move));
    To->SetOnDblClick(TNotifyEvent(&Log, &TInputLog::DblClick));
    To->SetOnMouseEnter(TNotifyEvent(&Log, &TInputLog::Enter));
    To->SetOnMouseLeave(TNotifyEvent(&Log, &TInputLog::Leave));
    To->SetOnKeyDown(TKeyEvent(&Log, &TInputLog::KeyDown));
    To->SetOnKeyUp(TKeyEvent(&Log, &TInputLog::KeyUp));
    To->SetOnKeyPress(TKeyPressEvent(&Log, &TInputLog::KeyPress));
    To->SetOnMouseWheel(TMouseWheelEvent(&Log, &TInputLog::Wheel));
    To->SetOnMouseWheelDown(TMouseWheelUpDownEvent(&Log, &TInputLog::WheelDown));
    To->SetOnMouseWheelUp(TMouseWheelUpDownEvent(&Log, &TInputLog::WheelUp));
  }
  // The site point a little inside the cell.
  TPoint SitePoint(Integer Position, TgwGridColumn* Column) {
    const TPoint P = CellPoint(Position, Column);
    return View->Site()->ScreenToClient(P);
  }
  // The lines heard since the last call; the moves on the way only with
  // Moves.
  std::vector<std::string> Heard(bool Moves = false) {
    std::vector<std::string> Lines;
    for (const std::string& Line : Log.Lines)
      if (Moves || Line != "move") Lines.push_back(Line);
    Log.Lines.clear();
    return Lines;
  }
  static bool Has(const std::vector<std::string>& Lines, const std::string& Line) {
    return std::find(Lines.begin(), Lines.end(), Line) != Lines.end();
  }

  TInputLog Log;
  TPopupMenu* Menu = nullptr;
};

TEST_F(gwGridViewInputEventsTest, TheViewsOwnEventsHearRealInputOverItsSite) {
  Listen(View);
  const TPoint P = SitePoint(1, CountColumn);
  const std::string Point = TInputLog::At(P.X, P.Y);

  MoveTo(Form, 500, 450);
  MoveTo(View->Site(), P.X, P.Y);
  EXPECT_EQ(Heard(true), (std::vector<std::string>{"enter", "move"}));

  Click(View->Site(), P.X, P.Y);
  EXPECT_EQ(Heard(), (std::vector<std::string>{"down" + Point, "up" + Point}));
  EXPECT_EQ(Data()->GetFocusedRowIndex(), 1) << "the view took the press as well";

  // Without editing the second press reaches the site, not an editor the
  // first opened.
  View->OptionsData()->SetEditing(false);
  const TPoint Other = CellPoint(4, NameColumn);
  Headless::DoubleClick(Other.X, Other.Y);
  Headless::Advance(GetDoubleClickTime() + 1);
  Process();
  EXPECT_TRUE(Has(Heard(), "double click"));
  EXPECT_EQ(Data()->GetFocusedRowIndex(), 4);
  View->OptionsData()->SetEditing(true);

  Press(VK_DOWN);
  EXPECT_EQ(Heard(), (std::vector<std::string>{"key down 40", "key up 40"}));
  EXPECT_EQ(Data()->GetFocusedRowIndex(), 5);
  Type("q");
  EXPECT_TRUE(Has(Heard(), "key press q"));
  EXPECT_FALSE(Controller()->IsEditorOpen()) << "the handler took the character";

  // The wheel: OnMouseWheel first, then the turn's own event; a taken turn
  // scrolls nothing.
  const Integer Top = View->TopRecordIndex();
  Headless::Wheel(-120);
  Process();
  EXPECT_EQ(Heard(), (std::vector<std::string>{"wheel -120", "wheel down"}));
  EXPECT_EQ(View->TopRecordIndex(), Top);
  Log.TakeWheelDown = false;
  Headless::Wheel(-120);
  Process();
  EXPECT_EQ(Heard(), (std::vector<std::string>{"wheel -120", "wheel down"}));
  EXPECT_GT(View->TopRecordIndex(), Top);
  Headless::Wheel(120);
  Process();
  EXPECT_EQ(Heard(), (std::vector<std::string>{"wheel 120", "wheel up"}));

  MoveTo(Form, 500, 450);
  EXPECT_EQ(Heard(), (std::vector<std::string>{"leave"}));
}

TEST_F(gwGridViewInputEventsTest, ARightClickShowsTheViewsPopupMenu) {
  Listen(View);
  EXPECT_EQ(View->Site()->PopupMenuComponent(), Menu);
  const TPoint Screen = CellPoint(3, NameColumn);
  ScriptPopupChoice({TPopupChoice::ByCaption, "Copy"});
  Headless::Click(Screen.X, Screen.Y, 1);
  Process();
  ASSERT_EQ(PopupCalls().size(), 1u);
  EXPECT_EQ(PopupCalls()[0].Menu, Menu);
  EXPECT_EQ(PopupCalls()[0].Point, Screen);
  EXPECT_TRUE(Has(Heard(), "menu item"));

  // Anything but a menu is no menu; a freed menu leaves none.
  View->SetPopupMenu(After);
  EXPECT_EQ(View->PopupMenu(), nullptr);
  View->SetPopupMenu(Menu);
  delete Menu;
  EXPECT_EQ(View->PopupMenu(), nullptr);
  ClearPopupCalls();
  Headless::Click(Screen.X, Screen.Y, 1);
  Process();
  EXPECT_TRUE(PopupCalls().empty());
}

TEST_F(gwGridViewInputEventsTest, TheMenuAndEventsStreamWithTheViewAndPassToAnAssignedView) {
  Listen(View);
  EXPECT_NE(WriteComponentToText(Form).find("PopupMenu = ViewMenu"), String::npos);

  auto* Other = new TgwGridTableView(Form);
  Other->SetParentComponent(Grid);
  Other->Assign(View);
  EXPECT_EQ(Other->PopupMenu(), Menu);
  EXPECT_EQ(Other->OnMouseDown().Method().Code, View->OnMouseDown().Method().Code);
  EXPECT_EQ(Other->OnKeyPress().Method().Code, View->OnKeyPress().Method().Code);
  EXPECT_EQ(Other->OnMouseWheelUp().Method().Code, View->OnMouseWheelUp().Method().Code);
  EXPECT_EQ(Other->Site()->OnDblClick().Method().Code, View->OnDblClick().Method().Code);

  // Taken away on the view, gone from the site.
  View->SetOnMouseDown({});
  View->SetPopupMenu(nullptr);
  EXPECT_FALSE(View->Site()->OnMouseDown().Assigned());
  EXPECT_EQ(View->Site()->PopupMenuComponent(), nullptr);
  const String Text = WriteComponentToText(Form);
  ASSERT_NE(Text.find("PopupMenu = ViewMenu"), String::npos);
  EXPECT_EQ(Text.find("PopupMenu = ViewMenu"), Text.rfind("PopupMenu = ViewMenu"))
      << "only the assigned view still names the menu";
  delete Other;
}

} // namespace
