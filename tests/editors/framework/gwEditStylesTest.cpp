// Edit styles: the six editor values per state and shared through the
// normal style, the hidden set, controllers (the default one never reaches
// an in-place editor), direct access and form descriptions; where a
// layout's button style comes from.

#include <gtest/gtest.h>

#include "editors/framework/gwEdit.h"
#include "editors/framework/gwEditStyles.h"
#include "platform/rtl/StrUtils.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/FormText.h"
#include "tests/support/core/gwControlsTestSupport.h"

namespace {

class EditStyles : public gwControlsTestBase {
protected:
  void SetUp() override {
    gwControlsTestBase::SetUp();
    EditUnits.Initialize();
    Form = NewForm();
  }
  void TearDown() override {
    delete Form;
    EditUnits.Finalize();
  }
  TgwCustomEdit* NewEditor() { return NewChild<TgwCustomEdit>(Form, {10, 10, 120, 30}); }
  TgwCustomEdit* NewInplaceEditor() {
    auto* Edit = new TgwCustomEdit(Form, true);
    Edit->SetParent(Form);
    return Edit;
  }
  static TgwCustomEditStyle* StyleOf(TgwCustomEdit* Edit, Integer State) {
    return static_cast<TgwCustomEditStyle*>(Edit->Styles()->Styles(State));
  }
  static TgwEditStyleController* DefaultController() {
    return static_cast<TgwEditStyleController*>(gwDefaultStyleController());
  }

  TUnitList EditUnits{gwContainerUnit(), gwEditUnit()};
  TForm* Form = nullptr;
};

const Integer States[] = {gwcsNormal, gwcsFocused, gwcsDisabled, gwcsHot};

} // namespace

TEST_F(EditStyles, UnassignedValuesFallBackPerState) {
  TgwCustomEdit* Edit = NewEditor();
  for (Integer State : States) {
    TgwCustomEditStyle* S = StyleOf(Edit, State);
    EXPECT_EQ(S->ButtonStyle(), btsDefault) << State;
    EXPECT_EQ(S->ButtonTransparency(), ebtNone) << State;
    EXPECT_EQ(S->PopupBorderStyle(), epbsDefault) << State;
    EXPECT_FALSE(S->GradientButtons()) << State;
    EXPECT_FALSE(S->Gradient()) << State;
    EXPECT_EQ(S->GradientDirection(), dirDown) << State;
    EXPECT_TRUE(S->ShowsPopupCloseButton()) << State;
  }
  // A state without a button style of its own follows the normal style.
  StyleOf(Edit, gwcsNormal)->SetButtonStyle(bts3D);
  StyleOf(Edit, gwcsHot)->SetButtonStyle(btsFlat);
  EXPECT_EQ(StyleOf(Edit, gwcsFocused)->ButtonStyle(), bts3D);
  EXPECT_EQ(StyleOf(Edit, gwcsDisabled)->ButtonStyle(), bts3D);
  EXPECT_EQ(StyleOf(Edit, gwcsHot)->ButtonStyle(), btsFlat);
  EXPECT_FALSE(StyleOf(Edit, gwcsFocused)->AssignedValues().Contains(csvButtonStyle));
}

