// Failure codes, file kinds, formats and modes of the frustrum's file layer,
// as the kernel passes and expects them.
#pragma once

enum frCode_e {
  FR_ok = 0,
  FR_bad_file_name = 1,   // the name fails fr_checkFileName
  FR_not_found = 2,       // file to read does not exist
  FR_cannot_create = 3,   // file to write cannot be created
  FR_end_of_file = 4,
  FR_cannot_open = 10,    // file cannot be opened, or every stream id is taken
  FR_write_failed = 12,
  FR_read_failed = 13,
  FR_close_failed = 14,   // closing or deleting the file failed
  FR_other = 99           // not started, unknown stream, kind or format, bad argument
};

// The kernel calls the kind of a file its guise.
enum frKind_e {
  FR_kind_rollback = 1,
  FR_kind_snapshot = 2,
  FR_kind_journal = 3,
  FR_kind_transmit = 4,
  FR_kind_xmt = 5,  // ".xmt", no format suffix
  FR_kind_schema = 6
};

enum frFormat_e { FR_format_binary = 1, FR_format_text = 2 };

enum frMode_e { FR_mode_read = 1, FR_mode_write = 2, FR_mode_rollback = 3 };

// Stream ids run from 1 to FR_max_streams.
constexpr int FR_max_streams = 32;
// The id handed back by an open that fails.
constexpr int FR_no_stream = -32764;
