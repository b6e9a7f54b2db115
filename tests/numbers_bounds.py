#!/usr/bin/env python3
"""The bounds that make the amount reader and the number format exact, derived from their
tables and rules with exact rational arithmetic; fails unless each holds with room to spare.

    numbers_bounds.py COMMAND...

COMMAND prints the tables and constants as compiled (tests/numbers_tables.cpp, through an
emulator in a cross build), and the values of the functions the bounds take for granted:
nothing checked here is typed again here. Where the bounds follow the code's steps (the
limbs of its exact arithmetic), COMMAND limbs runs the same cases through those steps as
compiled, and what it measures must be what is derived here. What is shown, for every
single-precision value:

1. The format's scales, binade by binade: m * scale, for a 24-bit significand m, is the value
   with six digits before the point in fixed point with 44 binary places; each scale's error,
   times the largest m, stays far within the margin around one half that sends a value to the
   exact rounding. So a value outside the margin rounds as its exact value does, and every
   tie lies inside it: two roundings, the fast one and the exact one, are enough.
2. The thresholds: at each binade's threshold, the exact value at the lower decimal exponent
   has reached 999999.5, and just below it has not (or is a tie, which the exact rounding
   takes): six digits never round up to seven, and the exponent taken is the right one. The
   six digits always number six: from 99999.5 at the bottom of a binade up. The estimate of
   the decimal exponent from the binary one is the least of the binade's, for every binade.
3. No product leaves its 64-bit word.
4. The text tables: every group of three digits and every layout as it must be, and the room
   their stores take.
5. The reader's first method (Clinger's): integers up to its bound and its powers of ten are
   exact floats, so one operation rounds once.
6. The reader's second method (Eisel and Lemire's): every power of five is its exact power cut
   to 64 bits (exact where the code takes it for exact, short by less than one unit where
   not, so that the true product lies within w of the computed one: the one interval the
   code tests), with its binary exponent right; its range holds every normal value of up to
   19 digits, and 10^19 fits 64 bits, so that w + 1 does too.
7. The reader's shortcuts: 10^39 lies beyond 2^128 - 2^103, and 10^-46 under 2^-150.
8. The digits kept: a midpoint between two floats has at most as many significant digits as
   derived here, and max_digits keeps at least that many.
9. The exact arithmetic of the reader (nearest_float.cpp) and of the format's exact rounding
   (format_rounding.cpp), step by step at the extremes of their inputs: the most limbs any
   step asks of wide_integer, against its capacity, each case as derived here and as the
   compiled code counts it, the two the same.
"""
import math
import subprocess
import sys
from fractions import Fraction

ROOM = 2**6  # how far within each bound the derived figure must lie


def log2(x):
    return math.log2(x) if x > 0 else float("-inf")


def read_tables(command):
    out = subprocess.run(command, check=True, capture_output=True, text=True).stdout
    t = {"constant": {}, "binade": [], "group": {}, "layout": {}, "estimate": {}, "power": {},
         "float_power": {}}
    for line in out.splitlines():
        kind, *fields = line.split()
        if kind == "constant":
            t["constant"][fields[0]] = int(fields[1])
        elif kind == "binade":
            t["binade"].append(tuple(int(f) for f in fields))
        elif kind == "group":
            t["group"][int(fields[0])] = tuple(int(f) for f in fields[1:4])
        elif kind == "layout":
            t["layout"][(int(fields[0]), int(fields[1]))] = [int(f) for f in fields[2:]]
        elif kind in ("estimate", "float_power"):
            t[kind][int(fields[0])] = int(fields[1])
        elif kind == "power":
            t["power"][int(fields[0])] = (int(fields[1]), int(fields[2]))
    return t


def floor_log(value, base):
    """The largest integer k with base^k <= value, for a positive rational value."""
    k = 0
    while Fraction(base) ** k > value:
        k -= 1
    while Fraction(base) ** (k + 1) <= value:
        k += 1
    return k


failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
    return ok


def text_word(text):
    return sum(ord(c) << (8 * i) for i, c in enumerate(text))


