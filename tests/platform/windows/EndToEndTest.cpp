// A window with children: painted, clicked, typed into, read back.

#include "WindowsTestSupport.h"
#include "platform/graphics/Text.h"

namespace {

class EndToEnd : public WindowTest {
protected:
  String Typed;
  int Clicks = 0;

  // An edit-like child: takes focus on a click, keeps what is typed and
  // paints a dark bar per character.
  THandler EditLike() {
    return [this](HWND W, UINT M, WPARAM WP, LPARAM) -> std::optional<LRESULT> {
      switch (M) {
      case WM_LBUTTONDOWN:
        SetFocus(W);
        return 0;
      case WM_CHAR:
        Typed += WP < 0x80 ? String(1, char(WP)) : String("?");
        InvalidateRect(W, nullptr, 1);
        return 0;
      case WM_PAINT: {
        PAINTSTRUCT Paint;
        HDC DC = BeginPaint(W, &Paint);
        for (std::size_t I = 0; I < Typed.size(); ++I) {
          RECT Bar{Integer(2 + 6 * I), 2, Integer(6 + 6 * I), 18};
          FillRect(DC, &Bar, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        }
        EndPaint(W, &Paint);
        return 0;
      }
      default:
        return std::nullopt;
      }
    };
  }
};

TEST_F(EndToEnd, WindowWithChildrenPaintsTakesClicksAndTypingAndReadsBack) {
  HWND Main = TopLevel({100, 100, 400, 300}, WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN);
  SetWindowText(Main, "Main");
  HWND Edit = Child(Main, {10, 10, 210, 30}, WS_VISIBLE | WS_BORDER, EditLike());
  HWND Button = Child(Main, {10, 50, 90, 75}, WS_VISIBLE,
                      [this](HWND W, UINT M, WPARAM, LPARAM) -> std::optional<LRESULT> {
                        if (M == WM_LBUTTONUP) ++Clicks;
                        if (M == WM_PAINT) return Painter(GetSysColor(COLOR_BTNFACE))(W, M, 0, 0);
                        return std::nullopt;
                      });
  Headless::ProcessMessages();
  EXPECT_EQ(GetActiveWindow(), Main);
  POINT EditOrigin{0, 0};
  ClientToScreen(Edit, &EditOrigin);
  POINT ButtonOrigin{0, 0};
  ClientToScreen(Button, &ButtonOrigin);
  EXPECT_EQ(Headless::ClientPixel(Main, 250, 150), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(Headless::ClientPixel(Button, 5, 5), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(Headless::ScreenPixel(110, 105), GetSysColor(COLOR_ACTIVECAPTION));
  Headless::Click(ButtonOrigin.X + 5, ButtonOrigin.Y + 5);
  EXPECT_EQ(Clicks, 1);
  Headless::Click(EditOrigin.X + 5, EditOrigin.Y + 5);
  EXPECT_EQ(GetFocus(), Edit);
  Headless::TypeText("abc");
  Headless::PressKey('D');
  EXPECT_EQ(Typed, "abcd");
  EXPECT_EQ(Headless::ClientPixel(Edit, 3, 10), RGB(0, 0, 0));
  EXPECT_EQ(Headless::ClientPixel(Edit, 21, 10), RGB(0, 0, 0));
  EXPECT_EQ(Headless::ClientPixel(Edit, 27, 10), GetSysColor(COLOR_WINDOW));
  EXPECT_TRUE(Headless::DumpScreen(::testing::TempDir() + "end_to_end.png"));
  // Closing from the keyboard destroys the tree.
  Headless::WithKey(VK_MENU, [] { Headless::PressKey(VK_F4); });
  EXPECT_FALSE(IsWindow(Main));
  EXPECT_FALSE(IsWindow(Edit));
  EXPECT_EQ(Headless::ScreenPixel(250, 200), GetSysColor(COLOR_BACKGROUND));
}

} // namespace
