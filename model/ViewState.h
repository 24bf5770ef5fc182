#pragma once

#include "model/Codes.h"

// What a document shows and from where: the display status word (input or
// analysed, the value labels and the diagram shown) and the view transform's
// scale and origin. It belongs to the document, not to the project: an undo
// step leaves it alone and the analysis never reads it. The project file
// keeps it as data.xml's Display element, and an analysed status is what
// makes the file carry result.xml.
struct ViewState {
    int status = StatusInput;
    // The scale, pixels per metre (data.xml's blc), and the scale of the
    // last fit, the reference of the text sizes (blcfull).
    double pixelsPerMetre = 0;
    double fittedPixelsPerMetre = 0;
    int x0 = 0; // pixel column of world x = 0
    int y0 = 0; // pixel row of world y = 0
};
