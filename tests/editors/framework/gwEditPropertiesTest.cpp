// Editor properties without a control: change batches, assigned values
// through Assign, what a provider supplies and how it leaves, alignment,
// the in-place can-modify decision, validation hooks and form
// descriptions; the buttons collection and the alignment object they own.

#include <gtest/gtest.h>

#include "editors/framework/gwEditAlignment.h"
#include "editors/framework/gwEditProperties.h"
#include "gwEditTestKinds.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/FormText.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/Canvas.h"
#include "platform/rtl/StrUtils.h"

namespace {

struct TChangeCounter {
  TChangeCounter() = default;
  explicit TChangeCounter(TgwCustomEditProperties& P) { Watch(P); }
  void Watch(TgwCustomEditProperties& P) {
    P.SetOnPropertiesChanged(TNotifyEvent(this, &TChangeCounter::Changed));
  }
  void Changed(TObject* Sender) {
    ++Count;
    if (auto* P = dynamic_cast<TgwCustomEditProperties*>(Sender)) Depth = P->ChangeHandlerDepth();
  }
  void Validate(TObject*, Variant&, TCaption&, bool&) { ++Count; }
  Integer Count = 0;
  Integer Depth = -1;
};

} // namespace

// --- Buttons ------------------------------------------------------------------------

TEST(gwEditButtons, DefaultIsExclusiveWithinTheCollection) {
  TTestEditProperties Properties(nullptr);
  TChangeCounter Changes(Properties);
  TgwEditButtons* Buttons = Properties.Buttons();
  for (Integer I = 0; I < 3; ++I)
    Buttons->AddButton();
  Changes.Count = 0;
  Buttons->ButtonAt(0)->SetDefault(true);
  Buttons->ButtonAt(1)->SetDefault(true);
  EXPECT_FALSE(Buttons->ButtonAt(0)->Default());
  EXPECT_TRUE(Buttons->ButtonAt(1)->Default());
  EXPECT_FALSE(Buttons->ButtonAt(2)->Default());
  EXPECT_EQ(Changes.Count, 2);
  Buttons->ButtonAt(1)->SetDefault(true);
  EXPECT_EQ(Changes.Count, 2);
  Buttons->ButtonAt(1)->SetDefault(false);
  EXPECT_FALSE(Buttons->ButtonAt(1)->Default());
  EXPECT_EQ(Changes.Count, 3);
}

TEST(gwEditButtons, SettersReportOnlyRealChanges) {
  TTestEditProperties Properties(nullptr);
  TChangeCounter Changes(Properties);
  TgwEditButton* B = Properties.Buttons()->AddButton();
  EXPECT_EQ(B->Kind(), bkDown);
  EXPECT_EQ(B->ContentAlignment(), taCenter);
  EXPECT_TRUE(B->Enabled() && B->Visible() && B->Stretchable());
  EXPECT_EQ(B->TextColor(), clBtnText);
  struct Case {
    const char* Name;
    std::function<void()> Same, Other;
  } Cases[] = {
      {"Kind", [&] { B->SetKind(bkDown); }, [&] { B->SetKind(bkEllipsis); }},
      {"ContentAlignment", [&] { B->SetContentAlignment(taCenter); },
       [&] { B->SetContentAlignment(taLeftJustify); }},
      {"Enabled", [&] { B->SetEnabled(true); }, [&] { B->SetEnabled(false); }},
      {"Visible", [&] { B->SetVisible(true); }, [&] { B->SetVisible(false); }},
      {"LeftAlignment", [&] { B->SetLeftAlignment(false); }, [&] { B->SetLeftAlignment(true); }},
      {"Stretchable", [&] { B->SetStretchable(true); }, [&] { B->SetStretchable(false); }},
      {"Width", [&] { B->SetWidth(0); }, [&] { B->SetWidth(20); }},
      {"TextColor", [&] { B->SetTextColor(clBtnText); }, [&] { B->SetTextColor(clRed); }},
      {"Caption", [&] { B->SetCaption(""); }, [&] { B->SetCaption("&OK"); }},
  };
  for (const Case& C : Cases) {
    Changes.Count = 0;
    C.Same();
    EXPECT_EQ(Changes.Count, 0) << C.Name;
    C.Other();
    EXPECT_EQ(Changes.Count, 1) << C.Name;
  }
}

