#include "platform/controls/Menus.h"

#include <algorithm>
#include <deque>

#include "platform/classes/TypInfo.h"
#include "platform/classes/WeakLinks.h"
#include "platform/controls/Accelerators.h"
#include "platform/controls/Application.h"
#include "platform/controls/ControlsConsts.h"
#include "platform/controls/CustomControls.h"
#include "platform/controls/Screen.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/GdiObjects.h"
#include "platform/graphics/ImageLists.h"
#include "platform/graphics/Text.h"
#include "platform/rtl/Finally.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/StrUtils.h"
#include "platform/windows/WinApi.h"

namespace {

struct TKeyName {
  Word Key;
  const TResStringRec* Name;
};

const TKeyName KeyNames[] = {
    {VK_BACK, &SmkcBkSp},   {VK_TAB, &SmkcTab},    {VK_RETURN, &SmkcEnter}, {VK_ESCAPE, &SmkcEsc},
    {VK_SPACE, &SmkcSpace}, {VK_PRIOR, &SmkcPgUp}, {VK_NEXT, &SmkcPgDn},    {VK_END, &SmkcEnd},
    {VK_HOME, &SmkcHome},   {VK_LEFT, &SmkcLeft},  {VK_UP, &SmkcUp},        {VK_RIGHT, &SmkcRight},
    {VK_DOWN, &SmkcDown},   {VK_INSERT, &SmkcIns}, {VK_DELETE, &SmkcDel},
};

String KeyToText(Word Key) {
  if ((Key >= '0' && Key <= '9') || (Key >= 'A' && Key <= 'Z')) return String(1, char(Key));
  if (Key >= VK_F1 && Key <= VK_F1 + 23) return "F" + std::to_string(Key - VK_F1 + 1);
  for (const TKeyName& K : KeyNames)
    if (K.Key == Key) return LoadResString(K.Name);
  return {};
}

std::deque<TPopupChoice>& Choices() {
  static std::deque<TPopupChoice> List;
  return List;
}

std::vector<TPopupCall>& Calls() {
  static std::vector<TPopupCall> List;
  return List;
}

} // namespace

TShortCut ShortCut(Word Key, TShiftState Shift) {
  if (Key & 0xFF00) return 0;
  TShortCut Result = Key;
  if (Shift.Contains(ssShift)) Result |= scShift;
  if (Shift.Contains(ssCtrl)) Result |= scCtrl;
  if (Shift.Contains(ssAlt)) Result |= scAlt;
  return Result;
}

void ShortCutToKey(TShortCut Value, Word& Key, TShiftState& Shift) {
  Key = Value & 0xFF;
  Shift = {};
  if (Value & scShift) Shift.Include(ssShift);
  if (Value & scCtrl) Shift.Include(ssCtrl);
  if (Value & scAlt) Shift.Include(ssAlt);
}

String ShortCutToText(TShortCut Value) {
  const String Name = KeyToText(Value & 0xFF);
  if (Name.empty()) return {};
  String Result;
  if (Value & scShift) Result += LoadResString(&SmkcShift);
  if (Value & scCtrl) Result += LoadResString(&SmkcCtrl);
  if (Value & scAlt) Result += LoadResString(&SmkcAlt);
  return Result + Name;
}

TShortCut TextToShortCut(const String& Text) {
  TShortCut Shift = 0;
  String Rest = Text;
  for (bool Found = true; Found;) {
    Found = false;
    for (auto [Prefix, Bit] : {std::pair<const TResStringRec*, TShortCut>{&SmkcShift, scShift},
                               {&SmkcCtrl, scCtrl},
                               {&SmkcAlt, scAlt}}) {
      const String P = LoadResString(Prefix);
      if (Rest.size() > P.size() && AnsiSameText(Rest.substr(0, P.size()), P)) {
        Shift |= Bit;
        Rest = Rest.substr(P.size());
        Found = true;
      }
    }
  }
  for (Word Key = 8; Key < 255; ++Key) {
    const String Name = KeyToText(Key);
    if (!Name.empty() && AnsiSameText(Name, Rest)) return TShortCut(Key | Shift);
  }
  return 0;
}

bool IsAccel(TKeyChar Key, const String& Caption) {
  return IsAccelChar(Key, Caption);
}

String StripHotkey(const String& Text) {
  String Result;
  for (size_t I = 0; I < Text.size(); ++I) {
    if (Text[I] == '&' && I + 1 < Text.size()) ++I;
    Result += Text[I];
  }
  return Result;
}

