#include "po_exchange/ordered_work.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace po {

void runInOrder(std::size_t count, const std::function<void(std::size_t index)>& work,
                const std::function<void(std::size_t index)>& deliver) {
  const std::size_t threadCount =
      std::min<std::size_t>(std::max(1u, std::thread::hardware_concurrency()), count);
  if (threadCount <= 1) {
    for (std::size_t i = 0; i < count; ++i) {
      work(i);
      deliver(i);
    }
    return;
  }

  // Guarded by `mutex`: the workers wake the calling thread only when the item it waits
  // for is done, and are woken only when they wait for room.
  std::mutex mutex;
  std::condition_variable itemDone, roomMade;
  std::vector<char> done(count, 0);
  std::size_t next = 0;       // the next item to start
  std::size_t delivered = 0;  // items handed on so far
  std::size_t waiting = 0;    // workers waiting for room

  auto worker = [&] {
    for (;;) {
      std::size_t index;
      {
        std::unique_lock<std::mutex> lock(mutex);
        if (next < count && next >= delivered + kWorkAhead) {
          ++waiting;
          roomMade.wait(lock, [&] { return next >= count || next < delivered + kWorkAhead; });
          --waiting;
        }
        if (next >= count) return;
        index = next++;
      }
      work(index);
      const std::lock_guard<std::mutex> lock(mutex);
      done[index] = 1;
      if (index == delivered) itemDone.notify_one();
    }
  };
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < threadCount; ++t) threads.emplace_back(worker);

  for (std::size_t i = 0; i < count; ++i) {
    {
      std::unique_lock<std::mutex> lock(mutex);
      itemDone.wait(lock, [&] { return done[i] != 0; });
    }
    deliver(i);
    const std::lock_guard<std::mutex> lock(mutex);
    delivered = i + 1;
    if (waiting > 0) roomMade.notify_all();
  }
  for (std::thread& thread : threads) thread.join();
}

}  // namespace po