TEST(gwEditButtons, CaptionsLoseTheirHotKeyPrefix) {
  TgwEditButtons Buttons(nullptr, TgwEditButton::StaticClass());
  TgwEditButton* B = Buttons.AddButton();
  const std::pair<const char*, const char*> Cases[] = {
      {"&OK", "OK"}, {"A&&B", "A&B"}, {"Save &as", "Save as"}, {"", ""}, {"Plain", "Plain"}};
  for (auto [Caption, Visible] : Cases) {
    B->SetCaption(Caption);
    EXPECT_EQ(B->Caption(), Caption);
    EXPECT_EQ(B->VisibleCaption(), Visible) << Caption;
  }
}

TEST(gwEditButtons, WidthTakesEveryValueNegativeOnesToo) {
  TgwEditButtons Buttons(nullptr, TgwEditButton::StaticClass());
  TgwEditButton* B = Buttons.AddButton();
  for (Integer Width : {-5, -5, 10, -1, 0, 17}) {
    B->SetWidth(Width);
    EXPECT_EQ(B->Width(), Width);
  }
}

TEST(gwEditButtons, GlyphIsMadeOnFirstReadAndItsEditsAreChanges) {
  TTestEditProperties Properties(nullptr);
  TChangeCounter Changes(Properties);
  TgwEditButton* B = Properties.Buttons()->AddButton();
  EXPECT_FALSE(B->HasGlyph());
  EXPECT_FALSE(B->IsGlyphStored());
  TBitmap* Glyph = B->Glyph();
  ASSERT_NE(Glyph, nullptr);
  EXPECT_TRUE(B->HasGlyph());
  EXPECT_FALSE(B->IsGlyphStored());
  Changes.Count = 0;
  Glyph->SetSize(8, 8);
  EXPECT_GE(Changes.Count, 1);
  EXPECT_TRUE(B->IsGlyphStored());
  Changes.Count = 0;
  B->SetGlyph(nullptr);
  EXPECT_FALSE(B->HasGlyph());
  EXPECT_EQ(Changes.Count, 1);
}

TEST(gwEditButtons, AssignCopiesEverySettingInOneChange) {
  TTestEditProperties Source(nullptr), Target(nullptr);
  TgwEditButton* From = Source.Buttons()->AddButton();
  From->SetCaption("&Go");
  From->SetKind(bkText);
  From->SetContentAlignment(taRightJustify);
  From->SetEnabled(false);
  From->SetLeftAlignment(true);
  From->SetStretchable(false);
  From->SetTag(7);
  From->SetTextColor(clRed);
  From->SetVisible(false);
  From->SetWidth(-3);
  From->Glyph()->SetSize(5, 4);
  TChangeCounter Changes(Target);
  Target.Buttons()->Assign(Source.Buttons());
  EXPECT_EQ(Changes.Count, 1);
  TgwEditButton* To = Target.Buttons()->ButtonAt(0);
  EXPECT_EQ(To->Caption(), "&Go");
  EXPECT_EQ(To->VisibleCaption(), "Go");
  EXPECT_EQ(To->Kind(), bkText);
  EXPECT_EQ(To->ContentAlignment(), taRightJustify);
  EXPECT_FALSE(To->Enabled());
  EXPECT_TRUE(To->LeftAlignment());
  EXPECT_FALSE(To->Stretchable());
  EXPECT_EQ(To->Tag(), 7);
  EXPECT_EQ(To->TextColor(), clRed);
  EXPECT_FALSE(To->Visible());
  EXPECT_EQ(To->Width(), -3);
  EXPECT_EQ(To->Glyph()->Width(), 5);
  EXPECT_EQ(Target.Buttons()->VisibleCount(), 0);
}

