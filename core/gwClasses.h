#pragma once
// The library's foundation: base persistent objects and components, owning
// lists, weak links, free-notification relay, most-recently-used lists,
// component naming, class registries, resource-string lookup and auto width.

#include <memory>
#include <vector>

#include "platform/classes/Components.h"
#include "platform/classes/StringLists.h"
#include "platform/classes/UnitRegistry.h"
#include "platform/classes/WeakLinks.h"
#include "platform/rtl/Lists.h"
#include "platform/rtl/ResStrings.h"
#include "platform/rtl/Types.h"

class TMemoryStream;

// --- Base persistent objects --------------------------------------------------

// A persistent object that answers the owner it was created with.
class TgwOwnedPersistent : public TPersistent {
  GW_CLASS(TgwOwnedPersistent, TPersistent)

public:
  using TCreateArgs = std::tuple<TPersistent*>;

  explicit TgwOwnedPersistent(TPersistent* AOwner) : FOwner(AOwner) {}
  TPersistent* GetOwner() const override { return FOwner; }
  TPersistent* Owner() const { return FOwner; }

private:
  TPersistent* FOwner;
};

// Implements interfaces without counting references: its lifetime follows
// its owner.
class TgwOwnedInterfacedPersistent : public TgwOwnedPersistent, public virtual IInterface {
  GW_CLASS(TgwOwnedInterfacedPersistent, TgwOwnedPersistent)

public:
  explicit TgwOwnedInterfacedPersistent(TPersistent* AOwner) : TgwOwnedPersistent(AOwner) {}
  HRESULT QueryInterface(const TGUID& IID, void** Obj) override;
  Integer _AddRef() override { return -1; }
  Integer _Release() override { return -1; }
};

// The base of most settings, style and properties objects.
class TgwInterfacedPersistent : public TInterfacedPersistent {
  GW_CLASS(TgwInterfacedPersistent, TInterfacedPersistent)

public:
  using TCreateArgs = std::tuple<TPersistent*>;

  explicit TgwInterfacedPersistent(TPersistent* AOwner) : FOwner(AOwner) {}
  TPersistent* GetOwner() const override { return FOwner; }
  TPersistent* Owner() const { return FOwner; }

private:
  TPersistent* FOwner;
};

// The base of the library's components. Three published links expose, at
// design time only, components the form designer should list with this one.
class TgwComponent : public TComponent {
  GW_CLASS(TgwComponent, TComponent)

public:
  explicit TgwComponent(TComponent* AOwner) : TComponent(AOwner) {}
  // Weak links to this component read nil from here on.
  ~TgwComponent() override;
  void BeforeDestruction() override;
  void Loaded() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

  TComponent* FakeComponentLink1() const { return FFakeComponentLinks[0]; }
  TComponent* FakeComponentLink2() const { return FFakeComponentLinks[1]; }
  TComponent* FakeComponentLink3() const { return FFakeComponentLinks[2]; }
  void SetFakeComponentLink1(TComponent* Value) { SetFakeComponentLink(0, Value); }
  void SetFakeComponentLink2(TComponent* Value) { SetFakeComponentLink(1, Value); }
  void SetFakeComponentLink3(TComponent* Value) { SetFakeComponentLink(2, Value); }

  bool IsInDesigner() const { return ComponentState().Contains(csDesigning); }
  // Sets the links from ListDesignerLinkTargets while designed, not being
  // destroyed and owned; at run time they stay nil.
  void RefreshDesignerLinks();

protected:
  // The components to expose through the links (none in the base).
  virtual void ListDesignerLinkTargets(std::vector<TComponent*>& List);

private:
  void SetFakeComponentLink(Integer Index, TComponent* Value);

  TComponent* FFakeComponentLinks[3]{};
};

// --- Owning list --------------------------------------------------------------

// Owns its objects: Clear frees them in index order.
class TgwObjectList : public TList {
public:
  TgwObjectList() = default;
  ~TgwObjectList() override;
  void Clear() override;
  // Typed so that every item goes in as a TObject (and comes back as one).
  Integer Add(TObject* Item) { return TList::Add(Item); }
  void Insert(Integer Index, TObject* Item) { TList::Insert(Index, Item); }
  TObject* ObjectAt(Integer Index) const { return static_cast<TObject*>(Get(Index)); }
};

