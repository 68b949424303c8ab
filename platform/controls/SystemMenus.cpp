#include "platform/controls/SystemMenus.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "platform/windows/WindowTree.h"

struct HMENU__ {
  std::vector<UINT> Commands;
};

namespace {

const std::vector<UINT> FullMenu = {SC_RESTORE,  SC_MOVE,     SC_SIZE,
                                    SC_MINIMIZE, SC_MAXIMIZE, SC_CLOSE};

std::map<HWND, std::unique_ptr<HMENU__>>& Menus() {
  static std::map<HWND, std::unique_ptr<HMENU__>> Map;
  return Map;
}

HMENU__* Known(HMENU Menu) {
  for (auto& [Window, Each] : Menus())
    if (Each.get() == Menu) return Each.get();
  return nullptr;
}

} // namespace

HMENU GetSystemMenu(HWND Window, BOOL Revert) {
  if (!IsWindow(Window)) return nullptr;
  // Windows that went away leave their menus behind until now.
  std::erase_if(Menus(), [](const auto& Entry) { return !IsWindow(Entry.first); });
  auto& Slot = Menus()[Window];
  if (!Slot || Revert) Slot = std::make_unique<HMENU__>(HMENU__{FullMenu});
  return Revert ? nullptr : Slot.get();
}

BOOL DeleteMenu(HMENU Menu, UINT Item, UINT Flags) {
  HMENU__* M = Known(Menu);
  if (!M) return 0;
  if (Flags & MF_BYPOSITION) {
    if (Item >= M->Commands.size()) return 0;
    M->Commands.erase(M->Commands.begin() + Item);
    return 1;
  }
  auto It = std::find(M->Commands.begin(), M->Commands.end(), Item);
  if (It == M->Commands.end()) return 0;
  M->Commands.erase(It);
  return 1;
}

Integer GetMenuItemCount(HMENU Menu) {
  HMENU__* M = Known(Menu);
  return M ? Integer(M->Commands.size()) : -1;
}

UINT GetMenuItemID(HMENU Menu, Integer Position) {
  HMENU__* M = Known(Menu);
  if (!M || Position < 0 || Position >= Integer(M->Commands.size())) return 0xFFFFFFFF;
  return M->Commands[size_t(Position)];
}

void ResetSystemMenus() {
  Menus().clear();
}
