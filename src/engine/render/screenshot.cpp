// Screenshots: the last frame the renderer drew, written as a PNG.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/requested_output.h"
#include "engine/render/renderer.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBIW_WINDOWS_UTF8
#include <stb/stb_image_write.h>

namespace ks {

namespace {
// stb's own file writer ignores write errors; this one keeps the first.
struct PngFile {
    std::FILE* file;
    // The errno of the first failed write; 0 means every write so far went through.
    int error = 0;
};

// stb hands over the encoded bytes here, with the PngFile as context. After one failure later
// chunks are skipped, so the first error is the one reported.
void WritePngBytes(void* context, void* data, int size) {
    PngFile& png = *static_cast<PngFile*>(context);
    if (png.error == 0 &&
        std::fwrite(data, 1, static_cast<std::size_t>(size), png.file) != static_cast<std::size_t>(size))
        png.error = errno != 0 ? errno : EIO;
}
}  // namespace

bool SaveScreenshotPNG(const std::string& path) {
    Renderer* r = Renderer::active();
    if (!r) {
        Log::Error("screenshot: no window is open, so there is no frame to save to \"" + path + "\"");
        return false;
    }
    const CapturedFrame frame = r->CaptureFrame();
    if (frame.width == 0) {
        Log::Error("screenshot: no frame has been drawn yet; \"" + path + "\" not written");
        return false;
    }
    std::error_code ec;
    const std::filesystem::path p(path);
    // A folder that cannot be made is not reported here: the fopen below then fails and its errno
    // is.
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    // Screenshots are opaque whatever alpha the overlay left behind.
    std::vector<uint8_t> rgba = frame.rgba;
    // Alpha is the fourth byte of each pixel: indices 3, 7, 11 and so on.
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    PngFile png{std::fopen(path.c_str(), "wb")};
    if (!png.file) {
        RequestedOutput::Failed("screenshot", path, std::strerror(errno));
        return false;
    }
    const int encoded = stbi_write_png_to_func(WritePngBytes, &png, frame.width, frame.height, 4, rgba.data(),
                                               frame.width * 4);
    // fwrite may only fill a buffer, so a full disk can first show at the flush or the close. The
    // file is closed even after an error, which releases the handle before either return.
    if (png.error == 0 && std::fflush(png.file) != 0) png.error = errno;
    if (std::fclose(png.file) != 0 && png.error == 0) png.error = errno;
    if (!encoded || png.error != 0) {
        RequestedOutput::Failed("screenshot", path,
                                encoded ? std::strerror(png.error) : "the PNG could not be encoded");
        return false;
    }
    Log::Info("screenshot: " + std::to_string(frame.width) + " x " + std::to_string(frame.height) +
              " saved to " + path);
    return true;
}

}  // namespace ks
