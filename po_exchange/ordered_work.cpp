#include "po_exchange/ordered_work.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace po {
namespace {

// The calling thread hands items on in runs of up to this many, to be woken less often.
constexpr std::size_t kRun = 32;

}  // namespace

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

  // Guarded by `mutex`. Each side is woken only when the other waits for what just came:
  // the calling thread once the item it hands on next is done and a run of items is done
  // since it looked (or workers wait for room), the workers when there is room again.
  std::mutex mutex;
  std::condition_variable itemsDone, roomMade;
  std::vector<char> done(count, 0);
  std::size_t doneCount = 0;
  std::size_t next = 0;     // the next item to start
  std::size_t handed = 0;   // items handed on when the calling thread last looked
  std::size_t wakeAt = 0;   // the calling thread waits for this many items done
  std::size_t waiting = 0;  // workers waiting for room
  auto callingThreadMayGo = [&] {
    return done[handed] != 0 && (doneCount >= wakeAt || waiting > 0);
  };

  // A worker takes the mutex once for each item: to mark the item it did done and take the
  // next.
  auto worker = [&] {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
      if (next < count && next >= handed + kWorkAhead) {
        ++waiting;
        if (callingThreadMayGo()) itemsDone.notify_one();
        roomMade.wait(lock, [&] { return next >= count || next < handed + kWorkAhead; });
        --waiting;
      }
      if (next >= count) return;
      const std::size_t index = next++;
      lock.unlock();
      work(index);
      lock.lock();
      done[index] = 1;
      ++doneCount;
      if (callingThreadMayGo()) itemsDone.notify_one();
    }
  };
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < threadCount; ++t) threads.emplace_back(worker);

  for (std::size_t i = 0; i < count;) {
    std::size_t end = i;
    {
      std::unique_lock<std::mutex> lock(mutex);
      handed = i;
      if (waiting > 0) roomMade.notify_all();
      wakeAt = std::min(doneCount + kRun, count);
      itemsDone.wait(lock, callingThreadMayGo);
      while (end < count && done[end] != 0) ++end;
    }
    for (; i < end; ++i) deliver(i);
  }
  for (std::thread& thread : threads) thread.join();
}

}  // namespace po
