/*
 * Creates a unique folder under the system temp folder and points HOME and XDG_DATA_HOME into it;
 * the destructor restores or unsets both variables and deletes the folder.
 */
#include "helpers/TemporaryHome.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

TemporaryHome::TemporaryHome()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "velmora-home-XXXXXX").string();

    // mkdtemp replaces the six X's in place, which is why the pattern is a writable string.
    if (mkdtemp (pattern.data()) == nullptr)
        throw std::runtime_error ("cannot create a temporary home folder");

    path = pattern;

    // Whether each variable existed is kept, so the destructor can unset it instead of setting it
    // empty.
    if (const char* old = std::getenv ("HOME")) { hadHome = true; previousHome = old; }
    if (const char* old = std::getenv ("XDG_DATA_HOME")) { hadDataHome = true; previousDataHome = old; }

    setenv ("HOME", path.c_str(), 1);
    setenv ("XDG_DATA_HOME", (path + "/.local/share").c_str(), 1);
}

TemporaryHome::~TemporaryHome()
{
    if (hadHome) setenv ("HOME", previousHome.c_str(), 1); else unsetenv ("HOME");
    if (hadDataHome) setenv ("XDG_DATA_HOME", previousDataHome.c_str(), 1); else unsetenv ("XDG_DATA_HOME");

    std::error_code ignored;
    // Owner permissions are added back first so remove_all can enter the folder, and errors go
    // into the ignored code instead of throwing.
    std::filesystem::permissions (path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all (path, ignored);
}
