// The dialogue: menu, amount, result screen and the question whether to go on, pass after
// pass, on the given input and output.
#pragma once

#include "console.h"

// Runs passes on the console until an answer other than 1, or a failed read, ends the
// dialogue.
void run_menu_loop(console& terminal);
