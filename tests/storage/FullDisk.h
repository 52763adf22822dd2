// A disk that takes no more bytes, as this process sees it: files may not grow past 64 bytes.
#pragma once

#include <csignal>
#include <sys/resource.h>

namespace dorv::testing {

// While it lives, a write that would make a file of this process longer than 64 bytes fails (as
// on a full disk), instead of ending the process. Files are still made: a write that does not
// check the bytes it wrote leaves them short.
class FullDisk {
public:
    FullDisk() {
        getrlimit(RLIMIT_FSIZE, &before_);
        handler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit full = before_;
        full.rlim_cur = 64;
        set_ = setrlimit(RLIMIT_FSIZE, &full) == 0;
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, handler_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
    bool Set() const { return set_; }

private:
    rlimit before_{};
    void (*handler_)(int) = SIG_DFL;
    bool set_ = false;
};

} // namespace dorv::testing