// --- Weak links ---------------------------------------------------------------
// The platform's weak links under the library's names. Code that fires events
// during which its own object may be destroyed takes a link first and checks
// Ref after each event: nil means the object is gone.

using TgwObjectLink = TObjectLink;
using TgwObjectLinkGuard = TWeakRef<TObject>;

// A new link to AObject (nil for nil, then nothing is counted).
inline TgwObjectLink* gwLinkObject(TObject* AObject) {
  return LinkObject(AObject);
}
// Frees the link (nil is ignored).
inline void gwUnlinkObject(TgwObjectLink* ALink) {
  UnlinkObject(ALink);
}
// Every link to AObject reads nil from now on (destructors call it; every
// object also does it itself when its destruction begins).
inline void gwInvalidateObjectLinks(TObject* AObject) {
  InvalidateObjectLinks(AObject);
}
// Whether the list of live links exists: exactly while links are handed out.
inline bool gwObjectLinksActive() {
  return ObjectLinksActive();
}

// --- Free-notification relay --------------------------------------------------

using TgwFreeNotificationEvent = TEvent<void(TComponent* AComponent)>;

// Lets objects that are not components learn that a component they point to
// is being freed.
class TgwFreeNotificator : public TComponent {
  GW_CLASS(TgwFreeNotificator, TComponent)

public:
  explicit TgwFreeNotificator(TComponent* AOwner = nullptr) : TComponent(AOwner) {}
  // Both ignore nil.
  void Watch(TComponent* AComponent);
  void Unwatch(TComponent* AComponent);

  TgwFreeNotificationEvent OnFreeNotification;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
};

// --- Most-recently-used list --------------------------------------------------

class TgwMRUItem : public TObject {
  GW_CLASS(TgwMRUItem, TObject)

public:
  virtual bool IsEqual(const TgwMRUItem* Item) const = 0;
};

// Owns its entries, newest first; MaxCount 0 means unlimited.
class TgwMRUItems : public TObject {
  GW_CLASS(TgwMRUItems, TObject)

public:
  TgwMRUItems() = default;
  ~TgwMRUItems() override;

  Integer EntryCount() const { return static_cast<Integer>(FEntries.size()); }
  TgwMRUItem* EntryAt(Integer Index) const;
  // Takes Item: an equal entry moves to the front (and Item is freed),
  // otherwise Item goes in front and the list is trimmed to MaxCount.
  void AddOrPromote(TgwMRUItem* Item);
  void DeleteEntry(Integer Index);
  void ClearEntries();
  Integer MaxCount() const { return FMaxCount; }
  // Negative counts become 0; a new nonzero count trims the list.
  void SetMaxCount(Integer Value);
  void TrimTo(Integer Count);

private:
  std::vector<TgwMRUItem*> FEntries;
  Integer FMaxCount = 0;
};

// --- Component naming ---------------------------------------------------------

// A name no other component of AOwner bears: AParent's name, then ABaseName
// reduced to identifier characters (or the class name without AClassPrefix
// in front when that is empty or starts with a digit), then a counter.
void gwMakeUniqueComponentName(TComponent* AOwner, TComponent* AParent, TComponent* AComponent,
                               const String& AClassPrefix, const String& ABaseName, String& AName);

using TgwGetChildComponent = TComponent* (*)(TComponent* AParent, Integer Index);
// Renames children of AParent owned by AOwner whose names start with
// AOldPrefix (and are longer) to start with ANewPrefix; a rename refused for
// a taken or invalid name leaves the child's name as it was.
void gwRenameChildrenWithPrefix(TComponent* AParent, TComponent* AOwner, const String& ANewPrefix,
                                const String& AOldPrefix, Integer ACount,
                                TgwGetChildComponent AGetChild);

// --- Small helpers ------------------------------------------------------------

