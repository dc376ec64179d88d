// Tokens of the picking calls (RAYFIR, PICKEN).
#pragma once

enum {
  PICK_forward = 13691  // PICKEN: only what lies ahead of the start point along the ray
};
