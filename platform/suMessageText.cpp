#include "platform/suMessageText.h"

#include <atomic>

namespace {

// The one process-wide source; atomic because any host thread may load a
// text while the host installs another source.
std::atomic<suMessageTextSource_t> g_source{nullptr};

}  // namespace

suMessageTextSource_t su_setMessageTextSource(suMessageTextSource_t source) { return g_source.exchange(source); }

suMessageTextSource_t su_getMessageTextSource() { return g_source.load(); }
