/*
 * Record contexts are built and taken apart here; what the first two functions write for line
 * numbers up to 65535, the split reads back.
 */
#include "po_exchange/spc_po.h"

namespace po {

std::string recordContext(std::string_view spcName, std::uint32_t lineNumber) {
  std::string context;
  context.reserve(spcName.size() + 6);
  appendRecordContext(context, spcName, lineNumber);
  return context;
}

void appendRecordContext(std::string& out, std::string_view spcName, std::uint32_t lineNumber) {
  char digits[10];
  std::size_t at = sizeof digits;
  // Digits fill the buffer from its end until the number is used up and four stand there: 2 gives
  // "0002", 65535 keeps five.
  do digits[--at] = static_cast<char>('0' + lineNumber % 10);
  while ((lineNumber /= 10) != 0 || at > sizeof digits - 4);
  out.append(spcName);
  out += ':';
  out.append(digits + at, sizeof digits - at);
}

bool splitRecordContext(std::string_view context, std::string& spcName, std::uint32_t& lineNumber) {
  const std::size_t colon = context.rfind(':');
  if (colon == std::string_view::npos || colon == 0 || colon + 1 == context.size()) return false;
  // Line numbers are two-byte fields: at most five digits, 65535 at most.
  const std::string_view digits = context.substr(colon + 1);
  // Checked before the loop, so the sum stays at most 99999 and cannot overflow; fewer than four
  // digits pass.
  if (digits.size() > 5) return false;
  std::uint32_t number = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    number = number * 10 + static_cast<std::uint32_t>(c - '0');
  }
  if (number > 0xFFFF) return false;
  // Both results are set only once every check has passed, so a refused context leaves them
  // unchanged.
  spcName.assign(context.substr(0, colon));
  lineNumber = number;
  return true;
}

}  // namespace po
