#include "editors/framework/gwContainer.h"

#include <algorithm>

#include "editors/framework/gwCountedUnit.h"
#include "platform/classes/Filer.h"
#include "platform/classes/TypInfo.h"
#include "platform/classes/WeakLinks.h"
#include "platform/rtl/Finally.h"
#include "platform/rtl/Listeners.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/StrUtils.h"

// ---- Container styles ----

namespace {

TgwStyleController* DefaultController = nullptr;

constexpr std::array<const char*, 10> StyleValueNames = {
    "BorderColor", "BorderStyle", "Color",     "Edges",     "Font",
    "HotTrack",    "Shadow",      "TextColor", "TextStyle", "TransparentBorder"};

// Border styles by state row (0 without hot tracking) and normal border style.
constexpr TgwContainerBorderStyle StateBorderStyles[4][7] = {
    {cbsNone, cbsSingle, cbsThick, cbsFlat, cbs3D, cbsUltraFlat, cbsOffice11},
    {cbsFlat, cbsThick, cbsThick, cbs3D, cbs3D, cbsUltraFlat, cbsOffice11},
    {cbsNone, cbsSingle, cbsThick, cbsFlat, cbs3D, cbsUltraFlat, cbsOffice11},
    {cbsFlat, cbsThick, cbsThick, cbs3D, cbs3D, cbsUltraFlat, cbsOffice11},
};

std::unique_ptr<TFont> DefaultFont() {
  return std::make_unique<TFont>();
}

// Assigning a font always tells its listeners: only do it for a change.
bool SameFont(const TFont* A, const TFont* B) {
  return A && B && A->Color() == B->Color() && A->Height() == B->Height() &&
         A->Name() == B->Name() && A->Style() == B->Style() && A->Pitch() == B->Pitch() &&
         A->Charset() == B->Charset() && A->Orientation() == B->Orientation() &&
         A->Quality() == B->Quality();
}

void AssignFont(TFont* Target, const TFont* Source) {
  if (!SameFont(Target, Source)) Target->Assign(const_cast<TFont*>(Source));
}

} // namespace

TgwStyleController* gwDefaultStyleController() {
  return DefaultController;
}

void gwSetDefaultStyleController(TgwStyleController* Controller) {
  DefaultController = Controller;
}

GW_DEFINE_CLASS(TgwContainerStyle) {
  Class
      .Property("AssignedValues", &TgwContainerStyle::AssignedValues,
                &TgwContainerStyle::SetAssignedValues)
      .Default(TgwContainerStyleValues());
  Class.Property("BorderColor", &TgwContainerStyle::BorderColor, &TgwContainerStyle::SetBorderColor)
      .Type(ColorTypeInfo())
      .Stored([](TgwContainerStyle* S) { return S->StoresValue(csvBorderColor, "BorderColor"); });
  Class.Property("BorderStyle", &TgwContainerStyle::BorderStyle, &TgwContainerStyle::SetBorderStyle)
      .Stored([](TgwContainerStyle* S) { return S->StoresValue(csvBorderStyle, "BorderStyle"); });
  Class.Property("Color", &TgwContainerStyle::Color, &TgwContainerStyle::SetColor)
      .Type(ColorTypeInfo())
      .Stored([](TgwContainerStyle* S) { return S->StoresValue(csvColor, "Color"); });
  Class.Property("Edges", &TgwContainerStyle::Edges, &TgwContainerStyle::SetEdges)
      .Stored([](TgwContainerStyle* S) { return S->StoresValue(csvEdges, "Edges"); });
  Class.Property("Font", &TgwContainerStyle::Font, &TgwContainerStyle::SetFont)
      .Stored([](TgwContainerStyle* S) { return S->StoresValue(csvFont, "Font"); });
  Class.Property("HotTrack", &TgwContainerStyle::HotTrack, &TgwContainerStyle::SetHotTrack)
      .Stored([](TgwContainerStyle* S) { return S->StoresValue(csvHotTrack, "HotTrack"); });
  Class.Property("LookAndFeel", &TgwContainerStyle::LookAndFeel, &TgwContainerStyle::SetLookAndFeel)
      .Stored([](TgwContainerStyle* S) { return S->IsBaseStyle(); });
  Class.Property("Shadow", &TgwContainerStyle::Shadow, &TgwContainerStyle::SetShadow)
      .Stored([](TgwContainerStyle* S) { return S->StoresValue(csvShadow, "Shadow"); });
  Class
      .Property("StyleController", &TgwContainerStyle::StyleController,
                &TgwContainerStyle::SetStyleController)
      .Stored(
          [](TgwContainerStyle* S) { return S->IsBaseStyle() && S->StyleController() != nullptr; });
  Class.Property("TextColor", &TgwContainerStyle::TextColor, &TgwContainerStyle::SetTextColor)
      .Type(ColorTypeInfo())
      .Stored([](TgwContainerStyle* S) { return S->StoresValue(csvTextColor, "TextColor"); });
  Class.Property("TextStyle", &TgwContainerStyle::TextStyle, &TgwContainerStyle::SetTextStyle)
      .Stored([](TgwContainerStyle* S) { return S->StoresValue(csvTextStyle, "TextStyle"); });
  Class
      .Property("TransparentBorder", &TgwContainerStyle::TransparentBorder,
                &TgwContainerStyle::SetTransparentBorder)
      .Stored([](TgwContainerStyle* S) {
        return S->StoresValue(csvTransparentBorder, "TransparentBorder");
      });
}

