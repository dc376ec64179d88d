// The attribute definitions every session needs: the 35 pointer-attribute
// definitions, in a fixed order, then "QJTolerance".
#pragma once

// Makes them all and stores each into its static member; a second call (a
// second session start) makes and registers them again. Nothing is checked:
// a definition the kernel refuses leaves its static null.
void gc_defineSessionAttributes();
