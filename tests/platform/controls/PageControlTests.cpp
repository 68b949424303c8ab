// The page control: sheets made at run time, switching by click and
// Ctrl+Tab, hot tracking, removal, hidden tabs and the classic look.

#include "platform/controls/ComCtrls.h"
#include "platform/controls/StdCtrls.h"
#include "tests/support/FormsTestSupport.h"

namespace {

class PageControlTest : public FormsTest {
protected:
  TForm* Form = nullptr;
  TPageControl* Pages = nullptr;
  Integer Changes = 0;
  void SetUp() override {
    Form = NewForm();
    Pages = NewChild<TPageControl>(Form, {10, 10, 310, 210});
    Pages->SetOnChange(TNotifyEvent(this, &PageControlTest::Changed));
    Form->Show();
  }
  void Changed(TObject*) { ++Changes; }
  TTabSheet* AddSheet(const String& Caption) {
    auto* Sheet = new TTabSheet(Form);
    Sheet->SetCaption(Caption);
    Sheet->SetPageControl(Pages);
    return Sheet;
  }
  void ClickTab(Integer Index) {
    const TRect R = Pages->TabRect(Index);
    Click(Pages, (R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
  }
};

TEST_F(PageControlTest, SheetsMadeAtRunTimeFillTheDisplayAndSwitchByClick) {
  auto* General = AddSheet("Общие");
  auto* Extra = AddSheet("Дополнительно");
  Process();
  EXPECT_EQ(Pages->PageCount(), 2);
  EXPECT_EQ(Pages->ActivePage(), General);
  EXPECT_TRUE(General->Visible());
  EXPECT_FALSE(Extra->Visible());
  EXPECT_EQ(Extra->PageIndex(), 1);
  // A sheet fills the area under the tabs, and its children align to it.
  TRect Display = Pages->ClientRect();
  Pages->AdjustClientRect(Display);
  EXPECT_EQ(General->BoundsRect(), Display);
  auto* Memo = NewChild<TMemo>(Extra, {0, 0, 10, 10});
  Memo->SetAlign(alClient);
  EXPECT_EQ(Memo->BoundsRect(), Extra->ClientRect());
  Changes = 0;
  ClickTab(1);
  EXPECT_EQ(Pages->ActivePage(), Extra);
  EXPECT_TRUE(Extra->Visible());
  EXPECT_FALSE(General->Visible());
  EXPECT_EQ(Changes, 1);
  EXPECT_TRUE(Memo->IsControlVisibleInTree());
  // Removing the active sheet shows another.
  delete Extra;
  EXPECT_EQ(Pages->ActivePage(), General);
  EXPECT_EQ(Pages->PageCount(), 1);
}

TEST_F(PageControlTest, CtrlTabPagesThroughVisibleTabs) {
  auto* A = AddSheet("A");
  auto* B = AddSheet("B");
  auto* C = AddSheet("C");
  auto* Edit = NewChild<TEdit>(A, {5, 5, 100, 26});
  Edit->SetFocus();
  Headless::WithKey(VK_CONTROL, [] { Headless::PressKey(VK_TAB); });
  EXPECT_EQ(Pages->ActivePage(), B);
  B->SetTabVisible(false);
  Pages->SetActivePage(A);
  Pages->SetFocus();
  Headless::WithKey(VK_CONTROL, [] { Headless::PressKey(VK_TAB); });
  EXPECT_EQ(Pages->ActivePage(), C);
  Headless::WithKey(VK_CONTROL,
                    [] { Headless::WithKey(VK_SHIFT, [] { Headless::PressKey(VK_TAB); }); });
  EXPECT_EQ(Pages->ActivePage(), A);
}

TEST_F(PageControlTest, HotTrackFollowsThePointerOverTheTabs) {
  AddSheet("Первая");
  AddSheet("Вторая");
  Pages->SetHotTrack(true);
  Process();
  const TRect R = Pages->TabRect(1);
  MoveTo(Pages, R.Left + 3, R.Top + 3);
  EXPECT_EQ(Pages->HotTab(), 1);
  MoveTo(Pages, 150, 150);
  EXPECT_EQ(Pages->HotTab(), -1);
  MoveTo(Pages, R.Left + 3, R.Top + 3);
  MoveTo(Form, 350, 250); // off the control
  EXPECT_EQ(Pages->HotTab(), -1);
}

TEST_F(PageControlTest, ClassicLookRaisedBodyAndLiftedTab) {
  AddSheet("Один");
  AddSheet("Два");
  Process();
  const TRect Tab = Pages->TabRect(1);
  const Integer BodyTop = Tab.Bottom;
  EXPECT_EQ(Pixel(Pages, 0, BodyTop + 5), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(Pixel(Pages, Pages->Width() - 1, BodyTop + 5), ColorToRGB(clWindowFrame));
  EXPECT_EQ(Pixel(Pages, Tab.Left + 5, Tab.Top), ColorToRGB(clBtnHighlight));
  // The active tab merges into the body: no line under it.
  const TRect Active = Pages->TabRect(0);
  EXPECT_EQ(Pixel(Pages, (Active.Left + Active.Right) / 2, BodyTop), ColorToRGB(clBtnFace));
}

} // namespace