TgwContainerStyle::TgwContainerStyle(TPersistent* AOwner, bool ADirectAccess,
                                     TgwContainerStyle* AParentStyle, Integer AState)
    : TgwInterfacedPersistent(AOwner), FParentStyle(AParentStyle), FState(Byte(AState)),
      FDirectAccess(ADirectAccess) {
  if (FDirectAccess) {
    FAssignedValues = {csvColor, csvFont, csvTextColor, csvTextStyle};
  } else if (IsBaseStyle()) {
    FOwnFont = DefaultFont();
    FOwnFont->SetOnChange(TNotifyEvent(this, &TgwContainerStyle::OnFontAltered));
    FFont = FOwnFont.get();
  }
  FVisibleFont = DefaultFont();
  if (IsBaseStyle()) {
    FLookAndFeel = std::make_unique<TgwLookAndFeel>(this);
    FLookAndFeel->SetOnChanged(
        TgwLookAndFeelChangedEvent(this, &TgwContainerStyle::LookAndFeelChanged));
    FollowFallbackController();
  }
}

void TgwContainerStyle::FollowFallbackController() {
  // The default controller's own styles follow no controller.
  if (!IsBaseStyle() || Owner() == gwDefaultStyleController()) return;
  TgwStyleController* Fallback = FallbackController();
  if (Fallback == FStyleController) return;
  if (FStyleController) FStyleController->DetachListener(this);
  FStyleController = Fallback;
  if (FStyleController) FStyleController->AttachListener(this);
}

TgwContainerStyle::~TgwContainerStyle() {
  BeginDestruction();
}

void TgwContainerStyle::BeforeDestruction() {
  FDestroying = true;
  if (IsBaseStyle() && FStyleController) {
    FStyleController->DetachListener(this);
    FStyleController = nullptr;
  }
  TgwInterfacedPersistent::BeforeDestruction();
}

TgwContainer* TgwContainerStyle::Container() const {
  return dynamic_cast<TgwContainer*>(Owner());
}

TgwStyleController* TgwContainerStyle::ActiveController() const {
  return BaseStyle()->FStyleController;
}

// ---- Lookup ----

const TgwContainerStyle* TgwContainerStyle::AssignedHolder(TgwContainerStyleValue Value) const {
  if (FAssignedValues.Contains(Value)) return this;
  const TgwStyleController* Controller = ActiveController();
  if (!Controller || !Controller->Styles()) return nullptr;
  const TgwContainerStyle* Next = Controller->Styles()->Styles(FState);
  return Next == this ? nullptr : Next->AssignedHolder(Value);
}

TgwContainerStyleValues TgwContainerStyle::AssignedValues() const {
  if (!FDirectAccess) return FAssignedValues;
  TgwContainerStyleValues All;
  for (Integer I = 0; I < CountStyleValues(); ++I)
    All.Include(I);
  return All;
}

