// The attribute definitions every session needs: the 35 pointer-attribute
// definitions, in a fixed order, then "QJTolerance".
#pragma once

class gcAttribDef_w;

// Makes them all and stores each into its static member; a second call (a
// second session start) makes and registers them again. Nothing is checked:
// a definition the kernel refuses leaves its static null.
void gc_defineSessionAttributes();

// True for the session's definitions whose values mean the same in any
// process (ids, tracking values, stamps and flags), which a restored body
// keeps; false for those holding addresses of objects of the process that
// made them ("FACE_ID", "TEMP_SURFID", the library's and the host's pointer
// definitions), which it must not keep.
bool gc_meansTheSameAfterRestore(const gcAttribDef_w* def);
