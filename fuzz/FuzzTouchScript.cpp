// Arbitrary bytes as a touch script or a recording someone sent: the reader accepts it or says
// which line is wrong, and what it accepts plays into the input queue without harm.
#include "platform/input/TouchScript.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    hh::Result<hh::TouchScript> script = hh::TouchScript::Parse(text);
    if (!script)
        return 0;
    script->SetReferenceScreen({1080, 1920});
    hh::InputState input;
    for (int frame = 0; frame < 8 && !script->finished(); ++frame) {
        script->Poll(frame * 2.0, input);
        input.Latch();
        (void)input.GetTouch(0);
    }
    return 0;
}