TColor TgwContainerStyle::BorderColor() const {
  if (FDirectAccess) return clDefault;
  const TgwContainerStyle* Holder = AssignedHolder(csvBorderColor);
  return Holder ? Holder->FBorderColor : FallbackBorderColor();
}

TgwContainerBorderStyle TgwContainerStyle::BorderStyle() const {
  if (FDirectAccess)
    return FAssignedValues.Contains(csvBorderStyle) ? FBorderStyle : FallbackBorderStyle();
  const TgwContainerStyle* Holder = AssignedHolder(csvBorderStyle);
  return Holder ? Holder->FBorderStyle : FallbackBorderStyle();
}

bool TgwContainerStyle::ParentColorApplies() const {
  const TgwContainer* C = Container();
  return IsBaseStyle() && C && C->ParentColor() && C->Parent();
}

TColor TgwContainerStyle::Color() const {
  if (FDirectAccess) return FColor;
  if (ParentColorApplies()) return Container()->Parent()->Color();
  const TgwContainerStyle* Holder = AssignedHolder(csvColor);
  return Holder ? Holder->FColor : FallbackColor();
}

TColor TgwContainerStyle::EffectiveColor() const {
  if (FDirectAccess) return FColor;
  if (const TgwContainerStyle* Holder = AssignedHolder(csvColor)) return Holder->FColor;
  if (ParentColorApplies() && !Container()->IsHostedInplace())
    return Container()->Parent()->Color();
  return FallbackColor();
}

TgwBorders TgwContainerStyle::Edges() const {
  if (FDirectAccess) return {};
  if (!IsBaseStyle()) return FParentStyle->Edges();
  const TgwContainerStyle* Holder = AssignedHolder(csvEdges);
  return Holder ? Holder->FEdges : FallbackEdges();
}

bool TgwContainerStyle::HotTrack() const {
  if (FDirectAccess) return FAssignedValues.Contains(csvHotTrack) ? FHotTrack : FallbackHotTrack();
  if (!IsBaseStyle()) return FParentStyle->HotTrack();
  const TgwContainerStyle* Holder = AssignedHolder(csvHotTrack);
  return Holder ? Holder->FHotTrack : FallbackHotTrack();
}

bool TgwContainerStyle::Shadow() const {
  if (FDirectAccess) return false;
  if (!IsBaseStyle()) return FParentStyle->Shadow();
  const TgwContainerStyle* Holder = AssignedHolder(csvShadow);
  return Holder ? Holder->FShadow : FallbackShadow();
}

bool TgwContainerStyle::TransparentBorder() const {
  if (FDirectAccess) return true;
  if (!IsBaseStyle()) return FParentStyle->TransparentBorder();
  const TgwContainerStyle* Holder = AssignedHolder(csvTransparentBorder);
  return Holder ? Holder->FTransparentBorder : FallbackTransparentBorder();
}

TColor TgwContainerStyle::TextColor() const {
  if (FDirectAccess) return FTextColor;
  const TgwContainerStyle* Holder = AssignedHolder(csvTextColor);
  return Holder ? Holder->FTextColor : FallbackTextColor();
}

TFontStyles TgwContainerStyle::TextStyle() const {
  if (FDirectAccess) return FFont ? FFont->Style() : TFontStyles();
  const TgwContainerStyle* Holder = AssignedHolder(csvTextStyle);
  return Holder ? Holder->FTextStyle : FallbackTextStyle();
}

TFont* TgwContainerStyle::Font() const {
  return BaseStyle()->FFont;
}

TgwLookAndFeel* TgwContainerStyle::LookAndFeel() const {
  return BaseStyle()->FLookAndFeel.get();
}

TgwStyleController* TgwContainerStyle::StyleController() const {
  TgwStyleController* Controller = ActiveController();
  return Controller == gwDefaultStyleController() ? nullptr : Controller;
}

// ---- Fallbacks ----

TColor TgwContainerStyle::FallbackBorderColor() const {
  if (FState == gwcsDisabled) return clBtnShadow;
  return IsBaseStyle() ? clWindowFrame : FParentStyle->BorderColor();
}

