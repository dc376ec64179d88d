/*
 * Keeps each group's body field in step with the session's per-body group lists, and carries
 * groups over an operation that consumes their body. watchGroups must run before the operation,
 * while members can still be resolved to faces; passGroupsOn runs after it and takes the new body
 * from the owner of a surviving face.
 */
#include "kernel/src/body/Group.h"

#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <algorithm>

#include "kernel/src/body/BodyPayload.h"

namespace noxk {

namespace {

void unlist(Session& s, int body, int groupTag) {
  auto it = s.groupsByBody().find(body);
  if (it == s.groupsByBody().end()) return;
  std::vector<int>& groups = it->second;
  groups.erase(std::remove(groups.begin(), groups.end(), groupTag), groups.end());
  // An emptied list is dropped, so a body whose last group leaves has no entry.
  if (groups.empty()) s.groupsByBody().erase(it);
}

// The faces of the group's members: a solid region's are those of its
// solid, the void region's every face of the body, a face itself.
std::vector<int> facesOfMembers(Session& s, int bodyTag, BodyPayload& body,
                                const GroupPayload& g) {
  std::vector<int> all = tagsOf(s, bodyTag, body, PK_CLASS_face);
  if (g.cls == PK_CLASS_face) return std::vector<int>(g.members.begin(), g.members.end());
  // Members of other classes are not traced to their own faces: every face of the body counts.
  if (g.cls != PK_CLASS_region) return all;
  TopTools_IndexedMapOfShape wanted;
  for (int m : g.members) {
    TopoDS_Shape solid = shapeOfEntity(s, m);
    if (solid.IsNull()) return all;  // the void region: bounded by every face
    TopExp::MapShapes(solid, TopAbs_FACE, wanted);
  }
  // Filtering all keeps its order, which matters because passGroupsOn settles on the first live
  // face.
  std::vector<int> out;
  for (int f : all)
    if (wanted.Contains(shapeOfEntity(s, f))) out.push_back(f);
  return out;
}

}  // namespace

void GroupPayload::onDelete(Session& s, int selfTag) {
  if (body != 0) unlist(s, body, selfTag);
}

void moveGroup(Session& s, int groupTag, GroupPayload& g, int toBody) {
  if (g.body == toBody) return;
  if (g.body != 0) unlist(s, g.body, groupTag);
  g.body = toBody;
  if (toBody != 0) s.groupsByBody()[toBody].push_back(groupTag);
}

std::vector<GroupWatch> watchGroups(Session& s, const std::vector<int>& bodies) {
  std::vector<GroupWatch> out;
  for (int b : bodies) {
    auto it = s.groupsByBody().find(b);
    if (it == s.groupsByBody().end()) continue;
    int code = 0;
    BodyPayload* body = findBody(s, b, &code);
    if (!body) continue;
    for (int groupTag : it->second) {
      Entity* e = s.entities().find(groupTag);
      GroupPayload* g = e ? e->as<GroupPayload>() : nullptr;
      if (!g) continue;
      out.push_back({groupTag, facesOfMembers(s, b, *body, *g)});
    }
  }
  return out;
}

void passGroupsOn(Session& s, const std::vector<GroupWatch>& watches) {
  for (const GroupWatch& w : watches) {
    Entity* e = s.entities().find(w.group);
    GroupPayload* g = e ? e->as<GroupPayload>() : nullptr;
    if (!g) continue;
    // For faces 11, 12 and 13, with 11 gone and 12 owned by body 40, this becomes 40; with none
    // alive it stays 0 and the group ends up on no list.
    int to = 0;
    for (int f : w.faces)
      if (Entity* face = s.entities().find(f)) {
        to = face->owner;
        break;
      }
    moveGroup(s, w.group, *g, to);
    // The members were the old body's; they are read through the faces no more.
    g->members.clear();
  }
}

}  // namespace noxk
