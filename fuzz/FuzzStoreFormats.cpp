// Arbitrary bytes into the small stored formats. Each reader must report, never crash, and what
// it accepts must survive being written out and read back.
#include "platform/store/DateTime.h"
#include "platform/store/JsonRecord.h"
#include "platform/store/Nrbf.h"
#include "profile/UserDataSave.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#if defined(HH_FUZZ_NRBF)
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    hh::Result<hh::NrbfInt32Record> r = hh::Nrbf::ReadInt32Record(bytes);
    if (!r)
        return 0;
    // Whatever it took (ids may differ from ours), our own writing of it reads back the same.
    hh::Result<hh::NrbfInt32Record> again = hh::Nrbf::ReadInt32Record(hh::Nrbf::WriteInt32Record(*r));
    if (!again || !(*again == *r))
        std::abort();
    return 0;
}
#elif defined(HH_FUZZ_DATE)
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    hh::Result<hh::DateTime> d = hh::DateTime::Parse(text);
    if (d && d->ToString() != text)
        std::abort();
    return 0;
}
#elif defined(HH_FUZZ_PROFILE)
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    UserDataSave profile;
    const std::string before = hh::JsonRecord::ToJson(profile);
    hh::Status s = hh::JsonRecord::FromJson(text, profile);
    if (!s) {
        if (hh::JsonRecord::ToJson(profile) != before)
            std::abort(); // a refused text must leave the record as it was
        return 0;
    }
    // What was read writes out and reads back to the same record.
    const std::string once = hh::JsonRecord::ToJson(profile);
    UserDataSave again;
    if (!hh::JsonRecord::FromJson(once, again) || hh::JsonRecord::ToJson(again) != once)
        std::abort();
    return 0;
}
#endif
