#pragma once

#include <sys/resource.h>

/**
    While alive, limits the size of files this process may write, as a full disk would; root
    cannot write past it either. The signal that a write beyond the limit raises is ignored
    meanwhile, so the write just comes up short.
*/
class ScopedFileSizeLimit
{
public:
    explicit ScopedFileSizeLimit (rlim_t bytes);
    ~ScopedFileSizeLimit();

    ScopedFileSizeLimit (const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator= (const ScopedFileSizeLimit&) = delete;

    /** False when the limit could not be set. */
    bool isActive() const noexcept { return active; }

private:
    rlimit previous {};
    void (*previousHandler) (int) = nullptr;
    bool active = false;
};