TEST(gwEditButtonViewInfo, RepaintsOnlyWhatLooksDifferent) {
  TgwEditButtonViewInfo Old, New;
  New.Bounds = {10, 2, 27, 20};
  Old.Bounds = New.Bounds;
  EXPECT_TRUE(New.RepaintRegionSince(&Old)->IsEmpty());
  const std::function<void(TgwEditButtonViewInfo&)> Changes[] = {
      [](TgwEditButtonViewInfo& B) { B.State = ebstHot; },
      [](TgwEditButtonViewInfo& B) { B.Style = btsFlat; },
      [](TgwEditButtonViewInfo& B) { B.BackgroundColor = clRed; },
      [](TgwEditButtonViewInfo& B) { B.ThemeState = 2; },
  };
  for (const auto& Change : Changes) {
    TgwEditButtonViewInfo Changed;
    Changed.Assign(&New);
    Change(Changed);
    auto Region = Changed.RepaintRegionSince(&Old);
    EXPECT_FALSE(Region->IsEmpty());
    EXPECT_TRUE(Region->ContainsXY(10, 2));
    EXPECT_FALSE(Region->ContainsXY(27, 2));
  }
  // What Assign copies is what the comparison reads (and the bounds).
  TgwEditButtonViewInfo Copy;
  New.State = ebstPressed;
  New.Kind = bkText;
  Copy.Assign(&New);
  EXPECT_EQ(Copy.State, ebstPressed);
  EXPECT_EQ(Copy.Bounds, New.Bounds);
  EXPECT_EQ(Copy.Kind, bkDown);
}

// --- Alignment ----------------------------------------------------------------------

TEST(gwEditAlignment, HorzRemembersItWasAssigned) {
  TgwEditAlignment A(nullptr);
  TChangeCounter Counter;
  A.SetOnChanged(TNotifyEvent(&Counter, &TChangeCounter::Changed));
  const Integer& Notices = Counter.Count;
  EXPECT_EQ(A.Horz(), taLeftJustify);
  EXPECT_FALSE(A.HorzAssigned());
  A.SetHorz(taLeftJustify); // assigning the same value still assigns
  EXPECT_TRUE(A.HorzAssigned());
  EXPECT_EQ(Notices, 1);
  A.SetHorz(taLeftJustify);
  EXPECT_EQ(Notices, 1);
  A.ResetHorz();
  EXPECT_FALSE(A.HorzAssigned());
  EXPECT_EQ(A.Horz(), taLeftJustify);
  EXPECT_EQ(Notices, 2);
  A.SetVert(taTopJustify);
  EXPECT_EQ(Notices, 2);
  A.SetVert(taVCenter);
  EXPECT_TRUE(A.IsVertStored());
  EXPECT_EQ(Notices, 3);
  TgwEditAlignment B(nullptr);
  B.SetHorz(taCenter);
  A.Assign(&B);
  EXPECT_EQ(A.Vert(), taTopJustify);
  EXPECT_EQ(A.Horz(), taCenter);
  EXPECT_TRUE(A.HorzAssigned());
  EXPECT_EQ(Notices, 4);
}

// --- Change batches -----------------------------------------------------------------

TEST(gwEditProperties, UpdateBatchesRaiseOneChangeOrNone) {
  struct Case {
    const char* Name;
    std::function<void(TgwCustomEditProperties&)> Inside;
    Integer Expected;
  } Cases[] = {
      {"nothing", [](TgwCustomEditProperties&) {}, 0},
      {"same values", [](TgwCustomEditProperties& P) { P.SetAutoSelect(true); }, 0},
      {"one", [](TgwCustomEditProperties& P) { P.SetAutoSelect(false); }, 1},
      {"several",
       [](TgwCustomEditProperties& P) {
         P.SetAutoSelect(false);
         P.SetReadOnly(true);
         P.SetMaxValue(5);
         P.Buttons()->AddButton();
       },
       1},
      {"nested",
       [](TgwCustomEditProperties& P) {
         P.OpenUpdateBatch();
         P.SetTransparent(true);
         P.CloseUpdateBatch();
         P.SetButtonsViewStyle(bvsButtonsOnly);
       },
       1},
      {"closing without raising",
       [](TgwCustomEditProperties& P) {
         P.OpenUpdateBatch();
         P.SetTransparent(true);
         P.CloseUpdateBatch(false);
       },
       1},
  };
  for (const Case& C : Cases) {
    TTestEditProperties P(nullptr);
    TChangeCounter Changes(P);
    P.OpenUpdateBatch();
    C.Inside(P);
    EXPECT_EQ(Changes.Count, 0) << C.Name;
    P.CloseUpdateBatch();
    EXPECT_EQ(Changes.Count, C.Expected) << C.Name;
    P.CloseUpdateBatch(); // unbalanced: nothing
    EXPECT_EQ(Changes.Count, C.Expected) << C.Name;
  }
}

