#pragma once
// A frame of a run that must play the same every time: a scripted run, and a
// recorded desktop session that a script replays. The wall clock moves with
// game time only, and what the frame started off the main thread (the cloud's
// dependency check, the writer's saves, downloads) is finished before the next
// frame, so it lands in the same frame however fast the machine is.

#include "platform/engine/Engine.h"

namespace SteadyFrame {

// The frame that opens the first scene; the wall clock stays where it is.
void Open(platform::Engine& engine, double delta);
// Any later frame: the wall clock moves on by `delta` first.
void Run(platform::Engine& engine, double delta);

}  // namespace SteadyFrame