TgwContainerBorderStyle TgwContainerStyle::FallbackBorderStyle() const {
  if (IsBaseStyle()) {
    switch (LookAndFeel()->Kind()) {
    case lfFlat:
      return cbsFlat;
    case lfStandard:
      return cbs3D;
    case lfOffice11:
      return cbsOffice11;
    default:
      return cbsUltraFlat;
    }
  }
  const Integer Row = HotTrack() || FState == gwcsDisabled ? FState : 0;
  return StateBorderStyles[Row][Integer(FParentStyle->BorderStyle())];
}

TColor TgwContainerStyle::FallbackColor() const {
  const TgwContainer* C = Container();
  const bool Plain = !C || C->UsesParentBackground();
  if (IsBaseStyle()) return Plain ? clBtnFace : clWindow;
  if (FState == gwcsDisabled && !Plain) return clBtnFace;
  return FParentStyle->Color();
}

TgwBorders TgwContainerStyle::FallbackEdges() const {
  return gwAllBorders;
}

bool TgwContainerStyle::FallbackHotTrack() const {
  return true;
}

bool TgwContainerStyle::FallbackShadow() const {
  return false;
}

TColor TgwContainerStyle::FallbackTextColor() const {
  if (FState == gwcsDisabled) return clBtnShadow;
  if (IsBaseStyle()) return FFont ? FFont->Color() : clWindowText;
  return FParentStyle->TextColor();
}

TFontStyles TgwContainerStyle::FallbackTextStyle() const {
  if (IsBaseStyle()) return FFont ? FFont->Style() : TFontStyles();
  return FParentStyle->TextStyle();
}

bool TgwContainerStyle::FallbackTransparentBorder() const {
  return true;
}

TgwStyleController* TgwContainerStyle::FallbackController() const {
  return gwDefaultStyleController();
}

// ---- Setters ----

void TgwContainerStyle::IncludeValue(TgwContainerStyleValue Value) {
  FAssignedValues.Include(Value);
}

void TgwContainerStyle::SetAssignedValues(TgwContainerStyleValues Value) {
  if (FAssignedValues == Value) return;
  FAssignedValues = Value;
  if (IsBaseStyle()) RefreshFontFromController();
  NoteChange();
}

void TgwContainerStyle::SetBorderColor(TColor Value) {
  if (FAssignedValues.Contains(csvBorderColor) && FBorderColor == Value) return;
  FBorderColor = Value;
  IncludeValue(csvBorderColor);
  NoteChange();
}

void TgwContainerStyle::SetBorderStyle(TgwContainerBorderStyle Value) {
  if (FAssignedValues.Contains(csvBorderStyle) && FBorderStyle == Value) return;
  FBorderStyle = Value;
  IncludeValue(csvBorderStyle);
  NoteChange();
}

void TgwContainerStyle::SetColor(TColor Value) {
  if (FAssignedValues.Contains(csvColor) && FColor == Value) return;
  FColor = Value;
  IncludeValue(csvColor);
  NoteChange();
}

void TgwContainerStyle::SetTextColor(TColor Value) {
  if (FAssignedValues.Contains(csvTextColor) && TextColor() == Value) return;
  FTextColor = Value;
  IncludeValue(csvTextColor);
  NoteChange();
}

void TgwContainerStyle::SetTextStyle(TFontStyles Value) {
  if (FAssignedValues.Contains(csvTextStyle) && TextStyle() == Value) return;
  FTextStyle = Value;
  IncludeValue(csvTextStyle);
  NoteChange();
}

void TgwContainerStyle::SetEdges(TgwBorders Value) {
  if (!IsBaseStyle()) return FParentStyle->SetEdges(Value);
  if (FAssignedValues.Contains(csvEdges) && FEdges == Value) return;
  FEdges = Value;
  IncludeValue(csvEdges);
  NoteChange();
}

void TgwContainerStyle::SetHotTrack(bool Value) {
  if (!IsBaseStyle()) return FParentStyle->SetHotTrack(Value);
  if (FAssignedValues.Contains(csvHotTrack) && FHotTrack == Value) return;
  FHotTrack = Value;
  IncludeValue(csvHotTrack);
  NoteChange();
}

