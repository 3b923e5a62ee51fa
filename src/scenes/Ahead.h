#pragma once
// What the first scenes' builds would otherwise make on the game's thread while
// the player waits: the interface's painted pictures and the parsed sound clips.
// Each is kept once per run where its builder finds it, so making it earlier
// changes nothing but when. Safe on another thread while nothing else touches
// the pictures or the clips (the desktop runs it beside the window's opening,
// before the first frame); it only needs the storage folders configured.

namespace scenes {

void PrepareAhead();

}  // namespace scenes