// --- TMenuItem ------------------------------------------------------------------------

GW_DEFINE_CLASS(TMenuItem) {
  Class.Property("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption);
  Class.Property("Checked", &TMenuItem::Checked, &TMenuItem::SetChecked).Default(false);
  Class.Property("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled).Default(true);
  Class.Property("Visible", &TMenuItem::Visible, &TMenuItem::SetVisible).Default(true);
  Class.Property("Default", &TMenuItem::Default, &TMenuItem::SetDefault).Default(false);
  Class.Property("RadioItem", &TMenuItem::RadioItem, &TMenuItem::SetRadioItem).Default(false);
  Class.Property("GroupIndex", &TMenuItem::GroupIndex, &TMenuItem::SetGroupIndex).Default(0);
  Class.Property("ShortCut", &TMenuItem::ShortCut, &TMenuItem::SetShortCut).Default(0);
  Class.Property("Hint", &TMenuItem::Hint, &TMenuItem::SetHint);
  Class.Property("ImageIndex", &TMenuItem::ImageIndex, &TMenuItem::SetImageIndex).Default(-1);
  Class.Property("Bitmap", &TMenuItem::Bitmap, &TMenuItem::SetBitmap);
  Class.Property("OnClick", &TMenuItem::OnClick, &TMenuItem::SetOnClick);
  Class.Property("OnMeasureItem", &TMenuItem::OnMeasureItem, &TMenuItem::SetOnMeasureItem);
  Class.Property("OnDrawItem", &TMenuItem::OnDrawItem, &TMenuItem::SetOnDrawItem);
}

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

TMenuItem::~TMenuItem() {
  BeginDestruction();
  if (FParent) FParent->Remove(this);
  while (!FItems.empty())
    delete FItems.back(); // each removes itself
}

TBitmap* TMenuItem::Bitmap() {
  if (!FBitmap) FBitmap = std::make_unique<TBitmap>();
  return FBitmap.get();
}

void TMenuItem::SetBitmap(TBitmap* Value) {
  Bitmap()->Assign(Value);
}

bool TMenuItem::HasBitmap() const {
  return FBitmap && !FBitmap->Empty();
}

void TMenuItem::Click() {
  if (FEnabled && FOnClick) FOnClick(this);
}

TMenuItem* TMenuItem::Items(Integer Index) const {
  if (Index < 0 || Index >= Count()) throw EListError(&SListIndexError, {Index});
  return FItems[size_t(Index)];
}

void TMenuItem::Add(TMenuItem* Item) {
  Insert(Count(), Item);
}

void TMenuItem::Insert(Integer Index, TMenuItem* Item) {
  if (Item->FParent) throw EInvalidOperation(&SMenuReinserted);
  if (Index < 0 || Index > Count()) throw EListError(&SListIndexError, {Index});
  FItems.insert(FItems.begin() + Index, Item);
  Item->FParent = this;
}

void TMenuItem::Delete(Integer Index) {
  TMenuItem* Item = Items(Index);
  FItems.erase(FItems.begin() + Index);
  Item->FParent = nullptr;
}

void TMenuItem::Remove(TMenuItem* Item) {
  const Integer I = IndexOf(Item);
  if (I < 0) throw EInvalidOperation(&SMenuNotFound);
  Delete(I);
}

void TMenuItem::Clear() {
  while (!FItems.empty())
    delete FItems.back();
}

Integer TMenuItem::IndexOf(const TMenuItem* Item) const {
  auto It = std::find(FItems.begin(), FItems.end(), Item);
  return It == FItems.end() ? -1 : Integer(It - FItems.begin());
}

TMenuItem* TMenuItem::Find(const String& ACaption) const {
  for (TMenuItem* Item : FItems)
    if (AnsiSameText(StripHotkey(Item->FCaption), StripHotkey(ACaption))) return Item;
  return nullptr;
}

TMenu* TMenuItem::Menu() const {
  const TMenuItem* Item = this;
  while (Item->FParent)
    Item = Item->FParent;
  return Item->FMenu;
}

TComponent* TMenuItem::GetParentComponent() const {
  if (FParent && FParent->FMenu) return FParent->FMenu;
  return FParent;
}

void TMenuItem::SetParentComponent(TComponent* Value) {
  if (FParent) FParent->Remove(this);
  if (auto* M = dynamic_cast<TMenu*>(Value))
    M->Items()->Add(this);
  else if (auto* Item = dynamic_cast<TMenuItem*>(Value))
    Item->Add(this);
}

void TMenuItem::GetChildren(const TGetChildProc& Proc, TComponent*) {
  for (TMenuItem* Item : FItems)
    Proc(Item);
}

// --- TMenu --------------------------------------------------------------------------------

GW_DEFINE_CLASS(TMenu) {
  Class.Property("Images", &TMenu::Images, &TMenu::SetImages);
  Class.Property("OwnerDraw", &TMenu::OwnerDraw, &TMenu::SetOwnerDraw).Default(false);
}

TMenu::TMenu(TComponent* AOwner) : TComponent(AOwner) {
  FItems = std::make_unique<TMenuItem>(nullptr);
  FItems->FMenu = this;
}

TMenu::~TMenu() {
  BeginDestruction();
}

void TMenu::SetImages(TCustomImageList* Value) {
  if (FImages) FImages->RemoveFreeNotification(this);
  FImages = Value;
  if (Value) Value->FreeNotification(this);
}

void TMenu::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FImages) FImages = nullptr;
}

