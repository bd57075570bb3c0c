#include "core/base/helfer.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace kbase {
namespace {

class Helfer {
 public:
  Helfer() {
    // The processors this process may run on (a process held to fewer
    // than the machine has gets no more helpers than they carry).
    std::size_t kerne = std::thread::hardware_concurrency();
    cpu_set_t erlaubt;
    CPU_ZERO(&erlaubt);
    if (sched_getaffinity(0, sizeof erlaubt, &erlaubt) == 0) kerne = static_cast<std::size_t>(CPU_COUNT(&erlaubt));
    const std::size_t n = kerne > 1 ? std::min<std::size_t>(kerne - 1, 7) : 0;
    for (std::size_t i = 0; i < n; ++i) faeden_.emplace_back([this] { warten_auf_arbeit(); });
  }
  ~Helfer() {
    {
      std::lock_guard<std::mutex> l(m_);
      ende_ = true;
      ende_flag_.store(true, std::memory_order_relaxed);
    }
    neu_.notify_all();
    for (auto& f : faeden_) f.join();
  }
  Helfer(const Helfer&) = delete;
  Helfer& operator=(const Helfer&) = delete;

  std::size_t starten(const std::function<void()>& arbeit) {
    std::lock_guard<std::mutex> l(m_);
    if (faeden_.empty() || laeuft_) return 0;
    arbeit_ = &arbeit;
    laeuft_ = true;
    runde_.fetch_add(1, std::memory_order_release);
    if (schlafend_ > 0) neu_.notify_all();
    return faeden_.size();
  }
  // A helper that has not taken up the work yet (not woken, or not given
  // the processor) does not take it up any more.
  void warten() {
    std::unique_lock<std::mutex> l(m_);
    arbeit_ = nullptr;
    fertig_.wait(l, [this] { return aktiv_ == 0; });
    laeuft_ = false;
  }

 private:
  void warten_auf_arbeit() {
    std::size_t gesehen = 0;
    std::unique_lock<std::mutex> l(m_);
    for (;;) {
      // Work comes in runs (the windows of one file follow each other within
      // a fraction of a millisecond): a helper watches a while before it
      // sleeps, so that waking it costs the starter nothing.
      l.unlock();
      const auto bis = std::chrono::steady_clock::now() + std::chrono::microseconds(500);
      while (runde_.load(std::memory_order_acquire) == gesehen && !ende_flag_.load(std::memory_order_relaxed) &&
             std::chrono::steady_clock::now() < bis)
        std::this_thread::yield();
      l.lock();
      ++schlafend_;
      neu_.wait(l, [&] { return ende_ || runde_.load(std::memory_order_relaxed) != gesehen; });
      --schlafend_;
      if (ende_) return;
      gesehen = runde_.load(std::memory_order_relaxed);
      const auto* arbeit = arbeit_;
      if (!arbeit) continue;
      ++aktiv_;
      l.unlock();
      (*arbeit)();
      l.lock();
      if (--aktiv_ == 0) fertig_.notify_all();
    }
  }

  std::mutex m_;
  std::condition_variable neu_, fertig_;
  const std::function<void()>* arbeit_ = nullptr;  // the work to take up
  std::size_t aktiv_ = 0;                           // helpers at the work
  std::size_t schlafend_ = 0;                       // helpers waiting on neu_
  std::atomic<std::size_t> runde_{0};
  bool laeuft_ = false, ende_ = false;
  std::atomic<bool> ende_flag_{false};
  std::vector<std::thread> faeden_;
};

Helfer& helfer() {
  static Helfer h;
  return h;
}

}  // namespace

std::size_t helfer_starten(const std::function<void()>& arbeit) { return helfer().starten(arbeit); }
void helfer_warten() { helfer().warten(); }

}  // namespace kbase
