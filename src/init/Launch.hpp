#pragma once

namespace platform {
class Stage;
struct HostOptions;
} // namespace platform

namespace velmora {

// Starts the game on the stage the host made. Called once, after the host has set up the
// clock, the random seed and the launch parameters, and before the first frame.
void launchGame(platform::Stage& stage, const platform::HostOptions& options);
// Lets the work the game started on other threads (music being made) end. Called once the host
// has stopped, before the program returns from main.
void finishGame();

} // namespace velmora
