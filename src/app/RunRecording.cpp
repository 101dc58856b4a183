/*
 * Ties an input recorder to the output file it streams into: Start opens the file and then builds
 * the recorder on its stream, and Finish ends the recorder before committing the file.
 */
#include "app/RunRecording.h"

#include "app/Recording.h"

namespace app {

hh::Result<std::unique_ptr<RunRecording>> RunRecording::Start(const Options& options, hh::World& world,
                                                              const std::string& assetsDir,
                                                              hh::Vector2 screen) {
    // A null pointer counts as success, so callers check the result for an error first and the
    // pointer second.
    if (options.record.empty())
        return std::unique_ptr<RunRecording>();
    std::unique_ptr<RunRecording> r(new RunRecording());
    hh::Result<std::unique_ptr<hh::OutputFile>> file = hh::OutputFile::Open(options.record);
    if (!file)
        return hh::Error{"--record: " + file.error()};
    r->m_file = std::move(file).value();
    r->m_recorder = std::make_unique<hh::InputRecorder>(world, RecordingHeaderFor(options, assetsDir, screen),
                                                        &r->m_file->stream());
    return r;
}

hh::Status RunRecording::Finish() {
    // The end line has to be in the stream before Commit puts the file in place.
    m_recorder->Finish();
    if (hh::Status written = m_file->Commit(); !written)
        return hh::Error{"--record: " + written.error()};
    return {};
}

} // namespace app