void TgwContainerStyle::SetShadow(bool Value) {
  if (!IsBaseStyle()) return FParentStyle->SetShadow(Value);
  if (FAssignedValues.Contains(csvShadow) && FShadow == Value) return;
  FShadow = Value;
  IncludeValue(csvShadow);
  NoteChange();
}

void TgwContainerStyle::SetTransparentBorder(bool Value) {
  if (!IsBaseStyle()) return FParentStyle->SetTransparentBorder(Value);
  if (FAssignedValues.Contains(csvTransparentBorder) && FTransparentBorder == Value) return;
  FTransparentBorder = Value;
  IncludeValue(csvTransparentBorder);
  NoteChange();
}

void TgwContainerStyle::SetFont(TFont* Value) {
  if (FDirectAccess) {
    FFont = Value;
    return;
  }
  if (!IsBaseStyle()) return FParentStyle->SetFont(Value);
  // One notice, though the font's own change notes one too.
  LockChanges();
  TryFinally(
      [&] {
        FOwnFont->Assign(Value);
        IncludeValue(csvFont);
        NoteChange();
      },
      [&] { UnlockChanges(); });
}

void TgwContainerStyle::SetLookAndFeel(TgwLookAndFeel* Value) {
  LookAndFeel()->Assign(Value);
}

bool TgwContainerStyle::ControllerChainReaches(TgwStyleController* Value) const {
  // Bounded by the number of controllers a chain can pass without a cycle.
  for (Integer Steps = 0; Value && Steps < 100000; ++Steps) {
    TgwContainerStyle* Normal = Value->Style();
    if (Normal == this) return true;
    Value = Normal->StyleController();
  }
  return Value != nullptr;
}

void TgwContainerStyle::SetStyleController(TgwStyleController* Value) {
  if (!IsBaseStyle()) return FParentStyle->SetStyleController(Value);
  if (Owner() && Owner() == gwDefaultStyleController()) return;
  if (!Value) Value = gwDefaultStyleController();
  if (ControllerChainReaches(Value)) return;
  if (Value == FStyleController) return;
  if (FStyleController) FStyleController->DetachListener(this);
  FStyleController = Value;
  if (FStyleController) FStyleController->AttachListener(this);
  OnControllerAltered(FStyleController);
}

// ---- Notices ----

void TgwContainerStyle::NoteChange() {
  FModified = true;
  if (FUpdateCount > 0) return;
  FModified = false;
  if (!FDestroying && !FDirectAccess && FOnChanged) FOnChanged(this);
}

void TgwContainerStyle::LockChanges() {
  ++FUpdateCount;
}

void TgwContainerStyle::UnlockChanges() {
  if (FUpdateCount > 0) --FUpdateCount;
  if (FModified && FUpdateCount == 0) NoteChange();
}

void TgwContainerStyle::OnFontAltered(TObject* /*Sender*/) {
  if (FFontAssignedLock == 0) IncludeValue(csvFont);
  NoteChange();
}

void TgwContainerStyle::LookAndFeelChanged(TgwLookAndFeel* /*Sender*/,
                                           TgwLookAndFeelValues /*Values*/) {
  NoteChange();
}

void TgwContainerStyle::OnControllerAltered(TgwStyleController* /*Controller*/) {
  // One notice, whether the font changed with it or not.
  LockChanges();
  TryFinally(
      [&] {
        RefreshFontFromController();
        NoteChange();
      },
      [&] { UnlockChanges(); });
}

void TgwContainerStyle::OnControllerReleased(TgwStyleController* Controller) {
  if (Controller == ActiveController()) SetStyleController(nullptr);
}

// ---- Fonts ----

void TgwContainerStyle::RefreshFontFromController() {
  if (FDirectAccess || !IsBaseStyle() || FAssignedValues.Contains(csvFont)) return;
  ++FFontAssignedLock;
  TryFinally(
      [&] {
        if (const TgwContainerStyle* Holder = AssignedHolder(csvFont)) {
          AssignFont(FOwnFont.get(), Holder->Font());
        } else {
          const TgwContainer* C = Container();
          if (!C || !C->ParentFont()) AssignFont(FOwnFont.get(), DefaultFont().get());
        }
      },
      [&] { --FFontAssignedLock; });
}

