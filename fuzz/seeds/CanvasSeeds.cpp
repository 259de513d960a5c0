#include "FuzzSeeds.h"

// Calls as fuzz_canvas reads them: an operation byte, then its values (bytes below 200 are
// small coordinates).
FRPRINT_FUZZ_SEEDS(canvas) {
    return {
        {3, 10, 10, 4, 50, 50, 5, 5, 5, 40, 40, 6, 8, 8, 30, 20},
        {0, 2, 1, 0, 0, 0, 0, 21, 1, 4, 60, 10, 13, 11, 0, 0, 30, 30, 14, 255},
        {2, 0, 20, 18, 0, 0, 0, 16, 5, 'T', 'o', 't', 'a', 'l', 2, 30, 30, 5, 10, 0},
        {15, 32, 0, 0, 32, 0, 0, 8, 4,  1,  1, 40, 1, 40, 40,   1, 40,   22,
         3,  3,  0, 0, 0,  0, 0, 0, 20, 20, 0, 0,  3, 3,  0x20, 0, 0xCC, 0},
    };
}
