// Container styles: the fallbacks of each state, values shared through the
// normal style, style controllers and their chains (cycles refused, lists
// that lose entries while they are told), notices, names, direct access,
// form descriptions and font scaling.

#include <gtest/gtest.h>

#include "editors/framework/gwContainer.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/FormText.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/ComCtrls.h"
#include "platform/controls/ExtCtrls.h"
#include "tests/support/core/gwControlsTestSupport.h"

namespace {

// A container whose background is its parent's, as list controls' are.
class TPlainContainer : public TgwContainer {
  GW_CLASS(TPlainContainer, TgwContainer)

public:
  using TgwContainer::TgwContainer;
  bool UsesParentBackground() const override { return true; }
};

// Counts its style notices; may run an action on each.
class TWatchedContainer : public TgwContainer {
  GW_CLASS(TWatchedContainer, TgwContainer)

public:
  using TgwContainer::TgwContainer;
  Integer Notices = 0;
  std::function<void()> OnNotice;
  void ApplyStyleChange(TgwContainerStyle* Sender) override {
    ++Notices;
    TgwContainer::ApplyStyleChange(Sender);
    if (OnNotice) OnNotice();
  }
};

class ContainerStyles : public gwControlsTestBase {
protected:
  void SetUp() override {
    gwControlsTestBase::SetUp();
    ContainerUnits.Initialize();
    Default = new TgwStyleController(nullptr);
    gwSetDefaultStyleController(Default);
    Form = NewForm();
  }
  void TearDown() override {
    delete Form;
    gwSetDefaultStyleController(nullptr);
    delete Default;
    ContainerUnits.Finalize();
  }
  template <class T = TgwContainer> T* NewContainer() {
    return NewChild<T>(Form, {10, 10, 120, 30});
  }

  TUnitList ContainerUnits{gwContainerUnit()};
  TgwStyleController* Default = nullptr;
  TForm* Form = nullptr;
};

} // namespace

GW_DEFINE_CLASS(TPlainContainer) {}
GW_DEFINE_CLASS(TWatchedContainer) {}

TEST_F(ContainerStyles, StateStylesFallBackByTheTable) {
  const TgwContainerBorderStyle All[] = {cbsNone, cbsSingle,    cbsThick,   cbsFlat,
                                         cbs3D,   cbsUltraFlat, cbsOffice11};
  // Focused and hot with hot tracking; every state without it, and disabled always.
  const TgwContainerBorderStyle Tracked[] = {cbsFlat, cbsThick,     cbsThick,   cbs3D,
                                             cbs3D,   cbsUltraFlat, cbsOffice11};
  auto* C = NewContainer();
  for (bool HotTrack : {true, false})
    for (std::size_t I = 0; I < 7; ++I) {
      C->Style()->SetHotTrack(HotTrack);
      C->Style()->SetBorderStyle(All[I]);
      const TgwContainerBorderStyle Active = HotTrack ? Tracked[I] : All[I];
      EXPECT_EQ(C->StyleFocused()->BorderStyle(), Active) << I << HotTrack;
      EXPECT_EQ(C->StyleHot()->BorderStyle(), Active) << I << HotTrack;
      EXPECT_EQ(C->StyleDisabled()->BorderStyle(), All[I]) << I << HotTrack;
    }
  // The normal style's own fallback follows its look and feel.
  const std::pair<TgwLookAndFeelKind, TgwContainerBorderStyle> ByKind[] = {
      {lfFlat, cbsFlat},
      {lfStandard, cbs3D},
      {lfUltraFlat, cbsUltraFlat},
      {lfOffice11, cbsOffice11}};
  auto* Fresh = NewContainer();
  for (const auto& [Kind, Style] : ByKind) {
    Fresh->Style()->LookAndFeel()->SetKind(Kind);
    EXPECT_EQ(Fresh->Style()->BorderStyle(), Style) << Integer(Kind);
  }
}

