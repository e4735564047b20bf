// Writes the last composed frame to "ScrShot.bmp".
#pragma once

class IDirectDrawSurface;

void SaveScreenshot();
// Writes `surface` as an uncompressed 24-bit BMP file; every failure ends the program.
void SaveSurfaceBitmap(IDirectDrawSurface* surface, const char* path);
