#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "core/gwLookAndFeelPainters.h"
#include "core/gwLookAndFeels.h"
#include "core/zbOffice11.h"
#include "core/zbThemeManager.h"
#include "core/zbUxTheme.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Application.h"
#include "platform/controls/Forms.h"
#include "platform/graphics/Colors.h"
#include "platform/rtl/PlatformVersion.h"
#include "platform/themes/FakeVisualStyles.h"
#include "platform/windows/HeadlessTesting.h"
#include "platform/windows/MessageLoop.h"
#include "platform/windows/WindowTree.h"

namespace {

// The look-and-feel units over a fake (or no) visual-style library.
class LookAndFeelUnits {
public:
  explicit LookAndFeelUnits(TFakeVisualStyles* Fake) {
    InstallVisualStyles(Fake);
    Units.Initialize();
  }
  ~LookAndFeelUnits() {
    Units.Finalize();
    InstallVisualStyles(nullptr);
    ResetSysColors();
  }

private:
  TUnitList Units{zbUxThemeUnit(), zbThemeManagerUnit(), zbOffice11Unit(),
                  gwLookAndFeelPaintersUnit(), gwLookAndFeelsUnit()};
};

// Records the notices of one look and feel; an optional action runs on each.
struct Notices {
  std::vector<TgwLookAndFeelValues> Seen;
  std::function<void()> Action;
  void Changed(TgwLookAndFeel*, TgwLookAndFeelValues Values) {
    Seen.push_back(Values);
    if (Action) Action();
  }
  void Watch(TgwLookAndFeel& L) {
    L.SetOnChanged(TgwLookAndFeelChangedEvent(this, &Notices::Changed));
  }
};

// A listener that is not a look and feel.
class Observer : public TgwOwnedInterfacedPersistent, public IgwLookAndFeelObserver {
public:
  Observer() : TgwOwnedInterfacedPersistent(nullptr) {}
  TObject* GetObject() override { return this; }
  void MasterChanged(TgwLookAndFeel*, TgwLookAndFeelValues) override {
    ++Count;
    if (Action) Action();
  }
  void MasterDestroying(TgwLookAndFeel*) override {}

