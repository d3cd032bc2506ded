#pragma once

// Ends the run as the player asks to (a Quit button): flushes the profile store, so nothing
// changed is lost, then has the engine stop after this frame.
void QuitGame();
