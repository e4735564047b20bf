// CD music from the (virtual) CD drive.
#pragma once

inline constexpr int CD_PLAY_TRACK = 1;
inline constexpr int CD_PLAY_ALL = 2;
inline constexpr int CD_STOP = 3;
inline constexpr int CD_PAUSE = 6;
inline constexpr int CD_RESUME = 7;
inline constexpr int CD_UPDATE = 8;
inline constexpr int CD_CLOSE = 9;
inline constexpr int CD_NEXT_TRACK = 10;
inline constexpr int CD_PREV_TRACK = 11;

void CDInit(bool enable);
void CDProcess(int command);
