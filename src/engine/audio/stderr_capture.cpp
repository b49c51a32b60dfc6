/*
 * Points the stderr descriptor at a temporary file until Finish, or the destructor, puts the saved
 * one back. A null file_ means nothing is being captured, so a second Finish returns an empty
 * string.
 */
#include "engine/audio/stderr_capture.h"

#include <unistd.h>

#include <cstdio>

namespace ks {

StderrCapture::StderrCapture() {
    std::fflush(stderr);
    file_ = std::tmpfile();
    if (!file_) return;
    saved_ = ::dup(STDERR_FILENO);
    if (saved_ < 0 || ::dup2(::fileno(file_), STDERR_FILENO) < 0) {
        if (saved_ >= 0) ::close(saved_);
        saved_ = -1;
        std::fclose(file_);
        file_ = nullptr;
    }
}

StderrCapture::~StderrCapture() {
    Finish();
}

std::string StderrCapture::Finish() {
    if (!file_) return {};
    // Pushes buffered text into the temporary file before stderr is switched back.
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    saved_ = -1;
    std::string last, line;
    // Both descriptors share one file position, which writing left at the end.
    std::rewind(file_);
    for (int c = std::fgetc(file_);; c = std::fgetc(file_)) {
        if (c == '\n' || c == EOF) {
            if (line.find_first_not_of(" \t\r") != std::string::npos) last = line;
            line.clear();
            if (c == EOF) break;
        } else {
            line.push_back(static_cast<char>(c));
        }
    }
    std::fclose(file_);
    file_ = nullptr;
    if (last.size() > 200) last.resize(200);
    return last;
}

}  // namespace ks
