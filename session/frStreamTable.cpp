/*
 * Keeps open streams in a doubly linked list and hands out their ids from a fixed array of slots,
 * both held in one process-wide table. Registering links a stream and takes a slot, and
 * unregistering undoes both. A stop walks the list and deletes whatever is still linked, so a
 * stream must be unregistered before anyone else deletes it.
 */
#include "session/frStreamTable.h"

#include "session/frCodes.h"

#include <cstdio>

namespace {

struct StreamTable {
  int startCount = 0;
  frFileStream_c* head = nullptr;
  frFileStream_c* tail = nullptr;
  int slots[FR_max_streams] = {};  // slot i holds i + 1 while taken, else 0
  int openCount = 0;

  void clearSlots() {
    for (int& s : slots) s = 0;
  }
};

StreamTable& table() {
  static StreamTable t;
  return t;
}

}  // namespace

int fr_countStart() {
  StreamTable& t = table();
  if (t.startCount == 0) t.clearSlots();
  return ++t.startCount;
}

int fr_countStop() {
  StreamTable& t = table();
  // A stop without a start leaves the count at 0, so the next start still
  // finds a fresh table.
  if (t.startCount <= 0) return FR_other;
  frFileStream_c* s = t.head;
  while (s) {
    // The link is read before the delete, which destroys the node holding it.
    frFileStream_c* next = s->next;
    const bool temporary = s->mode == FR_mode_rollback;
    // The name is copied because the file is removed only after its stream has been closed and
    // deleted.
    CString name = s->name;
    s->close();
    delete s;
    if (temporary && !name.IsEmpty()) std::remove(name);
    s = next;
  }
  t.head = t.tail = nullptr;
  t.clearSlots();
  t.openCount = 0;
  --t.startCount;
  return FR_ok;
}

bool fr_isStarted() { return table().startCount > 0; }

int fr_openStreamCount() { return table().openCount; }

int fr_registerStream(frFileStream_c* stream) {
  StreamTable& t = table();
  // The lowest free slot wins: with ids 1 and 3 taken, slot 1 is free and the stream gets id 2.
  int slot = 0;
  while (slot < FR_max_streams && t.slots[slot] != 0) ++slot;
  if (slot == FR_max_streams) return FR_cannot_open;
  t.slots[slot] = slot + 1;
  stream->id = slot + 1;
  stream->next = nullptr;
  stream->prev = t.tail;
  if (t.tail)
    t.tail->next = stream;
  else
    t.head = stream;
  t.tail = stream;
  ++t.openCount;
  return FR_ok;
}

void fr_unregisterStream(frFileStream_c* stream) {
  StreamTable& t = table();
  // An unregistered stream has id -1, so a second call returns here without touching the list or
  // the count.
  if (stream->id < 1 || stream->id > FR_max_streams) return;
  if (stream->prev)
    stream->prev->next = stream->next;
  else
    t.head = stream->next;
  if (stream->next)
    stream->next->prev = stream->prev;
  else
    t.tail = stream->prev;
  t.slots[stream->id - 1] = 0;
  stream->id = -1;
  stream->next = stream->prev = nullptr;
  --t.openCount;
}

frFileStream_c* fr_findStream(int id, int kind, int* ifail) {
  *ifail = FR_other;
  StreamTable& t = table();
  if (t.startCount <= 0) return nullptr;
  for (frFileStream_c* s = t.head; s; s = s->next) {
    if (s->id != id) continue;
    // An open id belongs to one stream, so a wrong kind ends the search.
    if (s->kind != kind) return nullptr;
    *ifail = FR_ok;
    return s;
  }
  return nullptr;
}
