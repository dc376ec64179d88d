/*
 * Defines the abstract stream's virtual destructor, which lets derived streams be deleted through
 * it.
 */
#include "platform/suByteStream_c.h"

suByteStream_c::~suByteStream_c() = default;
