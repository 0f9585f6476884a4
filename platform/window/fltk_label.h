// Texts handed to FLTK as widget labels.
#pragma once

#include <string>

namespace platform {

// `text` as a label that FLTK draws byte for byte, the way Windows draws menu items and
// message texts: every "@" is doubled, so that none starts one of FLTK's label symbols.
// "&" is left alone; FLTK and Windows read it the same way in menus.
std::string literalLabel(const std::string& text);

}  // namespace platform
