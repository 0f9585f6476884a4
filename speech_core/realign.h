// Re-alignment of speech text that an editing tool has spaced out ("[:::::] Speech START").
//
// Pass 1 drops the spaces that a tool put beside brackets and behind "E:" and "</"; pass 2
// turns "</N>" back into "</n>". The piece joiner runs a variant: it keeps the space behind
// "E:" when a "." stands six bytes behind the colon (a FILENAME value such as "0001.txt"),
// and its pass 2 also closes up the first end marker and cuts the text right behind it.
#pragma once

#include <cstddef>
#include <string_view>

namespace speech {

enum class RealignVariant {
  kSpeechText,   // the text-to-SPC conversion
  kPieceJoiner,  // numbered pieces ending in "[XNXNX]" / "[XSXSX]"
};

constexpr std::string_view kNextPieceMarker = "[XNXNX]";
constexpr std::string_view kStopMarker = "[XSXSX]";

// True when the text's first ten bytes are "[:::::] Sp". Shorter texts give false.
bool needsRealignment(const unsigned char* text, std::size_t size);

// Rewrites the first `size` bytes of `text` in place and returns the new length (never
// more than `size`). Uses one working block of `size` bytes; throws std::bad_alloc when it
// cannot be had. A space at position 0 is kept.
std::size_t realignText(unsigned char* text, std::size_t size,
                        RealignVariant variant = RealignVariant::kSpeechText);

}  // namespace speech
