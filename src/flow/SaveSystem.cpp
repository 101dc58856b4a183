/*
 * Keeps one level number on disk as a single int32 record: saving encodes the number and replaces
 * the file, while loading checks, reads and decodes it, giving nothing at the first step that
 * fails.
 */
#include "flow/SaveSystem.h"

#include "platform/core/Log.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/Nrbf.h"

std::string SaveSystem::Path() {
    return hh::DataDirectory::Current() + "/Level.fun";
}

void SaveSystem::SaveLevel(int _level) {
    const std::string path = Path();
    hh::NrbfInt32Record record{kLibraryName, "LevelData", "LevelPlaying", _level};
    hh::Status written = hh::AtomicFile::Write(path, hh::Nrbf::WriteInt32Record(record));
    if (!written) {
        // The caller gets no error back; a failed save shows only in this count and the log.
        ++s_failedSaves;
        Debug::Log("SaveSystem: level " + std::to_string(_level) + " was not saved to " + path + ": " +
                   written.error());
    }
}

std::optional<LevelData> SaveSystem::LoadLevel() {
    const std::string path = Path();
    Debug::Log(path);
    if (!hh::AtomicFile::Exists(path)) {
        Debug::Log("Save file not found in " + path);
        return std::nullopt;
    }
    hh::Result<std::string> bytes = hh::AtomicFile::Read(path);
    if (!bytes) {
        Debug::Log("SaveSystem: " + path + " could not be read: " + bytes.error());
        return std::nullopt;
    }
    hh::Result<hh::NrbfInt32Record> record = hh::Nrbf::ReadInt32Record(*bytes);
    if (!record) {
        Debug::Log("SaveSystem: " + path + " is not a level file: " + record.error());
        return std::nullopt;
    }
    // A well-formed record under other names is refused without a log line. Both names must match
    // what SaveLevel writes, or files already saved stop loading.
    if (record->className != "LevelData" || record->memberName != "LevelPlaying")
        return std::nullopt;
    return LevelData(record->value);
}
