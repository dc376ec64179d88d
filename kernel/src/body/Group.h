// Groups (class 5012): a set of sub-entities of one class in one body. A
// Boolean that consumes the body passes the group on to the result body
// that holds what became of the group's faces, or leaves it with no part.
#pragma once

#include <vector>

#include "kernel/src/core/Session.h"

namespace noxk {

struct GroupPayload : Payload {
  int body = 0;  // the body whose part holds the group; 0 when none any more
  int cls = 0;   // class of the members
  std::vector<int, FrustrumAllocator<int>> members;
  void onDelete(Session& s, int selfTag) override;
};

// The group's body moves from one body to another (0: none).
void moveGroup(Session& s, int groupTag, GroupPayload& g, int toBody);

// What a Boolean must know to pass the groups of its consumed bodies on:
// per group, the faces whose images say where the group went.
struct GroupWatch {
  int group = 0;
  std::vector<int> faces;  // face tags of the group's members, taken before the operation
};
// The groups of the bodies, with their faces named now (tags are given to
// faces that had none).
std::vector<GroupWatch> watchGroups(Session& s, const std::vector<int>& bodies);
// After the operation: each group goes to the body that now owns the first
// of its faces still alive, or to none.
void passGroupsOn(Session& s, const std::vector<GroupWatch>& watches);

}  // namespace noxk
