// The class library's doubly linked list of values, reached through
// positions (one per element, stable until that element is removed).
#pragma once

#include "platform/clPosition.h"

namespace cl_detail {

template <class T>
class ListBase {
 public:
  ListBase() = default;
  ListBase(const ListBase& other) { AddTail(other); }
  ListBase& operator=(const ListBase& other) {
    if (this != &other) {
      RemoveAll();
      AddTail(other);
    }
    return *this;
  }
  ~ListBase() { RemoveAll(); }

  int GetCount() const { return count_; }
  int GetSize() const { return count_; }
  bool IsEmpty() const { return count_ == 0; }

  // Head and tail values; T() for an empty list.
  T GetHead() const { return head_ ? head_->value : T(); }
  T GetTail() const { return tail_ ? tail_->value : T(); }
  POSITION AddHead(T v) { return InsertBefore(pos(head_), v); }
  POSITION AddTail(T v) { return InsertAfter(pos(tail_), v); }
  void AddTail(const ListBase& other) {
    if (&other == this) {
      ListBase copy(other);
      AddTail(copy);
      return;
    }
    for (Node* n = other.head_; n; n = n->next) AddTail(n->value);
  }
  // The removed value; T() for an empty list.
  T RemoveHead() { return take(head_); }
  T RemoveTail() { return take(tail_); }
  void RemoveAll() {
    while (head_) take(head_);
  }

  POSITION GetHeadPosition() const { return pos(head_); }
  POSITION GetTailPosition() const { return pos(tail_); }
  // The value at pos, and pos onto the next (previous) element; T() and no
  // move for a null pos.
  T GetNext(POSITION& p) const {
    Node* n = node(p);
    if (!n) return T();
    p = pos(n->next);
    return n->value;
  }
  T GetPrev(POSITION& p) const {
    Node* n = node(p);
    if (!n) return T();
    p = pos(n->prev);
    return n->value;
  }
  T GetAt(POSITION p) const { return p ? node(p)->value : T(); }
  void SetAt(POSITION p, T v) {
    if (p) node(p)->value = v;
  }
  void RemoveAt(POSITION p) { take(node(p)); }
  // A null pos inserts at the head (InsertBefore) or the tail (InsertAfter).
  POSITION InsertBefore(POSITION p, T v) {
    Node* at = node(p);
    if (!at) at = head_;
    Node* n = new Node{v, at ? at->prev : tail_, at};
    link(n);
    return pos(n);
  }
  POSITION InsertAfter(POSITION p, T v) {
    Node* at = node(p);
    if (!at) at = tail_;
    Node* n = new Node{v, at, at ? at->next : nullptr};
    link(n);
    return pos(n);
  }
  // The first element equal to v after the given position (from the head
  // when null); null when there is none.
  POSITION Find(T v, POSITION after = nullptr) const {
    for (Node* n = after ? node(after)->next : head_; n; n = n->next)
      if (n->value == v) return pos(n);
    return nullptr;
  }
  // The position of the i-th element (from 0); null outside the list.
  POSITION FindIndex(int i) const {
    if (i < 0 || i >= count_) return nullptr;
    Node* n = head_;
    while (i-- > 0) n = n->next;
    return pos(n);
  }

 private:
  struct Node {
    T value;
    Node* prev;
    Node* next;
  };
  static POSITION pos(Node* n) { return reinterpret_cast<POSITION>(n); }
  static Node* node(POSITION p) { return reinterpret_cast<Node*>(p); }

  void link(Node* n) {
    if (n->prev) n->prev->next = n;
    else head_ = n;
    if (n->next) n->next->prev = n;
    else tail_ = n;
    ++count_;
  }
  T take(Node* n) {
    if (!n) return T();
    if (n->prev) n->prev->next = n->next;
    else head_ = n->next;
    if (n->next) n->next->prev = n->prev;
    else tail_ = n->prev;
    --count_;
    T v = n->value;
    delete n;
    return v;
  }

  Node* head_ = nullptr;
  Node* tail_ = nullptr;
  int count_ = 0;
};

}  // namespace cl_detail
