#include "platform/controls/Actions.h"

#include <algorithm>

#include "platform/classes/TypInfo.h"
#include "platform/classes/WeakLinks.h"
#include "platform/controls/Controls.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Screen.h"
#include "platform/rtl/Listeners.h"

GW_DEFINE_CLASS(TBasicAction) {
  Class.Property("OnExecute", &TBasicAction::OnExecute, &TBasicAction::SetOnExecute);
  Class.Property("OnUpdate", &TBasicAction::OnUpdate, &TBasicAction::SetOnUpdate);
}

GW_DEFINE_CLASS(TCustomAction) {}

GW_DEFINE_CLASS(TAction) {
  Class.Property("Caption", &TAction::Caption, &TAction::SetCaption);
  Class.Property("Checked", &TAction::Checked, &TAction::SetChecked).Default(false);
  Class.Property("Enabled", &TAction::Enabled, &TAction::SetEnabled).Default(true);
  Class.Property("Hint", &TAction::Hint, &TAction::SetHint);
  Class.Property("ImageIndex", &TAction::ImageIndex, &TAction::SetImageIndex).Default(-1);
  Class.Property("ShortCut", &TAction::ShortCut, &TAction::SetShortCut).Default(0);
  Class.Property("Visible", &TAction::Visible, &TAction::SetVisible).Default(true);
}

TBasicAction::TBasicAction(TComponent* AOwner) : TComponent(AOwner) {}

TBasicAction::~TBasicAction() {
  BeginDestruction();
}

void TBasicAction::BeforeDestruction() {
  // Clients drop their link through the free notification.
  FClients.clear();
  TComponent::BeforeDestruction();
}

namespace {

// The focused control of the active form, then the form.
bool OfferToFocus(TBasicAction* Action, bool Run) {
  TCustomForm* Form = Screen ? Screen->ActiveForm() : nullptr;
  if (!Form) return false;
  TWeakRef<TControl> Focused(Form->ActiveControl());
  TWeakRef<TControl> Owner(Form);
  TWeakRef<TObject> Alive(Action);
  for (TWeakRef<TControl>* Each : {&Focused, &Owner}) {
    TControl* C = Each->Get();
    if (!C || !Alive) continue;
    if (Run ? C->ExecuteAction(Action) : C->UpdateAction(Action)) return true;
    if (!Alive || !*Each) continue;
    if (Run ? Action->ExecuteOn(C) : Action->UpdateOn(C)) return true;
  }
  return false;
}

} // namespace

bool TBasicAction::Execute() {
  if (!FOnExecute) return OfferToFocus(this, true);
  FOnExecute(this);
  return true;
}

bool TBasicAction::Update() {
  if (!FOnUpdate) return OfferToFocus(this, false);
  FOnUpdate(this);
  return true;
}

bool TBasicAction::ExecuteOn(TObject* Target) {
  if (!Target || !HandlesTarget(Target)) return false;
  ExecuteTarget(Target);
  return true;
}

bool TBasicAction::UpdateOn(TObject* Target) {
  if (!Target || !HandlesTarget(Target)) return false;
  UpdateTarget(Target);
  return true;
}

void TBasicAction::SetOnExecute(const TNotifyEvent& Value) {
  if (FOnExecute == Value) return;
  FOnExecute = Value;
  Change();
}

void TBasicAction::RegisterChanges(TControl* Client) {
  if (std::find(FClients.begin(), FClients.end(), Client) == FClients.end())
    FClients.push_back(Client);
}

void TBasicAction::UnRegisterChanges(TControl* Client) {
  std::erase(FClients, Client);
}

void TBasicAction::Change() {
  // A client may leave (or free the action) while it takes the change.
  TWeakRef<TObject> Self(this);
  ForEachListed(FClients, [&](TControl* Client) {
    Client->ActionChange(this, false);
    return Self.Alive();
  });
}

bool TCustomAction::Execute() {
  Update();
  return FEnabled && TBasicAction::Execute();
}

void TCustomAction::SetCaption(const String& Value) {
  if (FCaption == Value) return;
  FCaption = Value;
  Change();
}

void TCustomAction::SetChecked(bool Value) {
  if (FChecked == Value) return;
  FChecked = Value;
  Change();
}

void TCustomAction::SetEnabled(bool Value) {
  if (FEnabled == Value) return;
  FEnabled = Value;
  Change();
}

void TCustomAction::SetHint(const String& Value) {
  if (FHint == Value) return;
  FHint = Value;
  Change();
}

void TCustomAction::SetImageIndex(Integer Value) {
  if (FImageIndex == Value) return;
  FImageIndex = Value;
  Change();
}

void TCustomAction::SetVisible(bool Value) {
  if (FVisible == Value) return;
  FVisible = Value;
  Change();
}

void TCustomAction::SetShortCut(Word Value) {
  if (FShortCut == Value) return;
  FShortCut = Value;
  Change();
}