  int Count = 0;
  std::function<void()> Action;
};

template <class T> TgwLookAndFeelPainterClass Painter() {
  return gwPainterClass<T>();
}

class LookAndFeel : public ::testing::Test {
protected:
  TFakeVisualStyles Fake;
  LookAndFeelUnits Units{nullptr};
  TgwLookAndFeel* Root() { return gwRootLookAndFeel(); }
};

TEST_F(LookAndFeel, TheRootStartsUltraFlatAndGoesWithTheUnit) {
  ASSERT_NE(Root(), nullptr);
  EXPECT_TRUE(Root()->IsRoot());
  EXPECT_EQ(Root()->Kind(), lfUltraFlat);
  EXPECT_FALSE(Root()->NativeStyle());
  EXPECT_EQ(Root()->SkinName(), "");
  EXPECT_EQ(Root()->ActivePainter(), Painter<TgwUltraFlatLookAndFeelPainter>());
  EXPECT_EQ(Root()->EffectiveMaster(), nullptr);
  TgwLookAndFeel Child(nullptr);
  EXPECT_EQ(Child.EffectiveMaster(), Root());
}

TEST_F(LookAndFeel, TheControllerChangesEveryFollowerOnceThroughAnyDepthOfMasters) {
  Notices NA, NB, NC;
  TgwLookAndFeelController Controller(nullptr);
  TgwLookAndFeel A(nullptr), B(nullptr), C(nullptr);
  B.AttachMaster(&A);
  C.AttachMaster(&B);
  NA.Watch(A);
  NB.Watch(B);
  NC.Watch(C);
  Controller.SetKind(lfOffice11);
  EXPECT_EQ(Controller.Kind(), lfOffice11);
  for (auto* Each : {&NA, &NB, &NC})
    EXPECT_EQ(Each->Seen, std::vector<TgwLookAndFeelValues>{{lfvKind}});
  for (auto* Each : {&A, &B, &C})
    EXPECT_EQ(Each->ActivePainter(), Painter<TgwOffice11LookAndFeelPainter>());
}

TEST_F(LookAndFeel, PainterTableByKind) {
  TgwLookAndFeel L(nullptr);
  const std::pair<TgwLookAndFeelKind, TgwLookAndFeelPainterClass> Table[] = {
      {lfFlat, Painter<TgwFlatLookAndFeelPainter>()},
      {lfStandard, Painter<TgwStandardLookAndFeelPainter>()},
      {lfUltraFlat, Painter<TgwUltraFlatLookAndFeelPainter>()},
      {lfOffice11, Painter<TgwOffice11LookAndFeelPainter>()}};
  for (const auto& [Kind, Expected] : Table) {
    L.SetKind(Kind);
    EXPECT_EQ(L.ActivePainter(), Expected);
    EXPECT_EQ(L.PainterForThemePart(totButton), Expected);
  }
  L.SetOverridePainter(Painter<TgwStandardLookAndFeelPainter>());
  EXPECT_EQ(L.ActivePainter(), Painter<TgwStandardLookAndFeelPainter>());
}

TEST_F(LookAndFeel, AnAssignedValueHidesTheMastersChanges) {
  struct Case {
    TgwLookAndFeelKind RootKind;
    size_t NoticesAfterClearing;
  };
  for (const Case& C : {Case{lfFlat, 0}, Case{lfOffice11, 1}}) {
    Notices N;
    TgwLookAndFeel L(nullptr);
    N.Watch(L);
    L.SetKind(lfFlat);
    N.Seen.clear();
    Root()->SetKind(C.RootKind);
    EXPECT_TRUE(N.Seen.empty());
    L.ClearAssignedValues();
    ASSERT_EQ(N.Seen.size(), C.NoticesAfterClearing);
    if (C.NoticesAfterClearing) {
      EXPECT_EQ(N.Seen[0], TgwLookAndFeelValues{lfvKind});
    }
    EXPECT_EQ(L.Kind(), C.RootKind);
    Root()->ClearAssignedValues();
  }
}

TEST_F(LookAndFeel, SettingTheInheritedValueMarksItAssignedWithoutANotice) {
  Notices N;
  TgwLookAndFeel L(nullptr);
  N.Watch(L);
  L.SetKind(lfUltraFlat);
  L.SetNativeStyle(false);
  L.SetSkinName("");
  EXPECT_TRUE(N.Seen.empty());
  EXPECT_EQ(L.AssignedValues(), gwAllLookAndFeelValues);
  L.SetSkinName("Blue");
  EXPECT_EQ(N.Seen, std::vector<TgwLookAndFeelValues>{{lfvSkinName}});
  L.SetSkinName("blue"); // case matters
  EXPECT_EQ(N.Seen.size(), 2u);
}

TEST_F(LookAndFeel, AssignedValuesAreNeverStoredAndValuesOnlyWhenAssigned) {
  TgwLookAndFeel L(nullptr);
  EXPECT_FALSE(IsStoredProp(&L, "AssignedValues"));
  EXPECT_FALSE(IsStoredProp(&L, "Kind"));
  L.SetKind(lfStandard);
  EXPECT_TRUE(IsStoredProp(&L, "Kind"));
  EXPECT_FALSE(IsStoredProp(&L, "NativeStyle"));
  EXPECT_FALSE(IsStoredProp(&L, "SkinName"));
  TgwLookAndFeelController Controller(nullptr);
  EXPECT_FALSE(IsStoredProp(&Controller, "SkinName"));
  Controller.SetSkinName("Blue");
  EXPECT_TRUE(IsStoredProp(&Controller, "SkinName"));
}

TEST_F(LookAndFeel, WithoutVisualStylesNativeStyleKeepsTheKindsPainter) {
  TgwLookAndFeel L(nullptr);
  L.SetNativeStyle(true);
  EXPECT_EQ(L.ActivePainter(), Painter<TgwUltraFlatLookAndFeelPainter>());
  EXPECT_EQ(L.PainterForThemePart(totButton), Painter<TgwUltraFlatLookAndFeelPainter>());
}

// The only system-colour notifier, which frees itself when told.
struct TSelfFreeingNotifier {
  TgwSystemPaletteChangedNotifier* Notifier = new TgwSystemPaletteChangedNotifier(false);
  TSelfFreeingNotifier() {
    Notifier->SetOnColorsChanged(TNotifyEvent(this, &TSelfFreeingNotifier::Fire));
  }
  void Fire(TObject*) { FreeAndNil(Notifier); }
};

TEST(LookAndFeelThemes, NativeStyleTakesTheVisualStylePainterWhereThemesOpen) {
  TFakeVisualStyles Fake;
  Fake.RefuseClass("Spin");
  Fake.SetThemeActive(false);
  LookAndFeelUnits Units(&Fake);
  TgwLookAndFeel L(nullptr);
  L.SetNativeStyle(true);
  EXPECT_EQ(L.ActivePainter(), Painter<TgwUltraFlatLookAndFeelPainter>());
  // Themes come on: the painter follows at the next notice.
  Fake.SetThemeActive(true);
  zbThemeChangedEventReceiver()->ThemeChanged();
  EXPECT_EQ(L.ActivePainter(), Painter<TgwUltraFlatLookAndFeelPainter>());
  gwSystemPaletteChangedListener()->SystemColorsChanged();
  EXPECT_EQ(L.ActivePainter(), Painter<TgwWinXPLookAndFeelPainter>());
  EXPECT_EQ(L.PainterForThemePart(totButton), Painter<TgwWinXPLookAndFeelPainter>());
  EXPECT_EQ(L.PainterForThemePart(totSpin), Painter<TgwUltraFlatLookAndFeelPainter>());
  EXPECT_EQ(L.PainterForThemeParts({totButton, totSpin}),
            Painter<TgwUltraFlatLookAndFeelPainter>());
  EXPECT_EQ(L.PainterForThemeParts({totButton, totHeader}), Painter<TgwWinXPLookAndFeelPainter>());
}

TEST_F(LookAndFeel, ControllersCountOnlyOnTheRoot) {
  auto* First = new TgwLookAndFeelController(nullptr);
  auto* Second = new TgwLookAndFeelController(nullptr);
  EXPECT_EQ(gwLookAndFeelControllerCount(), 2);
  First->SetKind(lfFlat);
  delete First;
  EXPECT_EQ(Root()->Kind(), lfFlat); // one left: kept
  // A controller may not listen to another look and feel.
  TgwLookAndFeel Other(nullptr);
  Other.AddChangeListener(Second);
  EXPECT_EQ(Other.ChangeListenerCount(), 0);
  Root()->AddChangeListener(Second); // no second entry
  EXPECT_EQ(gwLookAndFeelControllerCount(), 1);
  delete Second;
  EXPECT_EQ(gwLookAndFeelControllerCount(), 0);
  EXPECT_EQ(Root()->AssignedValues(), TgwLookAndFeelValues{});
  EXPECT_EQ(Root()->Kind(), lfUltraFlat);
}

TEST_F(LookAndFeel, AttachingAMasterNotifiesOnlyWhenAValueChanges) {
  Notices N;
  TgwLookAndFeel L(nullptr), SameAsRoot(nullptr), Flat(nullptr);
  Flat.SetKind(lfFlat);
  N.Watch(L);
  L.AttachMaster(nullptr);
  L.AttachMaster(Root());
  L.AttachMaster(&SameAsRoot);
  EXPECT_TRUE(N.Seen.empty());
  EXPECT_EQ(L.Master(), &SameAsRoot);
  L.AttachMaster(&Flat);
  EXPECT_EQ(N.Seen, std::vector<TgwLookAndFeelValues>{{lfvKind}});
  EXPECT_EQ(SameAsRoot.ChangeListenerCount(), 0);
  EXPECT_EQ(Flat.ChangeListenerCount(), 1);
}

TEST_F(LookAndFeel, AFreedMasterHandsItsChildrenBackToTheRoot) {
  Notices NA;
  auto* Master = new TgwLookAndFeel(nullptr);
  Master->SetKind(lfStandard);
  TgwLookAndFeel A(nullptr), B(nullptr);
  A.AttachMaster(Master);
  B.AttachMaster(Master);
  NA.Watch(A);
  delete Master;
  EXPECT_EQ(A.Master(), nullptr);
  EXPECT_EQ(B.Master(), nullptr);
  EXPECT_EQ(A.Kind(), lfUltraFlat);
  EXPECT_EQ(NA.Seen, std::vector<TgwLookAndFeelValues>{{lfvKind}});
  Root()->SetKind(lfOffice11);
  EXPECT_EQ(B.Kind(), lfOffice11);
}

TEST_F(LookAndFeel, AMasterWhoseChainLeadsBackIsRefused) {
  Notices NC;
  TgwLookAndFeel A(nullptr), B(nullptr), C(nullptr);
  B.AttachMaster(&A);
  C.AttachMaster(&B);
  A.AttachMaster(&A); // itself: nothing
  EXPECT_EQ(A.Master(), nullptr);
  for (TgwLookAndFeel* Closing : {&B, &C}) {
    try {
      A.AttachMaster(Closing);
      ADD_FAILURE() << "cycle accepted";
    } catch (const EInvalidOperation& E) {
      EXPECT_EQ(E.Message(),
                "A look and feel cannot take as its master a look and feel that depends on it");
    }
    EXPECT_EQ(A.Master(), nullptr);
  }
  // Still one change reaches each once.
  NC.Watch(C);
  Root()->SetKind(lfFlat);
  EXPECT_EQ(NC.Seen.size(), 1u);
  // Assigning from a look and feel whose master depends on this one.
  TgwLookAndFeel D(nullptr);
  D.AttachMaster(&C);
  A.SetKind(lfOffice11);
  EXPECT_THROW(A.Assign(&D), EInvalidOperation);
  EXPECT_EQ(A.Kind(), lfOffice11);
}

TEST_F(LookAndFeel, AssignCopiesValuesAndMasterWithOneNotice) {
  Notices N;
  TgwLookAndFeel Master(nullptr), Source(nullptr), Target(nullptr);
  Master.SetNativeStyle(true);
  Source.AttachMaster(&Master);
  Source.SetKind(lfStandard);
  N.Watch(Target);
  Target.Assign(&Source);
  EXPECT_EQ(Target.Master(), &Master);
  EXPECT_EQ(Target.AssignedValues(), TgwLookAndFeelValues{lfvKind});
  EXPECT_EQ(Target.Kind(), lfStandard);
  EXPECT_TRUE(Target.NativeStyle());
  EXPECT_EQ(N.Seen, std::vector<TgwLookAndFeelValues>({{lfvKind, lfvNativeStyle}}));
  EXPECT_THROW(Target.Assign(nullptr), EConvertError);
}

// --- Notices and handlers that change the listeners ---------------------------------

TEST_F(LookAndFeel, AListenerThatRemovesItselfDoesNotMakeTheNextOneMissOrRepeat) {
  Observer First, Second, Third;
  Root()->AddChangeListener(&First);
  Root()->AddChangeListener(&Second);
  Root()->AddChangeListener(&Third);
  First.Action = [&] { Root()->RemoveChangeListener(&First); };
  // The second removes the third (not told) and adds a new one (told next time).
  Observer Added;
  Second.Action = [&] {
    Root()->RemoveChangeListener(&Third);
    Root()->AddChangeListener(&Added);
  };
  Root()->SetKind(lfFlat);
  EXPECT_EQ(First.Count, 1);
  EXPECT_EQ(Second.Count, 1);
  EXPECT_EQ(Third.Count, 0);
  EXPECT_EQ(Added.Count, 0);
  Root()->SetKind(lfStandard);
  EXPECT_EQ(First.Count, 1);
  EXPECT_EQ(Second.Count, 2);
  EXPECT_EQ(Added.Count, 1);
  Root()->RemoveChangeListener(&Second);
  Root()->RemoveChangeListener(&Added);
}

TEST_F(LookAndFeel, AListenerThatAddsAListenerOnEveryNoticeEnds) {
  std::vector<std::unique_ptr<Observer>> Made;
  Observer Grower;
  Grower.Action = [&] {
    Made.push_back(std::make_unique<Observer>());
    Root()->AddChangeListener(Made.back().get());
  };
  Root()->AddChangeListener(&Grower);
  Root()->SetKind(lfFlat);
  EXPECT_EQ(Made.size(), 1u);
  EXPECT_EQ(Made[0]->Count, 0);
  Root()->RemoveChangeListener(&Grower);
  for (auto& Each : Made)
    Root()->RemoveChangeListener(Each.get());
}

TEST_F(LookAndFeel, AHandlerMayFreeTheLookAndFeelThatIsTellingIt) {
  Notices NChild, NLater;
  auto* Master = new TgwLookAndFeel(nullptr);
  TgwLookAndFeel* Doomed = Master;
  auto* Child = new TgwLookAndFeel(nullptr);
  TgwLookAndFeel Later(nullptr);
  Child->AttachMaster(Master);
  Later.AttachMaster(Master);
  NChild.Watch(*Child);
  NLater.Watch(Later);
  NChild.Action = [&] {
    FreeAndNil(Doomed);
    FreeAndNil(Child);
  };
  Master->SetKind(lfFlat);
  EXPECT_EQ(Doomed, nullptr);
  // The change, then the return to the root's kind as the master went.
  EXPECT_EQ(NChild.Seen.size(), 2u);
  EXPECT_EQ(Later.Master(), nullptr); // handed back to the root when the master went
}

TEST_F(LookAndFeel, FreeingControllersMastersAndChildrenInAnyOrder) {
  std::vector<int> Order = {0, 1, 2, 3};
  do {
    auto* Controller = new TgwLookAndFeelController(nullptr);
    auto* Master = new TgwLookAndFeel(nullptr);
    auto* ChildA = new TgwLookAndFeel(nullptr);
    auto* ChildB = new TgwLookAndFeel(nullptr);
    ChildA->AttachMaster(Master);
    ChildB->AttachMaster(ChildA);
    Controller->SetKind(lfOffice11);
    TObject* Objects[] = {Controller, Master, ChildA, ChildB};
    for (int Index : Order) {
      delete Objects[Index];
      Root()->SetKind(lfFlat);
      Root()->SetKind(lfStandard);
    }
    Root()->ClearAssignedValues();
  } while (std::next_permutation(Order.begin(), Order.end()));
  EXPECT_EQ(Root()->ChangeListenerCount(), 0);
  EXPECT_EQ(gwLookAndFeelControllerCount(), 0);
}

// --- System colours -------------------------------------------------------------------

TEST_F(LookAndFeel, SystemColourChangeRecomputesColoursThenPrimaryThenEachLookAndFeel) {
  std::vector<std::string> Log;
  struct Recorder {
    std::vector<std::string>* Log;
    std::string Name;
    void Fire(TObject*) {
      Log->push_back(Name + (zbOffice11Colors[0] == TColor(RGB(1, 2, 3)) ? " new" : " old"));
    }
  };
  Recorder Primary{&Log, "primary"}, Normal{&Log, "normal"};
  TgwSystemPaletteChangedNotifier PrimaryNotifier(true), NormalNotifier(false);
  PrimaryNotifier.SetOnColorsChanged(TNotifyEvent(&Primary, &Recorder::Fire));
  NormalNotifier.SetOnColorsChanged(TNotifyEvent(&Normal, &Recorder::Fire));
  Notices NA, NB;
  TgwLookAndFeel A(nullptr), B(nullptr);
  NA.Watch(A);
  NB.Watch(B);
  NB.Action = [&] { Log.push_back("B"); };
  NA.Action = [&] { Log.push_back("A"); };
  const Integer Face = COLOR_BTNFACE;
  const COLORREF NewFace = RGB(1, 2, 3);
  // The change is broadcast; the listener's window hears it once.
  SetSysColors(1, &Face, &NewFace);
  // Normal notifiers run from the last registered: B before A before the
  // test's own normal notifier before the root's, whose notice then reaches
  // its children.
  EXPECT_EQ(Log, (std::vector<std::string>{"primary new", "B", "A", "normal new", "A", "B"}));
  EXPECT_EQ(NA.Seen, (std::vector<TgwLookAndFeelValues>{{lfvNativeStyle}, {lfvNativeStyle}}));
}

TEST_F(LookAndFeel, AFollowerFreedByAnotherWhileTheMasterTellsThemIsSkipped) {
  TgwLookAndFeel Master(nullptr), First(nullptr), Last(nullptr);
  auto* Victim = new TgwLookAndFeel(nullptr);
  Notices NFirst, NVictim, NLast;
  First.AttachMaster(&Master);
  Victim->AttachMaster(&Master);
  Last.AttachMaster(&Master);
  NFirst.Watch(First);
  NVictim.Watch(*Victim);
  NLast.Watch(Last);
  NFirst.Action = [&] { FreeAndNil(Victim); };
  Master.SetKind(lfFlat);
  EXPECT_EQ(Victim, nullptr);
  EXPECT_TRUE(NVictim.Seen.empty());
  EXPECT_EQ(NLast.Seen, std::vector<TgwLookAndFeelValues>{{lfvKind}});
}

TEST_F(LookAndFeel, ASkinObserverFreedByAnotherIsNotTold) {
  struct TSkinObserver : TgwOwnedInterfacedPersistent, IgwSkinPainterObserver {
    TSkinObserver() : TgwOwnedInterfacedPersistent(nullptr) {
      gwExtendedStylePainters()->AddListener(this);
    }
    ~TSkinObserver() override { gwExtendedStylePainters()->RemoveListener(this); }
    void PainterChanged() override {
      ++Count;
      if (Action) Action();
    }
    int Count = 0;
    std::function<void()> Action;
  };
  TSkinObserver First;
  auto* Victim = new TSkinObserver;
  TSkinObserver Last;
  First.Action = [&] { FreeAndNil(Victim); };
  gwExtendedStylePainters()->RegisterPainter("Moss", Painter<TgwFlatLookAndFeelPainter>());
  EXPECT_EQ(Victim, nullptr);
  EXPECT_EQ(First.Count, 1);
  EXPECT_EQ(Last.Count, 1);
  gwExtendedStylePainters()->UnregisterPainter("Moss");
}

TEST_F(LookAndFeel, NotifiersFreedDuringASystemColourChangeAreSkipped) {
  Notices NA, NB;
  auto* A = new TgwLookAndFeel(nullptr);
  auto* B = new TgwLookAndFeel(nullptr);
  NA.Watch(*A);
  NB.Watch(*B);
  NB.Action = [&] { FreeAndNil(A); }; // B, registered later, runs first
  gwSystemPaletteChangedListener()->SystemColorsChanged();
  EXPECT_EQ(A, nullptr);
  EXPECT_TRUE(NA.Seen.empty());
  delete B;
}

TEST(LookAndFeelLifetime, TheLastNotifierFreedDuringTheWalkEndsTheListenerAfterIt) {
  TUnitList Units{zbOffice11Unit()};
  Units.Initialize();
  TSelfFreeingNotifier Self;
  TgwSystemPaletteChangedNotifier*& Only = Self.Notifier;
  gwSystemPaletteChangedListener()->SystemColorsChanged();
  EXPECT_EQ(Only, nullptr);
  EXPECT_EQ(gwSystemPaletteChangedListener(), nullptr);
  EXPECT_EQ(zbOffice11ExpandButtonBitmap(true), nullptr); // colours released
  Units.Finalize();
}

TEST(LookAndFeelLifetime, WithoutARootEverythingFallsBack) {
  TgwLookAndFeel Orphan(nullptr);
  EXPECT_EQ(gwRootLookAndFeel(), nullptr);
  EXPECT_EQ(Orphan.Kind(), lfUltraFlat);
  EXPECT_EQ(Orphan.EffectiveMaster(), nullptr);
  TgwLookAndFeelController Controller(nullptr);
  Controller.SetKind(lfFlat);
  EXPECT_EQ(Controller.Kind(), lfUltraFlat);
  EXPECT_FALSE(Controller.NativeStyle());
  EXPECT_EQ(Controller.SkinName(), "");
}

// --- Skins --------------------------------------------------------------------------------

TEST_F(LookAndFeel, ASkinNameFindsItsRegisteredPainterInAnyCase) {
  TgwLookAndFeel Master(nullptr), Child(nullptr);
  Child.AttachMaster(&Master);
  Master.SetSkinName("Lilac");
  EXPECT_EQ(Child.SkinPainter(), nullptr); // nothing registered
  gwExtendedStylePainters()->RegisterPainter("LILAC", Painter<TgwFlatLookAndFeelPainter>());
  Master.SetSkinName("lilac");
  EXPECT_EQ(Master.ActivePainter(), Painter<TgwFlatLookAndFeelPainter>());
  EXPECT_EQ(Child.ActivePainter(), Painter<TgwFlatLookAndFeelPainter>());
  EXPECT_TRUE(gwExtendedStylePainters()->HasListener(&Master));
  Child.SetNativeStyle(true); // no skin painter with native style
  EXPECT_EQ(Child.SkinPainter(), nullptr);
  EXPECT_FALSE(gwExtendedStylePainters()->HasListener(&Child));
  gwExtendedStylePainters()->UnregisterPainter("lilac");
  EXPECT_EQ(Master.ActivePainter(), Painter<TgwUltraFlatLookAndFeelPainter>());
  EXPECT_FALSE(gwExtendedStylePainters()->HasListener(&Master));
}

} // namespace

