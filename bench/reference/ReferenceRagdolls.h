#pragma once
// A yardstick for the drop benchmark: plain Bullet with its default settings stepping a crowd of classic
// 11-capsule rag dolls down a bumpy trough. Run in the same process as the game's drop, the ratio of the
// two step times is comparable across runs on a shared, noisy machine; the absolute times are not.
#include <memory>
#include <vector>

namespace ts::bench {

struct ReferenceOptions {
    int dolls = 100;
    int steps = 1500;            // 30 s of play at 50 steps a second
    int gridCells = 128;         // 128 × 128 cells, two triangles each: 32,768 triangles
};

struct ReferenceResult {
    std::vector<double> stepMs;  // wall time of every step, in order
    int triangles = 0;
    int bodies = 0;
    int awakeAtEnd = 0;          // bodies still awake after the last step
    bool finite = true;          // no body ended with a non-finite pose
};

// The same scene stepped a step at a time, so it can be interleaved with the game's steps and share the
// machine's load with them; after options.steps it starts over with the dolls back at the top.
class ReferenceCrowd {
public:
    explicit ReferenceCrowd(const ReferenceOptions& options = {});
    ~ReferenceCrowd();
    ReferenceCrowd(const ReferenceCrowd&) = delete;
    ReferenceCrowd& operator=(const ReferenceCrowd&) = delete;

    // One step of 0.02 s; returns its wall time in milliseconds (a restart is not timed).
    double Step();
    int triangles() const;
    int awake() const;
    bool finite() const;

private:
    struct World;
    ReferenceOptions options_;
    std::unique_ptr<World> world_;
    int steps_ = 0;
};

ReferenceResult RunReferenceRagdolls(const ReferenceOptions& options = {});

}  // namespace ts::bench