TEST(gwEditProperties, LockedChangesAreRememberedNotTold) {
  TTestEditProperties P(nullptr);
  TChangeCounter Changes(P);
  P.LockChangeNotify(true);
  EXPECT_TRUE(P.IsChangeSuppressed());
  P.SetAutoSelect(false);
  EXPECT_EQ(Changes.Count, 0);
  EXPECT_TRUE(P.ChangePending());
  P.LockChangeNotify(false);
  P.SetAutoSelect(true);
  EXPECT_EQ(Changes.Count, 1);
  // The handler runs with the depth counter raised.
  P.SetAutoSelect(false);
  EXPECT_EQ(Changes.Depth, 1);
  EXPECT_EQ(P.ChangeHandlerDepth(), 0);
}

namespace {

// Changes its properties while it is being destroyed.
class TDyingOwner : public TTestPropertiesOwner {
public:
  TDyingOwner(Integer& AChangesSeen, bool& APending)
      : TTestPropertiesOwner(nullptr), ChangesSeen(AChangesSeen), Pending(APending) {}
  ~TDyingOwner() override { BeginDestruction(); }
  void BeforeDestruction() override {
    TTestPropertiesOwner::BeforeDestruction();
    Properties()->SetAutoSelect(false);
    ChangesSeen = Changes;
    Pending = Properties()->ChangePending();
  }
  Integer& ChangesSeen;
  bool& Pending;
};

} // namespace

TEST(gwEditProperties, ChangesOfAnOwnerBeingDestroyedAreDropped) {
  Integer Seen = -1;
  bool Pending = false;
  delete new TDyingOwner(Seen, Pending);
  EXPECT_EQ(Seen, 0);
  EXPECT_TRUE(Pending);
}

// --- Assigned values ----------------------------------------------------------------

TEST(gwEditProperties, AssignCopiesAssignedValuesOnly) {
  // MaxValue, MinValue and ReadOnly: the target's own assignment goes
  // whenever the source has none.
  struct Case {
    bool SourceAssigned, TargetAssigned;
  } Cases[] = {{false, false}, {false, true}, {true, false}, {true, true}};
  for (const Case& C : Cases) {
    TTestEditProperties Source(nullptr), Target(nullptr);
    if (C.SourceAssigned) {
      Source.SetMaxValue(9);
      Source.SetMinValue(-9);
      Source.SetReadOnly(false);
    }
    if (C.TargetAssigned) {
      Target.SetMaxValue(3);
      Target.SetMinValue(-3);
      Target.SetReadOnly(true);
    }
    TChangeCounter Changes(Target);
    Target.Assign(&Source);
    EXPECT_LE(Changes.Count, 1);
    EXPECT_EQ(Target.AssignedValues()->MaxValue(), C.SourceAssigned);
    EXPECT_EQ(Target.AssignedValues()->MinValue(), C.SourceAssigned);
    EXPECT_EQ(Target.AssignedValues()->ReadOnly(), C.SourceAssigned);
    EXPECT_EQ(Target.MaxValue(), C.SourceAssigned ? 9 : 0);
    EXPECT_EQ(Target.MinValue(), C.SourceAssigned ? -9 : 0);
    EXPECT_FALSE(Target.ReadOnly());
  }
}

