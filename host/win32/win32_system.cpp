// The window system of Windows, through Win32 itself (Debian has no SDL2
// for MinGW): one window whose client area shows the picture enlarged and
// letterboxed to 4:3, drawn by the sharp scaler into a bitmap of the client
// area's size and copied to it.
#include <windows.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/desktop/letterbox.h"
#include "host/desktop/screen_image.h"
#include "host/desktop/window_system.h"
#include "host/host_error.h"
#include "host/platform/terminal.h"
#include "host/platform/windows/windows_text.h"
#include "host/player/xrgb.h"
#include "host/text/sharp_scaler.h"
#include "host/win32/win32_keys.h"

namespace nordax {
namespace {

constexpr wchar_t kClassName[] = L"nordax";

KeyModifiers Held() {
  const auto down = [](int vk) { return (GetKeyState(vk) & 0x8000) != 0; };
  const auto on = [](int vk) { return (GetKeyState(vk) & 1) != 0; };
  return {.shift = down(VK_SHIFT),
          .ctrl = down(VK_CONTROL),
          .alt = down(VK_MENU),
          .caps = on(VK_CAPITAL),
          .num = on(VK_NUMLOCK)};
}

class Win32System : public WindowSystem {
 public:
  Win32System() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &Win32System::Procedure;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    // The program's own icon (resource 1), in the title bar and the task bar.
    wc.hIcon = LoadIconW(wc.hInstance, MAKEINTRESOURCEW(1));
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = kClassName;
    if (RegisterClassW(&wc) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
      throw HostError("cannot open the window: " + LastErrorText());
    }
  }
  ~Win32System() override { Close(); }
  Win32System(const Win32System&) = delete;
  Win32System& operator=(const Win32System&) = delete;

  void Open(int scale, bool fullscreen) override {
    if (scale == 0) {
      RECT work{0, 0, 640, 480};
      SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
      scale = FittingScale(work.right - work.left, work.bottom - work.top);
    }
    RECT frame{0, 0, 320 * scale, 240 * scale};
    AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
    window_ =
        CreateWindowExW(0, kClassName, Wide(title_).c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                        CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top, nullptr,
                        nullptr, GetModuleHandleW(nullptr), nullptr);
    if (window_ == nullptr) throw HostError("cannot open the window: " + LastErrorText());
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ShowWindow(window_, SW_SHOW);
    if (fullscreen) ToggleFullscreen();
  }

  void Close() override {
    if (window_ == nullptr) return;
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
    window_ = nullptr;
    if (full_) ShowCursor(TRUE);  // the cursor hidden for full screen comes back
    full_ = false;
    holding_ = false;
  }

  bool IsOpen() const override { return window_ != nullptr; }

  void SetTitle(const std::string& title) override {
    title_ = title;
    if (window_ != nullptr) SetWindowTextW(window_, Wide(title_).c_str());
  }

  void Show(const ScreenImage& image) override {
    if (image.width != image_.width) frameWidth_ = 0;  // the black around it drawn again
    image_ = image;
    Draw();
  }

  bool SavePicture(const std::string& path) const override {
    return SaveWindowPicture(path, image_);
  }

