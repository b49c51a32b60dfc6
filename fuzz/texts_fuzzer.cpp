// The text table (UILanguageTextConfig.json): any text gives a table, empty when it cannot be read.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_support.h"
#include "menus/json_data_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ks::fuzz::QuietLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    kickstand::JsonDataManager& texts = kickstand::Singleton2<kickstand::JsonDataManager>::Instance();
    if (texts.Load(text, "UILanguageTextConfig.json")) (void)texts.FindLocalizationText("Play", 0);
    return 0;
}
