#pragma once
// One job on a worker thread whose result the main thread collects: Start runs the job on a
// new thread; the owner polls TryTake once per frame (main thread) and gets the result once,
// when the job has finished. Destroying the task waits for a running job, so a job must not
// block for long and must not touch what its owner destroys.
#include <atomic>
#include <functional>
#include <optional>
#include <thread>
#include <utility>

namespace platform {

template <class T>
class WorkerTask {
  public:
    WorkerTask() = default;
    WorkerTask(const WorkerTask&) = delete;
    WorkerTask& operator=(const WorkerTask&) = delete;
    ~WorkerTask() { Join(); }

    // False when a job is still running (nothing started).
    bool Start(std::function<T()> job) {
        if (Running()) return false;
        Join();
        result_.reset();
        done_.store(false, std::memory_order_relaxed);
        started_ = true;
        thread_ = std::thread([this, job = std::move(job)]() mutable {
            result_.emplace(job());
            done_.store(true, std::memory_order_release);
        });
        return true;
    }

    // Started and not yet taken.
    bool Running() const { return started_; }

    // The result once the job has finished, exactly once; none before and after.
    std::optional<T> TryTake() {
        if (!started_ || !done_.load(std::memory_order_acquire)) return std::nullopt;
        Join();
        started_ = false;
        std::optional<T> out = std::move(result_);
        result_.reset();
        return out;
    }

  private:
    void Join() {
        if (thread_.joinable()) thread_.join();
    }

    std::thread thread_;
    std::optional<T> result_;
    std::atomic<bool> done_{false};
    bool started_ = false;
};

}  // namespace platform
