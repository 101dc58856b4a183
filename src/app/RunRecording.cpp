#include "app/RunRecording.h"

#include "app/Recording.h"

namespace app {

hh::Result<std::unique_ptr<RunRecording>> RunRecording::Start(const Options& options, hh::World& world,
                                                              const std::string& assetsDir,
                                                              hh::Vector2 screen) {
    if (options.record.empty())
        return std::unique_ptr<RunRecording>();
    std::unique_ptr<RunRecording> r(new RunRecording());
    r->m_file.open(options.record, std::ios::trunc);
    if (!r->m_file)
        return hh::Error{"cannot write the recording " + options.record};
    r->m_recorder = std::make_unique<hh::InputRecorder>(world, RecordingHeaderFor(options, assetsDir, screen),
                                                        &r->m_file);
    return r;
}

} // namespace app
