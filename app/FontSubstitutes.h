#pragma once

namespace tessograph {

// The window names the faces of the platform it was made for ("MS Sans Serif", "Arial"); on
// Linux they are drawn with Liberation Sans, whose widths the layout was made for, or else with
// DejaVu Sans. Called once, after the application object is made, by the program and by its
// window tests alike.
void AddFontSubstitutes();

} // namespace tessograph
