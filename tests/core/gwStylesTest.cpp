#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <numeric>
#include <vector>

#include "core/gwStyles.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/FormText.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Controls.h"
#include "platform/controls/PropertyTypes.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/GraphicsObjects.h"

namespace {

// A styles collection that records announced indexes and paints with
// defaults of its own.
class TTestStyles : public TgwStyles {
  GW_CLASS(TTestStyles, TgwStyles)

public:
  explicit TTestStyles(TPersistent* AOwner) : TgwStyles(AOwner) { DefaultFont.SetHeight(-13); }
  void EnableBitmaps() { SetUseBitmaps(true); }

  void DefaultViewParamsFor(Integer Index, TObject* AData, TgwViewParams& AParams) override {
    TgwStyles::DefaultViewParamsFor(Index, AData, AParams);
    AParams.Color = clWindow;
    AParams.TextColor = clWindowText;
    AParams.Font = &DefaultFont;
    AParams.Bitmap = &DefaultBitmap;
  }

  std::vector<Integer> Changed;
  TFont DefaultFont;
  TBitmap DefaultBitmap;

protected:
  void StyleIndexChanged(Integer Index) override { Changed.push_back(Index); }
};
GW_DEFINE_CLASS(TTestStyles) {}

class TTestStylesSheet : public TgwCustomStyleSheet {
  GW_CLASS(TTestStylesSheet, TgwCustomStyleSheet)

public:
  using TgwCustomStyleSheet::TgwCustomStyleSheet;
  TgwCustomStylesClass StylesClassOf() const override {
    return TgwCustomStylesClass(TTestStyles::StaticClass());
  }
  TTestStyles* TestStyles() { return static_cast<TTestStyles*>(Styles()); }
};
GW_DEFINE_CLASS(TTestStylesSheet) {}

// A component owning one styles collection (what a grid view is to its styles).
class TTestView : public TComponent {
  GW_CLASS(TTestView, TComponent)

public:
  explicit TTestView(TComponent* AOwner)
      : TComponent(AOwner), Styles(std::make_unique<TTestStyles>(this)) {}
  std::unique_ptr<TTestStyles> Styles;
};
GW_DEFINE_CLASS(TTestView) {}

struct TStylesFixture : ::testing::Test {
  TComponent Form{nullptr};
  TgwStyleRepository* Repository = new TgwStyleRepository(&Form);

