// What the C library's %g writes for a float widened to double, as the format's checks compare
// with it.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdio>

// The widening keeps a NaN's sign on most processors, but RISC-V's conversion turns every NaN
// into the positive canonical one; the sign goes over by hand, so that the checks against the
// library, which run over every bit pattern, mean the same everywhere. (The program itself
// never writes a NaN: an amount is finite, and its results finite or infinite.)
inline double widened(float value) {
  return std::copysign(static_cast<double>(value), std::signbit(value) ? -1.0 : 1.0);
}

// `value` as %g writes it widened, into `text`; returns the length. A NaN is written as glibc
// writes it, with its sign ("-nan"), which the format follows: other C libraries write a NaN's
// sign each their own way (MinGW-w64's leaves it out).
inline int library_text(float value, char* text, std::size_t size) {
  if (std::isnan(value)) {
    return std::snprintf(text, size, "%s", std::signbit(value) ? "-nan" : "nan");
  }
  return std::snprintf(text, size, "%g", widened(value));
}
