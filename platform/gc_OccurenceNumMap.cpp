/*
 * Defines the one map object that the header declares extern.
 */
#include "platform/gc_OccurenceNumMap.h"

CMapPtrToPtr gc_OccurenceNumMap(10);
