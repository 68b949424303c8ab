#include "platform/windows/ObjectInstances.h"

#include <memory>
#include <unordered_map>
#include <utility>

#include "platform/classes/Objects.h"
#include "platform/windows/MessageLoop.h"
#include "platform/windows/WindowTree.h"

namespace {

struct TInstance {
  TWindowMethod Method;
};

// Looked up for every message a control gets: hashed, not a tree of hundreds.
std::unordered_map<std::uintptr_t, std::unique_ptr<TInstance>>& Instances() {
  static std::unordered_map<std::uintptr_t, std::unique_ptr<TInstance>> Table;
  return Table;
}

// The instance found last: messages mostly come in runs to one control.
WNDPROC LastInstance = nullptr;
const TWindowMethod* LastMethod = nullptr;

std::uintptr_t Key(WNDPROC Proc) {
  return reinterpret_cast<std::uintptr_t>(Proc);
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
  for (TClass Each = Receiver.ClassType(); Each; Each = Each->ClassParent())
    if (Each->FindOwnMessageHandler(Msg)) return true;
  return false;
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

WNDPROC MakeObjectInstance(TWindowMethod Method) {
  auto Instance = std::make_unique<TInstance>(TInstance{std::move(Method)});
  const std::uintptr_t Token = reinterpret_cast<std::uintptr_t>(Instance.get());
  Instances()[Token] = std::move(Instance);
  return reinterpret_cast<WNDPROC>(Token);
}

void FreeObjectInstance(WNDPROC Instance) {
  if (Instance == LastInstance) LastInstance = nullptr;
  Instances().erase(Key(Instance));
}

bool IsObjectInstance(WNDPROC Proc) {
  return Instances().count(Key(Proc)) != 0;
}

const TWindowMethod* ObjectInstanceMethod(WNDPROC Proc) {
  if (Proc && Proc == LastInstance) return LastMethod;
  auto Found = Instances().find(Key(Proc));
  if (Found == Instances().end()) return nullptr;
  LastInstance = Proc;
  LastMethod = &Found->second->Method;
  return LastMethod;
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
