#pragma once
// How a control looks: Kind, NativeStyle and SkinName, each assigned on the
// object or inherited from a master look and feel and in the end from the
// root one; the painter class chosen from them; change notices to listeners;
// the controller component that edits the root; and the shared system-colour
// listener that turns a system-colour change into a notice for every look
// and feel.
//
// The listener's hidden window hears the platform's system-colour broadcast
// and calls TgwSystemPaletteChangedListener::SystemColorsChanged.

#include <memory>
#include <vector>

#include "core/gwClasses.h"
#include "core/gwLookAndFeelPainters.h"
#include "core/zbThemeManager.h"
#include "platform/classes/Components.h"
#include "platform/classes/Persistent.h"
#include "platform/classes/Sets.h"
#include "platform/windows/WinTypes.h"

GW_ENUM(TgwLookAndFeelValue, lfvKind, lfvNativeStyle, lfvSkinName);
using TgwLookAndFeelValues = TSet<TgwLookAndFeelValue>;
inline constexpr TgwLookAndFeelValues gwAllLookAndFeelValues{lfvKind, lfvNativeStyle, lfvSkinName};
using TzbSkinName = String;

struct TgwLookAndFeelData {
  TgwLookAndFeelKind Kind = lfUltraFlat;
  bool NativeStyle = false;
  TzbSkinName SkinName;
  TgwLookAndFeelPainterClass Painter = nullptr; // the current state only
};

class TgwLookAndFeel;

// A listener of a look and feel: its children and the controller.
class IgwLookAndFeelObserver : public virtual IInterface {
  GW_INTERFACE("{205538BF-F19E-4285-B11F-B182D9635881}")
  virtual TObject* GetObject() = 0;
  virtual void MasterChanged(TgwLookAndFeel* Sender, TgwLookAndFeelValues ChangedValues) = 0;
  virtual void MasterDestroying(TgwLookAndFeel* Sender) = 0;
};

// Told when a skin painter in use changed.
class IgwSkinPainterObserver : public virtual IInterface {
  GW_INTERFACE("{7665B7CA-2C4B-48B9-ABA2-FA530E7EA468}")
  virtual void PainterChanged() = 0;
};

using TgwLookAndFeelChangedEvent =
    TEvent<void(TgwLookAndFeel* Sender, TgwLookAndFeelValues ChangedValues)>;

class TgwSystemPaletteChangedNotifier;

class TgwLookAndFeel : public TgwInterfacedPersistent,
                       public IgwLookAndFeelObserver,
                       public IgwSkinPainterObserver {
  GW_CLASS(TgwLookAndFeel, TgwInterfacedPersistent)

public:
  explicit TgwLookAndFeel(TPersistent* AOwner);
  ~TgwLookAndFeel() override;

  void Assign(TPersistent* Source) override;

  TgwLookAndFeelValues AssignedValues() const { return FAssignedValues; }
  void SetAssignedValues(TgwLookAndFeelValues Value);
  void ClearAssignedValues() { SetAssignedValues({}); }
  TgwLookAndFeelKind Kind() const { return FCurrentState.Kind; }
  void SetKind(TgwLookAndFeelKind Value);
  bool NativeStyle() const { return FCurrentState.NativeStyle; }
  void SetNativeStyle(bool Value);
  const TzbSkinName& SkinName() const { return FCurrentState.SkinName; }
  void SetSkinName(const TzbSkinName& Value);

  // The override painter when set, else the painter of the current state.
  TgwLookAndFeelPainterClass ActivePainter() const;
  TgwLookAndFeelPainterClass OverridePainter() const { return FOverridePainter; }
  void SetOverridePainter(TgwLookAndFeelPainterClass Value) { FOverridePainter = Value; }
  TgwLookAndFeelPainterClass SkinPainter() const { return FSkinPainter; }
  // The painter for a control drawn with these theme parts (or one part).
  TgwLookAndFeelPainterClass PainterForThemeParts(TzbThemeObjectKinds Parts) const;
  TgwLookAndFeelPainterClass PainterForThemePart(TzbThemeObjectKind Part) const;

  TgwLookAndFeel* Master() const { return FMaster; }
  // Raises EInvalidOperation for a master whose chain of masters leads back
  // to this object.
  void AttachMaster(TgwLookAndFeel* AMaster);
  // Null for the root; else the master, or the root without one.
  TgwLookAndFeel* EffectiveMaster() const;
  bool IsRoot() const { return FIsRoot; }

  void AddChangeListener(IgwLookAndFeelObserver* Listener);
  void RemoveChangeListener(IgwLookAndFeelObserver* Listener);
  Integer ChangeListenerCount() const { return Integer(FChangeListeners.size()); }

  void SaveState();
  void CompareWithSaved();
  // Recomputes the current state and tells the listeners, then OnChanged.
  void PropagateChange(TgwLookAndFeelValues ChangedValues);

  // IgwLookAndFeelObserver: a master's value changed (a value assigned here
  // hides it), or the master goes away (this follows the root again).
  TObject* GetObject() override { return this; }
  void MasterChanged(TgwLookAndFeel* Sender, TgwLookAndFeelValues ChangedValues) override;
  void MasterDestroying(TgwLookAndFeel* Sender) override;
  // IgwSkinPainterObserver.
  void PainterChanged() override;

  GW_EVENT_PROPERTY(TgwLookAndFeelChangedEvent, OnChanged)

protected:
  virtual TgwLookAndFeelKind ResolveKind() const;
  virtual bool ResolveNativeStyle() const;
  virtual TzbSkinName ResolveSkinName() const;
  virtual TgwLookAndFeelPainterClass ResolveSkinPainter() const;
  virtual bool FindSkinPainter(const TzbSkinName& Name, TgwLookAndFeelPainterClass& Painter) const;
  virtual void HandleSystemColorsChange(TObject* Sender);
  // Takes the current state from the resolve operations without a notice; a
  // descendant that overrides them calls it again at the end of its
  // constructor (the base constructor can only reach its own).
  void InitializeCurrentState();

private:
  friend TUnit gwLookAndFeelsUnit();

  void CheckMasterChain(const TgwLookAndFeel* AMaster) const;
  TgwLookAndFeelValues ChangedSinceSaved() const;
  void UpdateSkinRegistration();
  static bool IsController(IgwLookAndFeelObserver* Listener);

  TgwLookAndFeelValues FAssignedValues;
  std::vector<IgwLookAndFeelObserver*> FChangeListeners;
  TgwLookAndFeelData FCurrentState;
  TgwLookAndFeelData FAssignedData;
  bool FDestroying = false;
  bool FIsRoot = false;
  TgwLookAndFeel* FMaster = nullptr;
  TgwLookAndFeelPainterClass FOverridePainter = nullptr;
  TgwLookAndFeelPainterClass FSkinPainter = nullptr;
  TgwLookAndFeelData FPreviousState;
  std::unique_ptr<TgwSystemPaletteChangedNotifier> FSystemPaletteNotifier;
  TgwLookAndFeelChangedEvent FOnChanged;
};