TEST(gwEditProperties, AssignCopiesSettingsEventsAndProvider) {
  TTestEditProperties Source(nullptr), Target(nullptr);
  TTestValuesProvider Provider(nullptr);
  gwAttachValuesProvider(&Source, &Provider);
  Source.SetAutoSelect(false);
  Source.SetBeepOnError(true);
  Source.SetClearKey(46);
  Source.SetClickKey(13);
  Source.SetImmediatePost(true);
  Source.SetUseLeftAlignmentOnEditing(false);
  Source.SetValidateOnEnter(true);
  Source.SetTransparent(true);
  Source.SetUseMouseWheel(false);
  Source.SetButtonsViewStyle(bvsButtonsAutoWidth);
  Source.Buttons()->AddButton()->SetKind(bkEllipsis);
  TChangeCounter Validations;
  Source.SetOnValidate(TgwEditValidateEvent(&Validations, &TChangeCounter::Validate));
  Target.Assign(&Source);
  EXPECT_FALSE(Target.AutoSelect());
  EXPECT_TRUE(Target.BeepOnError());
  EXPECT_EQ(Target.ClearKey(), 46);
  EXPECT_EQ(Target.ClickKey(), 13);
  EXPECT_TRUE(Target.ImmediatePost());
  EXPECT_FALSE(Target.UseLeftAlignmentOnEditing());
  EXPECT_TRUE(Target.ValidateOnEnter());
  EXPECT_TRUE(Target.Transparent());
  EXPECT_FALSE(Target.UseMouseWheel());
  EXPECT_EQ(Target.ButtonsViewStyle(), bvsButtonsAutoWidth);
  ASSERT_EQ(Target.Buttons()->Count(), 1);
  EXPECT_EQ(Target.Buttons()->ButtonAt(0)->Kind(), bkEllipsis);
  EXPECT_EQ(Target.ValuesProvider(), &Provider);
  Variant V;
  TCaption Text;
  bool Error = false;
  Target.OnValidate()(&Target, V, Text, Error);
  EXPECT_EQ(Validations.Count, 1);
  // The provider's alignment arrives unassigned.
  EXPECT_FALSE(Target.IsAlignmentStored());
}

// --- Provider -----------------------------------------------------------------------

TEST(gwEditDefaultValuesProvider, BaseAnswersInInterfaceOrder) {
  TgwCustomEditDefaultValuesProvider Base(nullptr);
  IgwEditDefaultValuesProvider* I = &Base;
  EXPECT_TRUE(I->AllowsEditMode());
  EXPECT_EQ(I->DefaultAlignment(), taLeftJustify);
  EXPECT_EQ(I->DefaultValueKind(), 3);
  EXPECT_TRUE(I->IsFieldModifiable());
  EXPECT_EQ(I->DefaultDisplayFormat(), "");
  EXPECT_EQ(I->DefaultEditFormat(), "");
  EXPECT_EQ(I->DefaultEditMask(), "");
  EXPECT_FALSE(I->IsFloatValue());
  EXPECT_EQ(I->DefaultMaxLength(), 0);
  EXPECT_EQ(I->DefaultMaxValue(), 0);
  EXPECT_EQ(I->DefaultMinValue(), 0);
  EXPECT_EQ(I->DefaultPrecision(), 15);
  EXPECT_FALSE(I->IsFieldReadOnly());
  EXPECT_FALSE(I->IsFieldRequired());
  EXPECT_EQ(I->ProviderObject(), &Base);
  EXPECT_FALSE(I->IsDataAware());
  EXPECT_FALSE(I->IsSpecialFieldKind());
  EXPECT_FALSE(I->IsCurrencyValue());
  EXPECT_TRUE(I->IsDataActive());
  EXPECT_FALSE(I->HasDisplayFormat(false));
  EXPECT_FALSE(I->HasEditMask());
  EXPECT_FALSE(I->HasSetTextHandler());
  EXPECT_TRUE(I->IsCharValid(U'x'));
  IgwEditDefaultValuesProvider* Found = nullptr;
  EXPECT_TRUE(Supports(static_cast<TObject*>(&Base), Found));
  EXPECT_EQ(Found, I);
}

TEST(gwEditProperties, UnassignedValuesComeFromTheProvider) {
  TTestEditProperties P(nullptr);
  EXPECT_EQ(P.MaxValue(), 0);
  EXPECT_EQ(P.MinValue(), 0);
  EXPECT_FALSE(P.ReadOnly());
  TTestValuesProvider Provider(nullptr);
  Provider.FieldReadOnly = true;
  gwAttachValuesProvider(&P, &Provider);
  EXPECT_EQ(P.MaxValue(), 100);
  EXPECT_EQ(P.MinValue(), -5);
  EXPECT_TRUE(P.ReadOnly());
  EXPECT_EQ(P.EffectiveHorzAlignment(), taRightJustify);
  P.SetMaxValue(0);
  P.SetReadOnly(false);
  EXPECT_EQ(P.MaxValue(), 0);
  EXPECT_FALSE(P.ReadOnly());
  EXPECT_EQ(P.MinValue(), -5);
}

