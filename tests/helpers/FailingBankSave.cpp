/*
 * Supplies the three failing-save cases and a helper that plants a bank file for them. Each case's
 * whileSaving returns a shared_ptr<void> guard whose lifetime holds the failure in place and whose
 * deleter undoes it, with nullptr meaning this machine could not set the failure up. place() has
 * to run before the guard is taken, because it opens the folder, its parents below the temporary
 * folder and the file to everybody, which the unprivileged user of the second case needs.
 */
#include "helpers/FailingBankSave.h"

#include "helpers/ScopedFileSizeLimit.h"
#include "helpers/ScopedUnprivilegedUser.h"
#include "presets/PresetBank.h"

#include <filesystem>
#include <sys/stat.h>

namespace
{
    void allowEverybody (const juce::File& file, mode_t mode)
    {
        chmod (file.getFullPathName().toRawUTF8(), mode);
    }

    juce::String cannotWrite (const juce::File& bankFile)
    {
        return "File can't be written to: " + bankFile.getFullPathName();
    }
}

std::vector<FailingBankSave> FailingBankSave::all()
{
    return {
        { "bank file named in capitals", "x.NMB",
          [] (const juce::File&) { return std::make_shared<int> (0); },
          [] (const juce::File&) { return juce::String ("File to save must have extension: .nmb"); } },

        { "folder that refuses new files", "Own.nmb",
          [] (const juce::File& folder) -> std::shared_ptr<void>
          {
              // 0555 removes write permission for everyone, so creating files in the folder fails
              // for any user without root's override.
              allowEverybody (folder, 0555);
              auto user = std::make_shared<ScopedUnprivilegedUser>();

              // The user is switched back first, then the folder opened again.
              std::shared_ptr<void> guard (user.get(), [user, folder] (void*) mutable
              {
                  user.reset();
                  allowEverybody (folder, 0777);
              });

              // When the switch did not take, guard is destroyed on return, so its deleter runs at
              // once and reopens the folder before nullptr tells the test to skip.
              return user->isUnprivileged() ? guard : nullptr;
          },
          cannotWrite },

        { "file size limit", "Own.nmb",
          [] (const juce::File&) -> std::shared_ptr<void>
          {
              auto limit = std::make_shared<ScopedFileSizeLimit> (64);
              // The limit object itself serves as the guard, and is returned only when isActive
              // reports that the limit took hold.
              return limit->isActive() ? limit : nullptr;
          },
          cannotWrite },
    };
}

juce::File FailingBankSave::place (PresetBank& bank, const juce::File& folder, const juce::String& fileName)
{
    folder.createDirectory();
    allowEverybody (folder, 0777);

    // The folders between the temporary folder and this one.
    const juce::File temporary (std::filesystem::temp_directory_path().string());

    // Every parent up to, but not including, the temporary folder is opened as well, because the
    // unprivileged user must pass through each of them to reach folder.
    for (auto parent = folder.getParentDirectory(); parent.isAChildOf (temporary); parent = parent.getParentDirectory())
        allowEverybody (parent, 0777);

    const auto staging = folder.getChildFile ("staging.nmb");
    const auto file = folder.getChildFile (fileName);

    // Saving to staging.nmb and then renaming lets a file exist under a name saveToFile would
    // refuse, such as x.NMB; an empty File means either step failed.
    if (bank.saveToFile (staging).failed() || ! staging.moveFileTo (file))
        return {};

    allowEverybody (file, 0666);
    return file;
}