TEST_F(EditStyles, SharedValuesSetOnAStateLandInTheNormalStyle) {
  struct Case {
    const char* Name;
    TgwContainerStyleValue Value;
    std::function<void(TgwCustomEditStyle*)> Set;
    std::function<bool(TgwCustomEditStyle*)> Seen;
  } Cases[] = {
      {"ButtonTransparency", csvButtonTransparency,
       [](TgwCustomEditStyle* S) { S->SetButtonTransparency(ebtHideInactive); },
       [](TgwCustomEditStyle* S) { return S->ButtonTransparency() == ebtHideInactive; }},
      {"PopupBorderStyle", csvPopupBorderStyle,
       [](TgwCustomEditStyle* S) { S->SetPopupBorderStyle(epbsFlat); },
       [](TgwCustomEditStyle* S) { return S->PopupBorderStyle() == epbsFlat; }},
      {"GradientButtons", csvGradientButtons,
       [](TgwCustomEditStyle* S) { S->SetGradientButtons(true); },
       [](TgwCustomEditStyle* S) { return S->GradientButtons(); }},
      {"Gradient", csvGradient, [](TgwCustomEditStyle* S) { S->SetGradient(true); },
       [](TgwCustomEditStyle* S) { return S->Gradient(); }},
      {"GradientDirection", csvGradientDirection,
       [](TgwCustomEditStyle* S) { S->SetGradientDirection(dirLeft); },
       [](TgwCustomEditStyle* S) { return S->GradientDirection() == dirLeft; }},
  };
  for (const Case& C : Cases)
    for (Integer SetOn : {gwcsFocused, gwcsHot, gwcsDisabled}) {
      TgwCustomEdit* Edit = NewEditor();
      C.Set(StyleOf(Edit, SetOn));
      EXPECT_TRUE(StyleOf(Edit, gwcsNormal)->AssignedValues().Contains(C.Value)) << C.Name;
      EXPECT_FALSE(StyleOf(Edit, SetOn)->AssignedValues().Contains(C.Value)) << C.Name;
      for (Integer State : States)
        EXPECT_TRUE(C.Seen(StyleOf(Edit, State))) << C.Name << " " << State;
      delete Edit;
    }
  // The close-button flag has no bit and is shared too.
  TgwCustomEdit* Edit = NewEditor();
  StyleOf(Edit, gwcsHot)->SetShowsPopupCloseButton(false);
  EXPECT_FALSE(StyleOf(Edit, gwcsNormal)->ShowsPopupCloseButton());
  EXPECT_EQ(StyleOf(Edit, gwcsNormal)->AssignedValues(), TgwContainerStyleValues());
}

TEST_F(EditStyles, SixteenValuesAndTheHiddenMask) {
  TgwCustomEdit* Edit = NewEditor();
  TgwCustomEditStyle* S = StyleOf(Edit, gwcsNormal);
  EXPECT_EQ(S->CountStyleValues(), 16);
  const char* Names[] = {"ButtonStyle",     "ButtonTransparency", "PopupBorderStyle",
                         "GradientButtons", "Gradient",           "GradientDirection"};
  for (Integer I = 0; I < 6; ++I) {
    String Name;
    EXPECT_TRUE(S->StyleValueCaption(10 + I, Name));
    EXPECT_EQ(Name, Names[I]);
    TgwContainerStyleValue Found = -1;
    EXPECT_TRUE(S->FindStyleValue(AnsiLowerCase(Names[I]), Found));
    EXPECT_EQ(Found, 10 + I);
  }
  String Name;
  EXPECT_TRUE(S->StyleValueCaption(2, Name));
  EXPECT_EQ(Name, "Color");
  EXPECT_FALSE(S->StyleValueCaption(16, Name));
  EXPECT_FALSE(S->StyleValueCaption(-1, Name));
  // 0xFA78: bits 3, 4, 5, 6, 9, 11 to 15.
  Cardinal Mask = 0;
  for (Integer I = 0; I < 32; ++I)
    if (S->HiddenStyleValues().Contains(I)) Mask |= 1u << I;
  EXPECT_EQ(Mask, 0xFA78u);
  EXPECT_TRUE(S->IsPublishedInStateStyles("ButtonStyle"));
  EXPECT_TRUE(S->IsPublishedInStateStyles("BorderColor"));
  EXPECT_FALSE(S->IsPublishedInStateStyles("Gradient"));
  EXPECT_FALSE(S->IsPublishedInStateStyles("ButtonTransparency"));
  EXPECT_FALSE(S->IsStyleValueSet(csvGradient));
  EXPECT_FALSE(S->IsStyleValueSet(16));
  S->SetGradient(false);
  EXPECT_TRUE(S->IsStyleValueSet(csvGradient));
}

TEST_F(EditStyles, SettersNoteOnlyRealChanges) {
  TgwCustomEdit* Edit = NewEditor();
  TgwCustomEditStyle* S = StyleOf(Edit, gwcsNormal);
  Integer Notices = 0;
  struct TCounter {
    Integer& Count;
    void Changed(TgwContainerStyle*) { ++Count; }
  } Counter{Notices};
  S->SetOnChanged(TgwContainerStyleChangedEvent(&Counter, &TCounter::Changed));
  S->SetButtonStyle(btsDefault); // assigns: the first time counts
  EXPECT_EQ(Notices, 1);
  S->SetButtonStyle(btsDefault);
  EXPECT_EQ(Notices, 1);
  S->SetShowsPopupCloseButton(true);
  EXPECT_EQ(Notices, 1);
  S->SetShowsPopupCloseButton(false);
  EXPECT_EQ(Notices, 2);
  S->SetOnChanged(nullptr);
}