TFont* TgwContainerStyle::VisibleFont() {
  if (Font()) FVisibleFont->Assign(Font());
  FVisibleFont->SetColor(TextColor());
  FVisibleFont->SetStyle(TextStyle());
  return FVisibleFont.get();
}

// ---- Values by name ----

Integer TgwContainerStyle::CountStyleValues() const {
  return Integer(StyleValueNames.size());
}

bool TgwContainerStyle::StyleValueCaption(TgwContainerStyleValue Index, String& Name) const {
  if (Index < 0 || Index >= Integer(StyleValueNames.size())) {
    Name.clear();
    return false;
  }
  Name = StyleValueNames[std::size_t(Index)];
  return true;
}

bool TgwContainerStyle::FindStyleValue(const String& Name, TgwContainerStyleValue& Index) const {
  const String Wanted = AnsiUpperCase(Name);
  for (Integer I = 0; I < CountStyleValues(); ++I) {
    String Caption;
    if (StyleValueCaption(I, Caption) && AnsiUpperCase(Caption) == Wanted) {
      Index = I;
      return true;
    }
  }
  return false;
}

TgwContainerStyleValues TgwContainerStyle::HiddenStyleValues() const {
  return {csvEdges, csvFont, csvHotTrack, csvShadow, csvTransparentBorder};
}

bool TgwContainerStyle::IsPublishedInStateStyles(const String& Name) const {
  const String Upper = AnsiUpperCase(Name);
  if (Upper == "LOOKANDFEEL" || Upper == "STYLECONTROLLER") return false;
  TgwContainerStyleValue Index = 0;
  if (!FindStyleValue(Name, Index)) return true;
  return !HiddenStyleValues().Contains(Index);
}

bool TgwContainerStyle::IsBorderShown() const {
  return IsBaseStyle() || FParentStyle->IsBorderShown();
}

bool TgwContainerStyle::IsStyleValueSet(TgwContainerStyleValue Index) const {
  if (Index < 0 || Index >= CountStyleValues()) return false;
  return AssignedHolder(Index) != nullptr;
}

// ---- Streaming ----

bool TgwContainerStyle::StoresValue(TgwContainerStyleValue Index, const String& Name) const {
  if (!FAssignedValues.Contains(Index)) return false;
  const TgwContainer* C = Container();
  if (!C) return true;
  if (!IsBaseStyle() && !IsPublishedInStateStyles(Name)) return false;
  return !C->StyleValueMask().Contains(Index);
}

void TgwContainerStyle::DefineProperties(TFiler* Filer) {
  TgwInterfacedPersistent::DefineProperties(Filer);
  Filer->DefineProperty(
      "IsFontAssigned", [this](TReader& Reader) { ReadFontAssigned(Reader); },
      [](TWriter& Writer) { Writer.WriteBoolean(true); }, StoresValue(csvFont, "Font"));
}

void TgwContainerStyle::ReadFontAssigned(TReader& Reader) {
  Reader.ReadBoolean(); // whatever was written, the font counts as assigned
  IncludeValue(csvFont);
}

// ---- Assign and reset ----

void TgwContainerStyle::Assign(TPersistent* Source) {
  auto* From = dynamic_cast<TgwContainerStyle*>(Source);
  if (!From) return TgwInterfacedPersistent::Assign(Source);
  LockChanges();
  TryFinally(
      [&] {
        if (IsBaseStyle()) {
          SetStyleController(From->StyleController());
          SetLookAndFeel(From->LookAndFeel());
        }
        FBorderColor = From->FBorderColor;
        FBorderStyle = From->FBorderStyle;
        FEdges = From->FEdges;
        FHotTrack = From->FHotTrack;
        FShadow = From->FShadow;
        FTransparentBorder = From->FTransparentBorder;
        FColor = From->FColor;
        if (FDirectAccess) {
          FFont = From->Font();
          FTextColor = From->TextColor();
        } else {
          if (FOwnFont) {
            FOwnFont->Assign(From->Font());
            if (From->FDirectAccess) FOwnFont->SetColor(From->TextColor());
          }
          FTextColor = From->TextColor();
          FTextStyle = From->TextStyle();
        }
        FAssignedValues = From->FAssignedValues;
        NoteChange();
      },
      [&] { UnlockChanges(); });
}

