/*
 * Keeps an ordered, owned list of presets and moves it to and from a JSON bank file. Loading reads
 * the file up to a size limit, decodes and parses it, and checks the "presets" member; only then
 * does it swap in presets built by presetFromVar(). Saving builds a var tree through toVar() and
 * presetToVar() and writes it to memory. It then checks the size and hands the text to
 * replaceFileWithText(), which replaces the file through a temporary one. hasChangedSinceSaved()
 * loads the bank's file into a fresh bank and compares it with equals(). Empty author fields are
 * written as "undefined" and read back as empty.
 */
#include "presets/PresetBank.h"

#include "presets/BankJsonReader.h"
#include "presets/BankJsonWriter.h"

#include "engine/RegularFileReader.h"
#include "engine/StoredText.h"

namespace
{
    // Stands for an empty author field in the file: orUndefined() writes it and presetFromVar()
    // reads it back as empty, so an author whose name is exactly this text loads as no author.
    constexpr const char* undefinedText = "undefined";
    // Buffer size of the stream that writes the temporary file in replaceFileWithText().
    constexpr size_t outputBufferBytes = 16384;

    namespace keys
    {
        // Member names of the bank file, shared by the reading and the writing code so that both
        // agree.
        const juce::Identifier presets ("presets"), name ("name"), description ("description"),
                               params ("params"), value ("value"), tags ("tags"), author ("author"),
                               email ("email"), bio ("bio"), website ("website");
    }

    // JUCE counts arrays as objects too; a bank file means JSON objects only.
    bool isJsonObject (const juce::var& value)
    {
        // Strings, numbers, arrays and null all give nullptr here, so callers skip such elements.
        return value.getDynamicObject() != nullptr;
    }

    bool authorsEqual (const Author& a, const Author& b)
    {
        // Exact, case-sensitive comparison of all four fields; it is used both for the bank's
        // author and for each preset's author.
        return a.getName() == b.getName()
            && a.getEmail() == b.getEmail()
            && a.getWebsite() == b.getWebsite()
            && a.getBio() == b.getBio();
    }

    juce::String orUndefined (const juce::String& text)
    {
        // An empty email is stored as "undefined", while a non-empty one such as "x" is stored
        // unchanged.
        return text.isEmpty() ? juce::String (undefinedText) : text;
    }

    // An empty list is stored as null rather than as an empty array.
    juce::var listOrNull (juce::Array<juce::var>&& list)
    {
        // presetFromVar() reads a null "params" or "tags" member as no entries, because getArray()
        // on null gives nullptr, so empty lists stay empty across a save and a load.
        return list.isEmpty() ? juce::var() : juce::var (std::move (list));
    }

    juce::var authorToVar (const Author& author)
    {
        // The var takes a reference to the new object, so the object lives as long as the var tree
        // that holds it.
        auto* object = new juce::DynamicObject();
        object->setProperty (keys::name, orUndefined (author.getName()));
        object->setProperty (keys::email, orUndefined (author.getEmail()));
        object->setProperty (keys::bio, orUndefined (author.getBio()));
        object->setProperty (keys::website, orUndefined (author.getWebsite()));
        return object;
    }

    juce::var presetToVar (const BankPreset& preset)
    {
        juce::Array<juce::var> params, tags;

        for (int i = 0; i < preset.getNumParams(); ++i)
        {
            // getParam() answers null only outside the list, so every parameter in range is
            // written, in order.
            if (const auto* param = preset.getParam (i))
            {
                auto* object = new juce::DynamicObject();
                object->setProperty (keys::name, param->getName());
                // The value is stored as a double and read back through readFloat().
                object->setProperty (keys::value, (double) param->getValue());
                params.add (object);
            }
        }

        for (int i = 0; i < preset.getNumTags(); ++i)
        {
            // Each tag is written as an object with a "name" member, the only form presetFromVar()
            // accepts; a plain string in the array would be skipped on load.
            auto* object = new juce::DynamicObject();
            object->setProperty (keys::name, preset.getTag (i));
            tags.add (object);
        }

        auto* object = new juce::DynamicObject();
        object->setProperty (keys::name, preset.getName());
        object->setProperty (keys::description, preset.getDescription());
        object->setProperty (keys::params, listOrNull (std::move (params)));
        object->setProperty (keys::tags, listOrNull (std::move (tags)));
        object->setProperty (keys::author, authorToVar (preset.getAuthor()));
        return object;
    }

