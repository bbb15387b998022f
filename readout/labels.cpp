// The readout texts and the two ways numbers get into them. The texts are
// Windows-1252: 0xEA is e circumflex, 0xE9 e acute.
#include "readout/readout.h"

#include <string.h>

// Puts numbers into the readout lines from the digits SplitDigits leaves in DigitCells.
// WriteDigits overwrites a template's field and needs the number split beforehand. AppendNumber
// splits it itself and extends ResolutionText through AppendText.
char SizeText[64] = "Taille de la Fen\xEAtre:    X =         Y =          ";
char PositionText[64] = "Position de la Fen\xEAtre:    X =         Y =          ";
// The literal is split because a hex escape would also take in the following e.
char MouseText[64] = "Coordonn\xE9" "es de la Souris:    X =         Y =          ";
char ResolutionText[52];

static bool IsDigit(uint32_t cell)
{
    return cell <= 9;
}

static char DigitChar(uint32_t cell)
{
    return static_cast<char>('0' + cell);
}

void WriteDigits(char* text, int first)
{
    const uint32_t cells[4] = {DigitCells.thousands, DigitCells.hundreds, DigitCells.tens,
                               DigitCells.units};
    // Zeros are written too: 42 becomes 0042, covering a longer number shown before.
    for (int i = 0; i < 4; ++i) {
        if (IsDigit(cells[i]))
            text[first + i] = DigitChar(cells[i]);
    }
}

static void AppendDigit(uint32_t cell)
{
    const char piece[2] = {DigitChar(cell), '\0'};
    AppendText(piece);
}

void AppendNumber(int32_t value)
{
    SplitDigits(value);
    // Leading zeros are dropped for the thousands and hundreds only.
    if (DigitCells.thousands != 0 && IsDigit(DigitCells.thousands))
        AppendDigit(DigitCells.thousands);
    // A zero hundreds digit stays after a thousands digit, so 1005 keeps both zeros.
    if (IsDigit(DigitCells.hundreds) && (DigitCells.thousands != 0 || DigitCells.hundreds != 0))
        AppendDigit(DigitCells.hundreds);
    if (IsDigit(DigitCells.tens))
        AppendDigit(DigitCells.tens);
    if (IsDigit(DigitCells.units))
        AppendDigit(DigitCells.units);
}

void AppendText(const char* piece)
{
    const size_t used = strlen(ResolutionText);
    // One byte is kept for the terminator; text beyond 51 characters is cut.
    const size_t room = sizeof ResolutionText - 1 - used;
    size_t length = strlen(piece);
    if (length > room)
        length = room;
    memcpy(ResolutionText + used, piece, length);
    ResolutionText[used + length] = '\0';
}

void BuildResolutionText(int32_t width, int32_t height)
{
    // Appends without emptying the line first, so it must start empty. The longest result is 31 +
    // 4 + 8 + 4 = 47 characters.
    AppendText("R\xE9solution de l'Ecran:     X = ");
    AppendNumber(width);
    AppendText("    Y = ");
    AppendNumber(height);
}