def scales_and_thresholds(c, binades, estimates):
    places = c["binary_places"]
    one = Fraction(2**places)
    bias = c["significand_bias"]
    bits = c["fraction_bits"] + 1  # the significand's
    low_m, high_m = 2 ** (bits - 1), 2**bits - 1
    # The margin in units of the last digit, less the fraction's low 12 bits, which the test
    # on its top 32 bits leaves out.
    margin = Fraction(c["fraction_margin"], 2**32) - Fraction(1, 2**32)
    edge = Fraction(1999999, 2)  # 999999.5, which rounds to 10^6
    worst_error = Fraction(0)
    nearest_edge = None  # the least distance from 999999.5 of a value beside a threshold
    smallest_low = None
    largest_product = 0
    for e, k, scale_low, scale_high, last_at_lower in binades:
        threshold = last_at_lower + 1  # the least m at k + 1
        value = lambda m, d: Fraction(m) * Fraction(2) ** (e - bias) * Fraction(10) ** (5 - d)
        # The binade's decimal exponent is its least value's, as estimated from its binary one.
        check(k == estimates[e - c["exponent_bias"]] == floor_log(value(low_m, 5), 10),
              f"binade {e}: its decimal exponent k is its least value's")
        for d, scale in ((k, scale_low), (k + 1, scale_high)):
            true = Fraction(10) ** (5 - d) * Fraction(2) ** (e - bias + places)
            worst_error = max(worst_error, abs(scale - true) * high_m / one)
        check(low_m <= threshold <= 2**bits, f"binade {e}: threshold {threshold} in range")
        # Products stay in 64 bits, and the rounding's half unit added to them too.
        for m, scale in ((min(threshold, 2**bits) - 1, scale_low), (high_m, scale_high)):
            if m >= low_m:
                largest_product = max(largest_product, m * scale)
        # At k, the values below the threshold round to six digits, from 100000 up.
        smallest_low = min(smallest_low, value(low_m, k)) if smallest_low else value(low_m, k)
        if threshold < 2**bits:
            at, below = value(threshold, k), value(threshold - 1, k)
            check(at >= edge, f"binade {e}: at the threshold the value reaches 999999.5")
            check(below < edge or below == edge,
                  f"binade {e}: below the threshold the value is under 999999.5, or a tie")
            distances = [d for d in (at - edge, edge - below) if d != 0]
        else:
            below = value(high_m, k)
            check(below <= edge, f"binade {e}: with no threshold, no value reaches 999999.5")
            distances = [edge - below] if below != edge else []
        for distance in distances:
            nearest_edge = distance if nearest_edge is None else min(nearest_edge, distance)
        # At k + 1 the values are between 99999.95 and 10^6.
        if threshold < 2**bits:
            check(value(high_m, k + 1) < edge, f"binade {e}: at k + 1 below 999999.5")
    check(worst_error * ROOM <= margin,
          f"the scales' error, 2^{log2(worst_error):.1f}, lies within the margin 2^{log2(margin):.1f}")
    check(nearest_edge > worst_error * ROOM,
          "no value beside a threshold lies within the scales' error of 999999.5")
    check(smallest_low >= Fraction(199999, 2), "the lowest value of a binade has six digits")
    check(largest_product + 2 ** (places - 1) < 2**64, "every product fits its 64-bit word")
    print(f"scales: the worst error of m * scale, over all {len(binades)} binades and both "
          f"exponents, is 2^{log2(worst_error):.1f} of a unit in the last digit, within the "
          f"margin of 2^{log2(margin + Fraction(1, 2**32)):.1f} around one half")
    print(f"thresholds: the nearest value beside a threshold that is no tie lies "
          f"2^{log2(nearest_edge):.1f} from 999999.5; the lowest value of a binade is "
          f"{float(smallest_low):.2f}")
    print(f"products: the largest is 2^{log2(largest_product):.2f}, below 2^64")


def laid_out(layout, word, significant):
    """The text write_layout leaves: its five stores of 8-byte words, lowest byte first, in
    their order, into a room of zeros, cut at the end it returns."""
    prefix, prefix_length, point_after, ending, *by_significant = layout
    lengths, ends = by_significant[0::2], by_significant[1::2]
    room = bytearray(64)

    def store(at, value):
        room[at:at + 8] = (value % 2**64).to_bytes(8, "little")

    store(0, prefix)
    store(prefix_length, word)
    room[prefix_length + point_after] = ord(".")
    store(prefix_length + point_after + 1, word >> (8 * point_after))
    end = lengths[significant - 1]
    store(end, ending)
    furthest = max(8, prefix_length + 8, prefix_length + point_after + 9, end + 8)
    return room[:ends[significant - 1]].decode("ascii"), furthest


