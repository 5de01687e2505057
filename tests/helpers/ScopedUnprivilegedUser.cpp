/*
 * As root, drops the supplementary groups, then switches the group and user ids to nobodyGroup and
 * nobodyUser while keeping the saved ids at root. The destructor restores all three. A failed step
 * undoes the earlier ones and leaves the process root.
 */
#include "helpers/ScopedUnprivilegedUser.h"

#include <grp.h>
#include <unistd.h>

namespace
{
    constexpr uid_t nobodyUser = 65534;
    constexpr gid_t nobodyGroup = 65534;
}

ScopedUnprivilegedUser::ScopedUnprivilegedUser()
{
    // Not root: permission bits already apply, so nothing is switched.
    if (geteuid() != 0)
    {
        unprivileged = true;
        return;
    }

    const auto numGroups = getgroups (0, nullptr);

    if (numGroups > 0)
    {
        savedGroups.resize ((size_t) numGroups);
        getgroups (numGroups, savedGroups.data());
    }

    // The group must change while we are still root; the saved ids stay root for the way back.
    if (setgroups (0, nullptr) != 0 || setresgid (nobodyGroup, nobodyGroup, 0) != 0)
    {
        setgroups (savedGroups.size(), savedGroups.data());
        return;
    }

    // The saved user id stays 0, which is what lets the destructor regain root.
    if (setresuid (nobodyUser, nobodyUser, 0) != 0)
    {
        setresgid (0, 0, 0);
        setgroups (savedGroups.size(), savedGroups.data());
        return;
    }

    switched = unprivileged = true;
}

ScopedUnprivilegedUser::~ScopedUnprivilegedUser()
{
    if (! switched)
        return;

    // User first: resetting the group ids and the supplementary groups needs root again.
    [[maybe_unused]] const auto userRestored = setresuid (0, 0, 0);
    [[maybe_unused]] const auto groupRestored = setresgid (0, 0, 0);
    setgroups (savedGroups.size(), savedGroups.data());
}
