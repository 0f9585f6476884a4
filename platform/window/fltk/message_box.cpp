#include "platform/window/message_box.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Window.H>
#include <FL/fl_ask.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "platform/window/fltk/display.h"

namespace platform {
namespace {

// What the buttons and the window's close callback set.
struct Answer {
  std::size_t choice = 0;
  bool given = false;
};

// A button of a question, which gives `choice` as the answer. Return takes it while it
// has the focus, as on Windows (FLTK's own buttons take only Space).
class ChoiceButton final : public Fl_Button {
 public:
  ChoiceButton(int x, int y, int width, int height, const char* label, std::size_t choice,
               Answer& answer)
      : Fl_Button(x, y, width, height, label), choice_(choice), answer_(answer) {
    callback(answerWith);
  }

  int handle(int event) override {
    if (event == FL_KEYBOARD && Fl::focus() == this &&
        (Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter)) {
      do_callback();
      return 1;
    }
    return Fl_Button::handle(event);
  }

 private:
  static void answerWith(Fl_Widget* widget, void*) {
    auto* button = static_cast<ChoiceButton*>(widget);
    button->answer_.choice = button->choice_;
    button->answer_.given = true;
  }

  std::size_t choice_;
  Answer& answer_;
};

// How the icon at the left of a box looks: its letter, on its colour.
struct IconLook {
  const char* label;
  Fl_Color background;
  Fl_Color colour;
};
// The colours are those of the system's icons on Windows: a red error, a yellow warning.
constexpr IconLook kQuestionIcon{"?", FL_WHITE, FL_BLUE};
constexpr IconLook kExclamationIcon{"!", FL_YELLOW, FL_BLACK};
constexpr IconLook kErrorIcon{"X", FL_RED, FL_WHITE};

// A small modal window laid out as FLTK's own boxes are: the icon at the left, the text
// beside it, the buttons in a row below, right-aligned. Returns the choice taken.
std::size_t showBox(const std::string& caption, const std::string& text,
                    const std::vector<std::string>& choices, std::size_t defaultChoice,
                    const IconLook& look) {
  constexpr int kMargin = 10, kIcon = 50, kGap = 10, kButtonHeight = 25, kButtonMinWidth = 90;
  const std::string label = literalLabel(text);
  fl_font(FL_HELVETICA, FL_NORMAL_SIZE);
  int textWidth = 0, textHeight = 0;
  fl_measure(label.c_str(), textWidth, textHeight);
  std::vector<int> buttonWidths;
  int buttonsWidth = 0;
  for (const std::string& choice : choices) {
    int width = 0, height = 0;
    fl_measure(choice.c_str(), width, height, 0);
    buttonWidths.push_back(std::max(kButtonMinWidth, width + 2 * kMargin));
    buttonsWidth += buttonWidths.back() + (buttonsWidth == 0 ? 0 : kGap);
  }
  const int width = std::max(kMargin + kIcon + kGap + textWidth, buttonsWidth) + 2 * kMargin;
  const int textBottom = kMargin + std::max(kIcon, textHeight);
  const int height = textBottom + kGap + kButtonHeight + kMargin;

  Answer answer;
  Fl_Group* const openGroup = Fl_Group::current();  // the box is a window of its own
  Fl_Group::current(nullptr);
  Fl_Window window(width, height);
  window.copy_label(caption.c_str());
  window.set_modal();
  // Escape and the close box leave the answer to the default.
  window.callback([](Fl_Widget* shown, void*) { shown->hide(); });
  Fl_Box icon(kMargin, kMargin, kIcon, kIcon, look.label);
  icon.box(FL_THIN_UP_BOX);
  icon.color(look.background);
  icon.labelfont(FL_TIMES_BOLD);
  icon.labelsize(34);
  icon.labelcolor(look.colour);
  Fl_Box message(kMargin + kIcon + kGap, kMargin, textWidth, std::max(kIcon, textHeight));
  message.label(label.c_str());
  message.align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
  std::vector<std::unique_ptr<ChoiceButton>> buttons;
  int x = width - kMargin - buttonsWidth;
  for (std::size_t i = 0; i < choices.size(); ++i) {
    buttons.push_back(std::make_unique<ChoiceButton>(x, textBottom + kGap, buttonWidths[i],
                                                     kButtonHeight, choices[i].c_str(), i, answer));
    x += buttonWidths[i] + kGap;
  }
  window.end();
  Fl_Group::current(openGroup);

  // Centred over the program's window, or on the screen, and wholly on the screen.
  int screenX = 0, screenY = 0, screenWidth = 0, screenHeight = 0;
  Fl::screen_work_area(screenX, screenY, screenWidth, screenHeight);
  int centreX = screenX + screenWidth / 2, centreY = screenY + screenHeight / 2;
  if (const Fl_Window* owner = Fl::first_window()) {
    centreX = owner->x() + owner->w() / 2;
    centreY = owner->y() + owner->h() / 2;
  }
  window.position(
      std::clamp(centreX - width / 2, screenX, std::max(screenX, screenX + screenWidth - width)),
      std::clamp(centreY - height / 2, screenY,
                 std::max(screenY, screenY + screenHeight - height)));

  window.show();
  if (defaultChoice < buttons.size()) buttons[defaultChoice]->take_focus();
  while (!answer.given && window.shown()) Fl::wait();
  window.hide();
  return answer.given ? answer.choice : defaultChoice;
}

}  // namespace

void showMessageBox(const std::string& caption, const std::string& text, MessageIcon icon) {
  if (!displayConnected()) {
    std::fprintf(stderr, "%s %s\n", caption.c_str(), text.c_str());
    return;
  }
  fl_beep(icon == MessageIcon::kError ? FL_BEEP_ERROR : FL_BEEP_MESSAGE);
  showBox(caption, text, {"OK"}, 0, icon == MessageIcon::kError ? kErrorIcon : kExclamationIcon);
}

std::size_t askQuestion(const std::string& caption, const std::string& text,
                        const std::vector<std::string>& choices, std::size_t defaultChoice) {
  if (!displayConnected() || choices.empty()) {
    std::fprintf(stderr, "%s %s\n", caption.c_str(), text.c_str());
    return defaultChoice;
  }
  return showBox(caption, text, choices, defaultChoice, kQuestionIcon);
}

}  // namespace platform