TEST_F(ContainerStyles, DisabledAndNormalFallbacks) {
  auto* Own = NewContainer();
  auto* Plain = NewContainer<TPlainContainer>();
  TgwContainerStyle Loose(nullptr, false, nullptr, gwcsNormal);
  EXPECT_EQ(Own->Style()->BorderColor(), clWindowFrame);
  EXPECT_EQ(Own->Style()->Color(), clWindow);
  EXPECT_EQ(Loose.Color(), clBtnFace); // no container: a plain background
  EXPECT_EQ(Own->StyleDisabled()->BorderColor(), clBtnShadow);
  EXPECT_EQ(Own->StyleDisabled()->TextColor(), clBtnShadow);
  EXPECT_EQ(Own->StyleDisabled()->Color(), clBtnFace);
  Own->Style()->SetColor(clYellow);
  Own->Style()->SetBorderColor(clRed);
  EXPECT_EQ(Own->StyleFocused()->Color(), clYellow);
  EXPECT_EQ(Own->StyleHot()->BorderColor(), clRed);
  EXPECT_EQ(Own->StyleDisabled()->Color(), clBtnFace);
  // A plain background's disabled style follows the normal one.
  Plain->Style()->SetColor(clAqua);
  EXPECT_EQ(Plain->StyleDisabled()->Color(), clAqua);
  // Assigned on the disabled style, or by the controller's: those win.
  Own->StyleDisabled()->SetTextColor(clGreen);
  EXPECT_EQ(Own->StyleDisabled()->TextColor(), clGreen);
  Default->Styles()->StyleDisabled()->SetBorderColor(clNavy);
  EXPECT_EQ(Own->StyleDisabled()->BorderColor(), clNavy);
  EXPECT_EQ(Own->Style()->BorderColor(), clRed);
  // The text colour and style of the normal style are its font's.
  Own->Style()->Font()->SetColor(clPurple);
  EXPECT_EQ(Own->Style()->TextColor(), clPurple);
  EXPECT_EQ(Own->StyleFocused()->TextColor(), clPurple);
}

TEST_F(ContainerStyles, SharedValuesLiveInTheNormalStyle) {
  auto* C = NewContainer();
  C->StyleHot()->SetHotTrack(false);
  C->StyleFocused()->SetShadow(true);
  C->StyleDisabled()->SetEdges({bLeft, bTop});
  C->StyleHot()->SetTransparentBorder(false);
  EXPECT_FALSE(C->Style()->HotTrack());
  EXPECT_TRUE(C->Style()->Shadow());
  EXPECT_EQ(C->Style()->Edges(), (TgwBorders{bLeft, bTop}));
  EXPECT_FALSE(C->Style()->TransparentBorder());
  EXPECT_EQ(C->Style()->AssignedValues(),
            (TgwContainerStyleValues{csvHotTrack, csvShadow, csvEdges, csvTransparentBorder}));
  EXPECT_TRUE(C->StyleHot()->AssignedValues().Empty());
  EXPECT_FALSE(C->StyleFocused()->HotTrack());
  EXPECT_EQ(C->StyleHot()->Font(), C->Style()->Font());
  EXPECT_EQ(C->StyleHot()->LookAndFeel(), C->Style()->LookAndFeel());
}