    std::unique_ptr<BankPreset> presetFromVar (const juce::var& object)
    {
        auto preset = std::make_unique<BankPreset> (BankJsonReader::readText (object, keys::name));
        preset->setDescription (BankJsonReader::readText (object, keys::description));

        // A "params" member that is not an array leaves the preset without parameters; elements
        // that are not objects are skipped, and the rest keep their order.
        if (const auto* params = object.getProperty (keys::params, {}).getArray())
            for (const auto& param : *params)
                if (isJsonObject (param))
                    preset->addParam (BankJsonReader::readText (param, keys::name),
                                      BankJsonReader::readFloat (param, keys::value));

        if (const auto* tags = object.getProperty (keys::tags, {}).getArray())
            for (const auto& tag : *tags)
                if (isJsonObject (tag))
                    preset->addTag (BankJsonReader::readText (tag, keys::name));

        // A missing author, or one that is not an object, leaves the preset's default empty
        // author.
        const auto authorVar = object.getProperty (keys::author, {});

        if (isJsonObject (authorVar))
        {
            const auto name = BankJsonReader::readText (authorVar, keys::name);

            // An author without a name is no author, whatever the other fields hold.
            if (name.isNotEmpty() && name != undefinedText)
            {
                Author author;
                author.setName (name);

                const auto email = BankJsonReader::readText (authorVar, keys::email);
                const auto bio = BankJsonReader::readText (authorVar, keys::bio);
                const auto website = BankJsonReader::readText (authorVar, keys::website);

                // Reverses orUndefined(): {"name": "x", "email": "undefined"} gives the name "x"
                // and an empty email.
                if (email != undefinedText)   author.setEmail (email);
                if (bio != undefinedText)     author.setBio (bio);
                if (website != undefinedText) author.setWebsite (website);

                preset->setAuthor (author);
            }
        }

        return preset;
    }
}

PresetBank::PresetBank() = default;
PresetBank::~PresetBank() = default;

int PresetBank::getNumPresets() const noexcept { return presets.size(); }
bool PresetBank::hasPresets() const noexcept   { return ! presets.isEmpty(); }

BankPreset* PresetBank::getPreset (int index) const
{
    if (presets.isEmpty())
        return nullptr;

    // Same lookup rule as BankPreset::getParam(): negative indices and those at or past the end
    // give nullptr.
    const juce::ScopedLock lock (presets.getLock());
    return juce::isPositiveAndBelow (index, presets.size()) ? presets.getUnchecked (index) : nullptr;
}

const juce::File& PresetBank::getFile() const noexcept { return bankFile; }

void PresetBank::addPreset (BankPreset* preset)
{
    presets.add (preset);
}

void PresetBank::removePreset (BankPreset* preset)
{
    // The true argument deletes the removed preset, so any pointer to it dangles afterwards.
    presets.removeObject (preset, true);
}

bool PresetBank::holds (const BankPreset* preset) const
{
    // contains() compares addresses, so an equal preset that is a different object is not held.
    return preset != nullptr && presets.contains (preset);
}

bool PresetBank::equals (const PresetBank& other) const
{
    // The file counts too: two banks with identical presets but different files are not equal.
    if (bankFile != other.bankFile || ! authorsEqual (author, other.author))
        return false;

    // Equal counts let the loop below index both banks with the same range.
    if (getNumPresets() != other.getNumPresets())
        return false;

    for (int i = 0; i < getNumPresets(); ++i)
    {
        const auto* mine = getPreset (i);
        const auto* theirs = other.getPreset (i);

        if (mine == nullptr || theirs == nullptr || ! presetsEqual (*mine, *theirs))
            return false;
    }

    return true;
}

bool PresetBank::presetsEqual (const BankPreset& a, const BankPreset& b)
{
    // The texts and the author are compared first, before the loops over tags and parameters.
    if (a.getName() != b.getName()
        || a.getDescription() != b.getDescription()
        || ! authorsEqual (a.getAuthor(), b.getAuthor()))
        return false;

    if (a.getNumTags() != b.getNumTags())
        return false;

    for (int i = 0; i < a.getNumTags(); ++i)
        if (a.getTag (i) != b.getTag (i))
            return false;

    if (a.getNumParams() != b.getNumParams())
        return false;

    for (int i = 0; i < a.getNumParams(); ++i)
    {
        const auto* first = a.getParam (i);
        const auto* second = b.getParam (i);

        if (first == nullptr || second == nullptr
            || first->getName() != second->getName()
            || ! (first->getValue() == second->getValue()))
            return false;
    }

    return true;
}