Pointer gwListItemAt(const TList* List, Integer Index);
// Grows the list to Index + 1 items when shorter, then stores Item at Index.
void gwListStoreAt(TList* List, Integer Index, Pointer Item);
void gwCopyListItems(const TList* Source, TList* Dest);
using TgwUserDataProc = void (*)(Pointer UserData, Pointer Value);
void gwInvokeIfAssigned(Pointer Value, TgwUserDataProc Proc, Pointer UserData);
TPersistent* gwOwnerOfPersistent(const TPersistent* P);
// Equal sizes and equal bytes.
bool gwStreamsEqual(TMemoryStream* A, TMemoryStream* B);
// Byte length of the character starting at byte index I (never splits a
// character; a stray byte counts as one).
Integer gwCharByteLengthAt(const String& S, Integer I);

// --- Locale texts ---------------------------------------------------------------
// The locale facts of the process locale object, asked for by the platform's
// locale and item identifiers.

using LCID = Cardinal;
using LCTYPE = Cardinal;
inline constexpr LCID LOCALE_USER_DEFAULT = 0x0400;
inline constexpr LCID LOCALE_SYSTEM_DEFAULT = 0x0800;
inline constexpr LCTYPE LOCALE_SLIST = 0x000C;
inline constexpr LCTYPE LOCALE_SDECIMAL = 0x000E;
inline constexpr LCTYPE LOCALE_STHOUSAND = 0x000F;
inline constexpr LCTYPE LOCALE_SCURRENCY = 0x0014;
inline constexpr LCTYPE LOCALE_ICURRDIGITS = 0x0019;
inline constexpr LCTYPE LOCALE_ICURRENCY = 0x001B;
inline constexpr LCTYPE LOCALE_INEGCURR = 0x001C;
inline constexpr LCTYPE LOCALE_SDATE = 0x001D;
inline constexpr LCTYPE LOCALE_STIME = 0x001E;
inline constexpr LCTYPE LOCALE_SSHORTDATE = 0x001F;
inline constexpr LCTYPE LOCALE_SLONGDATE = 0x0020;
inline constexpr LCTYPE LOCALE_S1159 = 0x0028;
inline constexpr LCTYPE LOCALE_S2359 = 0x0029;
inline constexpr LCTYPE LOCALE_IFIRSTDAYOFWEEK = 0x100C;
inline constexpr LCTYPE LOCALE_IFIRSTWEEKOFYEAR = 0x100D;

// The locale's text for LCType (a text may be empty, as the AM designator of
// a 24-hour locale); Default for a locale other than the user's or the
// system's default, or an item the locale does not have.
String gwLocaleTextOrDefault(LCID Locale, LCTYPE LCType, const String& Default);

// --- Class registries ---------------------------------------------------------

struct TgwRegisteredClassListItemData {
  TClass ItemClass = nullptr;
  TClass RegisteredClass = nullptr;
};

// Maps a class to a second class; a descendant gets the registration of its
// nearest registered ancestor. An ancestor's entry stands before its
// descendants' entries.
class TgwRegisteredClassList : public TObject {
  GW_CLASS(TgwRegisteredClassList, TObject)

public:
  TgwRegisteredClassList() = default;

  // True with the entry of AItemClass or its nearest ancestor; otherwise
  // Index is the first entry of a descendant (unchanged without one).
  virtual bool LocateItemClass(TClass AItemClass, Integer& Index) const;
  virtual void RegisterPair(TClass AItemClass, TClass ARegisteredClass);
  virtual void UnregisterPair(TClass AItemClass, TClass ARegisteredClass);
  TClass FindRegisteredFor(TClass AItemClass) const;
  Integer PairCount() const { return static_cast<Integer>(FPairs.size()); }
  const TgwRegisteredClassListItemData& PairAt(Integer Index) const;

private:
  std::vector<TgwRegisteredClassListItemData> FPairs;
};

class TgwRegisteredClasses;

