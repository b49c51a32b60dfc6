#pragma once
// Catches what libraries print to stderr for a while. Opening a sound device that is not there
// makes ALSA and OpenAL print a dozen lines; the game logs one line with the gist instead.

#include <cstdio>
#include <string>

namespace ks {

class StderrCapture {
public:
    StderrCapture();
    ~StderrCapture();
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    /// Puts stderr back and returns the last non-empty line printed meanwhile ("" if none).
    std::string Finish();

private:
    std::FILE* file_ = nullptr;
    int saved_ = -1;
};

}  // namespace ks
