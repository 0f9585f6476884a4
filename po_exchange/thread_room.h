// Working room that a function fills anew on each call, kept by each thread from one call
// to the next: a function called for each of many files then allocates its room once, as
// large as the largest file asked, and not again for every file.
#pragma once

#include <cstddef>

namespace po {

// Rooms past this many bytes are not kept for the next call: a thread holds no more than
// this between files.
constexpr std::size_t kRoomKeptAtMost = std::size_t{4} << 20;

// The `Room` of this thread, held by one ThreadRoom at a time: a call made while it is held
// (from within the call that holds it) gets a room of its own. The room holds what the last
// call left in it; the caller empties what it uses. Room::roomBytes() tells the bytes it
// holds: past kRoomKeptAtMost, the room is let go when the ThreadRoom ends.
template <typename Room>
class ThreadRoom {
 public:
  ThreadRoom() {
    Kept& kept = keptRoom();
    if (kept.held) return;
    kept.held = true;
    held_ = &kept;
  }
  ~ThreadRoom() {
    if (held_ == nullptr) return;
    if (held_->room.roomBytes() > kRoomKeptAtMost) held_->room = Room();
    held_->held = false;
  }
  ThreadRoom(const ThreadRoom&) = delete;
  ThreadRoom& operator=(const ThreadRoom&) = delete;

  Room& operator*() { return held_ != nullptr ? held_->room : own_; }
  Room* operator->() { return &**this; }

 private:
  struct Kept {
    Room room;
    bool held = false;
  };
  static Kept& keptRoom() {
    thread_local Kept kept;
    return kept;
  }

  Kept* held_ = nullptr;
  Room own_;
};

}  // namespace po
