/*
 * Turns the flags set on a component into publisher calls whenever it is enabled. OnEnable walks
 * kTriggers in table order and reads each flag through its member pointer.
 */
#include "adverts/jump_scene_open_ad.h"

#include "adverts/open_ad.h"

namespace kickstand {

const std::array<JumpSceneOpenAD::Trigger, 11> JumpSceneOpenAD::kTriggers{{
    {&JumpSceneOpenAD::scene, "OpenPlayScene"},
    {&JumpSceneOpenAD::paus, "OpenPaus"},
    {&JumpSceneOpenAD::homePage, "HomePage"},
    {&JumpSceneOpenAD::gameUI, "OpenGameUI"},
    {&JumpSceneOpenAD::playerDeath, "PlayerDeath"},
    {&JumpSceneOpenAD::set, "OpenSet"},
    {&JumpSceneOpenAD::quit, "OpenQuit"},
    {&JumpSceneOpenAD::chapter, "OpenChapter"},
    {&JumpSceneOpenAD::win, "OpenWin"},
    {&JumpSceneOpenAD::lose, "OpenLose"},
    {&JumpSceneOpenAD::difficultySelect, "OpenDifficultySelect"},
}};

void JumpSceneOpenAD::OnEnable() {
    for (const Trigger& t : kTriggers) {
        if (!(this->*t.flag)) continue;
        // isOpen is shared by the triggers, so once one of them clears it, a later set trigger in
        // the same pass does call out.
        if (!isOpen) {
            OpenAD::Instance().YSAD(t.method, false);
        } else if (t.flag == &JumpSceneOpenAD::gameUI) {
            // From index 0 with indexMax 2, three openings stay silent: the third makes index 3
            // and clears isOpen.
            index += 1;
            if (index > indexMax) isOpen = false;
        } else {
            isOpen = false;
        }
    }
}

}  // namespace kickstand