TEST_F(ContainerStyles, ControllerValuesReachListenersByState) {
  TgwStyleController Controller(nullptr);
  auto* A = NewContainer<TWatchedContainer>();
  auto* B = NewContainer<TWatchedContainer>();
  A->Style()->SetStyleController(&Controller);
  B->StyleHot()->SetStyleController(&Controller); // a state style sets its normal one
  EXPECT_EQ(B->Style()->StyleController(), &Controller);
  EXPECT_EQ(Controller.ListenerCount(), 2);
  B->StyleFocused()->SetBorderColor(clLime);
  A->Notices = B->Notices = 0;

  Controller.Styles()->StyleFocused()->SetBorderColor(clMaroon);
  EXPECT_EQ(A->StyleFocused()->BorderColor(), clMaroon);
  EXPECT_EQ(B->StyleFocused()->BorderColor(), clLime); // its own wins
  EXPECT_EQ(A->Style()->BorderColor(), clWindowFrame);
  EXPECT_TRUE(A->StyleFocused()->IsStyleValueSet(csvBorderColor));
  EXPECT_FALSE(A->Style()->IsStyleValueSet(csvBorderColor));
  EXPECT_GE(A->Notices, 1);
  EXPECT_GE(B->Notices, 1);

  // The look and feel follows the controller's.
  Controller.Style()->LookAndFeel()->SetKind(lfOffice11);
  EXPECT_EQ(A->Style()->LookAndFeel()->Kind(), lfOffice11);
  // A freed controller sends its listeners back to the default one.
  A->Style()->SetStyleController(nullptr);
  EXPECT_EQ(A->Style()->StyleController(), nullptr);
  EXPECT_EQ(A->Style()->ActiveController(), Default);
  EXPECT_EQ(Controller.ListenerCount(), 1);
}

TEST_F(ContainerStyles, ControllerChainsAndCyclesAreRefused) {
  TgwStyleController First(nullptr);
  TgwStyleController Second(nullptr);
  TgwStyleController Third(nullptr);
  auto* C = NewContainer();
  C->Style()->SetStyleController(&First);
  First.Style()->SetStyleController(&Second);
  Second.Style()->SetStyleController(&Third);
  Third.Styles()->StyleHot()->SetColor(clTeal);
  EXPECT_EQ(C->StyleHot()->Color(), clTeal); // through the whole chain, same state

  // Third would listen to First, whose chain reaches Third: refused silently.
  Third.Style()->SetStyleController(&First);
  EXPECT_EQ(Third.Style()->StyleController(), nullptr);
  First.Style()->SetStyleController(&First);
  EXPECT_EQ(First.Style()->StyleController(), &Second);
  // The default controller's own styles take no controller.
  Default->Style()->SetStyleController(&First);
  EXPECT_EQ(Default->Style()->ActiveController(), nullptr);
}

TEST_F(ContainerStyles, FreeingControllersAndContainersWhileTheyAreTold) {
  auto* Controller = new TgwStyleController(nullptr);
  auto* Victim = NewContainer<TWatchedContainer>();
  auto* Killer = NewContainer<TWatchedContainer>();
  auto* Last = NewContainer<TWatchedContainer>();
  for (TgwContainer* C : std::initializer_list<TgwContainer*>{Killer, Victim, Last})
    C->Style()->SetStyleController(Controller);
  Killer->OnNotice = [&] {
    delete Victim;
    Victim = nullptr;
    Killer->OnNotice = nullptr;
  };
  Last->Notices = 0;
  Controller->Style()->SetColor(clRed); // the walk loses Victim on the way
  EXPECT_EQ(Victim, nullptr);
  EXPECT_EQ(Last->Notices, 1);
  EXPECT_EQ(Last->Style()->Color(), clRed);
  // A controller freed while listened to leaves every listener on the default.
  delete Controller;
  EXPECT_EQ(Killer->Style()->ActiveController(), Default);
  EXPECT_EQ(Last->Style()->ActiveController(), Default);
  EXPECT_EQ(Last->Style()->Color(), clWindow);
}

TEST_F(ContainerStyles, NoticesComeOnceAndOnlyForChanges) {
  auto* C = NewContainer<TWatchedContainer>();
  C->Notices = 0;
  C->Style()->SetColor(clRed);
  EXPECT_EQ(C->Notices, 1);
  C->Style()->SetColor(clRed);
  EXPECT_EQ(C->Notices, 1);
  C->Style()->LockChanges();
  C->Style()->SetBorderColor(clBlue);
  C->Style()->SetShadow(true);
  EXPECT_EQ(C->Notices, 1);
  C->Style()->UnlockChanges();
  EXPECT_EQ(C->Notices, 2);
  TFont Font;
  Font.SetSize(14);
  C->Style()->SetFont(&Font);
  EXPECT_EQ(C->Notices, 3);
  EXPECT_TRUE(C->Style()->AssignedValues().Contains(csvFont));
  // The container takes the style's colour and font.
  EXPECT_EQ(C->Color(), clRed);
  EXPECT_EQ(C->Font()->Size(), 14);
  EXPECT_FALSE(C->ParentFont());
}

