#pragma once
// Standard output checked at the end, as the standard tools do: output that never reached its
// file (a full disk, a closed pipe, /dev/full) is an error, not a success.
//
// Flushes standard output; false, after a message on standard error naming `program` and the
// reason, when any of it could not be written.
bool standard_output_written(const char* program);
