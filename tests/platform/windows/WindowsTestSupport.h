#pragma once
// A window class that records every message it gets and lets a test answer
// chosen messages, on a headless screen.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "platform/graphics/Colors.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/GdiObjects.h"
#include "platform/graphics/Raster.h"
#include "platform/graphics/Regions.h"
#include "platform/windows/HeadlessTesting.h"
#include "platform/windows/WinApi.h"

// Answers WM_PAINT by filling the client area with one colour.
inline void PaintClient(HWND Window, COLORREF Color) {
  PAINTSTRUCT Paint;
  HDC DC = BeginPaint(Window, &Paint);
  HBRUSH Brush = CreateSolidBrush(Color);
  RECT R;
  GetClientRect(Window, &R);
  FillRect(DC, &R, Brush);
  DeleteObject(Brush);
  EndPaint(Window, &Paint);
}

struct TLogged {
  HWND Window;
  UINT Message;
  WPARAM WParam;
  LPARAM LParam;
};

using THandler = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

inline std::vector<TLogged>& MessageLog() {
  static std::vector<TLogged> Log;
  return Log;
}

inline std::map<HWND, THandler>& Handlers() {
  static std::map<HWND, THandler> Map;
  return Map;
}

inline THandler& PendingHandler() {
  static THandler Next; // for the window being created
  return Next;
}

inline LRESULT RecorderProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
  MessageLog().push_back({Window, Message, WParam, LParam});
  if (Message == WM_NCCREATE && PendingHandler()) {
    Handlers()[Window] = PendingHandler();
    PendingHandler() = nullptr;
  }
  auto Found = Handlers().find(Window);
  if (Found != Handlers().end()) {
    const THandler Handler = Found->second; // may remove itself
    if (auto Result = Handler(Window, Message, WParam, LParam)) return *Result;
  }
  return DefWindowProc(Window, Message, WParam, LParam);
}

// The messages of the log, in order, that are in Wanted (all when empty).
inline std::vector<UINT> Messages(HWND Window, const std::vector<UINT>& Wanted = {}) {
  std::vector<UINT> Out;
  for (const TLogged& L : MessageLog())
    if ((!Window || L.Window == Window) &&
        (Wanted.empty() || std::find(Wanted.begin(), Wanted.end(), L.Message) != Wanted.end()))
      Out.push_back(L.Message);
  return Out;
}

inline std::vector<std::pair<HWND, UINT>> Trace(const std::vector<UINT>& Wanted) {
  std::vector<std::pair<HWND, UINT>> Out;
  for (const TLogged& L : MessageLog())
    if (std::find(Wanted.begin(), Wanted.end(), L.Message) != Wanted.end())
      Out.push_back({L.Window, L.Message});
  return Out;
}

class WindowTest : public ::testing::Test {
protected:
  Headless::TScreen Screen{800, 600};

  void SetUp() override {
    MessageLog().clear();
    Handlers().clear();
    PendingHandler() = nullptr;
    Register("Recorder", CS_DBLCLKS, reinterpret_cast<HBRUSH>(std::intptr_t(COLOR_WINDOW + 1)));
    Register("Plain", 0, nullptr);
  }
  void TearDown() override { Handlers().clear(); }

  static void Register(const char* Name, UINT Style, HBRUSH Background) {
    WNDCLASSEX Class;
    Class.style = Style;
    Class.lpfnWndProc = RecorderProc;
    Class.hbrBackground = Background;
    Class.hCursor = LoadCursor(nullptr, MAKEINTRESOURCE(IDC_ARROW));
    Class.lpszClassName = Name;
    ASSERT_NE(RegisterClassEx(&Class), 0);
  }

  static HWND TopLevel(TRect R, DWORD Style = WS_POPUP | WS_VISIBLE, THandler Handler = nullptr,
                       DWORD ExStyle = 0, const char* Class = "Recorder") {
    PendingHandler() = std::move(Handler);
    return CreateWindowEx(ExStyle, Class, "Top", Style, R.Left, R.Top, R.Width(), R.Height(),
                          nullptr, nullptr, nullptr, nullptr);
  }

  static HWND Child(HWND Parent, TRect R, DWORD Style = WS_VISIBLE, THandler Handler = nullptr,
                    const char* Class = "Recorder", LONG_PTR Id = 0) {
    PendingHandler() = std::move(Handler);
    return CreateWindowEx(0, Class, "", WS_CHILD | Style, R.Left, R.Top, R.Width(), R.Height(),
                          Parent, reinterpret_cast<HMENU>(Id), nullptr, nullptr);
  }

  // A handler painting the client area one colour.
  static THandler Painter(COLORREF Color) {
    return [Color](HWND W, UINT M, WPARAM, LPARAM) -> std::optional<LRESULT> {
      if (M != WM_PAINT) return std::nullopt;
      PaintClient(W, Color);
      return 0;
    };
  }
};
