// The g1-g2 stability diagram as a standalone SVG document: axes, the
// hyperbola g1 g2 = 1, the stable region shaded, the landmarks, every point
// the radius sliders reach at the current shift, and the current setting.
#pragma once

#include "model/reachable.h"
#include "model/resonator.h"
#include "words/catalogue.h"

#include <string>
#include <string_view>

// The plane's window in the SVG's user units (its viewBox).
struct DiagramFrame {
    double size = 0.0; // viewBox is 0 0 size size
    double gMin = 0.0; // both axes show gMin..gMax
    double gMax = 0.0;
    double left = 0.0; // the plot area inside the viewBox
    double top = 0.0;
    double extent = 0.0; // its width and height

    double XOf(double g1) const;
    double YOf(double g2) const;
    GPoint PointAt(double x, double y) const; // inverse of XOf, YOf
};

DiagramFrame StabilityDiagramFrame();

// Well-formed SVG 1.1 with a viewBox; its words in `language`, a code with a
// catalogue.
std::string StabilityDiagramSvg(const ResonatorInputs& inputs, std::string_view language = DefaultLanguage);

// What moves with the mirrors' settings: the description's text (as the desc
// element's content, not yet escaped) and the current point's group,
// <g id="fv-diagram-current">, as SVG markup. The rest of the diagram is the
// same for every setting with the same backdrop key, so a page that shows it
// replaces only these two when the key stays.
struct DiagramPointParts {
    std::string description;
    std::string point;
};

DiagramPointParts StabilityDiagramPoint(const ResonatorInputs& inputs, std::string_view language = DefaultLanguage);

// Names what the rest of the diagram is drawn from: the language, the shift
// and the picture's size.
std::string StabilityDiagramBackdropKey(const ResonatorInputs& inputs, std::string_view language = DefaultLanguage);
