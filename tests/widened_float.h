// A float widened to double as the format's checks hand it to the C library's %g.
#pragma once

#include <cmath>

// The widening keeps a NaN's sign on most processors, but RISC-V's conversion turns every NaN
// into the positive canonical one; the sign goes over by hand, so that the checks against the
// library, which run over every bit pattern, mean the same everywhere. (The program itself
// never writes a NaN: an amount is finite, and its results finite or infinite.)
inline double widened(float value) {
  return std::copysign(static_cast<double>(value), std::signbit(value) ? -1.0 : 1.0);
}