def text_tables(c, groups, layouts):
    for i in range(1000):
        digits = f"{i:03d}"
        significant = len(digits.rstrip("0")) if i else 0
        expected = (text_word(digits), significant, 3 + significant if i else 0)
        check(groups[i] == expected, f"digit group {i}")
    # Each layout against Python's %g, which writes two exponent digits, for six digits with
    # each count of significant ones, at each exponent a value can have.
    furthest = 0
    for (style, exponent), layout in layouts.items():
        for significant in range(1, 7):
            digits = ("123456"[:significant] + "000000")[:6]
            text, reach = laid_out(layout, text_word(digits), significant)
            expected = "%g" % float(f"{digits[0]}.{digits[1:]}e{exponent}")
            if style == 0 and "e" in expected:
                expected = expected[:-2] + "0" + expected[-2:]  # three exponent digits
            check(text == expected, f"layout {exponent}, style {style}, {significant} digits: "
                  f"{text!r}, not {expected!r}")
            furthest = max(furthest, reach)
    check(len(layouts) == 2 * (c["highest_exponent"] - c["lowest_exponent"] + 1),
          "a layout for every exponent in both styles")
    longest = len("-1.23457e-045")
    check(c["max_number_length"] >= 1 + furthest, "the room holds the sign and every store")
    print(f"texts: 1000 digit groups and {len(layouts)} layouts as they must be; a room of "
          f"{c['max_number_length']} bytes for the sign and stores reaching {furthest} bytes, "
          f"texts of at most {longest}")


def shortcuts(c):
    over = Fraction(10) ** c["overflowing_decimal_exponent"]
    check(over >= Fraction(2**128 - 2**103), "from 10^39 every value rounds to infinity")
    under = Fraction(10) ** c["vanishing_decimal_exponent"]
    check(under <= Fraction(1, 2**150), "below 10^-46 every value rounds to zero")
    print(f"reader: 10^{c['overflowing_decimal_exponent']} is 2^{log2(over / (2**128 - 2**103)):.2f} "
          f"beyond the overflow, 10^{c['vanishing_decimal_exponent']} 2^{log2(Fraction(1, 2**150) / under):.2f} "
          f"under half the smallest subnormal")


