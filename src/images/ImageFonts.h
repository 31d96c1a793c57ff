#pragma once

#include <QFont>

// The typefaces of the cards and strips. The design's own fonts are not on a race PC, so
// packaged ones stand in, loaded from their files so that the pictures look the same on
// every machine whatever the desktop's font settings: DSEG7 for the digital figures, Open
// Sans (itself and for the designs' geometric faces), DejaVu Sans for Verdana.
// Sizes are character heights in pixels. Needs a QGuiApplication.
namespace ImageFonts {

// "DS-Digital" bold: figures kDigitalFigureHeight of the character height tall, from the
// font's top (DSEG7's ascent is its figures' height).
extern const double kDigitalFigureHeight;
QFont digital(int pixels);
QFont openSans(int pixels, bool bold = false);
QFont nameFace(int pixels);                // "Cerebri Sans Pro Bold Italic"
QFont futura(int pixels);                  // "Futura Md BT"
QFont verdanaBold(int pixels);             // Verdana bold

} // namespace ImageFonts