TEST_F(EditStyles, InplaceEditorsNeverTakeTheDefaultController) {
  DefaultController()->Style()->SetButtonStyle(btsUltraFlat);
  DefaultController()->StyleHot()->SetButtonTransparency(ebtAlways);
  TgwCustomEdit* StandAlone = NewEditor();
  TgwCustomEdit* Inplace = NewInplaceEditor();
  EXPECT_EQ(StandAlone->Style()->ActiveController(), DefaultController());
  EXPECT_EQ(StandAlone->Style()->StyleController(), nullptr); // the default is not stored
  EXPECT_EQ(StyleOf(StandAlone, gwcsNormal)->ButtonStyle(), btsUltraFlat);
  EXPECT_EQ(StyleOf(StandAlone, gwcsHot)->ButtonStyle(), btsUltraFlat);
  EXPECT_EQ(StyleOf(StandAlone, gwcsNormal)->ButtonTransparency(), ebtAlways);
  EXPECT_EQ(Inplace->Style()->ActiveController(), nullptr);
  for (Integer State : States) {
    EXPECT_EQ(StyleOf(Inplace, State)->ButtonStyle(), btsDefault) << State;
    EXPECT_EQ(StyleOf(Inplace, State)->ButtonTransparency(), ebtNone) << State;
  }
  EXPECT_EQ(DefaultController()->ListenerCount(), 1);
}

TEST_F(EditStyles, ControllersShareValuesStateByState) {
  TgwEditStyleController Controller(nullptr);
  Controller.StyleFocused()->SetButtonStyle(btsHotFlat);
  Controller.Style()->SetGradientButtons(true);
  TgwCustomEdit* Edit = NewEditor();
  Edit->Style()->SetStyleController(&Controller);
  EXPECT_EQ(StyleOf(Edit, gwcsFocused)->ButtonStyle(), btsHotFlat);
  EXPECT_EQ(StyleOf(Edit, gwcsNormal)->ButtonStyle(), btsDefault);
  EXPECT_TRUE(StyleOf(Edit, gwcsDisabled)->GradientButtons());
  EXPECT_TRUE(StyleOf(Edit, gwcsNormal)->IsStyleValueSet(csvGradientButtons));
  // The editor's own value wins.
  StyleOf(Edit, gwcsFocused)->SetButtonStyle(bts3D);
  EXPECT_EQ(StyleOf(Edit, gwcsFocused)->ButtonStyle(), bts3D);
  delete Edit;
}

TEST_F(EditStyles, DirectAccessIgnoresControllers) {
  DefaultController()->Style()->SetButtonStyle(btsOffice11);
  TgwCustomEditStyle Direct(nullptr, true, nullptr, gwcsNormal);
  EXPECT_EQ(Direct.ActiveController(), nullptr);
  EXPECT_EQ(Direct.ButtonStyle(), btsDefault);
  Direct.SetButtonStyle(btsFlat);
  EXPECT_EQ(Direct.ButtonStyle(), btsFlat);
  Direct.SetButtonStyle(btsFlat);
  Direct.SetGradientDirection(dirUp);
  EXPECT_EQ(Direct.GradientDirection(), dirUp);
  TgwCustomEditStyle Plain(nullptr, false, nullptr, gwcsNormal);
  EXPECT_EQ(Plain.ButtonStyle(), btsOffice11);
}

TEST_F(EditStyles, AssignCopiesTheEditorValues) {
  TgwCustomEdit* From = NewEditor();
  TgwCustomEdit* To = NewEditor();
  TgwCustomEditStyle* Source = StyleOf(From, gwcsNormal);
  Source->SetButtonStyle(btsSimple);
  Source->SetButtonTransparency(ebtInactive);
  Source->SetGradient(true);
  Source->SetGradientButtons(true);
  Source->SetGradientDirection(dirRight);
  Source->SetPopupBorderStyle(epbsFrame3D);
  Source->SetShowsPopupCloseButton(false);
  Source->SetColor(clRed);
  To->SetStyle(Source);
  TgwCustomEditStyle* Target = StyleOf(To, gwcsNormal);
  EXPECT_EQ(Target->ButtonStyle(), btsSimple);
  EXPECT_EQ(Target->ButtonTransparency(), ebtInactive);
  EXPECT_TRUE(Target->Gradient());
  EXPECT_TRUE(Target->GradientButtons());
  EXPECT_EQ(Target->GradientDirection(), dirRight);
  EXPECT_EQ(Target->PopupBorderStyle(), epbsFrame3D);
  EXPECT_FALSE(Target->ShowsPopupCloseButton());
  EXPECT_EQ(Target->Color(), clRed);
  EXPECT_EQ(Target->AssignedValues(), Source->AssignedValues());
}

