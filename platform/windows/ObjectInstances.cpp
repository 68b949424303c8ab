#include "platform/windows/ObjectInstances.h"

#include <memory>
#include <utility>
#include <vector>

#include "platform/classes/Objects.h"
#include "platform/rtl/Finally.h"
#include "platform/windows/MessageLoop.h"
#include "platform/windows/WindowTree.h"

namespace {

// An instance's token holds its slot and the slot's generation under the top
// bit, which no code address of the process has: a token is told from a
// procedure, and a freed one from its slot's next instance, without a search.
constexpr std::uintptr_t TokenBit = std::uintptr_t(1) << 63;
constexpr int GenerationShift = 32;
constexpr std::uintptr_t GenerationMask = (TokenBit - 1) >> GenerationShift;
constexpr std::uintptr_t IndexMask = (std::uintptr_t(1) << GenerationShift) - 1;

// A control's method is kept in its slot (under a cache line): a message
// reads the slot and the control, nothing between them.
struct TInstanceSlot {
  TWindowMethod Method;
  const void* Object = nullptr;
  TObjectLookAhead LookAhead = nullptr;
  TObjectErasesNothing ErasesNothing = nullptr;
  TObjectPaint Paint = nullptr;
  std::uintptr_t Generation = 0;
};

struct TInstances {
  std::vector<TInstanceSlot> Slots;
  std::vector<std::size_t> Free;
  // Methods of instances freed while an instance's call runs (a window
  // destroyed from inside its own procedure): kept until the outermost
  // call returns.
  std::vector<TWindowMethod> Retired;
  int CallDepth = 0;
};

// Set up before any code runs: no first-use check on every call.
constinit TInstances InstanceTable;

TInstances& Instances() {
  return InstanceTable;
}

// The slot a token names, live or not (nullptr for no token or no slot):
// a look-ahead asks for its lines without reading it.
TInstanceSlot* SlotAt(std::uintptr_t Token) {
  if (!(Token & TokenBit)) return nullptr;
  auto& Slots = Instances().Slots;
  const std::size_t Index = Token & IndexMask;
  return Index < Slots.size() ? &Slots[Index] : nullptr;
}

TInstanceSlot* SlotOf(WNDPROC Proc) {
  const auto Token = reinterpret_cast<std::uintptr_t>(Proc);
  TInstanceSlot* Slot = SlotAt(Token);
  const bool Live = Slot && bool(Slot->Method) &&
                    Slot->Generation == ((Token >> GenerationShift) & GenerationMask);
  return Live ? Slot : nullptr;
}

// Out of line: almost no call ends with an instance to free.
[[gnu::noinline, gnu::cold]] void FreeRetiredInstances(TInstances& Table) {
  // Taken first: a method's captures may free instances as they go.
  const auto Gone = std::move(Table.Retired);
  Table.Retired.clear();
}

constexpr char UtilityClass[] = "GWMessageWindow";

// The method of the window AllocateHWnd is creating: its first message binds
// it, so the method sees WM_NCCREATE and WM_CREATE too.
WNDPROC PendingInstance = nullptr;

LRESULT UtilityProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
  if (const WNDPROC Instance = std::exchange(PendingInstance, nullptr)) {
    SetWindowLongPtr(Window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Instance));
    return CallWindowProc(Instance, Window, Message, WParam, LParam);
  }
  return DefWindowProc(Window, Message, WParam, LParam);
}

bool AnswersMessage(const TObject& Receiver, UINT Msg) {
  return Receiver.ClassType()->FindMessageHandler(Msg) != nullptr;
}

void RegisterUtilityClass() {
  WNDCLASSEX Class;
  if (GetClassInfoEx(nullptr, UtilityClass, &Class)) return;
  Class = WNDCLASSEX{};
  Class.lpfnWndProc = UtilityProc;
  Class.lpszClassName = UtilityClass;
  RegisterClassEx(&Class);
}

} // namespace

WNDPROC MakeObjectInstance(TWindowMethod Method, const void* Object, TObjectLookAhead LookAhead,
                           TObjectErasesNothing ErasesNothing, TObjectPaint Paint) {
  TInstances& Table = Instances();
  std::size_t Index = Table.Slots.size();
  if (Table.Free.empty()) {
    Table.Slots.emplace_back();
  } else {
    Index = Table.Free.back();
    Table.Free.pop_back();
  }
  TInstanceSlot& Slot = Table.Slots[Index];
  Slot.Method = std::move(Method);
  Slot.Object = Object;
  Slot.LookAhead = LookAhead;
  Slot.ErasesNothing = ErasesNothing;
  Slot.Paint = Paint;
  const std::uintptr_t Token = TokenBit | (Slot.Generation << GenerationShift) | Index;
  return reinterpret_cast<WNDPROC>(Token);
}