// The root look and feel; null outside the unit's lifetime.
TgwLookAndFeel* gwRootLookAndFeel();
// The controllers listening to the root.
Integer gwLookAndFeelControllerCount();

// One component on a form sets the root's values.
class TgwLookAndFeelController : public TComponent, public IgwLookAndFeelObserver {
  GW_CLASS(TgwLookAndFeelController, TComponent)

public:
  explicit TgwLookAndFeelController(TComponent* AOwner);
  ~TgwLookAndFeelController() override;

  TgwLookAndFeelKind Kind() const;
  void SetKind(TgwLookAndFeelKind Value);
  bool NativeStyle() const;
  void SetNativeStyle(bool Value);
  TzbSkinName SkinName() const;
  void SetSkinName(const TzbSkinName& Value);

  TObject* GetObject() override { return this; }
  // Nothing at run time: the controller holds no state of its own, and only
  // a form designer would care that the root went away.
  void MasterChanged(TgwLookAndFeel*, TgwLookAndFeelValues) override {}
  void MasterDestroying(TgwLookAndFeel*) override {}
};

// Fires its event on each system-colour change while it exists.
class TgwSystemPaletteChangedNotifier : public TObject {
  GW_CLASS(TgwSystemPaletteChangedNotifier, TObject)

public:
  // Primary notifiers refresh shared resources before any control repaints.
  explicit TgwSystemPaletteChangedNotifier(bool IsPrimary);
  ~TgwSystemPaletteChangedNotifier() override;
  void FireSystemColorsChanged();
  bool IsPrimary() const { return FIsPrimary; }

  GW_EVENT_PROPERTY(TNotifyEvent, OnColorsChanged)

private:
  bool FIsPrimary;
  TNotifyEvent FOnColorsChanged;
};

// The one listener, alive while any notifier is.
class TgwSystemPaletteChangedListener : public TObject {
  GW_CLASS(TgwSystemPaletteChangedListener, TObject)

public:
  TgwSystemPaletteChangedListener();
  ~TgwSystemPaletteChangedListener() override;
  // Recomputes the Office 2003 colours, then tells every primary notifier
  // and then every normal one, each from the last registered to the first.
  void SystemColorsChanged();
  HWND Window() const { return FWindow; }
  void DefaultHandler(TMessage& Message) override;

protected:
  void WMSysColorChange(TMessage& Message);

private:
  friend class TgwSystemPaletteChangedNotifier;
  void Add(TgwSystemPaletteChangedNotifier* Notifier);
  void Remove(TgwSystemPaletteChangedNotifier* Notifier);

  HWND FWindow = nullptr;

  std::vector<TgwSystemPaletteChangedNotifier*> FPrimary;
  std::vector<TgwSystemPaletteChangedNotifier*> FNormal;
};

// Null while no notifier exists.
TgwSystemPaletteChangedListener* gwSystemPaletteChangedListener();

// Makes the root look and feel; finalisation frees it.
TUnit gwLookAndFeelsUnit();
