#pragma once
// An animated WebP compressed on a thread of its own, so whoever takes the pictures (a game's frame) only hands
// them over. Frames wait in a short queue; when the thread falls that far behind, AddFrame waits for room, so
// memory stays bounded and no picture is lost. The file is written through a temporary one and renamed once
// complete, so it is never seen half written; a writer destroyed before it has begun writing gives the clip up.
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "engine/render/AnimatedWebpWriter.h"
#include "engine/render/Bitmap.h"

namespace ts {

class BackgroundWebpWriter {
public:
    static constexpr int kDefaultQueue = 32;  // about 30 MB of 360x640 pictures, a second and a half at 20 fps

    BackgroundWebpWriter(int width, int height, AnimatedWebpWriter::Options options, int maxQueued = kDefaultQueue);
    ~BackgroundWebpWriter();
    BackgroundWebpWriter(const BackgroundWebpWriter&) = delete;
    BackgroundWebpWriter& operator=(const BackgroundWebpWriter&) = delete;

    // Hands a frame over. false once the clip has failed or was told to finish; the reason is then in error().
    bool AddFrame(Bitmap frame, int timestampMs);
    // The frames handed over so far become the clip, its last frame shown until endMs, written to path. Returns
    // at once; done() says when it is over.
    void FinishToFile(int endMs, std::string path);
    // Saved or failed (only after FinishToFile, or once a frame failed).
    bool done() const;
    bool saved() const;
    // Blocks until done() (false at once before FinishToFile); true when the file was written.
    bool Wait();
    // Gives the clip up, unless its file is already being written, which is then finished: returns once the
    // thread is over, and done() and saved() say what came of it.
    void Stop();

    int framesTaken() const;
    int framesEncoded() const;
    // Share of the work done, 0..1: the frames compressed, then the file.
    float progress() const;
    // Wall time the thread spent compressing and writing.
    double encodeMs() const;
    std::string error() const;

private:
    struct Job {
        Bitmap frame;
        int timestampMs = 0;
    };
    void Run();
    // The next frame to compress, or false when the queue has run dry and nothing more will come.
    bool Next(Job& job);
    void Close(bool ok);

    AnimatedWebpWriter writer_;
    const size_t maxQueued_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;  // the thread: a frame, the finish, or the end
    std::condition_variable room_;  // AddFrame: room in the queue, or the end
    std::deque<Job> queue_;
    int taken_ = 0, encoded_ = 0;
    bool finishing_ = false, stop_ = false, done_ = false, saved_ = false;
    int endMs_ = 0;
    std::string path_, error_;
    double encodeMs_ = 0;
    std::thread thread_;
};

}  // namespace ts
