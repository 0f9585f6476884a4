// Modal message boxes and questions.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace platform {

// The icon of a message box: kError for a box that says something failed, kExclamation
// for warnings and notes.
enum class MessageIcon { kExclamation, kError };

// Shows a modal box titled `caption` with `text`, the icon and one "OK" button, above the program's
// window, and returns when it is closed (OK, Return, Escape or its close box). Meanwhile
// the program's window takes no input. Without a display (the program's window could not
// be opened) no box can be shown: "<caption> <text>" goes to standard error instead.
void showMessageBox(const std::string& caption, const std::string& text, MessageIcon icon);

// Shows a modal box titled `caption` with a question mark, `text` and a button for each
// of `choices`, in order, above the program's window, and returns the index of the one
// taken. A "&" in a choice marks the letter that takes it ("&Keep": K, with or without
// Alt). The button of `defaultChoice` has the focus at first; Tab and the arrow keys move
// the focus, Return and Space take the focused button. Escape and the close box take
// `defaultChoice`, as does a box that cannot be shown: without a display,
// "<caption> <text>" goes to standard error instead.
std::size_t askQuestion(const std::string& caption, const std::string& text,
                        const std::vector<std::string>& choices, std::size_t defaultChoice);

}  // namespace platform
