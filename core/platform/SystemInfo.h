#pragma once

// Version class of the old Windows releases the program tells apart
// (1 XP, 2 Server 2003, 3 Vista, 4 Windows 7); every other system is 0.
int osVersionClass();

// Horizontal screen resolution relative to 96 dpi.
float dpiScale();