void TgwContainerStyle::ResetToFallbacks() {
  LockChanges();
  TryFinally(
      [&] {
        SetAssignedValues({});
        if (!IsBaseStyle()) return;
        LookAndFeel()->ClearAssignedValues();
        if (TgwContainer* C = Container()) {
          C->SetParentColor(false);
          C->SetParentFont(true);
          if (C->UsesParentBackground()) {
            const TgwStyleController* Controller = ActiveController();
            if (!Controller || !Controller->Style()->IsStyleValueSet(csvColor))
              C->SetParentColor(true);
          }
        } else if (!FDirectAccess) {
          FOwnFont->Assign(DefaultFont().get());
        }
      },
      [&] { UnlockChanges(); });
}

// ---- Style sets ----

GW_DEFINE_CLASS(TgwContainerStyles) {}

TgwContainerStyles::TgwContainerStyles(TPersistent* AOwner, TgwContainerStyleClass AStyleClass) {
  for (Integer State = gwcsNormal; State <= gwcsHot; ++State)
    FStyles[std::size_t(State)].reset(AStyleClass.Create(
        AOwner, false, State == gwcsNormal ? nullptr : FStyles[0].get(), Integer(State)));
}

TgwContainerStyles::~TgwContainerStyles() {
  for (Integer State = gwcsHot; State >= gwcsNormal; --State)
    FStyles[std::size_t(State)].reset();
}

void TgwContainerStyles::SetStyles(Integer State, TgwContainerStyle* Value) {
  Styles(State)->Assign(Value);
}

void TgwContainerStyles::SetOnChanged(const TgwContainerStyleChangedEvent& Value) {
  for (auto& Style : FStyles)
    Style->SetOnChanged(Value);
}

// ---- Style controller ----

GW_DEFINE_CLASS(TgwStyleController) {
  Class
      .Property("FakeStyleController", &TgwStyleController::FakeStyleController,
                &TgwStyleController::SetFakeStyleController)
      .Stored(false);
}

TgwStyleController::TgwStyleController(TComponent* AOwner) : TComponent(AOwner) {
  CreateStyles();
}

TgwStyleController::~TgwStyleController() {
  BeginDestruction();
}

void TgwStyleController::BeforeDestruction() {
  FDestroying = true;
  // Each listener goes back to the default controller, last first.
  ForEachListed(
      FListeners, [this](TgwContainerStyle* Style) { Style->OnControllerReleased(this); },
      TWalkOrder::LastToFirst);
  FStyles.reset();
  FListeners.clear();
  TComponent::BeforeDestruction();
}

void TgwStyleController::CreateStyles() {
  FStyles.reset();
  FStyles.reset(StylesType().Create(this, StyleType()));
  FStyles->SetOnChanged(TgwContainerStyleChangedEvent(this, &TgwStyleController::StylesChanged));
}

TgwContainerStyleClass TgwStyleController::StyleType() const {
  return TgwContainerStyleClass::Of();
}

TgwContainerStylesClass TgwStyleController::StylesType() const {
  return TgwContainerStylesClass::Of();
}

TgwStyleController* TgwStyleController::FakeStyleController() const {
  return Style()->StyleController();
}

void TgwStyleController::AttachListener(TgwContainerStyle* Style) {
  if (!Style || std::ranges::find(FListeners, Style) != FListeners.end()) return;
  FListeners.push_back(Style);
  Style->LookAndFeel()->AttachMaster(this->Style()->LookAndFeel());
}

void TgwStyleController::DetachListener(TgwContainerStyle* Style) {
  auto At = std::ranges::find(FListeners, Style);
  if (At == FListeners.end()) return;
  FListeners.erase(At);
  Style->LookAndFeel()->AttachMaster(nullptr);
}

void TgwStyleController::StylesChanged(TgwContainerStyle* /*Sender*/) {
  NotifyListeners();
}