TEST(gwEditProperties, ProviderDisplayFormatByFlagsAndEditing) {
  struct Case {
    Byte Flags;
    bool Editing, WithProvider, Expected, AskedEditing;
  } Cases[] = {
      {0, false, true, false, false},  {1, true, true, false, false},
      {1, false, false, false, false}, {1, false, true, true, true},
      {3, false, true, true, false},
  };
  for (const Case& C : Cases) {
    TTestEditProperties P(nullptr);
    TTestValuesProvider Provider(nullptr);
    P.FormatFlags = C.Flags;
    if (C.WithProvider) gwAttachValuesProvider(&P, &Provider);
    EXPECT_EQ(P.UsesProviderDisplayFormat(C.Editing), C.Expected) << int(C.Flags) << C.Editing;
    if (!Provider.AskedEditing.empty()) {
      EXPECT_EQ(Provider.AskedEditing.back(), C.AskedEditing) << int(C.Flags);
    }
  }
}

TEST(gwEditProperties, CanModifyInplaceTable) {
  enum TReadOnly { Unassigned, AssignedFalse, AssignedTrue };
  struct Case {
    TReadOnly ReadOnly;
    bool WithProvider, FieldReadOnly, Modifiable, EditMode, Expected;
  } Cases[] = {
      {Unassigned, false, false, false, false, true},
      {AssignedTrue, false, false, false, false, false},
      {AssignedFalse, true, true, false, false, true}, // explicit False wins over the field
      {Unassigned, true, true, true, true, false},     // read-only field
      {Unassigned, true, false, true, true, true},
      {Unassigned, true, false, false, true, false},
      {Unassigned, true, false, true, false, false},
      {AssignedTrue, true, false, true, true, false},
  };
  for (const Case& C : Cases) {
    TTestEditProperties P(nullptr);
    TTestValuesProvider Provider(nullptr);
    Provider.FieldReadOnly = C.FieldReadOnly;
    Provider.Modifiable = C.Modifiable;
    Provider.EditMode = C.EditMode;
    if (C.WithProvider) gwAttachValuesProvider(&P, &Provider);
    if (C.ReadOnly != Unassigned) P.SetReadOnly(C.ReadOnly == AssignedTrue);
    EXPECT_EQ(P.CanModifyInplace(), C.Expected)
        << C.ReadOnly << C.WithProvider << C.FieldReadOnly << C.Modifiable << C.EditMode;
  }
}

TEST(gwEditProperties, AFreedProviderLeavesEveryUser) {
  auto Provider = std::make_unique<TTestValuesProvider>(nullptr);
  TTestValuesProvider Other(nullptr);
  TTestEditProperties A(nullptr), B(nullptr), C(nullptr);
  gwAttachValuesProvider(&A, Provider.get());
  gwAttachValuesProvider(&B, Provider.get());
  gwAttachValuesProvider(&C, &Other);
  A.SetMaxValue(1);
  EXPECT_EQ(B.MaxValue(), 100);
  Provider.reset();
  EXPECT_EQ(A.ValuesProvider(), nullptr);
  EXPECT_EQ(B.ValuesProvider(), nullptr);
  EXPECT_EQ(C.ValuesProvider(), &Other);
  // They read their own values again.
  EXPECT_EQ(A.MaxValue(), 1);
  EXPECT_EQ(B.MaxValue(), 0);
  EXPECT_EQ(B.EffectiveHorzAlignment(), taLeftJustify);
}

namespace {

// Frees another properties object while the provider releases its users.
class TGreedyProperties : public TTestEditProperties {
public:
  using TTestEditProperties::TTestEditProperties;
  void DropValuesProvider() override {
    TTestEditProperties::DropValuesProvider();
    ++Drops;
    Victim.reset();
  }
  std::unique_ptr<TTestEditProperties> Victim;
  Integer Drops = 0;
};

} // namespace