void TMenu::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  FItems->GetChildren(Proc, Root);
}

TMenuItem* TMenu::FindItemByShortCut(TShortCut Value) const {
  std::vector<TMenuItem*> Stack{FItems.get()};
  while (!Stack.empty()) {
    TMenuItem* Item = Stack.back();
    Stack.pop_back();
    if (Item != FItems.get() && Item->ShortCut() == Value && Item->Enabled() && Item->Visible())
      return Item;
    for (Integer I = Item->Count() - 1; I >= 0; --I)
      Stack.push_back(Item->Items(I));
  }
  return nullptr;
}

bool TMenu::IsShortCut(TWMKey& Message) {
  TShiftState Shift = KeyDataToShiftState(Message.KeyData());
  const TShortCut Value = ::ShortCut(Message.CharCode(), Shift);
  if (Value == 0) return false;
  TMenuItem* Item = FindItemByShortCut(Value);
  if (!Item) return false;
  Item->Click();
  return true;
}

// --- The popup window --------------------------------------------------------------------

namespace {

class TPopupMenuWindow : public TCustomControl {
  GW_CLASS(TPopupMenuWindow, TCustomControl)

public:
  TPopupMenuWindow(TComponent* AOwner) : TCustomControl(AOwner) {
    FVisible = false;
    FColor = clMenu;
    if (Screen) Font()->Assign(Screen->MenuFont());
  }
  std::vector<TMenuItem*> Items;
  TMenu* Menu = nullptr;
  Integer Selected = -1;

  static constexpr Integer LineHeight = 9;
  Integer HeightOf(size_t Index) const { return FHeights[Index]; }

  // Sizes every item once (owner-drawn ones through OnMeasureItem).
  void Measure() {
    Integer W = 80, H = 4;
    HDC DC = GetDC(nullptr);
    Canvas()->SetHandle(DC);
    Canvas()->Font()->Assign(Font());
    const Integer Standard = std::max(Canvas()->TextHeight("Wg") + 6, 19);
    FHeights.clear();
    for (TMenuItem* Item : Items) {
      const String Keys = ShortCutToText(Item->ShortCut());
      Integer Width = Canvas()->TextWidth(StripHotkey(Item->Caption())) + 40;
      if (!Keys.empty()) Width += Canvas()->TextWidth(Keys) + 20;
      Integer Height = Item->IsLine() ? LineHeight : Standard;
      if (!Item->IsLine() && Item->HasBitmap())
        Height = std::max(Height, Item->Bitmap()->Height() + 4);
      if (Menu && Menu->OwnerDraw() && Item->OnMeasureItem())
        Item->OnMeasureItem()(Item, Canvas(), Width, Height);
      FHeights.push_back(Height);
      W = std::max(W, Width);
      H += Height;
    }
    FMeasured = {W, H};
    Canvas()->SetHandle(nullptr);
    ReleaseDC(nullptr, DC);
  }
  TSize Measured() const { return FMeasured; }

  // The client top of item Index.
  Integer ItemTop(Integer Index) const {
    Integer Y = 2;
    for (Integer I = 0; I < Index; ++I)
      Y += HeightOf(size_t(I));
    return Y;
  }

