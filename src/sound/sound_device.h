// The sound device, the streamed music's command dispatcher and the effect voices.
#pragma once

inline constexpr int SND_UPDATE = 4;
inline constexpr int SND_PAUSE = 5;
inline constexpr int SND_RESUME = 6;
inline constexpr int SND_STOP = 7;
inline constexpr int SND_SHUTDOWN = 8;

inline constexpr int SFX_THRUST = 0;
inline constexpr int SFX_FIRE = 1;
inline constexpr int SFX_EXPLOSION_BIG = 2;
inline constexpr int SFX_EXPLOSION_LAST = 3;
inline constexpr int SFX_SAMPLE = 4;

void dsInit(bool streamingEnabled);
void dsStreamingProcess(int command);
void dsShutdown();
void dsPlaySound(int slot, bool loop, bool overlap);
