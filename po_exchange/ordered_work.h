// Work on many files at once, handed on in their order: the files of an export, an import
// or an update run on every core, and what each gives is passed on as a one-at-a-time run
// would pass it on.
#pragma once

#include <cstddef>
#include <functional>

namespace po {

// How far ahead of the item handed on last the work may run, to bound what is held.
constexpr std::size_t kWorkAhead = 1024;

// Runs work(i) for i = 0 .. count - 1 on as many threads as there are cores (the calling
// thread alone for one item or one core), and calls deliver(i) on the calling thread for
// i = 0, 1, 2, ... in turn, each as soon as work(i) is done. work(i) starts only when fewer
// than kWorkAhead items lie between it and the last one delivered. Calls of work() for
// different items run side by side: each must keep to what belongs to its item.
void runInOrder(std::size_t count, const std::function<void(std::size_t index)>& work,
                const std::function<void(std::size_t index)>& deliver);

}  // namespace po
