// Clearing the console between screens, without starting any other program.
#pragma once

#include "output_buffer.h"
#include "system_io.h"

// On a terminal: the sequence that clears the screen and the scrollback and homes the cursor,
// in order with the rest of the output. On a Windows console: everything written so far, then
// the console's own clear. On a pipe or a file: nothing, so scripted output holds only the
// dialogue.
void clear_console(system_io::clear_method method, output_buffer& out);