// Every check runs before presets.clear(), so any failure returns with the old presets and file in
// place.
juce::Result PresetBank::loadFromFile (const juce::File& file)
{
    if (! file.existsAsFile())
        return juce::Result::fail ("File doesn't exists");

    if (! file.hasWriteAccess())
        return juce::Result::fail ("File can't be written to");

    juce::MemoryBlock bytes;
    const auto read = RegularFileReader::read (file, maximumFileSize, bytes);

    if (read.failed())
        return read;

    juce::var root;
    const auto parsed = BankJsonReader::parse (StoredText::decode (bytes.getData(), bytes.getSize()), root);

    if (parsed.failed())
        return parsed;

    // On a root that is not an object, getProperty() gives a void var, so list is null and the
    // load fails unless the bank counts as empty.
    const auto presetsMember = root.getProperty (keys::presets, {});
    const auto* list = presetsMember.getArray();

    // The writer stores a bank without presets as null, so null reads back as that bank.
    const auto isEmptyBank = isJsonObject (root) && root.getDynamicObject()->hasProperty (keys::presets)
                          && presetsMember.isVoid();

    // {"presets": null} loads as an empty bank; {} has no member and fails; {"presets": []} gives
    // an empty list, is not isEmptyBank, and fails too.
    if (! isEmptyBank && (list == nullptr || list->isEmpty()))
        return juce::Result::fail ("Json error: presets array couldn't load");

    // Deleting the old presets here is what makes weak references to them read as null.
    presets.clear (true);

    if (list != nullptr)
        for (const auto& element : *list)
            if (isJsonObject (element))
                addPreset (presetFromVar (element).release());

    // The file is recorded only after a successful load.
    bankFile = file;
    return juce::Result::ok();
}

juce::Result PresetBank::saveToFile (const juce::File& file)
{
    // Held for the whole save, so two saves of this bank run one after the other.
    const juce::ScopedLock lock (bankLock);

    if (! file.hasWriteAccess())
        return juce::Result::fail ("File can't be written to: " + file.getFullPathName());

    // getFileExtension() includes the dot and is compared exactly, so a different letter case
    // fails.
    if (file.getFileExtension() != PresetPaths::getBankExtension())
        return juce::Result::fail ("File to save must have extension: " + PresetPaths::getBankExtension());

    juce::MemoryOutputStream text;
    // The whole text is built in memory before the file is touched, which lets the size check come
    // first.
    BankJsonWriter::write (text, toVar());

    // What could not be loaded again is not saved, and the old file stays as it is.
    if ((juce::int64) text.getDataSize() > maximumFileSize)
        return juce::Result::fail ("The bank is too large to save: " + juce::String ((juce::int64) text.getDataSize())
                                   + " bytes, more than the " + juce::String (maximumFileSize) + " bytes a bank file may hold");

    return replaceFileWithText (file, text);
}

juce::Result PresetBank::save()
{
    // An existing, writable own file wins; any other case falls through to the factory bank file.
    if (bankFile.existsAsFile() && bankFile.hasWriteAccess())
        return saveToFile (bankFile);

    // Without a preset folder the factory bank would land at the root of the file system.
    const auto folder = presetPaths.getPresetsFolder();

    if (folder.isEmpty())
        return juce::Result::fail ("Preset folder can't be created, so the factory bank can't be saved");

    return saveToFile (juce::File (folder + "/" + presetPaths.factoryBankFileName));
}

bool PresetBank::hasChangedSinceSaved()
{
    // A missing file counts as a change, so the caller asks before discarding the bank.
    if (! bankFile.existsAsFile())
        return true;

    // A successful load sets the fresh bank's file to bankFile, so equals() then compares the
    // author and the presets.
    PresetBank saved;

    // Any load failure, such as a read-only or oversized file, also counts as a change.
    if (saved.loadFromFile (bankFile).failed())
        return true;

    return ! saved.equals (*this);
}

juce::var PresetBank::toVar() const
{
    juce::Array<juce::var> list;

    for (int i = 0; i < getNumPresets(); ++i)
        if (const auto* preset = getPreset (i))
            list.add (presetToVar (*preset));

    auto* root = new juce::DynamicObject();
    root->setProperty (keys::presets, listOrNull (std::move (list)));
    return root;
}

juce::Result PresetBank::replaceFileWithText (const juce::File& file, const juce::MemoryOutputStream& text)
{
    // One failure result, naming the path, serves every way the write can fail.
    const auto failure = juce::Result::fail ("File can't be written to: " + file.getFullPathName());

    // The new text goes to a hidden file beside the target and is renamed over it only once
    // it is completely on disk, so the previous bank survives any failure on the way.
    juce::TemporaryFile temporary (file, juce::TemporaryFile::useHiddenFile);

    {
        // The inner scope closes the stream before the size is checked and the file is renamed.
        juce::FileOutputStream out (temporary.getFile(), outputBufferBytes);

        if (out.failedToOpen())
            return failure;

        const auto written = out.write (text.getData(), text.getDataSize());
        out.flush();

        if (! written || out.getStatus().failed())
            return failure;
    }

    // A short write (a full disk, a file size limit) leaves no error status behind.
    if (temporary.getFile().getSize() != (juce::int64) text.getDataSize())
        return failure;

    // If the rename fails, the target keeps its old content and the TemporaryFile destructor
    // removes the hidden file.
    return temporary.overwriteTargetFileWithTemporary() ? juce::Result::ok() : failure;
}
