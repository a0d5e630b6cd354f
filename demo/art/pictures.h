// The demo's pictures: 640x480 backgrounds (GRA/A) and the characters as
// overlays on a transparent key colour (GRA/B).
#pragma once

#include "canvas.h"

namespace demoart {

// The overlays' transparent colour, also their top-left pixel.
constexpr TColor kKeyColor = render::RGB(255, 0, 255);

Surface DrawTitle();      // night: the building with one lit window on the tenth floor
Surface DrawDusk();       // the building at sunset
Surface DrawLobby();      // the elevator hall
Surface DrawCorridor();   // the tenth floor's corridor
Surface DrawRoom();       // room 1001 at night
Surface DrawRooftop();    // the roof and the city's lights
Surface DrawMorning();    // the building at sunrise
Surface DrawLetter();     // a sheet of paper for the full-screen text
Surface DrawStairwell();  // the emergency stairs
Surface DrawGym();        // the second floor's gym
Surface DrawPool();       // the second floor's pool
Surface DrawPowerRoom();  // the basement's power room
Surface DrawBar();        // the tenth floor's bar
// The other pictures of the second gallery: a place of the building at
// another hour, chosen by the picture's number.
Surface DrawLandscape(int number);

Surface DrawCaretaker();  // the old caretaker, on the right
Surface DrawGirl();       // the girl from the eighth floor, on the left
Surface DrawCat();        // the white cat, in the middle

}  // namespace demoart