void TgwStyleController::NotifyListeners() {
  TWeakRef<TgwStyleController> Self(this);
  if (FOnStyleChanged) FOnStyleChanged(this);
  if (!Self || FDestroying) return;
  ForEachListed(FListeners, [&](TgwContainerStyle* Style) {
    Style->OnControllerAltered(this);
    return bool(Self);
  });
}

void TgwStyleController::Loaded() {
  TComponent::Loaded();
  NotifyListeners();
}

void TgwStyleController::ScaleFont(Integer M, Integer D) {
  TgwContainerStyle* Normal = Style();
  if (Normal->AssignedValues().Contains(csvFont)) {
    if (FFontScaled) return;
    Normal->Font()->SetSize(MulDiv(Normal->Font()->Size(), M, D));
    FFontScaled = true;
  } else if (TgwStyleController* Next = Normal->ActiveController()) {
    if (Next != this) Next->ScaleFont(M, D);
  }
}

// ---- Container ----

GW_DEFINE_CLASS(TgwContainer) {
  Class.Property("Style", &TgwContainer::Style, &TgwContainer::SetStyle);
  Class.Property("StyleDisabled", &TgwContainer::StyleDisabled, &TgwContainer::SetStyleDisabled);
  Class.Property("StyleFocused", &TgwContainer::StyleFocused, &TgwContainer::SetStyleFocused);
  Class.Property("StyleHot", &TgwContainer::StyleHot, &TgwContainer::SetStyleHot);
  Class
      .Property("FakeStyleController", &TgwContainer::FakeStyleController,
                &TgwContainer::SetFakeStyleController)
      .Stored(false);
}

TgwContainer::TgwContainer(TComponent* AOwner) : TgwControl(AOwner) {
  FCreating = true;
  CreateStyles();
  SetControlStyle(ControlStyle() + TControlStyle{csCaptureMouse, csSetCaption});
  SetTabStop(true);
  SetParentColor(UsesParentBackground() && !IsHostedInplace() &&
                 !Style()->IsStyleValueSet(csvColor));
  if (!ParentColor()) SetColor(clWindow);
  FCreating = false;
}

TgwContainer::~TgwContainer() {
  BeginDestruction();
}

void TgwContainer::BeforeDestruction() {
  FDestroying = true;
  if (FStyles) FStyles->SetOnChanged(nullptr);
  TgwControl::BeforeDestruction();
}

void TgwContainer::CreateStyles() {
  if (FStyles) FStyles->SetOnChanged(nullptr);
  FStyles.reset();
  FStyles.reset(StylesType().Create(this, StyleType()));
  FStyles->SetOnChanged(TgwContainerStyleChangedEvent(this, &TgwContainer::ApplyStyleChange));
  LookAndFeel()->AttachMaster(Style()->LookAndFeel());
}

TgwContainerStyleClass TgwContainer::StyleType() const {
  return TgwContainerStyleClass::Of();
}

TgwContainerStylesClass TgwContainer::StylesType() const {
  return TgwContainerStylesClass::Of();
}

bool TgwContainer::IsBeingDestroyed() const {
  return FDestroying || ComponentState().Contains(csDestroying);
}

void TgwContainer::Loaded() {
  TgwControl::Loaded();
  ApplyStyleChange(Style());
}

void TgwContainer::ApplyStyleChange(TgwContainerStyle* /*Sender*/) {
  if (FCreating || ComponentState().Contains(csLoading)) return;
  TgwContainerStyle* Normal = Style();
  const bool WasInternal = FInternalSetting;
  FInternalSetting = true;
  TryFinally(
      [&] {
        if (!ParentColor() || Normal->AssignedValues().Contains(csvColor))
          SetColor(Normal->EffectiveColor());
        if (Normal->Font() && !SameFont(Font(), Normal->Font())) SetFont(Normal->Font());
      },
      [&] { FInternalSetting = WasInternal; });
  if (Normal->IsStyleValueSet(csvFont)) SetParentFont(false);
}

TUnit gwContainerUnit() {
  static Integer Counter = 0;
  return gwCountedUnit(
      "gwContainer", Counter, [] {}, [] {});
}