TEST(gwEditProperties, UsersFreedDuringTheReleaseWalkAreSkipped) {
  for (bool VictimFirst : {false, true}) {
    TTestValuesProvider Provider(nullptr);
    auto Victim = std::make_unique<TTestEditProperties>(nullptr);
    TTestEditProperties* VictimPtr = Victim.get();
    TGreedyProperties Greedy(nullptr);
    if (VictimFirst) {
      Greedy.Victim = std::move(Victim);
    } else {
      // Made after the greedy one: later in the global list.
      Greedy.Victim = std::make_unique<TTestEditProperties>(nullptr);
      VictimPtr = Greedy.Victim.get();
      Victim.reset();
    }
    gwAttachValuesProvider(&Greedy, &Provider);
    gwAttachValuesProvider(VictimPtr, &Provider);
    Provider.ReleaseUsers();
    EXPECT_EQ(Greedy.Drops, 1);
    EXPECT_EQ(Greedy.Victim, nullptr);
    EXPECT_EQ(Greedy.ValuesProvider(), nullptr);
  }
}

TEST(gwEditProperties, GlobalListHoldsTheLiveObjects) {
  const std::size_t Before = gwEditPropertiesList().size();
  {
    TTestEditProperties A(nullptr);
    auto B = std::unique_ptr<TgwCustomEditProperties>(A.NewSameKind());
    EXPECT_EQ(B->ClassType(), TTestEditProperties::StaticClass());
    EXPECT_EQ(B->Owner(), nullptr);
    EXPECT_EQ(gwEditPropertiesList().size(), Before + 2);
    EXPECT_EQ(gwEditPropertiesList().back(), B.get());
  }
  EXPECT_EQ(gwEditPropertiesList().size(), Before);
}

// --- Alignment through the properties -----------------------------------------------

TEST(gwEditProperties, AlignmentShowsTheProviderUnlessAssigned) {
  TTestEditProperties P(nullptr);
  TTestValuesProvider Provider(nullptr);
  EXPECT_EQ(P.Alignment()->Horz(), taLeftJustify);
  gwAttachValuesProvider(&P, &Provider);
  EXPECT_EQ(P.Alignment()->Horz(), taRightJustify);
  EXPECT_FALSE(P.Alignment()->HorzAssigned());
  EXPECT_FALSE(P.IsAlignmentStored());
  // Changing the vertical alignment does not assign the horizontal one.
  TChangeCounter Changes(P);
  P.Alignment()->SetVert(taVCenter);
  EXPECT_EQ(Changes.Count, 1);
  EXPECT_TRUE(P.IsAlignmentStored());
  EXPECT_EQ(P.Alignment()->Vert(), taVCenter);
  EXPECT_FALSE(P.Alignment()->HorzAssigned());
  Provider.Alignment = taCenter;
  EXPECT_EQ(P.Alignment()->Horz(), taCenter);
  // Assigned: the own value, whatever the provider says.
  P.Alignment()->SetHorz(taLeftJustify);
  EXPECT_EQ(Changes.Count, 2);
  EXPECT_EQ(P.Alignment()->Horz(), taLeftJustify);
  P.ResetDefaults();
  EXPECT_EQ(P.Alignment()->Horz(), taCenter);
}

// --- Values, validation ---------------------------------------------------------------

TEST(gwEditProperties, ValuesCompareByTheirDisplayValues) {
  TTestEditProperties P(nullptr);
  EXPECT_TRUE(P.AreValuesEqual(1, 1.0));
  EXPECT_FALSE(P.AreValuesEqual(1, 2));
  EXPECT_TRUE(P.AreValuesEqual(Variant(String("abc")), Variant(String("abc"))));
  EXPECT_FALSE(P.AreValuesEqual(Null(), 0));
  // A text that is no number against a number is unequal, not an error.
  EXPECT_FALSE(P.AreValuesEqual(Variant(String("abc")), 5));
  EXPECT_EQ(P.ValidationErrorCaption(), "Invalid input value. Use escape key to abandon changes");
  EXPECT_EQ(P.ButtonCapabilityFlags(), 0u);
  P.Buttons()->AddButton();
  EXPECT_EQ(P.ButtonCapabilityFlags(), 32u);
}

