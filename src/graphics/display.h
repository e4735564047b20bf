// The display: device set-up, frame composition, presenting and the fades.
#pragma once

void InitDisplay();
void ShutdownDisplay();
void DrawFrame();
void ShowPauseScreen();
void FadePresent(int level);
