// The demo's part, modelled the way a host models one: a sketched plate
// extruded, a boss extruded down onto it, a row of holes cut through all.
#pragma once

class gcBody_w;

// Sizes of the part: a 120 x 40 plate with corners of radius 6, 10 thick; a
// boss of radius 8 standing 15 on it; five holes of radius 4.
struct DemoPartSizes {
  double length = 120, width = 40, corner = 6, thickness = 10;
  double bossRadius = 8, bossHeight = 15, bossX = 12.5;
  int holes = 5;
  double holeRadius = 4, holePitch = 25;
};

// How long each step took, in milliseconds.
struct DemoPartTimes {
  double sketch = 0, plate = 0, boss = 0, holes = 0;
};

// The analytic volume of the part.
double demoPartVolume(const DemoPartSizes& s);

// The part (the caller's), or null with the failing step named on stdout
// when quiet is 0. times may be null.
gcBody_w* buildDemoPart(const DemoPartSizes& s, DemoPartTimes* times, int quiet);
