#pragma once

namespace tessograph {

// Locks the keyboard to a Russian layout that the X server already has configured, so that
// pasted and typed Cyrillic arrives as the user expects. Without an X display, or without such
// a layout, it does nothing; it never adds or changes layouts.
void SwitchToRussianLayout();

} // namespace tessograph