// The registry's texts with their classes; sorts through the registry.
class TgwRegisteredClassesStringList : public TStringList {
  GW_CLASS(TgwRegisteredClassesStringList, TStringList)

public:
  explicit TgwRegisteredClassesStringList(TgwRegisteredClasses* ARegistry) : FRegistry(ARegistry) {}
  TgwRegisteredClasses* Registry() const { return FRegistry; }

private:
  TgwRegisteredClasses* FRegistry;
};

// Classes kept under a text "Name|Description", optionally sorted by name and
// registered with the platform's class registry.
class TgwRegisteredClasses : public TObject {
  GW_CLASS(TgwRegisteredClasses, TObject)

public:
  explicit TgwRegisteredClasses(bool ARegisterClasses = false);
  ~TgwRegisteredClasses() override;

  Integer Count() const { return FEntries->Count(); }
  // The name part of entry I's text (before the first '|').
  String DescriptionAt(Integer Index) const;
  // The whole registration text of entry I.
  String TextAt(Integer Index) const { return FEntries->Strings(Index); }
  TClass ClassAt(Integer Index) const;
  void RegisterEntry(TClass AClass, const String& AText);
  void UnregisterEntry(TClass AClass);
  // Case-sensitive; nil when absent.
  TClass FindByClassName(const String& AName) const;
  Integer IndexOfClass(TClass AClass) const;
  bool Sorted() const { return FSorted; }
  void SwitchSorting(bool Value);

  virtual Integer CompareEntries(Integer Index1, Integer Index2) const;
  virtual void SortEntries();

private:
  bool FRegisterClasses;
  bool FSorted = false;
  std::unique_ptr<TgwRegisteredClassesStringList> FEntries;
};

// --- Resource-string lookup ---------------------------------------------------
// Every user-visible text of the library is read here: a replacement text
// wins over the string table when one is installed for the string.

enum TgwStringOverrideMode : Byte {
  somByText = 0,   // replacements keyed by the string-table text
  somByRecord = 1, // replacements keyed by the resource-string record
  somNone = 2      // no replacements (the state from start to exit)
};

void gwLoadLocalizedString(PResStringRec ARecord, String& AText);
String gwLoadLocalizedString(PResStringRec ARecord);
// Index of the string's replacement text, or -1.
Integer gwFindStringOverride(PResStringRec ARecord);
// Back to somNone with both lists freed (unit finalisation).
void gwDropStringOverrides();

TgwStringOverrideMode gwStringOverrideMode();
void gwSetStringOverrideMode(TgwStringOverrideMode Mode);
// Append a replacement keyed for somByText or somByRecord; the lists are
// created on first use.
void gwAddStringOverrideForText(const String& TableText, const String& Replacement);
void gwAddStringOverrideForRecord(PResStringRec ARecord, const String& Replacement);

// --- Auto width ---------------------------------------------------------------
// Shares an available width among a row of items in proportion to their
// natural widths; fixed items keep theirs and no item falls below its minimum.

class TgwAutoWidthItem {
public:
  Integer Width = 0; // natural width
  Integer MinWidth = 0;
  bool Fixed = false;     // keep the natural width
  Integer AutoWidth = -1; // the result; -1 until Distribute assigns it
};

class TgwAutoWidthObject {
public:
  explicit TgwAutoWidthObject(Integer ACount);

  TgwAutoWidthItem* AppendEntry();
  TgwAutoWidthItem* EntryAt(Integer Index) const;
  Integer Count() const { return static_cast<Integer>(FItems.size()); }
  Integer AvailableWidth() const { return FAvailableWidth; }
  void SetAvailableWidth(Integer Value) { FAvailableWidth = Value; }
  // Sum of the natural widths.
  Integer TotalWidth() const;
  void Distribute();

private:
  // One sharing pass over the unassigned items; true when it fixed an item at
  // its minimum (then the shares are recomputed without it).
  bool DistributePass(bool Final, Integer& RemainingAvailable, Integer& RemainingWidth);

  std::vector<std::unique_ptr<TgwAutoWidthItem>> FItems;
  Integer FAvailableWidth = 0;
};

// --- Unit ---------------------------------------------------------------------

// Finalisation drops the replacement texts.
TUnit gwClassesUnit();
