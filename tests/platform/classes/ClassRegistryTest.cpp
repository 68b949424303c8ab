#include <gtest/gtest.h>

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Components.h"
#include "platform/classes/TypInfo.h"

namespace {

class TWidget : public TComponent {
  GW_CLASS(TWidget, TComponent)

public:
  using TComponent::TComponent;
};
class TButtonWidget : public TWidget {
  GW_CLASS(TButtonWidget, TWidget)

public:
  using TWidget::TWidget;
};
class TLibraryThing : public TComponent {
  GW_CLASS(TLibraryThing, TComponent)

public:
  using TComponent::TComponent;
};
class TLibraryGadget : public TLibraryThing {
  GW_CLASS(TLibraryGadget, TLibraryThing)

public:
  using TLibraryThing::TLibraryThing;
};
class TOtherWorld : public TComponent {
  GW_CLASS(TOtherWorld, TComponent)

public:
  using TComponent::TComponent;
};

GW_DEFINE_CLASS(TWidget) {}
GW_DEFINE_CLASS(TButtonWidget) {}
GW_DEFINE_CLASS(TLibraryThing) {}
GW_DEFINE_CLASS(TLibraryGadget) {}
GW_DEFINE_CLASS(TOtherWorld) {}

// Another class with a registered class's name.
namespace other {
class TWidget : public TComponent {
  GW_CLASS(TWidget, TComponent)

public:
  using TComponent::TComponent;
};
GW_DEFINE_CLASS(TWidget) {}
} // namespace other

class ClassRegistry : public ::testing::Test {
protected:
  void SetUp() override { ResetClassRegistry(); }
  void TearDown() override { ResetClassRegistry(); }
};

TEST_F(ClassRegistry, RegisteredClassesAndTheirAncestorsAreFoundByName) {
  RegisterClass(TButtonWidget::StaticClass());
  EXPECT_EQ(FindClass("tbuttonwidget"), TButtonWidget::StaticClass());
  EXPECT_EQ(GetClass("TWidget"), TWidget::StaticClass());
  EXPECT_EQ(GetClass("TComponent"), TComponent::StaticClass());
  EXPECT_EQ(GetClass("TPersistent"), TPersistent::StaticClass());
  EXPECT_EQ(GetClass("TObject"), nullptr);
  try {
    FindClass("TMissing");
    FAIL();
  } catch (const EClassNotFound& E) {
    EXPECT_STREQ(E.what(), "Class TMissing not found");
  }
  // A registered class creates its instances by name, as the reader does.
  TComponent Owner(nullptr);
  TComponent* Made = TComponentClass(FindClass("TButtonWidget")).Create(&Owner);
  EXPECT_EQ(Made->ClassType(), TButtonWidget::StaticClass());

  RegisterClass(TButtonWidget::StaticClass()); // again: nothing
  EXPECT_THROW(RegisterClass(other::TWidget::StaticClass()), EFilerError);
  UnRegisterClass(TButtonWidget::StaticClass());
  EXPECT_EQ(GetClass("TButtonWidget"), nullptr);
  EXPECT_EQ(GetClass("TWidget"), TWidget::StaticClass());

  RegisterClassAlias(TWidget::StaticClass(), "TOldWidget");
  EXPECT_EQ(FindClass("TOldWidget"), TWidget::StaticClass());
  UnRegisterClasses({TWidget::StaticClass()});
  EXPECT_EQ(GetClass("TOldWidget"), nullptr);
}

TEST_F(ClassRegistry, GroupsHideTheClassesOfInactiveGroups) {
  StartClassGroup(TWidget::StaticClass());
  GroupDescendentsWith(TLibraryThing::StaticClass(), TWidget::StaticClass());
  StartClassGroup(TOtherWorld::StaticClass());
  StartClassGroup(TOtherWorld::StaticClass()); // already started: nothing
  RegisterClasses(
      {TButtonWidget::StaticClass(), TLibraryGadget::StaticClass(), TOtherWorld::StaticClass()});

  EXPECT_EQ(ClassGroupOf(TButtonWidget::StaticClass()), TWidget::StaticClass());
  EXPECT_EQ(ClassGroupOf(TLibraryGadget::StaticClass()), TWidget::StaticClass());
  EXPECT_EQ(ClassGroupOf(TComponent::StaticClass()), TPersistent::StaticClass());
  TOtherWorld World(nullptr);
  EXPECT_EQ(ClassGroupOf(&World), TOtherWorld::StaticClass());
  EXPECT_EQ(ClassGroupOf(TObject::StaticClass()), nullptr);

  EXPECT_EQ(ActivateClassGroup(TWidget::StaticClass()), nullptr);
  EXPECT_NE(GetClass("TLibraryGadget"), nullptr);
  EXPECT_EQ(GetClass("TOtherWorld"), nullptr);
  EXPECT_NE(GetClass("TComponent"), nullptr); // the TPersistent group stays active

  EXPECT_EQ(ActivateClassGroup(TOtherWorld::StaticClass()), TWidget::StaticClass());
  EXPECT_EQ(GetClass("TButtonWidget"), nullptr);
  EXPECT_NE(GetClass("TOtherWorld"), nullptr);

  try {
    GroupDescendentsWith(TWidget::StaticClass(), TObject::StaticClass());
    FAIL();
  } catch (const EFilerError& E) {
    EXPECT_STREQ(E.what(), "TObject not in a class registration group");
  }
}

} // namespace
