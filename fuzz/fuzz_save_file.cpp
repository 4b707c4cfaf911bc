// A save file of any bytes at all (damaged, truncated, tampered with, another program's database) opened by
// the game at start-up, played for a frame and saved on quit. A file the game cannot use is kept as it was;
// whatever it loads is playable; and a second start on what the first one saved saves exactly the same.
#include <filesystem>

#include "SaveSession.h"
#include "engine/prefs/PrefsStore.h"

using namespace ts::fuzz;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SaveSession::Initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SaveSession::ClearFolder();
    WriteFile(SaveSession::StorePath(), data, size);
    bool saving = false;
    {
        SaveSession session;
        const std::string& aside = session.store().movedAsideTo();
        if (!aside.empty() && ReadFile(aside) != std::vector<uint8_t>(data, data + size))
            SaveSession::Fail("the damaged save was not kept byte for byte in " + aside);
        if (aside.empty() && !std::filesystem::exists(SaveSession::StorePath()))
            SaveSession::Fail("the save disappeared and was not moved aside");
        session.Play();
        saving = session.store().persistent();
    }
    if (!saving) return 0;
    const Rows first = SaveSession::ReadRows(SaveSession::StorePath());
    {
        SaveSession again;
        again.Play();
    }
    SaveSession::ExpectSameSave(first, SaveSession::ReadRows(SaveSession::StorePath()));
    return 0;
}
