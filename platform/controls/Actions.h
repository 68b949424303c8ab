#pragma once
// Actions: one command (caption, state, OnExecute) that several controls
// follow. A control linked to an action takes its caption, enabled state,
// hint and visibility as they change, and its click runs the action.

#include <vector>

#include "platform/classes/Components.h"

class TControl;

class TBasicAction : public TComponent {
  GW_CLASS(TBasicAction, TComponent)

public:
  explicit TBasicAction(TComponent* AOwner);
  ~TBasicAction() override;
  void BeforeDestruction() override;
  // OnExecute. Without one the action goes to the active form's focused
  // control, then to the form: each runs it on itself when the action takes
  // it as its target, or hands it on (a data control to its data). False
  // when nobody took it.
  virtual bool Execute();
  // OnUpdate; without one the focused control and its form, as Execute.
  virtual bool Update();
  // Actions that work on a target (a control, what a control edits) answer
  // which targets they take, and run or update on one of them.
  virtual bool HandlesTarget(TObject*) { return false; }
  virtual void ExecuteTarget(TObject*) {}
  virtual void UpdateTarget(TObject*) {}
  // What a control does first with an action that reaches it: runs
  // (updates) the action on Target when the action takes it.
  bool ExecuteOn(TObject* Target);
  bool UpdateOn(TObject* Target);
  TComponent* ActionComponent() const { return FActionComponent; }
  void SetActionComponent(TComponent* Value) { FActionComponent = Value; }
  const TNotifyEvent& OnExecute() const { return FOnExecute; }
  void SetOnExecute(const TNotifyEvent& Value);
  GW_EVENT_PROPERTY(TNotifyEvent, OnUpdate)

  // The controls that follow this action.
  void RegisterChanges(TControl* Client);
  void UnRegisterChanges(TControl* Client);

protected:
  // Tells every client to take the action's state again.
  void Change();

private:
  std::vector<TControl*> FClients;
  TComponent* FActionComponent = nullptr;
  TNotifyEvent FOnExecute, FOnUpdate;
};

class TCustomAction : public TBasicAction {
  GW_CLASS(TCustomAction, TBasicAction)

public:
  using TBasicAction::TBasicAction;
  const String& Caption() const { return FCaption; }
  void SetCaption(const String& Value);
  bool Checked() const { return FChecked; }
  void SetChecked(bool Value);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  const String& Hint() const { return FHint; }
  void SetHint(const String& Value);
  Integer ImageIndex() const { return FImageIndex; }
  void SetImageIndex(Integer Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  Word ShortCut() const { return FShortCut; }
  void SetShortCut(Word Value);
  // A disabled action does not run.
  bool Execute() override;

private:
  String FCaption, FHint;
  bool FChecked = false, FEnabled = true, FVisible = true;
  Integer FImageIndex = -1;
  Word FShortCut = 0;
};

class TAction : public TCustomAction {
  GW_CLASS(TAction, TCustomAction)

public:
  using TCustomAction::TCustomAction;
};