TEST(gwEditProperties, WatchedComponentsAreForgottenWhenFreed) {
  TTestEditProperties P(nullptr);
  auto* Watched = new TComponent(nullptr);
  P.FreeNotificator()->Watch(Watched);
  delete Watched;
  ASSERT_EQ(P.Forgotten.size(), 1u);
  EXPECT_EQ(P.Forgotten[0], Watched);
}

// --- Form descriptions --------------------------------------------------------------

TEST(gwEditPropertiesStreaming, WrittenAndReadBackAlike) {
  ResetClassRegistry();
  RegisterClasses({TTestPropertiesOwner::StaticClass()});
  struct Case {
    const char* Name;
    std::function<void(TTestEditProperties&)> Set;
    std::vector<const char*> Present, Absent;
  } Cases[] = {
      {"defaults", [](TTestEditProperties&) {}, {}, {"ReadOnly", "Alignment", "MaxValue"}},
      {"assigned zero maximum",
       [](TTestEditProperties& P) { P.SetMaxValue(0); },
       {"AssignedValues.MaxValue = True"},
       {"Properties.MaxValue"}},
      {"assigned maximum",
       [](TTestEditProperties& P) { P.SetMaxValue(12.5); },
       {"MaxValue = 12.5"},
       {"AssignedValues.MaxValue"}},
      {"read-only false",
       [](TTestEditProperties& P) { P.SetReadOnly(false); },
       {"ReadOnly = False", "AssignedValues.ReadOnly = True"},
       {}},
      {"alignment",
       [](TTestEditProperties& P) {
         P.Alignment()->SetHorz(taCenter);
         P.Alignment()->SetVert(taBottomJustify);
       },
       {"Alignment.Horz = taCenter", "Alignment.Vert = taBottomJustify"},
       {}},
      {"vertical only",
       [](TTestEditProperties& P) { P.Alignment()->SetVert(taVCenter); },
       {"Alignment.Vert = taVCenter"},
       {"Alignment.Horz"}},
      {"settings and buttons",
       [](TTestEditProperties& P) {
         P.SetAutoSelect(false);
         P.SetClickKey(13);
         P.SetClearKey(46);
         P.SetUseLeftAlignmentOnEditing(false);
         TgwEditButton* B = P.Buttons()->AddButton();
         B->SetKind(bkText);
         B->SetCaption("&Go");
         B->SetWidth(-4);
         B->SetDefault(true);
         P.Buttons()->AddButton()->SetLeftAlignment(true);
       },
       {"AutoSelect = False", "ClickKey = 13", "Kind = bkText", "Width = -4",
        "UseLeftAlignmentOnEditing = False"},
       {}},
  };
  for (const Case& C : Cases) {
    TTestPropertiesOwner Source(nullptr);
    Source.SetName("Editor1");
    TTestValuesProvider Provider(nullptr);
    gwAttachValuesProvider(Source.Properties(), &Provider);
    C.Set(*Source.Properties());
    const String Text = WriteComponentToText(&Source);
    for (const char* Each : C.Present)
      EXPECT_NE(Text.find(Each), String::npos) << C.Name << ": " << Each << "\n" << Text;
    for (const char* Each : C.Absent)
      EXPECT_EQ(Text.find(Each), String::npos) << C.Name << ": " << Each << "\n" << Text;
    TTestPropertiesOwner Copy(nullptr);
    ReadComponentFromText(Text, &Copy);
    EXPECT_EQ(WriteComponentToText(&Copy), Text) << C.Name;
    TTestEditProperties* P = Source.Properties();
    TTestEditProperties* Q = Copy.Properties();
    EXPECT_EQ(Q->AssignedValues()->MaxValue(), P->AssignedValues()->MaxValue()) << C.Name;
    EXPECT_EQ(Q->AssignedValues()->ReadOnly(), P->AssignedValues()->ReadOnly()) << C.Name;
    EXPECT_EQ(Q->IsAlignmentStored(), P->IsAlignmentStored()) << C.Name;
    EXPECT_EQ(Q->Buttons()->Count(), P->Buttons()->Count()) << C.Name;
  }
  ResetClassRegistry();
}
