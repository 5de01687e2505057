#pragma once

#include <vector>
#include <sys/types.h>

/**
    While alive, lets a test that was started as root act as the unprivileged user "nobody",
    so that permission bits take effect as they do for a normal user: root writes through
    read-only files and folders, and JUCE's File::hasWriteAccess answers yes to root for
    every existing file.

    The saved user id stays root so that the destructor can switch back. For a normal user
    nothing changes. Files and folders the test uses must be reachable by "nobody".
*/
class ScopedUnprivilegedUser
{
public:
    ScopedUnprivilegedUser();
    ~ScopedUnprivilegedUser();

    ScopedUnprivilegedUser (const ScopedUnprivilegedUser&) = delete;
    ScopedUnprivilegedUser& operator= (const ScopedUnprivilegedUser&) = delete;

    /** True when permission bits now apply; false when the switch away from root failed. */
    bool isUnprivileged() const noexcept { return unprivileged; }

private:
    bool switched = false, unprivileged = false;
    std::vector<gid_t> savedGroups;
};
