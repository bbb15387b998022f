// The program's four readout arrays, copied whole and put back: a test
// that writes into them starts from what the program itself starts with.
// The arrays are constant-initialised, so a copy taken during dynamic
// initialisation holds their first bytes.
#pragma once

#include "readout/readout.h"

#include <string.h>

struct ReadoutTexts {
    char size[sizeof SizeText];
    char position[sizeof PositionText];
    char mouse[sizeof MouseText];
    char resolution[sizeof ResolutionText];
};

inline ReadoutTexts TakeReadoutTexts()
{
    ReadoutTexts texts;
    memcpy(texts.size, SizeText, sizeof texts.size);
    memcpy(texts.position, PositionText, sizeof texts.position);
    memcpy(texts.mouse, MouseText, sizeof texts.mouse);
    memcpy(texts.resolution, ResolutionText, sizeof texts.resolution);
    return texts;
}

inline void PutReadoutTexts(const ReadoutTexts& texts)
{
    memcpy(SizeText, texts.size, sizeof texts.size);
    memcpy(PositionText, texts.position, sizeof texts.position);
    memcpy(MouseText, texts.mouse, sizeof texts.mouse);
    memcpy(ResolutionText, texts.resolution, sizeof texts.resolution);
}
