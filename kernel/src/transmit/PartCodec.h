// The content of a part file: the magic line with format and version, the
// parts (per body: its kind, its shape, which seams are real, the entity
// table of sub-entities by sub-shape index with their identifiers, the
// attribute definitions by name and the attributes with their field
// values), and a check sum over all of it. kernel/README.md lays the
// records out.
#pragma once

#include <string>
#include <vector>

namespace noxk {

class Session;

// Bumped whenever the records change. Files are written in the current
// version (or, asked for, in the one before, whose records are the same);
// every version from the oldest on is read (version 1 wrote transforms as
// 3x4 matrices and frames without their Y axis; version 2 summed the
// content with FNV-1a, byte by byte).
constexpr int kPartFileVersion = 3;
constexpr int kOldestWrittenVersion = 2;
constexpr int kOldestPartFileVersion = 1;

// The whole file image of the bodies (each a live body). KERR_ok, or
// KERR_transmit_unsupported when a body holds something the format cannot
// carry. Identifiers are given to every sub-entity first (as a copy does),
// so that a received body repeats them. `version`: kOldestWrittenVersion to
// kPartFileVersion.
int encodeParts(Session& s, const std::vector<int>& bodies, bool text, std::string* image,
                int version = kPartFileVersion);

// Makes the bodies of a file image, all or nothing: on any failure every
// entity made so far (bodies, and definitions made for their attributes)
// is deleted again. KERR_file_wrong_format for a file that is not a part
// file of this format and of a version it reads, KERR_file_corrupt for
// truncated or inconsistent data (also a shape that fails isSoundShape), KERR_receive_definition_clash when an attribute does
// not fit the session's definition of its name, KERR_bad_argument (and
// nothing made) for a file of more than maxParts parts. Throws Aborted when
// memory is refused (after the same clean-up).
int decodeParts(Session& s, const std::string& image, bool text, int maxParts,
                std::vector<int>* bodies);

}  // namespace noxk
