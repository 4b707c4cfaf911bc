/*
 * Runs an AnimatedWebpWriter on its own thread behind a bounded queue. AddFrame puts jobs in, Next
 * takes them out in order, and Run compresses each one, then writes the file once FinishToFile has
 * been called and the queue is empty. mutex_ guards the queue, the flags and the counters, while
 * writer_ is used by the thread alone once built and so needs no lock. Each path out of Run goes
 * through Close, which sets done_ and wakes the waiters.
 */
#include "engine/render/BackgroundWebpWriter.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Log.h"

namespace ts {

namespace {
double MsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}
}  // namespace

// A limit below 1 becomes 1, because with no room at all AddFrame would wait until the clip ended.
BackgroundWebpWriter::BackgroundWebpWriter(int width, int height, AnimatedWebpWriter::Options options, int maxQueued)
    : writer_(width, height, options), maxQueued_(static_cast<size_t>(std::max(maxQueued, 1))) {
    thread_ = std::thread([this] { Run(); });
}

BackgroundWebpWriter::~BackgroundWebpWriter() { Stop(); }

void BackgroundWebpWriter::Stop() {
    // The destructor calls this again after an explicit Stop, when the thread is already joined.
    if (!thread_.joinable()) return;
    bool wasDone = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        wasDone = done_;
        // Set under the lock, so that a thread between its check and its sleep cannot miss the
        // wake.
        stop_ = true;
    }
    wake_.notify_all();
    room_.notify_all();
    thread_.join();
    std::lock_guard<std::mutex> lock(mutex_);
    if (!wasDone && !saved_) Log::Warn("a clip still being compressed was given up");
}

bool BackgroundWebpWriter::AddFrame(Bitmap frame, int timestampMs) {
    std::unique_lock<std::mutex> lock(mutex_);
    room_.wait(lock, [this] { return done_ || finishing_ || stop_ || queue_.size() < maxQueued_; });
    if (done_ || finishing_ || stop_) return false;
    queue_.push_back({std::move(frame), timestampMs});
    ++taken_;
    lock.unlock();
    wake_.notify_one();
    return true;
}

void BackgroundWebpWriter::FinishToFile(int endMs, std::string path) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (finishing_) return;
        finishing_ = true;
        endMs_ = endMs;
        path_ = std::move(path);
    }
    // All: a Wait on another thread sleeps on the same condition and could take a single wake from the thread.
    wake_.notify_all();
}

bool BackgroundWebpWriter::Next(Job& job) {
    std::unique_lock<std::mutex> lock(mutex_);
    wake_.wait(lock, [this] { return stop_ || finishing_ || !queue_.empty(); });
    // stop_ drops what is still queued, while finishing_ alone lets the queue drain first.
    if (stop_ || queue_.empty()) return false;
    job = std::move(queue_.front());
    queue_.pop_front();
    lock.unlock();
    room_.notify_one();
    return true;
}

void BackgroundWebpWriter::Run() {
    Job job;
    while (Next(job)) {
        const auto started = std::chrono::steady_clock::now();
        const bool added = writer_.AddFrame(job.frame, job.timestampMs);
        // Frees the pixels now; otherwise they would stay in memory while Next waits for another
        // frame.
        job.frame = {};
        // Taken only after the compression, so AddFrame and the getters are not held up by it.
        std::lock_guard<std::mutex> lock(mutex_);
        encodeMs_ += MsSince(started);
        if (!added) return Close(false);
        ++encoded_;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The last point at which a Stop gives the clip up; after it the file is written to its
        // end.
        if (stop_) return Close(false);
    }
    // endMs_ and path_ no longer change once finishing_ is set.
    const auto started = std::chrono::steady_clock::now();
    const bool written = writer_.FinishToFile(endMs_, path_);
    std::lock_guard<std::mutex> lock(mutex_);
    encodeMs_ += MsSince(started);
    Close(written);
}

// With the lock held.
void BackgroundWebpWriter::Close(bool ok) {
    saved_ = ok;
    if (!ok && error_.empty()) error_ = stop_ ? "the clip was given up" : writer_.error();
    done_ = true;
    queue_.clear();
    room_.notify_all();
    wake_.notify_all();
}

bool BackgroundWebpWriter::done() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return done_;
}

bool BackgroundWebpWriter::saved() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return saved_;
}

bool BackgroundWebpWriter::Wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!finishing_ && !done_) return false;  // nothing would ever end the wait
    wake_.wait(lock, [this] { return done_; });
    return saved_;
}

int BackgroundWebpWriter::framesTaken() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return taken_;
}

int BackgroundWebpWriter::framesEncoded() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return encoded_;
}

// With 10 frames taken and 4 compressed this gives 4/11; all 10 give 10/11, and only done_ brings
// it to 1.
float BackgroundWebpWriter::progress() const {
    std::lock_guard<std::mutex> lock(mutex_);
    // The file itself counts as one more frame's work.
    return static_cast<float>(encoded_ + (done_ ? 1 : 0)) / static_cast<float>(taken_ + 1);
}

double BackgroundWebpWriter::encodeMs() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return encodeMs_;
}

std::string BackgroundWebpWriter::error() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return error_;
}

}  // namespace ts