class Limbs:
    """The most 32-bit limbs that any step of wide_integer asks for, as its code asks, with the
    chunks it multiplies by as compiled."""

    def __init__(self, c):
        self.most = 0
        self.ten_chunk = c["ten_power_chunk"]
        self.five_chunk = c["five_power_chunk"]

    @staticmethod
    def count(x):
        return (x.bit_length() + 31) // 32

    def note(self, limbs):
        self.most = max(self.most, limbs)

    def multiply_add(self, x, factor, addend):
        result = x * factor + addend
        self.note(self.count(result))
        return result

    def power_of_ten(self, x, power):
        while power >= self.ten_chunk:
            x = self.multiply_add(x, 10**self.ten_chunk, 0)
            power -= self.ten_chunk
        return self.multiply_add(x, 10**power, 0)

    def power_of_five(self, x, power):
        while power >= self.five_chunk:
            x = self.multiply_add(x, 5**self.five_chunk, 0)
            power -= self.five_chunk
        return self.multiply_add(x, 5**power, 0)

    def shift_left(self, x, bits):
        if x and bits:
            self.note(self.count(x) + bits // 32 + 1)  # the size it makes room for
        return x << bits


def reader_steps(c, limbs, digits, count, exponent):
    """exact_nearest_float of nearest_float.cpp on `digits`, `count` of them, times 10^exponent."""
    if count - 1 + exponent >= c["overflowing_decimal_exponent"]:
        return
    if count + exponent <= c["vanishing_decimal_exponent"]:
        return
    numerator, denominator = digits, 1
    limbs.note(Limbs.count(numerator))
    if exponent >= 0:
        numerator = limbs.power_of_ten(numerator, exponent)
    else:
        denominator = limbs.power_of_ten(denominator, -exponent)
    binary_exponent = numerator.bit_length() - denominator.bit_length()
    if binary_exponent >= 0:
        below = numerator < limbs.shift_left(denominator, binary_exponent)
    else:
        below = limbs.shift_left(numerator, -binary_exponent) < denominator
    binary_exponent -= 1 if below else 0
    if binary_exponent + c["exponent_bias"] >= c["exponent_field_all_ones"]:
        return
    biased = max(1, binary_exponent + c["exponent_bias"])
    scale = c["significand_bias"] - biased
    if scale >= 0:
        numerator = limbs.shift_left(numerator, scale)
    else:
        denominator = limbs.shift_left(denominator, -scale)
    limbs.shift_left(denominator, c["fraction_bits"])  # the divisor of the long division
    # It leaves the remainder, below the denominator, doubled to round on it.
    limbs.shift_left(numerator % denominator, 1)


def format_steps(c, estimates, limbs, m, binary_exponent):
    """exact_rounding of format_rounding.cpp on m * 2^binary_exponent."""
    magnitude = m.bit_length() - 1 + binary_exponent
    exponent = estimates[magnitude]
    scale = 6 - exponent
    shift = binary_exponent + scale
    numerator = m
    if scale >= 0:
        numerator = limbs.power_of_five(numerator, scale)
        if shift >= 0:
            limbs.shift_left(numerator, shift)
        return
    divisor = limbs.power_of_five(1, -scale)
    if shift >= 0:
        numerator = limbs.shift_left(numerator, shift)
    else:
        divisor = limbs.shift_left(divisor, -shift)
    limbs.shift_left(divisor, c["exact_rounding_result_bits"] - 1)


def exact_arithmetic(c, estimates, command):
    """The steps at the extremes of their inputs, each case's most limbs as derived here, and
    the same cases run through the compiled code (COMMAND limbs), which counts what its steps
    ask for: the two must agree case by case, so that what is derived is what the code does."""
    capacity = c["wide_integer_limbs"]
    cases = []  # (line for the code, part, limbs derived)
    most_digits = c["max_digits"] + 1  # a truncated tail counts as one more digit
    for count in range(1, most_digits + 1):
        lowest = c["vanishing_decimal_exponent"] - count + 1
        highest = c["overflowing_decimal_exponent"] - count
        if count < most_digits:
            extremes = (10 ** (count - 1), 10**count - 1)
        else:
            # Past max_digits, a nonzero digit dropped reads as a last digit 1: the kept digits
            # followed by 1, at their least and at their most.
            extremes = (10 ** (count - 1) + 1, 10**count - 9)
        for exponent in range(lowest, highest + 1):
            for digits in extremes:
                limbs = Limbs(c)
                reader_steps(c, limbs, digits, count, exponent)
                cases.append((f"amount {digits}e{exponent}", "reader", limbs.most))
    bias = c["significand_bias"]
    fraction_bits = c["fraction_bits"]
    top = 2 ** (fraction_bits + 1)
    for field in range(0, c["exponent_field_all_ones"]):
        if field == 0:
            ms, binary_exponent = (1, top // 2 - 1), 1 - bias
        else:
            ms, binary_exponent = (top // 2, top - 1), field - bias
        for m in ms:
            limbs = Limbs(c)
            format_steps(c, estimates, limbs, m, binary_exponent)
            bits = field << fraction_bits | (m % (top // 2))
            cases.append((f"format {bits}", "format", limbs.most))
    run = subprocess.run(command + ["limbs"], capture_output=True, text=True,
                         input="".join(line + "\n" for line, _, _ in cases))
    check(run.returncode == 0, f"the code's exact arithmetic failed on a case (status "
          f"{run.returncode}): {run.stderr.strip()}")
    measured = [int(f) for f in run.stdout.split()]
    check(len(measured) == len(cases), f"the code measured {len(measured)} of {len(cases)} cases")
    disagreements = [(line, derived, code) for (line, _, derived), code in zip(cases, measured)
                     if derived != code]
    for line, derived, code in disagreements[:5]:
        check(False, f"{line}: derived {derived} limbs, the code asks for {code}")
    check(not disagreements, f"{len(disagreements)} cases where the code's limbs differ")
    # The exact rounding's seven digits, below 10^8, fit the bits it works them out in.
    check(10**7 * 10 <= 2 ** c["exact_rounding_result_bits"],
          "the exact rounding's seven digits fit its result bits")
    most = {part: max(limbs for _, p, limbs in cases if p == part) for part in ("reader", "format")}
    for name, used in most.items():
        check(used * 32 + ROOM <= capacity * 32,
              f"the {name}'s exact arithmetic needs {used} of {capacity} limbs")
    print(f"wide integers: the reader's steps need at most {most['reader']} limbs "
          f"({most['reader'] * 32} bits), the format's {most['format']}, of the {capacity} there "
          f"are; the code as compiled asks for the same in each of {len(cases)} cases")


def clinger(c, float_powers):
    """The reader's first method: exact operands, one operation."""
    integers = c["exact_float_integers"]
    check(integers <= 2 ** (c["fraction_bits"] + 1),
          "every integer up to Clinger's bound is a float")
    for q in range(c["exact_float_power"] + 1):
        bits = float_powers[q]
        field, fraction = bits >> c["fraction_bits"], bits & (2 ** c["fraction_bits"] - 1)
        value = Fraction(fraction + 2 ** c["fraction_bits"]) * Fraction(2) ** (field - c["significand_bias"])
        check(value == 10**q, f"the float power 10^{q} is exactly 10^{q}")
    print(f"Clinger: integers up to {integers} and 10^0 to 10^{c['exact_float_power']} are exact floats")


def eisel_lemire(c, powers):
    """The reader's second method: the powers of five, their exponents and their range."""
    worst = Fraction(0)
    lowest, highest = c["lowest_power_of_five"], c["highest_power_of_five"]
    check(sorted(powers) == list(range(lowest, highest + 1)), "a power of five for every q in range")
    for q, (significand, binary) in powers.items():
        power = Fraction(5) ** q
        check(binary == floor_log(power, 2), f"5^{q}: its binary exponent is floor(log2(5^q))")
        true = power * Fraction(2) ** (63 - binary)
        check(2**63 <= significand < 2**64, f"5^{q}: its significand has 64 bits")
        short = true - significand
        check(0 <= short < 1, f"5^{q}: its significand is the power cut to 64 bits")
        exact = 0 <= q <= c["highest_exact_power_of_five"]
        check((short == 0) == exact,
              f"5^{q}: exact where the code takes it for exact ({exact}), cut short where not")
        worst = max(worst, short)
    # Every normal value w * 10^q of up to 19 digits (w < 2^64) has q within the table.
    smallest_normal = Fraction(1, 2 ** (c["exponent_bias"] - 1))
    check(Fraction(2**64) * Fraction(10) ** (lowest - 1) < smallest_normal,
          "below the lowest power, every value of 19 digits is subnormal or zero")
    check(Fraction(10) ** (highest + 1) >= Fraction(2**128 - 2**103),
          "above the highest power, every value overflows")
    check(10 ** c["leading_digits"] < 2**64, "w + 1 fits 64 bits for every 19-digit w")
    print(f"Eisel-Lemire: {len(powers)} powers of five, 5^{lowest} to 5^{highest}, each cut short of its "
          f"power by less than one unit (at most {float(worst):.3f}), exact from 5^0 to "
          f"5^{c['highest_exact_power_of_five']}: the true product lies within w of the computed one")


def midpoint_digits(c):
    """The most significant digits of a midpoint between two neighbouring floats, against the
    digits the reader keeps."""
    most = 0
    top = 2 ** (c["fraction_bits"] + 1)
    for field in range(1, c["exponent_field_all_ones"]):
        # The largest midpoint of the binade (which the subnormals' spacing shares at field 1):
        # (2m + 1) * 2^(field - bias - 1), odd times a power of two, with no trailing zero.
        odd = 2 * (top - 1) + 1
        power = field - c["significand_bias"] - 1
        digits = len(str(odd * 5 ** -power)) if power < 0 else len(str(odd * 2**power))
        most = max(most, digits)
    check(c["max_digits"] >= most, f"max_digits keeps the {most} digits a midpoint can have")
    print(f"digits: a midpoint between two floats has at most {most} significant digits; "
          f"the reader keeps {c['max_digits']}")


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    t = read_tables(sys.argv[1:])
    c = t["constant"]
    check(len(t["binade"]) == c["exponent_field_all_ones"] - 1,
          "a binade for each exponent field of the normal values")
    scales_and_thresholds(c, t["binade"], t["estimate"])
    text_tables(c, t["group"], t["layout"])
    clinger(c, t["float_power"])
    eisel_lemire(c, t["power"])
    shortcuts(c)
    midpoint_digits(c)
    exact_arithmetic(c, t["estimate"], sys.argv[1:])
    for failure in failures:
        print(f"FAILED: {failure}")
    print("reader and format bounds: every bound holds" if not failures
          else f"reader and format bounds: {len(failures)} failed")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