TEST_F(EditStyles, ControllerWrittenAndReadBack) {
  ResetClassRegistry();
  RegisterClasses({TgwEditStyleController::StaticClass()});
  TgwEditStyleController Source(nullptr);
  Source.SetName("EditStyleController1");
  Source.Style()->SetButtonStyle(btsFlat);
  Source.Style()->SetGradientButtons(true);
  Source.StyleHot()->SetButtonStyle(btsHotFlat);
  Source.StyleHot()->SetGradient(true); // shared: lands in the normal style
  const String Text = WriteComponentToText(&Source);
  EXPECT_NE(Text.find("Style.ButtonStyle = btsFlat"), String::npos) << Text;
  EXPECT_NE(Text.find("StyleHot.ButtonStyle = btsHotFlat"), String::npos) << Text;
  EXPECT_NE(Text.find("Style.Gradient = True"), String::npos) << Text;
  EXPECT_EQ(Text.find("StyleHot.Gradient"), String::npos) << Text;
  TgwEditStyleController Copy(nullptr);
  ReadComponentFromText(Text, &Copy);
  EXPECT_EQ(Copy.Style()->ButtonStyle(), btsFlat);
  EXPECT_EQ(Copy.StyleHot()->ButtonStyle(), btsHotFlat);
  EXPECT_EQ(Copy.StyleFocused()->ButtonStyle(), btsFlat);
  EXPECT_TRUE(Copy.StyleDisabled()->Gradient());
  // GradientButtons is not published: not written, not read.
  EXPECT_FALSE(Copy.Style()->GradientButtons());
  EXPECT_EQ(WriteComponentToText(&Copy), Text);
  ResetClassRegistry();
}

TEST_F(EditStyles, ButtonStyleOfALayout) {
  struct Case {
    TgwEditButtonStyle Own;
    bool Inplace;
    TgwEditBorderStyle Border;
    bool HotTrack;
    TgwLookAndFeelKind Kind;
    TgwEditButtonStyle Expected;
  } Cases[] = {
      {btsHotFlat, true, ebsNone, false, lfFlat, btsHotFlat},
      {btsDefault, true, ebsSingle, true, lfFlat, btsFlat},
      {btsDefault, true, ebsSingle, true, lfStandard, bts3D},
      {btsDefault, true, ebsSingle, true, lfUltraFlat, btsUltraFlat},
      {btsDefault, true, ebsSingle, true, lfOffice11, btsOffice11},
      {btsDefault, false, ebsNone, false, lfStandard, bts3D},
      {btsDefault, false, ebsNone, true, lfStandard, btsSimple},
      {btsDefault, false, ebsSingle, false, lfStandard, btsHotFlat},
      {btsDefault, false, ebsThick, true, lfFlat, bts3D},
      {btsDefault, false, ebsFlat, true, lfStandard, btsFlat},
      {btsDefault, false, ebs3D, true, lfFlat, bts3D},
      {btsDefault, false, ebsUltraFlat, true, lfFlat, btsUltraFlat},
      {btsDefault, false, ebsOffice11, true, lfFlat, btsOffice11},
  };
  for (const Case& C : Cases) {
    TgwCustomEditStyle S(nullptr, false, nullptr, gwcsNormal);
    S.SetButtonStyle(C.Own);
    S.SetBorderStyle(C.Border);
    S.SetHotTrack(C.HotTrack);
    S.LookAndFeel()->SetKind(C.Kind);
    EXPECT_EQ(gwEffectiveButtonStyle(&S, C.Inplace), C.Expected)
        << C.Own << C.Inplace << C.Border << C.HotTrack << C.Kind;
  }
}
