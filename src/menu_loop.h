// The dialogue: menu, amount, result screen and the question whether to go on, pass after
// pass, on the given input and output.
#pragma once

#include "console_input.h"
#include "output_buffer.h"

// Runs passes until an answer other than 1, or a failed read, ends the dialogue.
void run_menu_loop(console_input& in, output_buffer& out);
