/*
 * Keeps tessellations by body tag in two owning maps, one for current entries and one for parked
 * ones, and moves ownership between them with take and put. An entry is taken out of its map
 * before it is freed. Inside a facet record the feature groups hold plain pointers into one
 * container array that the record owns, so a container found through a group is valid only while
 * its record lives. The record being built is a separate, unowned pointer.
 */
#include "display/gcTessellationStore_c.h"

#include "platform/CMapPtrToPtr.h"
#include "platform/CPtrArray.h"
#include "platform/gcFacetContainer_c.h"

gcStoredTessellation_c::~gcStoredTessellation_c() = default;

gcFeatureFacets_c::gcFeatureFacets_c(void* f) : feature(f), faceMap(new CMapPtrToPtr(10)) {}

gcFeatureFacets_c::~gcFeatureFacets_c() { delete faceMap; }

gcFacetContainer_c* gcFeatureFacets_c::find(const void* face) const {
  // Key 0 is the container array, not a face.
  if (!face) return nullptr;
  void* c = nullptr;
  return faceMap->Lookup(const_cast<void*>(face), c) ? static_cast<gcFacetContainer_c*>(c)
                                                      : nullptr;
}

// A negative face count is treated as 0, so the array size and count_ agree.
gcFacetRecords_c::gcFacetRecords_c(int faceCount)
    : records_(new CPtrArray),
      containers_(new gcFacetContainer_c[faceCount > 0 ? faceCount : 0]),
      count_(faceCount > 0 ? faceCount : 0) {}

gcFacetRecords_c::~gcFacetRecords_c() {
  // Every group's key 0 names the one container array; it goes once, with
  // containers_, and each group frees only its own map.
  for (int i = 0; i < recordCount(); ++i) delete record(i);
  records_->RemoveAll();
}

gcFeatureFacets_c* gcFacetRecords_c::record(int i) const {
  return i >= 0 && i < recordCount() ? static_cast<gcFeatureFacets_c*>(records_->GetAt(i))
                                     : nullptr;
}

int gcFacetRecords_c::recordCount() const { return records_->GetSize(); }

gcFeatureFacets_c* gcFacetRecords_c::addRecord(void* feature) {
  // The group stays owned here until the array has taken its pointer, so an exception from SetAt
  // or Add does not leak it.
  auto r = std::make_unique<gcFeatureFacets_c>(feature);
  r->faceMap->SetAt(nullptr, containers_.get());
  records_->Add(r.get());
  return r.release();
}

gcFacetContainer_c* gcFacetRecords_c::find(const void* face) const {
  for (int i = 0; i < recordCount(); ++i)
    if (gcFacetContainer_c* c = record(i)->find(face)) return c;
  return nullptr;
}

gcTessellationStore_c& gcTessellationStore_c::instance() {
  static gcTessellationStore_c store;
  return store;
}

bool gcTessellationStore_c::holds(int body) const { return entries_.count(body) != 0; }

gcStoredTessellation_c* gcTessellationStore_c::find(int body) const {
  auto it = entries_.find(body);
  return it == entries_.end() ? nullptr : it->second.get();
}

gcFacetRecords_c* gcTessellationStore_c::findRecords(int body) const {
  // The cast of a null pointer is null, so a body without an entry and an entry of another kind
  // give the same result.
  return dynamic_cast<gcFacetRecords_c*>(find(body));
}

void gcTessellationStore_c::put(int body, std::unique_ptr<gcStoredTessellation_c> t) {
  // The old entry leaves the map before it is freed, so nothing finds it
  // half gone.
  std::unique_ptr<gcStoredTessellation_c> old = std::move(entries_[body]);
  // The new entry is in place before old goes out of scope and frees the previous one.
  entries_[body] = std::move(t);
}

std::unique_ptr<gcStoredTessellation_c> gcTessellationStore_c::take(int body) {
  auto it = entries_.find(body);
  if (it == entries_.end()) return nullptr;
  std::unique_ptr<gcStoredTessellation_c> t = std::move(it->second);
  entries_.erase(it);
  return t;
}

// The pointer take returns is discarded, which frees the tessellation after its key has left the
// map.
void gcTessellationStore_c::erase(int body) { take(body); }

void gcTessellationStore_c::clear() {
  // Moving the entries to a local map first means that a destructor reaching back into the store
  // would find it already empty.
  auto all = std::move(entries_);
  entries_.clear();
  all.clear();
}

void gcTessellationStore_c::park(int body) {
  // Taking first means that a body without a current entry keeps whatever was parked for it
  // before.
  std::unique_ptr<gcStoredTessellation_c> t = take(body);
  if (!t) return;
  std::unique_ptr<gcStoredTessellation_c> old = std::move(parked_[body]);
  parked_[body] = std::move(t);
}

void gcTessellationStore_c::unpark(int body) {
  auto it = parked_.find(body);
  if (it == parked_.end()) return;
  std::unique_ptr<gcStoredTessellation_c> t = std::move(it->second);
  parked_.erase(it);
  put(body, std::move(t));
}

void gcTessellationStore_c::clearParked() {
  auto all = std::move(parked_);
  parked_.clear();
  all.clear();
}

gcFacetContainer_c* gc_findFacetContainer(const void* face) {
  // Searches the record named by setBuilding and not the stored entries, so a finished
  // tessellation is not found here.
  gcFacetRecords_c* b = gcTessellationStore_c::instance().building();
  return b ? b->find(face) : nullptr;
}