  Integer ItemAt(TPoint Client) {
    Integer Y = 2;
    for (size_t I = 0; I < Items.size(); ++I) {
      const Integer H = HeightOf(I);
      if (Client.Y >= Y && Client.Y < Y + H && Client.X >= 0 && Client.X < Width())
        return Items[I]->IsLine() ? -1 : Integer(I);
      Y += H;
    }
    return -1;
  }

  void Select(Integer Index) {
    if (Index == Selected) return;
    Selected = Index;
    Invalidate();
  }

  void Step(bool Forward) {
    const Integer Count = Integer(Items.size());
    Integer I = Selected;
    for (Integer N = 0; N < Count; ++N) {
      I = Forward ? (I + 1) % Count : (I <= 0 ? Count - 1 : I - 1);
      if (!Items[size_t(I)]->IsLine()) {
        Select(I);
        return;
      }
    }
  }

protected:
  void CreateParams(TCreateParams& Params) override {
    TCustomControl::CreateParams(Params);
    Params.Style = WS_POPUP | WS_BORDER;
    Params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
    Params.WndParent = Application ? Application->Handle() : nullptr;
    Params.WindowClass.style |= CS_SAVEBITS | CS_DROPSHADOW;
  }
  bool IsTopLevel() const override { return true; }

  void Paint() override {
    TCanvas* C = Canvas();
    C->Brush()->SetColor(clMenu);
    C->FillRect(ClientRect());
    Integer Y = 2;
    const Integer W = ClientWidth();
    for (size_t I = 0; I < Items.size(); ++I) {
      TMenuItem* Item = Items[I];
      const Integer H = HeightOf(I);
      if (Menu && Menu->OwnerDraw() && Item->OnDrawItem()) {
        Item->OnDrawItem()(Item, C, TRect{0, Y, W, Y + H}, Integer(I) == Selected);
      } else if (Item->IsLine()) {
        C->Pen()->SetColor(clBtnShadow);
        C->MoveTo(2, Y + H / 2);
        C->LineTo(W - 2, Y + H / 2);
      } else {
        const bool Hot = Integer(I) == Selected;
        const TRect R{0, Y, W, Y + H};
        C->Brush()->SetColor(Hot ? clHighlight : clMenu);
        C->FillRect(R);
        C->Font()->SetColor(!Item->Enabled() ? clGrayText : Hot ? clHighlightText : clMenuText);
        C->Brush()->SetStyle(bsClear);
        RECT Text{20, Y, W - 8, Y + H};
        C->RequiredState({csHandleValid, csFontValid, csBrushValid});
        SetBkMode(C->Handle(), TRANSPARENT);
        SetTextColor(C->Handle(), ColorToRGB(C->Font()->Color()));
        DrawText(C->Handle(), Item->Caption().c_str(), -1, &Text,
                 DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        const String Keys = ShortCutToText(Item->ShortCut());
        if (!Keys.empty())
          DrawText(C->Handle(), Keys.c_str(), -1, &Text, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
        if (Item->Checked()) C->TextOut(6, Y + (H - C->TextHeight("v")) / 2, "v");
        if (Menu && Menu->Images() && Item->ImageIndex() >= 0)
          Menu->Images()->Draw(C, 2, Y + (H - Menu->Images()->Height()) / 2, Item->ImageIndex(),
                               Item->Enabled());
        else if (Item->HasBitmap())
          DrawItemBitmap(C, Item, Y, H);
        C->Brush()->SetStyle(bsSolid);
      }
      Y += H;
    }
  }

private:
  TSize FMeasured{};

  // Through a one-image list, which gives the masked and the disabled looks.
  static void DrawItemBitmap(TCanvas* C, TMenuItem* Item, Integer Y, Integer H) {
    TBitmap* B = Item->Bitmap();
    TImageList List(nullptr);
    List.SetSize(B->Width(), B->Height());
    List.AddMasked(B, B->TransparentColor());
    List.Draw(C, 2, Y + (H - B->Height()) / 2, 0, Item->Enabled());
  }
  std::vector<Integer> FHeights;
};

GW_DEFINE_CLASS(TPopupMenuWindow) {}

} // namespace

// A popup menu's run: its window, and what the keys and the mouse chose.
// The application's message filter hands it every key and mouse message
// while it lasts, whichever loop takes them from the queue.
struct TMenuLoop {
  TPopupMenuWindow* Window;
  const std::vector<TMenuItem*>* Items;
  HWND Handle;
  bool IsSubMenu = false;
  TMenuItem* Chosen = nullptr;
  bool Done = false;
  // An item whose sub-menu the loop opens next (-1: none).
  Integer OpenSub = -1;

