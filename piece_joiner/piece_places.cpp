/*
 * Turns byte offsets into a piece's name and line by counting the line ends in front of them.
 * PieceLines keeps its count between calls and moves it to the next offset, while FilePlaces
 * counts afresh from the start of the stretch that holds the offset.
 */
#include "piece_joiner/piece_places.h"

#include <algorithm>

#include "speech_core/text_lines.h"

namespace joiner {
namespace {

const unsigned char* bytesOf(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

}  // namespace

std::string describe(const PiecePlace& place) {
  return place.piece + ", line " + std::to_string(place.line);
}

void PieceLines::reset(std::string_view text, std::size_t carrySize, PiecePlace carryPlace,
                       std::string piece, std::size_t firstLine) {
  text_ = text;
  carrySize_ = std::min(carrySize, text.size());
  carryPlace_ = std::move(carryPlace);
  piece_ = std::move(piece);
  firstLine_ = firstLine;
  counted_ = 0;
  ends_ = 0;
  // Called for its count alone: it leaves ends_ at the carry's line ends, so both counters must be
  // zero first.
  at(carrySize_);
  carryEnds_ = ends_;
}

bool PieceLines::lineEndAt(std::size_t at) const {
  const char c = text_[at];
  return c == '\n' || (c == '\r' && (at + 1 == text_.size() || text_[at + 1] != '\n'));
}

PiecePlace PieceLines::at(std::size_t offset) {
  offset = std::min(offset, text_.size());
  for (; counted_ < offset; ++counted_)  // most bytes lie above CR and end no line
    if (static_cast<unsigned char>(text_[counted_]) <= '\r') ends_ += lineEndAt(counted_) ? 1 : 0;
  for (; counted_ > offset; --counted_) ends_ -= lineEndAt(counted_ - 1) ? 1 : 0;
  if (offset < carrySize_) return {carryPlace_.piece, carryPlace_.line + ends_};
  // With firstLine_ 2 and five line ends counted, one of them in the carry, the line is 2 + 5 - 1
  // = 6.
  return {piece_, firstLine_ + ends_ - carryEnds_};
}

PiecePlace FilePlaces::at(std::string_view file, std::size_t offset) const {
  if (stretches_.empty()) return {};
  // The search needs stretches added in rising order of at; of several at one offset, the last
  // wins.
  auto after = std::upper_bound(stretches_.begin(), stretches_.end(), offset,
                                [](std::size_t at, const Stretch& s) { return at < s.at; });
  const Stretch& stretch = after == stretches_.begin() ? stretches_.front() : *(after - 1);
  if (offset <= stretch.at) return stretch.place;
  speech::LineCounter lines(bytesOf(file) + stretch.at, file.size() - stretch.at);
  return {stretch.place.piece, stretch.place.line + lines.lineOf(offset - stretch.at) - 1};
}

}  // namespace joiner
