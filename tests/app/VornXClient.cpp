#include "VornXClient.h"

#include <chrono>
#include <thread>

#if GW_HAVE_XTEST
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

Display* DisplayOf(void* D) {
  return static_cast<Display*>(D);
}

std::string TitleOf(Display* D, Window W) {
  Atom Type;
  int Format;
  unsigned long Count, After;
  unsigned char* Data = nullptr;
  std::string Title;
  if (XGetWindowProperty(D, W, XInternAtom(D, "_NET_WM_NAME", False), 0, 1024, False,
                         XInternAtom(D, "UTF8_STRING", False), &Type, &Format, &Count, &After,
                         &Data) == Success &&
      Data) {
    Title.assign(reinterpret_cast<char*>(Data), Count);
    XFree(Data);
  }
  return Title;
}

Window FindTitled(Display* D, Window Root, const std::string& Title) {
  Window Parent, *Children = nullptr;
  unsigned Count = 0;
  if (!XQueryTree(D, Root, &Root, &Parent, &Children, &Count)) return 0;
  Window Found = 0;
  for (unsigned I = 0; I < Count && !Found; ++I)
    if (TitleOf(D, Children[I]) == Title) Found = Children[I];
  for (unsigned I = 0; I < Count && !Found; ++I)
    Found = FindTitled(D, Children[I], Title);
  if (Children) XFree(Children);
  return Found;
}

} // namespace

TVornXClient::TVornXClient() : FDisplay(XOpenDisplay(nullptr)) {}

TVornXClient::~TVornXClient() {
  if (FDisplay) XCloseDisplay(DisplayOf(FDisplay));
}

bool TVornXClient::FindWindow(const std::string& Title, int Seconds) {
  Display* D = DisplayOf(FDisplay);
  const auto Limit = std::chrono::steady_clock::now() + std::chrono::seconds(Seconds);
  while (!FWindow && std::chrono::steady_clock::now() < Limit) {
    FWindow = FindTitled(D, DefaultRootWindow(D), Title);
    if (!FWindow) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return FWindow != 0;
}

void TVornXClient::WindowOrigin(int& X, int& Y) const {
  Display* D = DisplayOf(FDisplay);
  Window Child;
  XTranslateCoordinates(D, FWindow, DefaultRootWindow(D), 0, 0, &X, &Y, &Child);
}

void TVornXClient::WindowSize(int& Width, int& Height) const {
  XWindowAttributes Attributes;
  XGetWindowAttributes(DisplayOf(FDisplay), FWindow, &Attributes);
  Width = Attributes.width;
  Height = Attributes.height;
}

void TVornXClient::Click(int X, int Y) {
  Display* D = DisplayOf(FDisplay);
  XTestFakeMotionEvent(D, -1, X, Y, 0);
  XTestFakeButtonEvent(D, 1, True, 0);
  XTestFakeButtonEvent(D, 1, False, 0);
  XSync(D, False);
}

void TVornXClient::Type(const std::string& Text) {
  for (const char C : Text) {
    const char Name[2] = {C, 0};
    PressKey(Name);
  }
}

void TVornXClient::PressKey(const char* Name, bool Control) {
  Display* D = DisplayOf(FDisplay);
  const KeyCode Key = XKeysymToKeycode(D, XStringToKeysym(Name));
  const KeyCode Ctrl = XKeysymToKeycode(D, XK_Control_L);
  if (Control) XTestFakeKeyEvent(D, Ctrl, True, 0);
  XTestFakeKeyEvent(D, Key, True, 0);
  XTestFakeKeyEvent(D, Key, False, 0);
  if (Control) XTestFakeKeyEvent(D, Ctrl, False, 0);
  XSync(D, False);
}

std::string TVornXClient::Clipboard() {
  Display* D = DisplayOf(FDisplay);
  const Window Own = XCreateSimpleWindow(D, DefaultRootWindow(D), 0, 0, 1, 1, 0, 0, 0);
  const Atom Utf8 = XInternAtom(D, "UTF8_STRING", False);
  const Atom Into = XInternAtom(D, "GW_CLIPBOARD_READ", False);
  XConvertSelection(D, XInternAtom(D, "CLIPBOARD", False), Utf8, Into, Own, CurrentTime);
  XFlush(D);
  std::string Text;
  const auto Limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  XEvent E;
  bool Answered = false;
  while (!Answered && std::chrono::steady_clock::now() < Limit) {
    if (!XCheckTypedWindowEvent(D, Own, SelectionNotify, &E)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      continue;
    }
    Answered = true;
    if (E.xselection.property == None) break;
    Atom Type;
    int Format;
    unsigned long Count, After;
    unsigned char* Data = nullptr;
    if (XGetWindowProperty(D, Own, Into, 0, 1 << 20, True, AnyPropertyType, &Type, &Format, &Count,
                           &After, &Data) == Success &&
        Data) {
      Text.assign(reinterpret_cast<char*>(Data), Count);
      XFree(Data);
    }
  }
  XDestroyWindow(D, Own);
  return Text;
}

std::vector<std::uint32_t> TVornXClient::Pixels(int X, int Y, int Width, int Height) const {
  Display* D = DisplayOf(FDisplay);
  std::vector<std::uint32_t> Result;
  XImage* Image = XGetImage(D, DefaultRootWindow(D), X, Y, unsigned(Width), unsigned(Height),
                            AllPlanes, ZPixmap);
  if (!Image) return Result;
  for (int Row = 0; Row < Height; ++Row)
    for (int Column = 0; Column < Width; ++Column)
      Result.push_back(std::uint32_t(XGetPixel(Image, Column, Row) & 0xFFFFFF));
  XDestroyImage(Image);
  return Result;
}

void TVornXClient::AskToClose() {
  Display* D = DisplayOf(FDisplay);
  XEvent E{};
  E.xclient.type = ClientMessage;
  E.xclient.window = FWindow;
  E.xclient.message_type = XInternAtom(D, "WM_PROTOCOLS", False);
  E.xclient.format = 32;
  E.xclient.data.l[0] = long(XInternAtom(D, "WM_DELETE_WINDOW", False));
  E.xclient.data.l[1] = CurrentTime;
  XSendEvent(D, FWindow, False, NoEventMask, &E);
  XSync(D, False);
}

#else

TVornXClient::TVornXClient() = default;
TVornXClient::~TVornXClient() = default;
bool TVornXClient::FindWindow(const std::string&, int) {
  return false;
}
void TVornXClient::WindowOrigin(int& X, int& Y) const {
  X = Y = 0;
}
void TVornXClient::WindowSize(int& Width, int& Height) const {
  Width = Height = 0;
}
void TVornXClient::Click(int, int) {}
void TVornXClient::Type(const std::string&) {}
void TVornXClient::PressKey(const char*, bool) {}
std::string TVornXClient::Clipboard() {
  return {};
}
std::vector<std::uint32_t> TVornXClient::Pixels(int, int, int, int) const {
  return {};
}
void TVornXClient::AskToClose() {}

#endif
