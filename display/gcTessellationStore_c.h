// The process-wide store of body tessellations, keyed by body tag, with a
// second map where a body's tessellation is parked while the body is being
// modified. The display code puts what it builds here; modelling code drops
// a body's entry when it changes or destroys the body. Unguarded: the host
// makes one modelling or display request at a time.
#pragma once

#include "session/gcExport.h"

#include <memory>
#include <unordered_map>

class CMapPtrToPtr;
class CPtrArray;
class gcFacetContainer_c;

// What the store holds for one body; the display code derives its facet
// records from it, and the store frees them through the virtual destructor.
class GC_API gcStoredTessellation_c {
 public:
  gcStoredTessellation_c() = default;
  virtual ~gcStoredTessellation_c();
  gcStoredTessellation_c(const gcStoredTessellation_c&) = delete;
  gcStoredTessellation_c& operator=(const gcStoredTessellation_c&) = delete;
};

// The facets of one feature group: the host's feature (null for the default
// group) and the map from face to its container. Key 0 of the map holds the
// body's container array in every group of one tessellation.
class GC_API gcFeatureFacets_c {
 public:
  explicit gcFeatureFacets_c(void* feature);
  ~gcFeatureFacets_c();
  gcFeatureFacets_c(const gcFeatureFacets_c&) = delete;
  gcFeatureFacets_c& operator=(const gcFeatureFacets_c&) = delete;

  void* feature;
  CMapPtrToPtr* faceMap;
  // The face's container in this group, or null.
  gcFacetContainer_c* find(const void* face) const;
};

// A body's tessellation: one gcFeatureFacets_c per feature group in the
// host's feature order, and the one container array they share (one
// container per face in the body's face order), freed exactly once.
class GC_API gcFacetRecords_c : public gcStoredTessellation_c {
 public:
  explicit gcFacetRecords_c(int faceCount);
  ~gcFacetRecords_c() override;

  // The array of gcFeatureFacets_c* the host reads.
  CPtrArray* records() { return records_.get(); }
  gcFeatureFacets_c* record(int i) const;
  int recordCount() const;
  // Adds a group whose map's key 0 holds the container array.
  gcFeatureFacets_c* addRecord(void* feature);
  gcFacetContainer_c* containers() { return containers_.get(); }
  int containerCount() const { return count_; }
  // The face's container in the first group that holds it, or null.
  gcFacetContainer_c* find(const void* face) const;

 private:
  std::unique_ptr<CPtrArray> records_;
  std::unique_ptr<gcFacetContainer_c[]> containers_;
  int count_;
};

class GC_API gcTessellationStore_c {
 public:
  static gcTessellationStore_c& instance();

  bool holds(int body) const;
  // The body's entry, null when it has none.
  gcStoredTessellation_c* find(int body) const;
  // The body's entry as facet records, null when it has none of that kind.
  gcFacetRecords_c* findRecords(int body) const;
  // Stores t for the body; an entry the body had before is freed.
  void put(int body, std::unique_ptr<gcStoredTessellation_c> t);
  // Removes the body's entry and hands it over; null when it had none.
  std::unique_ptr<gcStoredTessellation_c> take(int body);
  // Frees the body's entry; nothing when it has none.
  void erase(int body);
  // Frees every entry; the parked ones stay.
  void clear();
  int size() const { return static_cast<int>(entries_.size()); }

  // Moves the body's entry to the parking map, freeing one parked before;
  // nothing when the body has no entry.
  void park(int body);
  // Moves the body's parked entry back, freeing an entry made meanwhile;
  // nothing when none is parked.
  void unpark(int body);
  bool parked(int body) const { return parked_.count(body) != 0; }
  int parkedCount() const { return static_cast<int>(parked_.size()); }
  void clearParked();

  // The tessellation whose facets the kernel is sending now (null outside
  // one tessellating call).
  void setBuilding(gcFacetRecords_c* records) { building_ = records; }
  gcFacetRecords_c* building() const { return building_; }

 private:
  gcTessellationStore_c() = default;
  using Map = std::unordered_map<int, std::unique_ptr<gcStoredTessellation_c>>;
  Map entries_;
  Map parked_;
  gcFacetRecords_c* building_ = nullptr;
};

// The container of a face in the tessellation being built: the first group
// whose map holds it; null when none does or nothing is being built.
GC_API gcFacetContainer_c* gc_findFacetContainer(const void* face);
