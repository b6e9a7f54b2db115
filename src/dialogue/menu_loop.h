// The dialogue: menu, amount, result screen and the question whether to go on, pass after
// pass, on the given input and output.
#pragma once

#include "console_input.h"
#include "output_buffer.h"
#include "system_io.h"

// Runs passes until an answer other than 1, or a failed read, ends the dialogue. `clear`
// says what a clear of the console does on this output.
void run_menu_loop(console_input& in, output_buffer& out, system_io::clear_method clear);
