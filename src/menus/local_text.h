#pragma once
// Labels of the publisher's screens filled from the text table (scene entry 0): the Chinese text while
// CommonConst says so, else the other language. `LocalText` looks its label up by the object's name,
// `LocalText2` by the label's own text, and notes every key it looked up in its class's `xx`.
//
// A key that is absent, or whose entry has too few texts, leaves the label unchanged (a short entry
// is logged once).

#include <string>

#include "engine/core/behaviour.h"
#include "engine/ui/text.h"

namespace kickstand {

/// How a member finds its key.
enum class LocalTextKey { ObjectName, LabelText };

template <LocalTextKey KeyFrom>
class LocalTextOf final : public ks::Behaviour {
public:
    std::string_view typeName() const override {
        return KeyFrom == LocalTextKey::ObjectName ? "LocalText" : "LocalText2";
    }

    /// The label (this engine has one text widget; the text-mesh labels of other engines are it too).
    ks::Handle<ks::Text> localText;
    /// The lookup key.
    std::string textName;
    bool isChinesization = true;

    /// Every key a member of this class looked up, each followed by a line break.
    static inline std::string xx;

    void Awake() override;
};

using LocalText = LocalTextOf<LocalTextKey::ObjectName>;
using LocalText2 = LocalTextOf<LocalTextKey::LabelText>;

/// The text of a table entry for one label: [0] when Chinese, else [1]; null when the key is absent or
/// its entry too short (logged once per key).
const std::string* LocalizedText(const std::string& textName, bool chinese);

}  // namespace kickstand
