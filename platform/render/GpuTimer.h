#pragma once
// GPU time of a stretch of GL commands, from timer queries read a few frames
// later so measuring never stalls the pipeline.
#include <epoxy/gl.h>

#include <array>

namespace pr {

class GpuTimer {
public:
    GpuTimer();
    ~GpuTimer();
    GpuTimer(const GpuTimer&) = delete;
    GpuTimer& operator=(const GpuTimer&) = delete;

    bool supported() const { return supported_; }
    void begin();
    void end();
    // Milliseconds of the newest finished measurement; -1 before the first.
    double latestMilliseconds();

private:
    struct Slot {
        GLuint query = 0;
        bool pending = false;
    };
    void collect(Slot& slot, bool wait);

    bool supported_ = false;
    bool running_ = false;
    std::array<Slot, 4> slots_{};
    std::size_t next_ = 0;
    double latest_ = -1.0;
};

} // namespace pr
