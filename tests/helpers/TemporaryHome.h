#pragma once

#include <string>

/** Points HOME (and the XDG data folder) at a new empty folder for the lifetime of the
    object and restores the previous values afterwards, removing the folder. */
class TemporaryHome
{
public:
    TemporaryHome();
    ~TemporaryHome();

    TemporaryHome (const TemporaryHome&) = delete;
    TemporaryHome& operator= (const TemporaryHome&) = delete;

    /** The absolute path of the temporary home folder. */
    const std::string& getPath() const noexcept { return path; }

private:
    std::string path, previousHome, previousDataHome;
    bool hadHome = false, hadDataHome = false;
};