  void Choose(Integer Index) {
    if (Index < 0 || !(*Items)[size_t(Index)]->Enabled()) return;
    if ((*Items)[size_t(Index)]->Count() > 0) {
      Window->Select(Index);
      OpenSub = Index;
      return;
    }
    Chosen = (*Items)[size_t(Index)];
    Done = true;
  }

  bool Filter(const MSG& Msg) {
    switch (Msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      switch (Msg.wParam) {
      case VK_DOWN:
        Window->Step(true);
        break;
      case VK_UP:
        Window->Step(false);
        break;
      case VK_HOME:
        Window->Selected = -1;
        Window->Step(true);
        break;
      case VK_RIGHT:
        if (Window->Selected >= 0 && (*Items)[size_t(Window->Selected)]->Count() > 0)
          Choose(Window->Selected);
        break;
      case VK_LEFT:
        if (IsSubMenu) Done = true;
        break;
      case VK_RETURN:
      case VK_SPACE:
        Choose(Window->Selected);
        break;
      case VK_ESCAPE:
      case VK_MENU:
      case VK_F10:
        Done = true;
        break;
      default:
        TranslateMessage(&Msg);
        break;
      }
      return true;
    case WM_CHAR:
    case WM_SYSCHAR: {
      TMessage Typed = MessageOf(Msg);
      const TKeyChar Char = TWMChar(Typed).CharCode();
      for (size_t I = 0; I < Items->size(); ++I)
        if ((*Items)[I]->Enabled() && IsAccel(Char, (*Items)[I]->Caption())) {
          Choose(Integer(I));
          break;
        }
      return true;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP:
      return true;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK: {
      RECT R;
      GetWindowRect(Handle, &R);
      const bool Inside = PtInRect(&R, Msg.pt);
      const Integer Index = Inside ? Window->ItemAt(Window->ScreenToClient(Msg.pt)) : -1;
      if (Msg.message == WM_MOUSEMOVE) {
        if (Inside) Window->Select(Index);
      } else if (!Inside) {
        if (Msg.message != WM_LBUTTONUP && Msg.message != WM_RBUTTONUP) Done = true;
      } else if (Msg.message == WM_LBUTTONUP || Msg.message == WM_RBUTTONUP) {
        Choose(Index);
      }
      return true;
    }
    default:
      return false;
    }
  }
};

TMenuLoop* ActiveMenuLoop = nullptr;

namespace {

// Shows the window and handles messages until an item is chosen or the menu
// is dismissed. Returns the chosen item (nullptr: dismissed).
TMenuItem* RunPopupWindow(TPopupMenu* Menu, TPopupAlignment Alignment, TPoint At,
                          const std::vector<TMenuItem*>& Items, bool IsSubMenu = false) {
  if (!Application) return nullptr;
  TPopupMenuWindow Window(nullptr);
  Window.Items = Items;
  Window.Menu = Menu;
  Window.Measure();
  const TSize Size = Window.Measured();
  Integer X = At.X;
  if (Alignment == paRight) X -= Size.cx;
  if (Alignment == paCenter) X -= Size.cx / 2;
  Integer Y = At.Y;
  if (Screen) {
    const TRect Work = Screen->WorkAreaRect();
    if (X + Size.cx > Work.Right) X = Work.Right - Size.cx;
    if (Y + Size.cy > Work.Bottom) Y = std::max(Work.Top, At.Y - Size.cy);
    X = std::max(X, Work.Left);
  }
  Window.SetBounds(X, Y, Size.cx + 2, Size.cy + 2);
  TMenuLoop Loop{&Window, &Items, Window.Handle(), IsSubMenu};
  SetWindowPos(Loop.Handle, HWND_TOPMOST, X, Y, Size.cx + 2, Size.cy + 2,
               SWP_SHOWWINDOW | SWP_NOACTIVATE);
  SetCapture(Loop.Handle);
  TWeakRef<TObject> MenuAlive(Menu);
  TMenuLoop* Outer = ActiveMenuLoop;
  ActiveMenuLoop = &Loop;
  auto Leave = [&] {
    ActiveMenuLoop = Outer;
    if (GetCapture() == Loop.Handle) ReleaseCapture();
  };
  TryFinally(
      [&] {
        while (!Loop.Done && MenuAlive && !Application->Terminated()) {
          Application->HandleMessage();
          if (Loop.OpenSub >= 0) {
            TMenuItem* Parent = Items[size_t(Loop.OpenSub)];
            const TPoint Corner{X + Size.cx, Y + Window.ItemTop(Loop.OpenSub)};
            Loop.OpenSub = -1;
            std::vector<TMenuItem*> Children;
            for (Integer I = 0; I < Parent->Count(); ++I)
              if (Parent->Items(I)->Visible()) Children.push_back(Parent->Items(I));
            ActiveMenuLoop = nullptr; // the sub-menu's loop nests inside ours
            TMenuItem* Deep = RunPopupWindow(Menu, paLeft, Corner, Children, true);
            ActiveMenuLoop = &Loop;
            if (!MenuAlive) break;
            SetCapture(Loop.Handle);
            if (Deep) {
              Loop.Chosen = Deep;
              Loop.Done = true;
            }
            continue;
          }
          if (GetCapture() != Loop.Handle) Loop.Done = true;
        }
      },
      [&] { Leave(); });
  return MenuAlive ? Loop.Chosen : nullptr;
}

} // namespace

bool PopupMenuFilterMessage(const MSG& Msg) {
  return ActiveMenuLoop && ActiveMenuLoop->Filter(Msg);
}

namespace {

TMenuItem* ScriptedChoice(const TPopupChoice& Choice, const std::vector<TMenuItem*>& Items) {
  switch (Choice.Kind) {
  case TPopupChoice::ByCaption:
    for (TMenuItem* Item : Items)
      if (AnsiSameText(StripHotkey(Item->Caption()), StripHotkey(Choice.Caption))) return Item;
    break;
  case TPopupChoice::ByTag:
    for (TMenuItem* Item : Items)
      if (Item->Tag() == Choice.Tag) return Item;
    break;
  case TPopupChoice::ByIndex:
    if (Choice.Index >= 0 && Choice.Index < Integer(Items.size()))
      return Items[size_t(Choice.Index)];
    break;
  case TPopupChoice::Dismiss:
    break;
  }
  return nullptr;
}

} // namespace

// --- TPopupMenu ------------------------------------------------------------------------------

GW_DEFINE_CLASS(TPopupMenu) {
  Class.Property("Alignment", &TPopupMenu::Alignment, &TPopupMenu::SetAlignment).Default(paLeft);
  Class.Property("AutoPopup", &TPopupMenu::AutoPopup, &TPopupMenu::SetAutoPopup).Default(true);
  Class.Property("OnPopup", &TPopupMenu::OnPopup, &TPopupMenu::SetOnPopup);
}

TPopupMenu::TPopupMenu(TComponent* AOwner) : TMenu(AOwner) {}

void TPopupMenu::Notification(TComponent* AComponent, TOperation Operation) {
  TMenu::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FPopupComponent) FPopupComponent = nullptr;
}

void TPopupMenu::DoPopup(TObject* Sender) {
  if (FOnPopup) FOnPopup(Sender);
}

void TPopupMenu::Popup(Integer X, Integer Y) {
  FPopupPoint = {X, Y};
  Calls().push_back({this, FPopupPoint});
  TWeakRef<TObject> Alive(this);
  DoPopup(this);
  if (!Alive) return;
  std::vector<TMenuItem*> Items;
  for (Integer I = 0; I < this->Items()->Count(); ++I)
    if (this->Items()->Items(I)->Visible()) Items.push_back(this->Items()->Items(I));
  TMenuItem* Chosen = nullptr;
  if (!Choices().empty()) {
    const TPopupChoice Choice = Choices().front();
    Choices().pop_front();
    Chosen = ScriptedChoice(Choice, Items);
  } else if (!Items.empty()) {
    Chosen = RunPopupWindow(this, FAlignment, FPopupPoint, Items);
  }
  if (Chosen && Alive) Chosen->Click();
}

void ScriptPopupChoice(const TPopupChoice& Choice) {
  Choices().push_back(Choice);
}

const std::vector<TPopupCall>& PopupCalls() {
  return Calls();
}

void ClearPopupCalls() {
  Calls().clear();
  Choices().clear();
}
