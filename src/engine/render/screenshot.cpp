// Screenshots: the last frame the renderer drew, written as a PNG.
#include <filesystem>

#include "engine/core/log.h"
#include "engine/render/renderer.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBIW_WINDOWS_UTF8
#include <stb/stb_image_write.h>

namespace ks {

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
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    // Screenshots are opaque whatever alpha the overlay left behind.
    std::vector<uint8_t> rgba = frame.rgba;
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    if (!stbi_write_png(path.c_str(), frame.width, frame.height, 4, rgba.data(), frame.width * 4)) {
        Log::Error("screenshot: cannot write \"" + path + "\" (check the folder exists and is writable)");
        return false;
    }
    Log::Info("screenshot: " + std::to_string(frame.width) + " x " + std::to_string(frame.height) +
              " saved to " + path);
    return true;
}

}  // namespace ks