void FreeObjectInstance(WNDPROC Instance) {
  TInstanceSlot* Slot = SlotOf(Instance);
  if (!Slot) return;
  TInstances& Table = Instances();
  if (Table.CallDepth > 0)
    Table.Retired.push_back(std::move(Slot->Method));
  else
    Slot->Method = nullptr;
  Slot->Generation = (Slot->Generation + 1) & GenerationMask;
  Table.Free.push_back(std::size_t(Slot - Table.Slots.data()));
}

bool IsObjectInstance(WNDPROC Proc) {
  return SlotOf(Proc) != nullptr;
}

bool InstanceErasesNothing(WNDPROC Proc) {
  const TInstanceSlot* Slot = SlotOf(Proc);
  return Slot && Slot->ErasesNothing && Slot->ErasesNothing(Slot->Object);
}

const TWindowMethod* ObjectInstanceMethod(WNDPROC Proc) {
  const TInstanceSlot* Slot = SlotOf(Proc);
  return Slot ? &Slot->Method : nullptr;
}

void FetchInstanceAhead(WNDPROC Proc) {
  const TInstanceSlot* At = SlotAt(reinterpret_cast<std::uintptr_t>(Proc));
  if (!At) return;
  const char* Slot = reinterpret_cast<const char*>(At);
  __builtin_prefetch(Slot);
  __builtin_prefetch(Slot + sizeof(TInstanceSlot) - 1);
}

void FetchInstanceObjectAhead(WNDPROC Proc, int Lines) {
  const TInstanceSlot* Slot = SlotOf(Proc);
  if (Slot && Slot->Object) FetchObjectAhead(Slot->Object, std::size_t(Lines) * 64);
}

void RunInstanceLookAhead(WNDPROC Proc) {
  const TInstanceSlot* Slot = SlotOf(Proc);
  if (Slot && Slot->LookAhead) Slot->LookAhead(Slot->Object);
}

[[gnu::hot]] bool PaintObjectInstance(WNDPROC Proc, UINT Message) {
  // The method does not run: an instance freed during the paint needs
  // nothing kept.
  const TInstanceSlot* Slot = SlotOf(Proc);
  return Slot && Slot->Paint && Slot->Paint(const_cast<void*>(Slot->Object), Message);
}

[[gnu::hot]] LRESULT CallObjectInstance(WNDPROC Proc, HWND Window, UINT Message, WPARAM WParam,
                                        LPARAM LParam) {
  // The look-up and the call in one: every control's messages come here.
  const TInstanceSlot* Slot = SlotOf(Proc);
  if (!Slot) return 0;
  // The slots may grow during the call: what the call needs is taken first.
  TWindowMethod::TCall Method = Slot->Method.Call();
  TInstances& Table = Instances();
  ++Table.CallDepth;
  return TryFinally([&] { return Method(Window, Message, WParam, LParam); },
                    [&] {
                      if (--Table.CallDepth == 0 && !Table.Retired.empty()) [[unlikely]]
                        FreeRetiredInstances(Table);
                    });
}

HWND AllocateHWnd(TWindowMethod Method) {
  RegisterUtilityClass();
  const WNDPROC Instance = Method ? MakeObjectInstance(std::move(Method)) : nullptr;
  PendingInstance = Instance;
  HWND Window =
      CreateWindowEx(0, UtilityClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  PendingInstance = nullptr;
  if (!Window && Instance) FreeObjectInstance(Instance);
  return Window;
}

HWND AllocateHWnd(TObject& Receiver) {
  return AllocateHWnd([&Receiver](HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam) {
    if (!AnswersMessage(Receiver, Msg)) return DefWindowProc(Window, Msg, WParam, LParam);
    TMessage Message{Msg, WParam, LParam, 0};
    Receiver.Dispatch(Message);
    return Message.Result;
  });
}

void DeallocateHWnd(HWND Window) {
  if (!IsWindow(Window)) return;
  const WNDPROC Proc = reinterpret_cast<WNDPROC>(GetWindowLongPtr(Window, GWLP_WNDPROC));
  DestroyWindow(Window);
  if (IsObjectInstance(Proc)) FreeObjectInstance(Proc);
}
