// Writes the last composed frame to "ScrShot.bmp".
#pragma once

void SaveScreenshot();
