// Categories as explorer-bar group heads under the recording visual styles:
// the group button at the header's right end, the caption ending before it,
// the row tall enough for it, and the theme's head and button parts painted
// over the header; without the option or the theme, the plain header.

#include <gtest/gtest.h>

#include <vector>

#include "core/zbThemeManager.h"
#include "gwVGridTestFixture.h"
#include "platform/graphics/Colors.h"
#include "platform/themes/FakeVisualStyles.h"
#include "platform/themes/SystemLibraries.h"
#include "verticalgrid/gwInplaceOptions.h"
#include "verticalgrid/gwVGridViewInfo.h"

namespace {

class gwVGridExplorerStyleTest : public gwVGridTest {
protected:
  TFakeVisualStyles Fake;
  TgwCategoryRow* Category = nullptr;

  void SetUp() override {
    Fake.SetPartSize("ExplorerBar", ExplorerGroupExpandPart, 1, TS_TRUE, {20, 22});
    InstallVisualStyles(&Fake);
    gwVGridTest::SetUp();
    Category = AddCategory("Group");
    AddEditor("Member", Category);
    Grid->OptionsView()->SetCategoryExplorerStyle(true);
    Process();
  }
  void TearDown() override {
    gwVGridTest::TearDown();
    Units.Finalize();
    InstallVisualStyles(nullptr);
    SetSystemLibraryLoader(nullptr);
    ResetSysColors();
  }
  TgwvgCustomViewInfo* ViewInfo() const {
    return static_cast<TgwvgCustomViewInfo*>(Grid->ViewInfo());
  }
  TgwCustomRowHeaderInfo* Header() const {
    return ViewInfo()->FindRowViewInfo(Category)->HeaderInfo();
  }
  // The explorer-bar parts drawn since the last repaint asked for.
  std::vector<TFakeThemeCall> Repainted() {
    Fake.ClearCalls();
    Grid->Invalidate();
    Process();
    std::vector<TFakeThemeCall> Parts;
    for (const TFakeThemeCall& Call : Fake.Calls())
      if (Call.Function == "DrawThemeBackground" && Call.ClassName == "EXPLORERBAR")
        Parts.push_back(Call);
    return Parts;
  }
};

TEST_F(gwVGridExplorerStyleTest, TheGroupButtonStandsAtTheHeadersRightEnd) {
  ASSERT_TRUE(ViewInfo()->CategoryExplorerStyle());
  EXPECT_EQ(ViewInfo()->ExplorerButtonSize().cx, 20);
  EXPECT_EQ(ViewInfo()->ExplorerButtonSize().cy, 22);
  const TRect Head = Header()->HeaderRect();
  const TRect Button = Header()->ButtonRect();
  EXPECT_EQ(Button.Width(), 20);
  EXPECT_EQ(Button.Height(), 22);
  EXPECT_EQ(Button.Right, Head.Right - 1);
  EXPECT_LT(Header()->HeaderCellsRect().Right, Button.Left);
  // The row holds the button: its height and two pixels.
  EXPECT_GE(ViewInfo()->FindRowViewInfo(Category)->RowHeight(), 22 + 2);
}

TEST_F(gwVGridExplorerStyleTest, TheThemePaintsTheGroupHeadAndItsButton) {
  const TRect Head = Header()->HeaderRect();
  std::vector<TFakeThemeCall> Parts = Repainted();
  ASSERT_EQ(Parts.size(), 2u);
  EXPECT_EQ(Parts[0].Part, ExplorerGroupHeadPart);
  EXPECT_EQ(Parts[0].Rect, Head);
  EXPECT_EQ(Parts[1].Part, ExplorerGroupCollapsePart);
  EXPECT_EQ(Parts[1].Rect, Header()->ButtonRect());
  // Collapsed, the button offers to expand.
  Category->SetExpanded(false);
  Parts = Repainted();
  ASSERT_EQ(Parts.size(), 2u);
  EXPECT_EQ(Parts[1].Part, ExplorerGroupExpandPart);
}

TEST_F(gwVGridExplorerStyleTest, WithoutTheOptionOrTheThemeThePlainHeader) {
  Grid->OptionsView()->SetCategoryExplorerStyle(false);
  Process();
  EXPECT_FALSE(ViewInfo()->CategoryExplorerStyle());
  EXPECT_TRUE(Repainted().empty());
  // The plain button sits in the indent column.
  EXPECT_LE(Header()->ButtonRect().Right, Header()->IndentBounds().Right);
  // Asked for, but the theme refuses the class: off, and 0 x 0.
  Fake.RefuseClass("ExplorerBar");
  zbCloseAllThemeHandles();
  Grid->OptionsView()->SetCategoryExplorerStyle(true);
  Process();
  EXPECT_FALSE(ViewInfo()->CategoryExplorerStyle());
  EXPECT_EQ(ViewInfo()->ExplorerButtonSize().cx, 0);
  EXPECT_TRUE(Repainted().empty());
}

} // namespace