  Events Pump(Keyboard& keyboard) override {
    events_ = {};
    keyboard_ = &keyboard;
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != 0) DispatchMessageW(&message);
    keyboard_ = nullptr;
    events_.holding = holding_;
    return events_;
  }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    auto* self = reinterpret_cast<Win32System*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self != nullptr) {
      if (const auto handled = self->Handle(message, w, l)) return *handled;
    }
    return DefWindowProcW(window, message, w, l);
  }

  // Nothing where Windows' own handling is wanted.
  std::optional<LRESULT> Handle(UINT message, WPARAM w, LPARAM l) {
    switch (message) {
      case WM_CLOSE:
        events_.closed = true;
        return 0;
      case WM_PAINT: {
        PAINTSTRUCT paint;
        BeginPaint(window_, &paint);
        EndPaint(window_, &paint);
        Draw();
        return 0;
      }
      case WM_ERASEBKGND:
        return 1;  // Draw paints every pixel
      case WM_SIZE:
        Draw();
        return 0;
      case WM_DPICHANGED: {
        // Aware of each monitor's scale (the manifest): moved to a monitor
        // of another, the window takes the size Windows suggests for it.
        if (full_) return 0;
        const RECT& r = *reinterpret_cast<const RECT*>(l);
        SetWindowPos(window_, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
      }
      case WM_KEYDOWN:
      case WM_SYSKEYDOWN: {
        const auto vk = static_cast<unsigned>(w);
        const bool repeat = (l & (1 << 30)) != 0;
        if (message == WM_SYSKEYDOWN && vk == VK_F4) return std::nullopt;  // Alt+F4 closes
        const KeyModifiers held = Held();
        if (IsVirtualFullscreenToggle(vk, held)) {
          if (!repeat) ToggleFullscreen();
        } else if (vk == VK_F5 && held.ctrl) {
          if (!repeat) events_.savePicture = true;
        } else if (vk == VK_PAUSE) {
          holding_ = true;
        } else if (const auto byte = PcKeyOfVirtualKey(vk, held)) {
          if (holding_) {
            holding_ = false;
          } else if (keyboard_ != nullptr) {
            keyboard_->Push(*byte);
          }
        }
        return 0;  // not Alt's menu
      }
      case WM_KEYUP:
      case WM_SYSKEYUP:
        // PrtSc comes only as a release.
        if (w == VK_SNAPSHOT) events_.savePicture = true;
        return std::nullopt;
      default:
        return std::nullopt;
    }
  }

  // Borderless over the whole monitor, or back to the window as it was.
  void ToggleFullscreen() {
    if (!full_) {
      placement_.length = sizeof placement_;
      GetWindowPlacement(window_, &placement_);
      MONITORINFO monitor{};
      monitor.cbSize = sizeof monitor;
      GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), &monitor);
      SetWindowLongPtrW(window_, GWL_STYLE, WS_POPUP | WS_VISIBLE);
      const RECT& r = monitor.rcMonitor;
      SetWindowPos(window_, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top,
                   SWP_FRAMECHANGED | SWP_NOOWNERZORDER);
      ShowCursor(FALSE);
    } else {
      SetWindowLongPtrW(window_, GWL_STYLE, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
      SetWindowPlacement(window_, &placement_);
      SetWindowPos(window_, nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
      ShowCursor(TRUE);
    }
    full_ = !full_;
    Draw();
  }

  // The whole client area: black around the picture, the picture scaled.
  void Draw() {
    if (window_ == nullptr) return;
    RECT client;
    GetClientRect(window_, &client);
    const int w = client.right - client.left;
    const int h = client.bottom - client.top;
    if (w <= 0 || h <= 0) return;
    const Box box = Letterbox(w, h);
    if (box.w <= 0 || box.h <= 0) return;
    // The black around the picture is drawn when the size changes; the
    // picture's own pixels are all written again below.
    const size_t pixels = static_cast<size_t>(w) * static_cast<size_t>(h);
    if (frame_.size() != pixels || frameWidth_ != w) frame_.assign(pixels, 0xff000000u);
    frameWidth_ = w;
    scaler_.Resize(box.w, box.h, image_.width, image_.height);
    const std::array<uint32_t, 256> colours = XrgbColours(image_.palette.data(), 0xff000000u);
    uint32_t* at = frame_.data() + static_cast<size_t>(box.y) * static_cast<size_t>(w) + box.x;
    scaler_.Scale(image_.pixels.data(), colours, at, static_cast<size_t>(w));
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC dc = GetDC(window_);
    SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(w), static_cast<DWORD>(h), 0, 0, 0,
                      static_cast<UINT>(h), frame_.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(window_, dc);
  }

  HWND window_ = nullptr;
  std::string title_ = "nordax";
  bool full_ = false;
  bool holding_ = false;  // Pause, until the next key
  WINDOWPLACEMENT placement_{};
  Events events_;
  Keyboard* keyboard_ = nullptr;
  SharpScaler scaler_;
  std::vector<uint32_t> frame_;
  int frameWidth_ = 0;
  ScreenImage image_;
};

}  // namespace

std::unique_ptr<WindowSystem> StartWindowSystem() {
  return std::make_unique<Win32System>();
}

}  // namespace nordax
