#pragma once
// The browser page around the game's canvas (browser build only): whether the
// tab is shown and has the keyboard. The page tells these as they change; the
// runner pauses the game and saves while the tab is hidden.

namespace platform::BrowserPage {

bool Visible();
bool Focused();

}  // namespace platform::BrowserPage
