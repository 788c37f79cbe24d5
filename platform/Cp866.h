#pragma once

namespace tessograph {

// A typed character goes through the DOS Cyrillic code page (866) and back: the Windows-1251
// characters that 866 lacks (« » – — “ ” § © ± Ђ ...) arrive as '?'.
unsigned char Cp1251ThroughCp866(unsigned char byte);

} // namespace tessograph