  TgwStyle* NewStyle() {
    return static_cast<TgwStyle*>(
        Repository->AddNewStyleOwnedBy(TgwCustomStyleClass(TgwStyle::StaticClass()), &Form));
  }
  TTestStylesSheet* NewSheet() {
    return static_cast<TTestStylesSheet*>(Repository->AddNewStyleSheetOwnedBy(
        TgwCustomStyleSheetClass(TTestStylesSheet::StaticClass()), &Form));
  }
};

// --- Style values -------------------------------------------------------------------

struct TListenerProbe : IgwStyleListener {
  Integer Changes = 0;
  Integer Removals = 0;
  void StyleChanged(TgwCustomStyle*) override { ++Changes; }
  void StyleRemoved(TgwCustomStyle* AStyle) override {
    ++Removals;
    AStyle->DetachListener(this);
  }
};

using gwStyleValues = TStylesFixture;

TEST_F(gwStyleValues, ColoursAssignAndUnassign) {
  TgwStyle* Style = NewStyle();
  TListenerProbe Probe;
  Style->AttachListener(&Probe);
  Style->AttachListener(&Probe); // once only
  EXPECT_EQ(Style->ListenerCount(), 1);

  Style->SetColor(clRed);
  EXPECT_TRUE(Style->IsValueAssigned(svColor));
  Style->SetColor(clDefault);
  EXPECT_FALSE(Style->IsValueAssigned(svColor));
  EXPECT_EQ(Probe.Changes, 2);
  Style->SetColor(clDefault); // unchanged: no notice
  EXPECT_EQ(Probe.Changes, 2);

  Style->SetTextColor(clBlue);
  EXPECT_EQ(Style->AssignedValues(), TgwStyleValues{svTextColor});
  Style->SetAssignedValues({svTextColor});
  EXPECT_EQ(Probe.Changes, 3);
  Style->SetAssignedValues({});
  EXPECT_EQ(Probe.Changes, 4);

  Style->Font()->SetHeight(-20);
  EXPECT_TRUE(Style->IsValueAssigned(svFont));
  Style->ResetValues();
  EXPECT_TRUE(Style->AssignedValues().Empty());
  EXPECT_EQ(Style->Color(), clDefault);
  EXPECT_EQ(Style->TextColor(), clDefault);
  EXPECT_EQ(Style->Font()->Height(), -20); // the font stays

  delete Style;
  EXPECT_EQ(Probe.Removals, 1);
}

// Listens while it exists; an optional action runs on each change.
struct TActingListener final : IgwStyleListener {
  explicit TActingListener(TgwCustomStyle* AStyle) : Style(AStyle) { Style->AttachListener(this); }
  ~TActingListener() {
    if (Style) Style->DetachListener(this);
  }
  void StyleChanged(TgwCustomStyle*) override {
    ++Changes;
    if (Action) Action();
  }
  void StyleRemoved(TgwCustomStyle* AStyle) override {
    AStyle->DetachListener(this);
    Style = nullptr;
  }
  TgwCustomStyle* Style;
  Integer Changes = 0;
  std::function<void()> Action;
};

TEST_F(gwStyleValues, AListenerFreedByAnotherWhileTheStyleTellsThemIsSkipped) {
  TgwStyle* Style = NewStyle();
  // Told from the last attached to the first.
  TActingListener Last(Style);
  auto* Victim = new TActingListener(Style);
  TActingListener First(Style);
  First.Action = [&] {
    delete Victim;
    Victim = nullptr;
  };
  Style->SetColor(clRed);
  EXPECT_EQ(Victim, nullptr);
  EXPECT_EQ(First.Changes, 1);
  EXPECT_EQ(Last.Changes, 1);
  EXPECT_EQ(Style->ListenerCount(), 2);
}

TEST_F(gwStyleValues, BitmapAssignedWhileNotEmpty) {
  TgwStyle* Style = NewStyle();
  TBitmap Picture;
  Picture.SetSize(4, 3);
  Style->SetBitmap(&Picture);
  EXPECT_TRUE(Style->IsValueAssigned(svBitmap));
  EXPECT_EQ(Style->Bitmap()->Width(), 4);
  TBitmap Empty;
  Style->SetBitmap(&Empty);
  EXPECT_FALSE(Style->IsValueAssigned(svBitmap));
}

TEST_F(gwStyleValues, AssignCopiesExactlyTheAssignedValues) {
  TgwStyle* Source = NewStyle();
  TgwStyle* Dest = NewStyle();
  Source->SetColor(clRed);
  Source->Font()->SetHeight(-15);
  Source->SetAssignedValues({svColor}); // font set but not assigned
  Dest->SetTextColor(clGreen);
  Dest->Assign(Source);
  EXPECT_EQ(Dest->AssignedValues(), TgwStyleValues{svColor});
  EXPECT_EQ(Dest->Color(), clRed);
  EXPECT_EQ(Dest->Font()->Height(), -15);
  EXPECT_EQ(Dest->TextColor(), clDefault);
}

// --- Collections and sheets ---------------------------------------------------------

using gwStylesCollection = TStylesFixture;

TEST_F(gwStylesCollection, OwnStylesSortedAndSheetFallback) {
  TTestView View(&Form);
  TTestStyles& Styles = *View.Styles;
  TgwStyle* A = NewStyle();
  TgwStyle* B = NewStyle();
  Styles.SetStyle(5, A);
  Styles.SetStyle(1, B);
  Styles.SetStyle(3, A);
  ASSERT_EQ(Styles.ItemCount(), 3);
  EXPECT_EQ(Styles.ItemAt(0).Index, 1);
  EXPECT_EQ(Styles.ItemAt(2).Index, 5);
  EXPECT_EQ(Styles.Changed, (std::vector<Integer>{5, 1, 3}));
  EXPECT_EQ(A->ListenerCount(), 1);

  Styles.SetStyle(5, B); // A still serves index 3: still listened to
  A->SetColor(clRed);
  EXPECT_EQ(Styles.Changed.back(), 3);
  Styles.SetStyle(3, nullptr);
  EXPECT_EQ(A->ListenerCount(), 0);
  EXPECT_EQ(Styles.StyleAt(3), nullptr);

  TTestStylesSheet* Sheet = NewSheet();
  TgwStyle* SheetStyle = NewStyle();
  Sheet->Styles()->SetStyle(3, SheetStyle);
  Styles.Changed.clear();
  Styles.SetStyleSheet(Sheet);
  EXPECT_EQ(Styles.Changed, std::vector<Integer>{3});
  EXPECT_EQ(Styles.StyleAt(3), SheetStyle);
  EXPECT_EQ(Styles.ItemCount(), 2);
  Styles.SetStyle(3, SheetStyle); // already what index 3 answers: nothing
  EXPECT_EQ(Styles.ItemCount(), 2);

  // While the owning component is written only own styles are visible.
  View.IncludeState(csWriting);
  EXPECT_EQ(Styles.StyleAt(3), nullptr);
  View.ExcludeState(csWriting);

  Styles.SetStyle(3, A);
  EXPECT_EQ(Styles.StyleAt(3), A);
  // A change in the sheet reaches the collections using it.
  Styles.Changed.clear();
  Sheet->Styles()->SetStyle(7, SheetStyle);
  EXPECT_EQ(Styles.Changed, std::vector<Integer>{7});
  SheetStyle->SetColor(clBlue);
  EXPECT_EQ(Styles.Changed, (std::vector<Integer>{7, 3, 7}));
}

// Styles that run an action when one of their indexes changes.
class TActingStyles : public TTestStyles {
public:
  using TTestStyles::TTestStyles;
  std::function<void()> Action;

protected:
  void StyleIndexChanged(Integer Index) override {
    TTestStyles::StyleIndexChanged(Index);
    if (Action) Action();
  }
};

TEST_F(gwStylesCollection, AUserFreedByAnotherWhileTheSheetTellsThemIsSkipped) {
  TTestStylesSheet* Sheet = NewSheet();
  TActingStyles First(nullptr);
  auto* Victim = new TTestStyles(nullptr);
  TTestStyles Last(nullptr);
  for (TgwCustomStyles* Each : std::initializer_list<TgwCustomStyles*>{&First, Victim, &Last})
    Each->SetStyleSheet(Sheet);
  First.Action = [&] {
    delete Victim;
    Victim = nullptr;
  };
  Sheet->Styles()->SetStyle(3, NewStyle());
  EXPECT_EQ(Victim, nullptr);
  EXPECT_EQ(Last.Changed, std::vector<Integer>{3});
  EXPECT_EQ(Sheet->UserCount(), 2);
}

TEST_F(gwStylesCollection, UnacceptableSheetsAreIgnored) {
  TTestStylesSheet* First = NewSheet();
  TTestStylesSheet* Second = NewSheet();
  auto* OtherKind = static_cast<TgwCustomStyleSheet*>(
      Repository->AddNewStyleSheet(TgwCustomStyleSheetClass(TgwCustomStyleSheet::StaticClass())));
  TTestView View(&Form);

  View.Styles->SetStyleSheet(OtherKind); // holds TgwCustomStyles, not TTestStyles
  EXPECT_EQ(View.Styles->StyleSheet(), nullptr);

  First->Styles()->SetStyleSheet(Second);
  EXPECT_EQ(First->Styles()->StyleSheet(), Second);
  Second->Styles()->SetStyleSheet(First); // would close a cycle
  EXPECT_EQ(Second->Styles()->StyleSheet(), nullptr);
  First->Styles()->SetStyleSheet(First); // its own sheet
  EXPECT_EQ(First->Styles()->StyleSheet(), Second);

  View.Styles->SetStyleSheet(First);
  EXPECT_EQ(First->UserCount(), 1);
  EXPECT_EQ(Second->UserCount(), 1);
}

TEST_F(gwStylesCollection, SheetSwitchAnnouncesBothChainsOnce) {
  TTestStylesSheet* Old = NewSheet();
  TTestStylesSheet* Base = NewSheet();
  TTestStylesSheet* New = NewSheet();
  TgwStyle* S = NewStyle();
  Old->Styles()->SetStyle(4, S);
  Old->Styles()->SetStyle(2, S);
  Base->Styles()->SetStyle(9, S);
  Base->Styles()->SetStyle(4, S);
  New->Styles()->SetStyle(6, S);
  New->Styles()->SetStyleSheet(Base);
  TTestView View(&Form);
  View.Styles->SetStyleSheet(Old);
  View.Styles->Changed.clear();
  View.Styles->SetStyleSheet(New);
  EXPECT_EQ(View.Styles->Changed, (std::vector<Integer>{2, 4, 6, 9}));
  EXPECT_EQ(View.Styles->StyleAt(9), S);
  EXPECT_EQ(Old->UserCount(), 0);
}

TEST_F(gwStylesCollection, DestroyedStyleLeavesEveryCollection) {
  TTestView First(&Form), Second(&Form);
  TgwStyle* Style = NewStyle();
  First.Styles->SetStyle(1, Style);
  First.Styles->SetStyle(5, Style);
  Second.Styles->SetStyle(5, Style);
  First.Styles->Changed.clear();
  Second.Styles->Changed.clear();
  delete Style;
  EXPECT_EQ(First.Styles->ItemCount(), 0);
  EXPECT_EQ(Second.Styles->ItemCount(), 0);
  std::vector<Integer> FirstChanged = First.Styles->Changed;
  std::sort(FirstChanged.begin(), FirstChanged.end());
  EXPECT_EQ(FirstChanged, (std::vector<Integer>{1, 5}));
  EXPECT_EQ(Second.Styles->Changed, std::vector<Integer>{5});
  EXPECT_EQ(Repository->StyleCount(), 0);
}

TEST_F(gwStylesCollection, InheritedFormUsesItsOwnStyleOfTheSameName) {
  TComponent BaseForm(nullptr);
  auto* BaseStyle = new TgwStyle(&BaseForm);
  BaseStyle->SetName("Style1");
  auto* Unnamed = new TgwStyle(&BaseForm);

  TTestView Inherited(nullptr); // TTestView descends from TComponent
  auto* OwnStyle = new TgwStyle(&Inherited);
  OwnStyle->SetName("Style1");
  Inherited.Styles->SetStyle(0, BaseStyle);
  EXPECT_EQ(Inherited.Styles->StyleAt(0), OwnStyle);
  Inherited.Styles->SetStyle(1, Unnamed); // no name: taken as it is
  EXPECT_EQ(Inherited.Styles->StyleAt(1), Unnamed);
  OwnStyle->SetName("Other");
  Inherited.Styles->SetStyle(2, BaseStyle); // no counterpart: nothing
  EXPECT_EQ(Inherited.Styles->StyleAt(2), nullptr);
  delete Unnamed;
}

// --- View parameters ----------------------------------------------------------------

using gwViewParams = TStylesFixture;

TEST_F(gwViewParams, ResolutionOrder) {
  TTestView View(&Form);
  TgwStyle* Given = NewStyle();
  TgwStyle* Indexed = NewStyle();
  Given->SetColor(clRed);
  Indexed->SetColor(clGreen);
  Indexed->Font()->SetHeight(-20);
  View.Styles->SetStyle(2, Indexed);

  const struct {
    bool Bitmaps;
    TgwStyle* GivenStyle;
    TColor Color;
    TFont* Font;
    TColor TextColor;
    TBitmap* Bitmap;
  } Cases[] = {
      {false, Given, clRed, Indexed->Font(), clWindowText, nullptr},
      {false, nullptr, clGreen, Indexed->Font(), clWindowText, nullptr},
      {true, Given, clRed, Indexed->Font(), clWindowText, &View.Styles->DefaultBitmap},
  };
  for (const auto& C : Cases) {
    if (C.Bitmaps) View.Styles->EnableBitmaps();
    TgwViewParams Params;
    View.Styles->ResolveViewParams(2, nullptr, C.GivenStyle, Params);
    EXPECT_EQ(Params.Color, C.Color);
    EXPECT_EQ(Params.Font, C.Font);
    EXPECT_EQ(Params.TextColor, C.TextColor);
    EXPECT_EQ(Params.Bitmap, C.Bitmap);
  }
  EXPECT_EQ(View.Styles->MaxDefaultIndex(), 2);

  // A style that assigns everything needs no defaults.
  Indexed->SetTextColor(clBlack);
  TBitmap Picture;
  Picture.SetSize(2, 2);
  Indexed->SetBitmap(&Picture);
  TgwViewParams Params;
  View.Styles->ResolveViewParams(2, nullptr, nullptr, Params);
  EXPECT_EQ(Params.Bitmap, Indexed->Bitmap());
  EXPECT_EQ(View.Styles->StyleBitmapAt(2), Indexed->Bitmap());
  EXPECT_EQ(View.Styles->StyleBitmapAt(3), nullptr);

  // Unstyled index: all defaults.
  View.Styles->ResolveViewParams(8, nullptr, nullptr, Params);
  EXPECT_EQ(Params.Font, &View.Styles->DefaultFont);
  EXPECT_EQ(View.Styles->MaxDefaultIndex(), 8);
}

TEST_F(gwViewParams, MergeLayersStylesFirstWins) {
  TgwStyle* Top = NewStyle();
  TgwStyle* Below = NewStyle();
  Top->SetTextColor(clRed);
  Below->SetTextColor(clBlue);
  Below->SetColor(clYellow);
  Below->Font()->SetHeight(-9);
  TgwViewParams Params;
  TgwStyleValues Taken;
  Taken = gwMergeStyleIntoViewParams(Top, Taken, Params);
  Taken = gwMergeStyleIntoViewParams(nullptr, Taken, Params);
  Taken = gwMergeStyleIntoViewParams(Below, Taken, Params);
  EXPECT_EQ(Taken, (TgwStyleValues{svColor, svFont, svTextColor}));
  EXPECT_EQ(Params.TextColor, clRed);
  EXPECT_EQ(Params.Color, clYellow);
  EXPECT_EQ(Params.Font, Below->Font());
  EXPECT_EQ(Params.Bitmap, nullptr);
}

TEST_F(gwViewParams, DefaultFontChangeReachesPartsThatFollowIt) {
  TTestView View(&Form);
  TgwStyle* WithFont = NewStyle();
  WithFont->Font()->SetHeight(-30);
  View.Styles->SetStyle(1, WithFont);
  TgwViewParams Params;
  View.Styles->ResolveViewParams(3, nullptr, nullptr, Params);
  View.Styles->Changed.clear();
  View.Styles->FontChanged(&View.Styles->DefaultFont);
  EXPECT_EQ(View.Styles->Changed, (std::vector<Integer>{0, 2, 3}));
  View.Styles->Changed.clear();
  TFont Other;
  View.Styles->FontChanged(&Other);
  EXPECT_TRUE(View.Styles->Changed.empty());
}

// --- Sheets and repository ----------------------------------------------------------

using gwStyleSheets = TStylesFixture;

TEST_F(gwStyleSheets, CaptionFallsBackOnTheName) {
  TTestStylesSheet* Sheet = NewSheet();
  Sheet->SetName("Sheet1");
  EXPECT_EQ(Sheet->Caption(), "Sheet1");
  Sheet->SetCaption("Blue rows");
  EXPECT_TRUE(Sheet->IsCaptionStored());
  Sheet->SetCaption("SHEET1");
  EXPECT_FALSE(Sheet->IsCaptionStored());
  EXPECT_EQ(Sheet->Caption(), "Sheet1");

  TTestStylesSheet* Copy = NewSheet();
  TTestStylesSheet* Base = NewSheet();
  Sheet->SetCaption("Copied");
  Sheet->Styles()->SetStyleSheet(Base);
  Copy->Assign(Sheet);
  EXPECT_EQ(Copy->Caption(), "Copied");
  EXPECT_EQ(Copy->Styles()->StyleSheet(), Base);
}

TEST_F(gwStyleSheets, ScaleValueTable) {
  const struct {
    bool Scalable;
    Integer Stored, Value, Expected;
  } Cases[] = {
      {true, 120, -14, -11}, // MulDiv(-14, 96, 120) = -11.2
      {true, 72, -11, -15},  // -14.67 rounds to -15
      {true, 96, -11, -11},  // same resolution
      {true, 0, -11, -11},   // nothing stored
      {false, 120, -14, -14},
  };
  for (const auto& C : Cases) {
    TgwStyleRepository Repo(nullptr);
    Repo.SetScalable(C.Scalable);
    const String Text =
        "object Repo: TgwStyleRepository\n  PixelsPerInch = " + std::to_string(C.Stored) +
        "\nend\n";
    if (C.Stored != 0) ReadComponentFromText(Text, &Repo);
    Repo.SetScalable(C.Scalable);
    EXPECT_EQ(Repo.ScaleValue(C.Value), C.Expected) << C.Stored;
  }
}

TEST_F(gwStyleSheets, DesignerLinksNameTheOwnersOfSheetStyles) {
  TComponent OtherForm(nullptr);
  auto* Sheet = new TTestStylesSheet(&Form);
  auto* Foreign = new TgwStyle(&OtherForm);
  Sheet->Styles()->SetStyle(0, NewStyle());
  Sheet->Styles()->SetStyle(1, Foreign);
  Sheet->Styles()->SetStyle(2, new TgwStyle(&OtherForm));
  Sheet->SetDesigning(true);
  Sheet->RefreshDesignerLinks();
  EXPECT_EQ(Sheet->FakeComponentLink1(), &OtherForm);
  EXPECT_EQ(Sheet->FakeComponentLink2(), nullptr);
}

// --- Destruction in any order -----------------------------------------------------

struct TAliveSet {
  std::vector<TComponent*> Alive;
  void Freed(TComponent* AComponent) { std::erase(Alive, AComponent); }
  bool Contains(TComponent* AComponent) const {
    return std::find(Alive.begin(), Alive.end(), AComponent) != Alive.end();
  }
};

TEST(gwStylesLifetime, AnyDestructionOrderIsSafe) {
  std::vector<Integer> Order(5);
  std::iota(Order.begin(), Order.end(), 0);
  Integer Runs = 0;
  do {
    auto* Form = new TComponent(nullptr);
    auto* Repository = new TgwStyleRepository(Form);
    auto* Style =
        Repository->AddNewStyleOwnedBy(TgwCustomStyleClass(TgwStyle::StaticClass()), Form);
    auto* OwnStyle = Repository->AddNewStyle(TgwCustomStyleClass(TgwStyle::StaticClass()));
    auto* Sheet = static_cast<TTestStylesSheet*>(Repository->AddNewStyleSheetOwnedBy(
        TgwCustomStyleSheetClass(TTestStylesSheet::StaticClass()), Form));
    auto* View = new TTestView(Form);
    Sheet->Styles()->SetStyle(1, Style);
    Sheet->Styles()->SetStyle(2, OwnStyle);
    View->Styles->SetStyle(1, OwnStyle);
    View->Styles->SetStyle(3, Style);
    View->Styles->SetStyleSheet(Sheet);
    TgwObjectLinkGuard SheetLink(Sheet);

    // Which of them are still alive, as free notifications tell.
    TAliveSet Set;
    Set.Alive = {Repository, Style, Sheet, View, Form};
    const std::vector<TComponent*> Targets = Set.Alive;
    TgwFreeNotificator Notificator;
    Notificator.OnFreeNotification = TgwFreeNotificationEvent(&Set, &TAliveSet::Freed);
    for (TComponent* Target : Targets)
      Notificator.Watch(Target);
    for (Integer Which : Order)
      if (Set.Contains(Targets[Which])) delete Targets[Which];
    EXPECT_TRUE(Set.Alive.empty());
    EXPECT_FALSE(SheetLink.Alive());
    ++Runs;
  } while (std::next_permutation(Order.begin(), Order.end()));
  EXPECT_EQ(Runs, 120);
}

// --- Streaming ----------------------------------------------------------------------

class TTestStyleForm : public TComponent {
  GW_CLASS(TTestStyleForm, TComponent)

public:
  using TComponent::TComponent;
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override {
    for (Integer I = 0; I < ComponentCount(); ++I)
      if (!Components(I)->HasParent()) Proc(Components(I));
    (void)Root;
  }
};
GW_DEFINE_CLASS(TTestStyleForm) {}

TEST(gwStylesStreaming, RepositoryWithStylesAndSheetsRoundTrips) {
  // The colour names a program's controls unit knows.
  struct TColourNames {
    TColourNames() { RegisterControlIdents(); }
    ~TColourNames() { UnregisterControlIdents(); }
  } Names;
  ResetClassRegistry();
  RegisterClasses({TTestStyleForm::StaticClass(), TgwStyleRepository::StaticClass(),
                   TgwStyle::StaticClass(), TTestStylesSheet::StaticClass()});
  TTestStyleForm Form(nullptr);
  Form.SetName("Form1");
  auto* Repository = new TgwStyleRepository(&Form);
  Repository->SetName("Repo");
  auto* Style = static_cast<TgwStyle*>(
      Repository->AddNewStyleOwnedBy(TgwCustomStyleClass(TgwStyle::StaticClass()), &Form));
  Style->SetName("Red");
  Style->SetColor(clRed);
  auto* Sheet = static_cast<TTestStylesSheet*>(Repository->AddNewStyleSheetOwnedBy(
      TgwCustomStyleSheetClass(TTestStylesSheet::StaticClass()), &Form));
  Sheet->SetName("Sheet1");
  Sheet->SetCaption("Reds");

  const String Text = WriteComponentToText(&Form);
  EXPECT_NE(Text.find("PixelsPerInch = 96"), String::npos) << Text;
  EXPECT_NE(Text.find("BuiltIn = False"), String::npos) << Text;
  EXPECT_EQ(Text.find("TextColor"), String::npos) << Text;
  EXPECT_NE(Text.find("Color = clRed"), String::npos) << Text;

  TTestStyleForm Copy(nullptr);
  ReadComponentFromText(Text, &Copy);
  auto* CopyRepo = static_cast<TgwStyleRepository*>(Copy.FindComponent("Repo"));
  ASSERT_NE(CopyRepo, nullptr);
  ASSERT_EQ(CopyRepo->StyleCount(), 1);
  auto* CopyStyle = static_cast<TgwStyle*>(CopyRepo->StyleAt(0));
  EXPECT_EQ(CopyStyle->Name(), "Red");
  EXPECT_EQ(CopyStyle->AssignedValues(), TgwStyleValues{svColor});
  EXPECT_EQ(CopyStyle->Color(), clRed);
  ASSERT_EQ(CopyRepo->StyleSheetCount(), 1);
  EXPECT_EQ(CopyRepo->StyleSheetAt(0)->Caption(), "Reds");
  EXPECT_EQ(CopyRepo->StoredPixelsPerInch(), 96);
  EXPECT_EQ(WriteComponentToText(&Copy), Text);
  ResetClassRegistry();
}

TEST(gwStylesStreaming, FontsStoredAtAnotherResolutionAreRescaledOnLoad) {
  ResetClassRegistry();
  RegisterClasses(
      {TTestStyleForm::StaticClass(), TgwStyleRepository::StaticClass(), TgwStyle::StaticClass()});
  // The screen has 96 pixels per inch.
  const struct {
    bool Scalable;
    Integer Stored, Height, Expected;
  } Cases[] = {
      {true, 120, -14, -11}, // MulDiv(-14, 96, 120) = -11.2
      {true, 72, -11, -15},
      {false, 120, -14, -14},
  };
  for (const auto& C : Cases) {
    const String Text = "object Form1: TTestStyleForm\n"
                        "  object Repo: TgwStyleRepository\n"
                        "    PixelsPerInch = " +
                        std::to_string(C.Stored) + "\n" +
                        (C.Scalable ? "    Scalable = True\n" : "") +
                        "    object Sized: TgwStyle\n"
                        "      AssignedValues = [svFont]\n"
                        "      Font.Height = " +
                        std::to_string(C.Height) +
                        "\n"
                        "    end\n"
                        "    object Plain: TgwStyle\n"
                        "      Color = 255\n"
                        "    end\n"
                        "  end\n"
                        "end\n";
    TTestStyleForm Form(nullptr);
    ReadComponentFromText(Text, &Form);
    auto* Sized = static_cast<TgwStyle*>(Form.FindComponent("Sized"));
    auto* Plain = static_cast<TgwStyle*>(Form.FindComponent("Plain"));
    ASSERT_NE(Sized, nullptr);
    ASSERT_NE(Plain, nullptr);
    EXPECT_EQ(Sized->StyleRepository(), Form.FindComponent("Repo"));
    EXPECT_EQ(Sized->Font()->Height(), C.Expected) << C.Stored;
    // A style that assigns no font is not given one by the rescaling.
    EXPECT_EQ(Plain->AssignedValues(), TgwStyleValues{svColor}) << C.Stored;
  }
  ResetClassRegistry();
}

} // namespace

namespace {

TEST(gwStylesUnit, RegistersTheStyleClass) {
  ResetClassRegistry();
  TUnitList Units{gwStylesUnit()};
  Units.Initialize();
  EXPECT_EQ(GetClass("TgwStyle"), TgwStyle::StaticClass());
  // Style classes live in the controls' group: a form reader that activates
  // another group does not find them.
  EXPECT_EQ(ClassGroupOf(TgwStyle::StaticClass()), TControl::StaticClass());
  ActivateClassGroup(TPersistent::StaticClass());
  EXPECT_EQ(GetClass("TgwStyle"), nullptr);
  ActivateClassGroup(TControl::StaticClass());
  Units.Finalize();
  EXPECT_EQ(GetClass("TgwStyle"), nullptr);
  ResetClassRegistry();
}

} // namespace
