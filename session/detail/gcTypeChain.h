// An entity's class codes from the general to the specific (ENENTY), asked
// once for the members that read several of them.
#pragma once

namespace gc_detail {

// Longest chain the library asks for.
constexpr int maxTypeChain = 10;

// The chain of the tag into codes; the number of codes, -1 when the kernel
// gives none (a null or dead tag).
int typeChain(int tag, int codes[maxTypeChain]);

}  // namespace gc_detail