namespace {

// The application (whose handler takes what a window procedure raises) on a
// headless screen, under the look-and-feel units.
class SystemColourWindow : public ::testing::Test {
protected:
  SystemColourWindow() { InitControls(); }
  ~SystemColourWindow() override { DoneControls(); }
  Headless::TScreen Screen;
  std::unique_ptr<LookAndFeelUnits> Units = std::make_unique<LookAndFeelUnits>(nullptr);
};

TEST_F(SystemColourWindow, LivesWithTheListenerAndHearsEachBroadcastOnce) {
  auto* Notifier = new TgwSystemPaletteChangedNotifier(false);
  Integer Heard = 0;
  struct Counter {
    Integer* Heard;
    void Fire(TObject*) { ++*Heard; }
  } Count{&Heard};
  Notifier->SetOnColorsChanged(TNotifyEvent(&Count, &Counter::Fire));
  const HWND Window = gwSystemPaletteChangedListener()->Window();
  ASSERT_TRUE(IsWindow(Window));
  BroadcastSysColorChange();
  EXPECT_EQ(Heard, 1);
  delete Notifier;
  Units.reset(); // the root's notifier was the last one
  EXPECT_EQ(gwSystemPaletteChangedListener(), nullptr);
  EXPECT_FALSE(IsWindow(Window));
  BroadcastSysColorChange(); // nobody left to hear it
  EXPECT_EQ(Heard, 1);
}

TEST_F(SystemColourWindow, AFailingNotifierGoesToTheApplicationAndTheWindowStays) {
  struct Failing {
    Integer Calls = 0;
    void Fire(TObject*) {
      ++Calls;
      throw Exception("colours failed");
    }
  } Fail;
  TgwSystemPaletteChangedNotifier Notifier(true);
  Notifier.SetOnColorsChanged(TNotifyEvent(&Fail, &Failing::Fire));
  Application->ClearReportedExceptions();
  BroadcastSysColorChange();
  ASSERT_EQ(Application->ReportedExceptions().size(), 1u);
  EXPECT_EQ(Application->ReportedExceptions()[0], "colours failed");
  BroadcastSysColorChange();
  EXPECT_EQ(Fail.Calls, 2);
}

TEST(LookAndFeelWindows, TheLastNotifierFreedByTheBroadcastTakesTheWindowAlong) {
  TUnitList Units{zbOffice11Unit()};
  Units.Initialize();
  TSelfFreeingNotifier Self;
  TgwSystemPaletteChangedNotifier*& Only = Self.Notifier;
  const HWND Window = gwSystemPaletteChangedListener()->Window();
  BroadcastSysColorChange();
  EXPECT_EQ(Only, nullptr);
  EXPECT_EQ(gwSystemPaletteChangedListener(), nullptr);
  EXPECT_FALSE(IsWindow(Window));
  Units.Finalize();
}

TEST(LookAndFeelClassGroups, TheControllerIsGroupedWithForms) {
  ResetClassRegistry();
  LookAndFeelUnits Units(nullptr);
  EXPECT_EQ(ClassGroupOf(TgwLookAndFeelController::StaticClass()),
            ClassGroupOf(TForm::StaticClass()));
  EXPECT_EQ(ClassGroupOf(TgwLookAndFeelController::StaticClass()), TControl::StaticClass());
  ResetClassRegistry();
}

} // namespace
