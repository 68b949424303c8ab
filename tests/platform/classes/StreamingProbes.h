#pragma once
// Components with a published property of every kind, a persistent
// sub-object, a collection, a string list, a binary property and an event,
// for the streaming tests. They mirror the classes of
// tests/oracles/components.pas, whose bytes the binary writer must match.

#include "platform/classes/Collections.h"
#include "platform/classes/Components.h"
#include "platform/classes/StringLists.h"
#include "platform/classes/TypInfo.h"

GW_ENUM(TProbeKind, pkAlpha, pkBeta, pkGamma);
using TProbeKinds = TSet<TProbeKind>;

class TProbeFont : public TPersistent {
  GW_CLASS(TProbeFont, TPersistent)

public:
  Integer Height = 0;
  String Name;
};

class TProbeItem : public TCollectionItem {
  GW_CLASS(TProbeItem, TCollectionItem)

public:
  explicit TProbeItem(TCollection* Collection) : TCollectionItem(Collection) {}
  String Caption;
  Integer Width = 0;
};

class TProbe : public TComponent {
  GW_CLASS(TProbe, TComponent)

public:
  explicit TProbe(TComponent* AOwner);
  ~TProbe() override;

  TProbeFont* Font() const { return FFont; }
  TCollection* Items() const { return FItems; }
  TStrings* Lines() const { return FLines; }
  TComponent* Link() const { return FLink; }
  void SetLink(TComponent* Value);
  void Loaded() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

  Integer Count = 0;
  Int64 Big = 0;
  TProbeKind Kind = pkAlpha;
  TProbeKinds Kinds;
  TSet<Integer> Numbers; // a set of small numbers
  Extended Ratio = 0;
  String Title;
  WideString WideTitle;
  char Letter = '\0';
  bool Enabled = true;
  Variant Value;
  Integer Color = 0; // an integer type whose values have names
  Currency Price;
  TDateTime Stamp = 0;
  Single Scale = 0;
  TNotifyEvent OnClick;
  TBytes Data;
  // What the reader left behind: the state seen by Loaded, and the order.
  TComponentState StateAtLoaded;
  Integer LoadedOrder = -1;

protected:
  void DefineProperties(TFiler* Filer) override;

private:
  TProbeFont* FFont;
  TCollection* FItems;
  TStringList* FLines;
  TComponent* FLink = nullptr;
};

// Like a form: streams the components it owns, and has a published method.
class TProbeRoot : public TProbe {
  GW_CLASS(TProbeRoot, TProbe)

public:
  explicit TProbeRoot(TComponent* AOwner) : TProbe(AOwner) {}
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
  void ProbeClick(TObject* Sender);
  Integer Clicks = 0;
};

// A probe inside another, like a control on a panel: the root writes the
// boxes whose parent it is, each box writes its own.
class TProbeBox : public TProbe {
  GW_CLASS(TProbeBox, TProbe)

public:
  explicit TProbeBox(TComponent* AOwner) : TProbe(AOwner) {}
  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override { return FParentBox; }
  void SetParentComponent(TComponent* Value) override { FParentBox = Value; }
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

private:
  TComponent* FParentBox = nullptr;
};

// The type of TProbe's Color: integers with names ("clProbeRed").
const TTypeInfo* ProbeColorTypeInfo();

// Registers the probe classes for the life of the object.
class TProbeRegistration {
public:
  TProbeRegistration();
  ~TProbeRegistration();
};

// Counts Loaded calls across probes to check their order.
extern Integer ProbeLoadedCounter;