TEST_F(ContainerStyles, ValuesByName) {
  TgwContainerStyle Style(nullptr, false, nullptr, gwcsNormal);
  String Name;
  EXPECT_TRUE(Style.StyleValueCaption(csvTextStyle, Name));
  EXPECT_EQ(Name, "TextStyle");
  EXPECT_FALSE(Style.StyleValueCaption(10, Name));
  EXPECT_EQ(Name, "");
  TgwContainerStyleValue Index = -1;
  EXPECT_TRUE(Style.FindStyleValue("transparentBORDER", Index));
  EXPECT_EQ(Index, csvTransparentBorder);
  EXPECT_FALSE(Style.FindStyleValue("Gradient", Index));
  EXPECT_FALSE(Style.IsPublishedInStateStyles("LookAndFeel"));
  EXPECT_FALSE(Style.IsPublishedInStateStyles("StyleController"));
  EXPECT_FALSE(Style.IsPublishedInStateStyles("Font"));
  EXPECT_TRUE(Style.IsPublishedInStateStyles("BorderColor"));
  EXPECT_TRUE(Style.IsPublishedInStateStyles("Anything"));
  EXPECT_FALSE(Style.IsStyleValueSet(-1));
  EXPECT_FALSE(Style.IsStyleValueSet(31));
  EXPECT_EQ(Style.CountStyleValues(), 10);
}

TEST_F(ContainerStyles, DirectAccessPaintsWithTheHostsFontAndNeverNotifies) {
  TFont Host;
  Host.SetStyle({fsBold});
  TgwContainerStyle Style(nullptr, true, nullptr, gwcsNormal);
  Integer Notices = 0;
  struct TCounter {
    Integer* N;
    void Changed(TgwContainerStyle*) { ++*N; }
  } Counter{&Notices};
  Style.SetOnChanged(TgwContainerStyleChangedEvent(&Counter, &TCounter::Changed));
  Style.SetFont(&Host);
  EXPECT_EQ(Style.Font(), &Host);
  EXPECT_EQ(Style.TextStyle(), (TFontStyles{fsBold}));
  EXPECT_EQ(Style.BorderColor(), clDefault);
  EXPECT_TRUE(Style.Edges().Empty());
  EXPECT_FALSE(Style.Shadow());
  EXPECT_TRUE(Style.TransparentBorder());
  EXPECT_EQ(Style.BorderStyle(), cbsUltraFlat); // the fallback until assigned
  Style.SetBorderStyle(cbsSingle);
  Style.SetColor(clYellow);
  EXPECT_EQ(Style.BorderStyle(), cbsSingle);
  EXPECT_EQ(Style.Color(), clYellow);
  EXPECT_EQ(Style.AssignedValues().Bits(), 0x3FFu); // every value reads as assigned
  EXPECT_EQ(Notices, 0);
}

TEST_F(ContainerStyles, AssignCopiesAndResetForgets) {
  auto* From = NewContainer();
  auto* To = NewContainer<TPlainContainer>();
  TgwStyleController Controller(nullptr);
  From->Style()->SetStyleController(&Controller);
  From->Style()->SetBorderStyle(cbsThick);
  From->Style()->SetTextColor(clGreen);
  From->Style()->LookAndFeel()->SetKind(lfFlat);
  To->Style()->Assign(From->Style());
  EXPECT_EQ(To->Style()->StyleController(), &Controller);
  EXPECT_EQ(To->Style()->BorderStyle(), cbsThick);
  EXPECT_EQ(To->Style()->TextColor(), clGreen);
  EXPECT_EQ(To->Style()->LookAndFeel()->Kind(), lfFlat);
  EXPECT_EQ(To->Style()->AssignedValues(), From->Style()->AssignedValues());

  To->Style()->SetColor(clRed);
  To->Style()->ResetToFallbacks();
  EXPECT_TRUE(To->Style()->AssignedValues().Empty());
  EXPECT_TRUE(To->Style()->LookAndFeel()->AssignedValues().Empty());
  EXPECT_TRUE(To->ParentFont());
  EXPECT_TRUE(To->ParentColor()); // a plain background takes its parent's again
}

