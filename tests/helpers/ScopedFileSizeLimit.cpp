/*
 * Lowers the soft file-size limit and ignores SIGXFSZ, then restores both on destruction.
 */
#include "helpers/ScopedFileSizeLimit.h"

#include <csignal>

ScopedFileSizeLimit::ScopedFileSizeLimit (rlim_t bytes)
{
    getrlimit (RLIMIT_FSIZE, &previous);
    previousHandler = std::signal (SIGXFSZ, SIG_IGN);
    rlimit limited = previous;
    // Only the soft limit changes; the hard limit stays as it was.
    limited.rlim_cur = bytes;
    active = setrlimit (RLIMIT_FSIZE, &limited) == 0;
}

ScopedFileSizeLimit::~ScopedFileSizeLimit()
{
    setrlimit (RLIMIT_FSIZE, &previous);
    std::signal (SIGXFSZ, previousHandler);
}
