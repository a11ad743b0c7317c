#include "platform/render/GpuTimer.h"

namespace pr {

GpuTimer::GpuTimer() {
    // Timer queries are core from desktop GL 3.3; GLES has them only as an extension we skip.
    supported_ = epoxy_is_desktop_gl() && epoxy_gl_version() >= 33;
    if (supported_)
        for (Slot& slot : slots_)
            glGenQueries(1, &slot.query);
}

GpuTimer::~GpuTimer() {
    if (supported_)
        for (Slot& slot : slots_)
            glDeleteQueries(1, &slot.query);
}

void GpuTimer::begin() {
    if (!supported_ || running_)
        return;
    Slot& slot = slots_[next_];
    if (slot.pending)
        collect(slot, true);
    glBeginQuery(GL_TIME_ELAPSED, slot.query);
    running_ = true;
}

void GpuTimer::end() {
    if (!running_)
        return;
    glEndQuery(GL_TIME_ELAPSED);
    slots_[next_].pending = true;
    next_ = (next_ + 1) % slots_.size();
    running_ = false;
}

void GpuTimer::collect(Slot& slot, bool wait) {
    if (!wait) {
        GLint available = 0;
        glGetQueryObjectiv(slot.query, GL_QUERY_RESULT_AVAILABLE, &available);
        if (!available)
            return;
    }
    GLuint64 nanoseconds = 0;
    glGetQueryObjectui64v(slot.query, GL_QUERY_RESULT, &nanoseconds);
    latest_ = static_cast<double>(nanoseconds) / 1e6;
    slot.pending = false;
}

double GpuTimer::latestMilliseconds() {
    // Oldest first, so the newest finished one is what remains in latest_.
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        Slot& slot = slots_[(next_ + i) % slots_.size()];
        if (slot.pending)
            collect(slot, false);
    }
    return latest_;
}

} // namespace pr
