// Console output and the platform services around it: every write goes to
// standard output, whose text mode writes the platform's line end for '\n'.
#pragma once

#include <cstdio>
#include <string_view>

namespace tarvik {

// One blank, the text, the line end.
void write_text_line(std::string_view text);
void write_empty_line();
// The text exactly as it stands, flushed so that the answer follows it on the
// same line.
void write_prompt(std::string_view text);
// Bytes as they stand, no line end.
void write_raw(std::string_view bytes);
void write_line_end();

// Flushes all pending output, then runs the build's clearing command through
// the shell; its status is of no interest.
void clear_screen();
void pause_one_second();

// Flushes the stream and tells whether everything written to it since it was
// opened has reached its file: 0 if so, else the system's error number.
int flush_error(std::FILE* stream);

// Flushes standard output. Output that could not be written is lost results,
// so a failed write ends the program as a failed read does: a one-line report
// on standard error and exit status 2, with nothing more written.
void flush_output();

}  // namespace tarvik
