#pragma once
// How soon the player sees the game: the log says once per run when the first picture reached the
// window ("render: first picture after <s> s", the loading card or the scene's first frame, whichever
// came first) and when the scene's own first frame did ("render: first scene frame after <s> s"),
// both in seconds since the program started.

namespace ks::FirstPicture {

/// Called after a picture went to the window: the loading card (`sceneFrame` false) or a frame of
/// the scene.
void Shown(bool sceneFrame);

}  // namespace ks::FirstPicture