TEST_F(ContainerStyles, FormDescriptionsStoreAssignedValuesAndMarkTheFont) {
  RegisterClasses({TgwContainer::StaticClass(), TgwStyleController::StaticClass()});
  auto* C = new TgwContainer(Form); // owned by the form, so written with it
  C->SetParent(Form);
  C->SetName("Box");
  C->Style()->SetBorderColor(clRed);
  C->StyleFocused()->SetBorderStyle(cbsThick);
  C->StyleFocused()->SetShadow(true); // lands on the normal style
  TFont Font;
  Font.SetSize(12);
  C->Style()->SetFont(&Font);
  EXPECT_EQ(C->Style()->AssignedValues(),
            (TgwContainerStyleValues{csvBorderColor, csvShadow, csvFont}));
  const String Text = WriteComponentToText(Form);
  EXPECT_NE(Text.find("Style.BorderColor = clRed"), String::npos) << Text;
  // The set is not written: each value written brings its own bit back.
  EXPECT_EQ(Text.find("AssignedValues"), String::npos) << Text;
  EXPECT_NE(Text.find("StyleFocused.BorderStyle = cbsThick"), String::npos) << Text;
  EXPECT_NE(Text.find("Style.Shadow = True"), String::npos) << Text;
  EXPECT_EQ(Text.find("StyleFocused.Shadow"), String::npos) << Text;
  EXPECT_NE(Text.find("Style.IsFontAssigned = True"), String::npos) << Text;
  EXPECT_EQ(Text.find("StyleHot."), String::npos) << Text; // nothing assigned there

  // Read back, the copy writes the same.
  auto* Copy = NewForm();
  ReadComponentFromText(Text, Copy);
  EXPECT_EQ(WriteComponentToText(Copy), Text);
  auto* Copied = dynamic_cast<TgwContainer*>(Copy->FindComponent("Box"));
  ASSERT_NE(Copied, nullptr);
  EXPECT_EQ(Copied->Style()->AssignedValues(), C->Style()->AssignedValues());
  EXPECT_EQ(Copied->StyleFocused()->AssignedValues(), C->StyleFocused()->AssignedValues());
  delete Copy;

  // A description holding one colour is written back as it was read; an
  // older one naming the set still reads.
  delete C;
  ReadComponentFromText("object Form1: TForm\n"
                        "  object Box: TgwContainer\n"
                        "    Style.AssignedValues = [0, 2]\n"
                        "    Style.Color = clRed\n"
                        "  end\n"
                        "end\n",
                        Form);
  C = dynamic_cast<TgwContainer*>(Form->FindComponent("Box"));
  ASSERT_NE(C, nullptr);
  EXPECT_EQ(C->Style()->AssignedValues(), (TgwContainerStyleValues{csvBorderColor, csvColor}));
  C->Style()->SetAssignedValues({csvColor});
  const String Written = WriteComponentToText(Form);
  EXPECT_NE(Written.find("    Style.Color = clRed\n"), String::npos) << Written;
  EXPECT_EQ(Written.find("Style.AssignedValues"), String::npos) << Written;
  delete C;
  ReadComponentFromText(Written, Form);
  EXPECT_EQ(WriteComponentToText(Form), Written);
  C = dynamic_cast<TgwContainer*>(Form->FindComponent("Box"));

  // "IsFontAssigned" read as False still marks the font assigned.
  delete C;
  ReadComponentFromText("object Form1: TForm\n"
                        "  object Box: TgwContainer\n"
                        "    Style.IsFontAssigned = False\n"
                        "  end\n"
                        "end\n",
                        Form);
  auto* Read = dynamic_cast<TgwContainer*>(Form->FindComponent("Box"));
  ASSERT_NE(Read, nullptr);
  EXPECT_TRUE(Read->Style()->AssignedValues().Contains(csvFont));
  EXPECT_TRUE(Read->Style()->IsStyleValueSet(csvFont));
}

