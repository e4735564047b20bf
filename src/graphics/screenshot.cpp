// The screenshot writer is still to come.
#include "graphics/screenshot.h"

void SaveScreenshot() {}
