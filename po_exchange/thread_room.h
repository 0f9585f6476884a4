// Working room that a function fills anew on each call, kept from one call to the next: a
// function called for each of many files then allocates its room once for each thread, as
// large as the largest file asked, and not again for every file.
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace po {

// Rooms past this many bytes are not kept for the next call: no room held between files
// is larger.
constexpr std::size_t kRoomKeptAtMost = std::size_t{4} << 20;

// A `Room` taken from a pool for as long as the ThreadRoom lives, and given back for the
// next call when it ends: as many rooms come to be as calls ever ran side by side (one for
// each thread of a run, and one more for a call within a call). The room holds what an
// earlier call left in it; the caller empties what it uses. Room::roomBytes() tells the
// bytes it holds: past kRoomKeptAtMost, the room is let go rather than given back. The pool
// is shared, not thread-local: mingw-w64 runs thread-local destructors after it has freed
// their storage, and a thread's end then crashes the program now and then.
template <typename Room>
class ThreadRoom {
 public:
  ThreadRoom() {
    Pool& pool = thePool();
    const std::lock_guard<std::mutex> lock(pool.mutex);
    if (pool.rooms.empty()) {
      room_ = std::make_unique<Room>();
    } else {
      room_ = std::move(pool.rooms.back());
      pool.rooms.pop_back();
    }
  }
  ~ThreadRoom() {
    if (room_->roomBytes() > kRoomKeptAtMost) return;
    Pool& pool = thePool();
    const std::lock_guard<std::mutex> lock(pool.mutex);
    pool.rooms.push_back(std::move(room_));
  }
  ThreadRoom(const ThreadRoom&) = delete;
  ThreadRoom& operator=(const ThreadRoom&) = delete;

  Room& operator*() { return *room_; }
  Room* operator->() { return room_.get(); }

 private:
  struct Pool {
    std::mutex mutex;
    std::vector<std::unique_ptr<Room>> rooms;
  };
  static Pool& thePool() {
    static Pool pool;
    return pool;
  }

  std::unique_ptr<Room> room_;
};

}  // namespace po
