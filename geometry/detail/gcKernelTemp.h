// Small kernel helpers of the geometry wrappers: deleting an entity, owning a
// temporary entity for a scope, and asking a trimmed curve for its base. Each
// makes one kernel call in its own lock bracket.
#pragma once

namespace gc_detail {

// DELENT; nothing for the null tag. The kernel's code is returned (0 done).
int deleteEntity(int tag);

// The base of a trimmed curve (OUTRCU), or 0 when the tag is not a live
// trimmed curve.
int trimmedBase(int tag);

// A kernel entity this scope made and owns: deleted when the scope ends
// unless release() handed it on. Not copyable, so ownership stays plain.
class KernelTemp {
 public:
  explicit KernelTemp(int tag = 0) : tag_(tag) {}
  ~KernelTemp() { deleteEntity(tag_); }
  KernelTemp(const KernelTemp&) = delete;
  KernelTemp& operator=(const KernelTemp&) = delete;

  int get() const { return tag_; }
  int* out() { return &tag_; }
  // Deletes the entity held so far and takes on `tag`.
  void reset(int tag) {
    deleteEntity(tag_);
    tag_ = tag;
  }
  int release() {
    int t = tag_;
    tag_ = 0;
    return t;
  }

 private:
  int tag_;
};

// A trimmed curve from t0 to t1 on base, a curve this scope made for the
// piece alone: the piece takes it over, so that it goes when the piece is
// deleted. Null when the kernel refuses the piece; base is then still the
// scope's, to be deleted with it.
int trimOnOwnBase(KernelTemp& base, double t0, double t1);

}  // namespace gc_detail
