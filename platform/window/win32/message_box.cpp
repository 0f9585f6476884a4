#include "platform/window/message_box.h"

#include <algorithm>
#include <cstdio>

#include "platform/window/win32/desktop.h"

namespace platform {
namespace {

// A question is a dialog box of the system's own dialog manager, made from a template in
// memory that holds the frame alone: its controls are made when it opens, sized to the
// text and the labels in the font of message boxes. The dialog manager gives what users
// know from every dialog: Tab and the arrow keys, Return on the focused button, Alt and a
// button's letter, Escape and the close box (IDCANCEL).
constexpr int kFirstChoiceId = 100;

struct Question {
  const std::string& caption;
  const std::string& text;
  const std::vector<std::string>& choices;
  std::size_t defaultChoice;
  HFONT font = nullptr;  // made when the box opens, deleted after it has closed
};

// The label `text` without the "&" that marks its letter ("&&" stands for one "&").
std::string shownLabel(const std::string& text) {
  std::string shown;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    shown += text[i];
  }
  return shown;
}

HWND makeControl(HWND dialog, const char* windowClass, const std::string& text, DWORD style, int id,
                 HFONT font) {
  HWND control = ::CreateWindowExA(
      0, windowClass, text.c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, dialog,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ::GetModuleHandleA(nullptr), nullptr);
  if (control != nullptr) ::SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
  return control;
}

// Makes the icon, the text and the buttons, sizes them in dialog units of the message font
// (margins of 7, buttons of at least 50 x 14, 4 between them, as Windows' own boxes), sizes
// the box to them and centres it over its owner, on the screen.
void layOut(HWND dialog, Question& question) {
  NONCLIENTMETRICSA metrics{};
  metrics.cbSize = sizeof metrics;
  if (::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
    question.font = ::CreateFontIndirectA(&metrics.lfMessageFont);
  HFONT font = question.font != nullptr ? question.font
                                        : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
  ::SetWindowTextA(dialog, question.caption.c_str());

  HDC dc = ::GetDC(dialog);
  HGDIOBJ before = ::SelectObject(dc, font);
  TEXTMETRICA textMetrics{};
  ::GetTextMetricsA(dc, &textMetrics);
  SIZE alphabet{};
  ::GetTextExtentPoint32A(dc, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52,
                          &alphabet);
  const int unitX = std::max<int>(1, (alphabet.cx / 26 + 1) / 2);  // dialog base unit, pixels
  const int unitY = std::max<int>(1, textMetrics.tmHeight);
  auto dluX = [&](int units) { return MulDiv(units, unitX, 4); };
  auto dluY = [&](int units) { return MulDiv(units, unitY, 8); };
  RECT textBox{0, 0, 0, 0};
  ::DrawTextA(dc, question.text.c_str(), -1, &textBox,
              DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS | DT_LEFT);
  std::vector<int> buttonWidths;
  int buttonsWidth = 0;
  for (const std::string& choice : question.choices) {
    const std::string shown = shownLabel(choice);
    SIZE extent{};
    ::GetTextExtentPoint32A(dc, shown.c_str(), static_cast<int>(shown.size()), &extent);
    buttonWidths.push_back(std::max<int>(dluX(50), extent.cx + dluX(16)));
    buttonsWidth += buttonWidths.back() + (buttonsWidth == 0 ? 0 : dluX(4));
  }
  ::SelectObject(dc, before);
  ::ReleaseDC(dialog, dc);

  const int margin = dluX(7), iconSize = ::GetSystemMetrics(SM_CXICON);
  const int textWidth = textBox.right - textBox.left, textHeight = textBox.bottom - textBox.top;
  const int clientWidth = 2 * margin + std::max(iconSize + margin + textWidth, buttonsWidth);
  const int textBottom = dluY(7) + std::max(iconSize, textHeight);
  const int buttonHeight = dluY(14);
  const int clientHeight = textBottom + dluY(10) + buttonHeight + dluY(7);

  // Each static control starts a group of its own, so that the arrow keys stay on the
  // buttons.
  HWND icon = makeControl(dialog, "STATIC", "", SS_ICON | WS_GROUP, -1, font);
  HICON questionMark = ::LoadIconA(nullptr, MAKEINTRESOURCEA(32514));  // IDI_QUESTION
  ::SendMessageA(icon, STM_SETICON, reinterpret_cast<WPARAM>(questionMark), 0);
  ::MoveWindow(icon, margin, dluY(7), iconSize, iconSize, FALSE);
  HWND message =
      makeControl(dialog, "STATIC", question.text, SS_LEFT | SS_NOPREFIX | WS_GROUP, -1, font);
  ::MoveWindow(message, margin + iconSize + margin,
               dluY(7) + std::max(0, iconSize - textHeight) / 2, textWidth, textHeight, FALSE);
  int x = clientWidth - margin - buttonsWidth;
  for (std::size_t i = 0; i < question.choices.size(); ++i) {
    const bool isDefault = i == question.defaultChoice;
    DWORD style = WS_TABSTOP | (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    if (i == 0) style |= WS_GROUP;
    HWND button = makeControl(dialog, "BUTTON", question.choices[i], style,
                              kFirstChoiceId + static_cast<int>(i), font);
    ::MoveWindow(button, x, textBottom + dluY(10), buttonWidths[i], buttonHeight, FALSE);
    if (isDefault) {
      ::SendMessageA(dialog, DM_SETDEFID, kFirstChoiceId + static_cast<WPARAM>(i), 0);
      ::SetFocus(button);
    }
    x += buttonWidths[i] + dluX(4);
  }

  RECT frame{0, 0, clientWidth, clientHeight};
  ::AdjustWindowRectEx(&frame, static_cast<DWORD>(::GetWindowLongPtrA(dialog, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(::GetWindowLongPtrA(dialog, GWL_EXSTYLE)));
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;
  HWND owner = ::GetWindow(dialog, GW_OWNER);
  RECT around{};
  if (owner == nullptr || !::GetWindowRect(owner, &around))
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &around, 0);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  RECT screen = around;
  if (::GetMonitorInfoA(::MonitorFromRect(&around, MONITOR_DEFAULTTONEAREST), &monitor))
    screen = monitor.rcWork;
  const int left = std::clamp<int>((around.left + around.right - width) / 2, screen.left,
                                   std::max<int>(screen.left, screen.right - width));
  const int top = std::clamp<int>((around.top + around.bottom - height) / 2, screen.top,
                                  std::max<int>(screen.top, screen.bottom - height));
  ::SetWindowPos(dialog, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR CALLBACK questionProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    ::SetWindowLongPtrA(dialog, DWLP_USER, lParam);
    layOut(dialog, *reinterpret_cast<Question*>(lParam));
    return FALSE;  // the focus is set: on the default button
  }
  if (message != WM_COMMAND) return FALSE;
  const auto* question = reinterpret_cast<const Question*>(::GetWindowLongPtrA(dialog, DWLP_USER));
  const int id = LOWORD(wParam);
  if (id == IDCANCEL) {
    ::EndDialog(dialog, static_cast<INT_PTR>(question->defaultChoice));
    return TRUE;
  }
  if (id >= kFirstChoiceId && id < kFirstChoiceId + static_cast<int>(question->choices.size())) {
    ::EndDialog(dialog, id - kFirstChoiceId);
    return TRUE;
  }
  return FALSE;
}

}  // namespace

void showMessageBox(const std::string& caption, const std::string& text, MessageIcon icon) {
  if (!desktopAvailable()) {
    std::fprintf(stderr, "%s %s\n", caption.c_str(), text.c_str());
    return;
  }
  const UINT style = MB_OK | (icon == MessageIcon::kError ? MB_ICONERROR : MB_ICONEXCLAMATION);
  ::MessageBoxA(dialogOwner(), text.c_str(), caption.c_str(), style);
}

std::size_t askQuestion(const std::string& caption, const std::string& text,
                        const std::vector<std::string>& choices, std::size_t defaultChoice) {
  if (!desktopAvailable() || choices.empty()) {
    std::fprintf(stderr, "%s %s\n", caption.c_str(), text.c_str());
    return defaultChoice;
  }
  // The frame: no controls, no menu, the dialog class, an empty title; the template's
  // words follow its head, which starts on a 4-byte boundary.
  struct alignas(4) Frame {
    DLGTEMPLATE head;
    WORD menu, windowClass, title;
  } frame{};
  frame.head.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  Question question{caption, text, choices, defaultChoice};
  const INT_PTR chosen =
      ::DialogBoxIndirectParamA(::GetModuleHandleA(nullptr), &frame.head, dialogOwner(),
                                questionProcedure, reinterpret_cast<LPARAM>(&question));
  if (question.font != nullptr) ::DeleteObject(question.font);
  if (chosen < 0 || static_cast<std::size_t>(chosen) >= choices.size()) return defaultChoice;
  return static_cast<std::size_t>(chosen);
}

}  // namespace platform
