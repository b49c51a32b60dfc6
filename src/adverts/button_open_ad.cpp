/*
 * Ties each listed button to OpenAD's YSAD call when the component awakes; empty button handles
 * are passed over.
 */
#include "adverts/button_open_ad.h"

#include "adverts/open_ad.h"
#include "engine/ui/button.h"

namespace kickstand {

void ButtonOpenAD::Awake() {
    for (const Buttons& record : buttons)
        for (const ks::Handle<ks::Button>& b : record.button)
            if (ks::Button* button = b.get())
                button->onClick.AddListener(
                    [name = record.ysNames, mask = record.mask, banner = record.showBanner] {
                        // Uses copies taken in Awake, so later edits to buttons change nothing
                        // here.
                        OpenAD::Instance().YSAD(name, mask, banner);
                    });
}

}  // namespace kickstand