// A control's own font read from a description stays its own, on the form
// as on a tab sheet of a page control.
TEST_F(ContainerStyles, AnOwnFontReadOnATabSheetStays) {
  RegisterClasses({TgwContainer::StaticClass(), TPageControl::StaticClass(),
                   TTabSheet::StaticClass(), TPanel::StaticClass()});
  const String Box = "    object Box: TgwContainer\n"
                     "      Left = 8\n"
                     "      Top = 8\n"
                     "      Width = 120\n"
                     "      Height = 40\n"
                     "      Style.Font.Height = -19\n"
                     "      Style.Font.Name = 'Courier New'\n"
                     "      Style.Font.Style = [fsBold]\n"
                     "      Style.IsFontAssigned = True\n"
                     "    end\n";
  const String Heads[] = {
      "",
      "  object Holder: TPanel\n"
      "    Width = 300\n"
      "    Height = 200\n",
      "  object Pages: TPageControl\n"
      "    Width = 300\n"
      "    Height = 200\n"
      "    object Sheet: TTabSheet\n"
      "      Caption = 'One'\n",
  };
  for (const String& Head : Heads) {
    SCOPED_TRACE(Head);
    const bool OnSheet = Head.find("TTabSheet") != String::npos;
    const bool OnForm = Head.empty();
    TForm* Read = NewForm();
    Read->Font()->SetHeight(-11);
    ReadComponentFromText("object Form1: TForm\n"
                          "  Font.Height = -11\n" +
                              Head + Box + (OnSheet ? "    end\n" : "") +
                              (OnForm ? "end\n" : "  end\nend\n"),
                          Read);
    Read->Show();
    Process();
    auto* C = dynamic_cast<TgwContainer*>(Read->FindComponent("Box"));
    ASSERT_NE(C, nullptr);
    EXPECT_FALSE(C->ParentFont());
    EXPECT_TRUE(C->Style()->AssignedValues().Contains(csvFont));
    EXPECT_EQ(C->Font()->Height(), -19);
    EXPECT_EQ(C->Font()->Name(), "Courier New");
    EXPECT_EQ(C->Style()->Font()->Height(), -19);
    EXPECT_EQ(C->Style()->Font()->Style(), TFontStyles{fsBold});
    delete Read;
  }
}

TEST_F(ContainerStyles, AControllersFontIsScaledOnceWhateverAsks) {
  TgwStyleController Controller(nullptr);
  TFont Font;
  Font.SetSize(10);
  Controller.Style()->SetFont(&Font);
  Controller.ScaleFont(3, 2);
  Controller.ScaleFont(3, 2); // a second container asks too
  EXPECT_EQ(Controller.Style()->Font()->Size(), 15);
  // Without a font of its own a controller asks the next one in its chain.
  TgwStyleController Front(nullptr);
  Front.Style()->SetStyleController(&Controller);
  Front.ScaleFont(2, 1);
  EXPECT_EQ(Controller.Style()->Font()->Size(), 15);
  TgwStyleController Fresh(nullptr);
  TFont Other;
  Other.SetSize(8);
  Fresh.Style()->SetFont(&Other);
  TgwStyleController Chained(nullptr);
  Chained.Style()->SetStyleController(&Fresh);
  Chained.ScaleFont(2, 1);
  Chained.ScaleFont(2, 1);
  EXPECT_EQ(Fresh.Style()->Font()->Size(), 16);
  EXPECT_EQ(Chained.Style()->Font()->Size(), 16); // its font follows the controller's
}
