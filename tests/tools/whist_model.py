"""An executable model of whist, used to work out the screens the end-to-end
tests expect and the exact results the row computation's unit test expects.

Every number is an exact fraction; each operation of the extended format is
rounded to a 64-bit significand, and every store into a variable to single
precision, both to nearest with ties to even. The model runs the whole program
on a key stream and a set of table files and yields the final 25 x 80 grid.

    python3 tests/tools/whist_model.py row-cases   # the unit test's tables of cases
    python3 tests/tools/whist_model.py search      # rows where storing P matters
"""

from fractions import Fraction
import math
import random
import sys

ROWS = 25
WIDTH = 80

# --------------------------------------------------------------------------
# Arithmetic


class Fault(Exception):
    """An arithmetic fault; `number` is the run-time error it becomes."""

    def __init__(self, number):
        super().__init__(number)
        self.number = number


def _round_to_format(x, precision, min_exponent, overflow_exponent):
    """Round x to `precision` significant bits, ties to even; values below the
    smallest normal keep the denormal quantum. A rounded magnitude of
    2**overflow_exponent or more is an overflow."""
    x = Fraction(x)
    if x == 0:
        return Fraction(0)
    negative = x < 0
    a = -x if negative else x
    exponent = a.numerator.bit_length() - a.denominator.bit_length()
    if _pow2(exponent) > a:
        exponent -= 1
    exponent = max(exponent, min_exponent)
    quantum = exponent - precision + 1
    scaled = a / _pow2(quantum)
    whole, rest = divmod(scaled.numerator, scaled.denominator)
    twice = 2 * rest
    if twice > scaled.denominator or (twice == scaled.denominator and whole % 2 == 1):
        whole += 1
    result = whole * _pow2(quantum)
    if result >= _pow2(overflow_exponent):
        raise Fault(6)
    return -result if negative else result


def _pow2(e):
    return Fraction(2) ** e


class IntermediateFormat:
    """The format that every operation rounds its result to."""

    def __init__(self, precision, min_exponent, overflow_exponent):
        self.precision = precision
        self.min_exponent = min_exponent
        self.overflow_exponent = overflow_exponent

    def round(self, x):
        return _round_to_format(x, self.precision, self.min_exponent, self.overflow_exponent)

    def add(self, a, b):
        return self.round(a + b)

    def sub(self, a, b):
        return self.round(a - b)

    def mul(self, a, b):
        return self.round(a * b)

    def div(self, a, b):
        if b == 0:
            raise Fault(11)
        return self.round(Fraction(a) / b)


# The extended format of the program: a 64-bit significand.
EXTENDED = IntermediateFormat(64, -16382, 16384)
# A 53-bit significand, only to show which results need the 64 bits.
DOUBLE = IntermediateFormat(53, -1022, 1024)

ext, add, sub, mul, div = EXTENDED.round, EXTENDED.add, EXTENDED.sub, EXTENDED.mul, EXTENDED.div


def sgl(x):
    """Store into a single-precision variable."""
    return _round_to_format(x, 24, -126, 128)


def round_half_even(x):
    x = Fraction(x)
    whole = math.floor(x)
    rest = x - whole
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and whole % 2 == 1):
        whole += 1
    return whole


def to_int16(x):
    value = round_half_even(x)
    if not -32768 <= value <= 32767:
        raise Fault(6)
    return value


def power_of_ten(n):
    """10**n in the extended format: exact up to 10**18 (a table of exact
    double values); beyond that the host forms it from powers of two, which
    may differ from the exact rounding here in the last bits only."""
    if 0 <= n <= 18:
        return Fraction(10) ** n
    return ext(Fraction(10) ** n)


# --------------------------------------------------------------------------
# Numeric text


def parse_number(text):
    """The value of the number at the start of `text` (bytes), extended."""
    if text[:1] == b"&":
        return Fraction(_parse_radix(text[1:]))
    return _parse_decimal(text)


def _parse_radix(text):
    base = 8
    letter = text[:1].upper()
    if letter in (b"H", b"B", b"O", b"Q"):
        base = {b"H": 16, b"B": 2, b"O": 8, b"Q": 8}[letter]
        text = text[1:]
    if not text:
        return 0
    value = 0
    count = 0
    for byte in text:
        digit = _digit_value(byte)
        if digit is None or digit >= base:
            break
        value = value * base + digit
        count += 1
        if value > 0xFFFF:
            return 0
    if count == 0:
        return 0
    return value - 0x10000 if value >= 0x8000 else value


def _digit_value(byte):
    if 0x30 <= byte <= 0x39:
        return byte - 0x30
    if 0x41 <= byte <= 0x5A:
        return byte - 0x41 + 10
    if 0x61 <= byte <= 0x7A:
        return byte - 0x61 + 10
    return None


# The first 19 significant digits make N; the first digit after them rounds
# N to nearest, a 5 upward, and the count of the others moves the exponent.
KEPT_DIGITS = 19
# The decimal exponents of a value's leading digit within which it is formed
# from its digits; a larger value is formed with its leading digit at 10**323
# (still beyond every single), a smaller one is a zero.
LOWEST_LEADING_EXPONENT = -306
HIGHEST_LEADING_EXPONENT = 323


def _parse_decimal(text):
    i = 0
    negative = False
    if text[i:i + 1] in (b"+", b"-"):
        negative = text[i:i + 1] == b"-"
        i += 1
    digits = []
    while i < len(text) and 0x30 <= text[i] <= 0x39:
        digits.append(text[i] - 0x30)
        i += 1
    fraction_count = 0
    if text[i:i + 1] == b".":
        i += 1
        while i < len(text) and 0x30 <= text[i] <= 0x39:
            digits.append(text[i] - 0x30)
            fraction_count += 1
            i += 1
    if not digits:
        return Fraction(0)
    exponent = 0
    if text[i:i + 1] in (b"E", b"e", b"D", b"d"):
        i += 1
        exponent_negative = False
        if text[i:i + 1] in (b"+", b"-"):
            exponent_negative = text[i:i + 1] == b"-"
            i += 1
        count = 0
        while i < len(text) and 0x30 <= text[i] <= 0x39:
            exponent = exponent * 10 + text[i] - 0x30
            count += 1
            i += 1
        if count == 0:
            return Fraction(0)
        if exponent_negative:
            exponent = -exponent
    while digits and digits[0] == 0:
        digits.pop(0)
    if not digits:
        return Fraction(0)
    kept, dropped = digits[:KEPT_DIGITS], digits[KEPT_DIGITS:]
    whole = 0
    for d in kept:
        whole = whole * 10 + d
    effective = exponent - fraction_count + len(dropped)
    if dropped and dropped[0] >= 5:
        whole += 1
        if whole == 10 ** KEPT_DIGITS:
            whole //= 10
            effective += 1
    leading = effective + len(kept) - 1
    if leading < LOWEST_LEADING_EXPONENT:
        return Fraction(0)
    if leading > HIGHEST_LEADING_EXPONENT:
        effective -= leading - HIGHEST_LEADING_EXPONENT
    value = Fraction(-whole if negative else whole)
    if effective >= 0:
        return mul(value, power_of_ten(effective))
    return div(value, power_of_ten(-effective))


# --------------------------------------------------------------------------
# Number output


def to_decimal_form(value):
    """(negative, digits, q): the value rounded to 16 significant digits."""
    value = Fraction(value)
    if value == 0:
        return False, "0", 0
    negative = value < 0
    a = -value if negative else value
    e2 = a.numerator.bit_length() - a.denominator.bit_length()
    if _pow2(e2) > a:
        e2 -= 1
    k = round_half_even(Fraction(e2) * Fraction(math.log10(2)))
    if 0 <= k <= 15 and a.denominator == 1:
        return negative, str(a.numerator), 0
    n = 15 - k
    s = mul(a, power_of_ten(n))
    if s < 10 ** 15:
        s = mul(s, 10)
        q = k - 16
    else:
        q = k - 15
    digits = round_half_even(s)
    if digits >= 10 ** 16:
        digits //= 10
        q += 1
    return negative, str(digits), q


def format_plain(value):
    negative, digits, q = to_decimal_form(value)
    sign = "-" if negative else " "
    if q == 0:
        body = digits
    elif -16 <= q < 0:
        body = _strip_fraction(digits[:len(digits) + q] + "." + digits[len(digits) + q:])
    else:
        mantissa = _strip_fraction(digits[0] + "." + digits[1:])
        x = 15 + q
        body = "%sE%s%03d" % (mantissa, "-" if x < 0 else "+", abs(x))
    return sign + body + " "


def _strip_fraction(text):
    if "." not in text:
        return text
    text = text.rstrip("0")
    return text[:-1] if text.endswith(".") else text


class Picture:
    """The active picture of one output statement."""

    FIELD_CHARS = "#."

    def __init__(self, text):
        if len(text) > 255:
            raise Fault(5)
        self.text = text
        self.position = 0

    def format_field(self, value):
        piece = self._literal()
        start = self.position
        while self.position < len(self.text) and self.text[self.position] in self.FIELD_CHARS:
            self.position += 1
        field = self.text[start:self.position]
        if self.position >= len(self.text):
            self.position = 0
        if field:
            piece += _fill_field(value, field)
        piece += self._literal()
        return piece

    def _literal(self):
        out = ""
        while self.position < len(self.text) and self.text[self.position] not in self.FIELD_CHARS:
            out += self.text[self.position]
            self.position += 1
        if self.position >= len(self.text):
            self.position = 0
        return out


def _fill_field(value, field):
    if "." in field:
        p = field.index(".")
        f = len(field) - p - 1
    else:
        p, f = len(field), 0
    w = len(field)
    plain = format_plain(value)
    body = plain.strip()
    negative = body.startswith("-")
    if negative:
        body = body[1:]
    mantissa, _, exponent = body.partition("E")
    x = int(exponent) if exponent else 0
    integer, _, fraction = mantissa.partition(".")
    digits = integer + fraction
    i, g = len(integer), len(fraction)
    if x < -36:
        digits, i, g, negative = "0", 1, 0, False
    else:
        i += x
        g -= x
        if i < 0:
            digits = "0" * -i + digits
            i = 0
        if g < 0:
            digits += "0" * -g
            g = 0
    if g > f:
        kept = [int(c) for c in digits[:i + f]]
        if int(digits[i + f]) >= 5:
            j = len(kept) - 1
            while j >= 0 and kept[j] == 9:
                kept[j] = 0
                j -= 1
            if j >= 0:
                kept[j] += 1
            else:
                kept.insert(0, 1)
                i += 1
        digits = "".join(str(d) for d in kept)
    elif g < f:
        digits += "0" * (f - g)
    integer_text = digits[:i] if i > 0 else ("0" if p > 0 else "")
    text = integer_text + ("." + digits[i:] if f > 0 else "")
    if negative:
        text = "-" + text
    if i > p or len(text) > w:
        return "%" + (plain[1:] if plain.startswith(" ") else plain)
    return " " * (w - len(text)) + text


# --------------------------------------------------------------------------
# The screen


class Screen:
    def __init__(self, width=WIDTH):
        self.width = width
        self.chars = [[0x20] * width for _ in range(ROWS)]
        self.attrs = [[0x07] * width for _ in range(ROWS)]
        self.row, self.col = 1, 1
        self.attr = 0x07

    def set_colour(self, foreground, background):
        if not 0 <= foreground <= 31:
            raise Stop(5)
        blink = 0x80 if foreground >= 16 else 0
        self.attr = (self.attr & 0x70) | blink | (foreground & 0x0F)
        if not 0 <= background <= 15:
            raise Stop(5)
        self.attr = (self.attr & 0x8F) | ((background % 8) << 4)

    def move_cursor(self, row, col):
        if not 1 <= row <= ROWS or not 1 <= col <= self.width:
            raise Stop(5)
        self.row, self.col = row, col

    def clear(self):
        for r in range(ROWS):
            self.chars[r] = [0x20] * self.width
            self.attrs[r] = [self.attr] * self.width
        self.row, self.col = 1, 1

    def put_text(self, codes):
        for c in codes:
            if c == 13:
                self.new_line()
            elif c == 29:
                self._cursor_left()
            else:
                self.chars[self.row - 1][self.col - 1] = c
                self.attrs[self.row - 1][self.col - 1] = self.attr
                self.col += 1
                if self.col == self.width + 1:
                    self.new_line()

    def write_text(self, codes):
        if (self.col - 1) + len(codes) > self.width:
            self.new_line()
        self.put_text(codes)

    def new_line(self):
        self.col = 1
        if self.row <= 23:
            self.row += 1
            return
        self.row = 24
        self._scroll()

    def _scroll(self):
        del self.chars[0]
        del self.attrs[0]
        self.chars.insert(23, [0x20] * self.width)
        self.attrs.insert(23, [self.attr] * self.width)

    def _cursor_left(self):
        if self.col > 1:
            self.col -= 1
        elif self.row > 1:
            self.row -= 1
            self.col = self.width

    def text_rows(self):
        """The rows as the pipe interface prints them."""
        return [bytes(r).decode("cp866").rstrip(" ") for r in self.chars]

    def dump(self):
        return "".join(line + "\n" for line in self.text_rows())


def cp866(text):
    return text.encode("cp866")


# --------------------------------------------------------------------------
# Keys from a byte stream

ENTER, BACKSPACE, ESC, LEFT = "enter", "backspace", "esc", "left"


OTHER = "other"  # a key without a character: the editor ignores it


def _utf8_key(data, i):
    """The key of the UTF-8 character at data[i] and its length: its code
    page 866 code (80h ... FEh) or OTHER; a broken sequence is OTHER, one
    byte long."""
    lead = data[i]
    length = 2 if 0xC2 <= lead <= 0xDF else 3 if 0xE0 <= lead <= 0xEF else 4 if 0xF0 <= lead <= 0xF4 else 0
    if length == 0:
        return OTHER, 1
    piece = bytes(data[i:i + length])
    try:
        character = piece.decode("utf-8")
    except UnicodeDecodeError:
        good = 1
        while good < len(piece) and 0x80 <= piece[good] <= 0xBF:
            good += 1
        return OTHER, good
    try:
        code = character.encode("cp866")[0]
    except UnicodeEncodeError:
        return OTHER, length
    return (code if 0x80 <= code <= 0xFE else OTHER), length


def _escape_key(data, i):
    """The key that begins with the ESC at data[i], and its length."""
    nxt = data[i + 1:i + 2]
    if nxt == b"[" and data[i + 2:i + 3] == b"M":
        return OTHER, 6  # an X10 mouse report: ESC [ M and three bytes
    if nxt in (b"[", b"O"):
        j = i + 2
        while j < len(data) and 0x20 <= data[j] <= 0x3F:
            j += 1
        if j < len(data) and 0x40 <= data[j] <= 0x7E:
            left = data[j] == ord("D") and j == i + 2
            return (LEFT if left else OTHER), j + 1 - i
        return OTHER, j - i
    return ESC, 1


def keys_from_bytes(data):
    """The keys of a byte stream, as the program decodes a pipe."""
    keys = []
    i = 0
    while i < len(data):
        b = data[i]
        length = 1
        if b == 0x0D:
            keys.append(ENTER)
            if data[i + 1:i + 2] == b"\n":
                length = 2
        elif b == 0x0A:
            keys.append(ENTER)
        elif b in (0x08, 0x7F):
            keys.append(BACKSPACE)
        elif b == 0x1B:
            key, length = _escape_key(data, i)
            keys.append(key)
        elif 0x20 <= b <= 0x7E:
            keys.append(b)
        elif b >= 0x80:
            key, length = _utf8_key(data, i)
            keys.append(key)
        i += length
    return keys


# --------------------------------------------------------------------------
# The program

COEFFICIENT_PROMPT = "ВВЕДИТЕ КОЭФФИЦИЕНТ ВИСТОВАНИЯ K ИЛИ К(ОПТ) - 0 "
SYSTEM_PROMPT = "ВВЕДИТЕ СИСТЕМУ СОЧИ/ЛЕНИНГРАД (1), РОСТОВ (2), СОЧИ С НД.ГОРОЙ (3) "
PLAYERS_HEADING = "   n             4 ИГРОКА            n            3 ИГРОКА"
HEADING_RULE = "-" * 66
RESPONSIBLE_HEADING = " О Т В Е Т С Т В Е Н Н Ы Й      В И С Т"
SEMI_RESPONSIBLE_HEADING = "П О Л У О Т В Е Т С Т В Е Н Н Ы Й      В И С Т"
RESULT_PICTURE = "##.####       "

# Colours of the palette the program uses; the background 8 shows as black.
LIGHT_GREY, LIGHT_GREEN, LIGHT_CYAN, YELLOW = 7, 10, 11, 14
BLACK, BLACK_AS_8 = 0, 8

TABLE_NAMES = ["S4.DAT", "S3.DAT", "R4.DAT", "R3.DAT", "S4N.DAT", "S3N.DAT"]

LOCATION_ENTER_K = 113
LOCATION_ENTER_S = 115
LOCATION_OPEN = 200  # + file number
LOCATION_TIMES_TWO = 220
LOCATION_READ = 230
LOCATION_RESULTS = (240, 241, 242, 243)  # Pr, Ps, Er, Es


class Stop(Exception):
    """A run-time error stop with error number and location."""

    def __init__(self, number, location=0):
        super().__init__(number, location)
        self.number = number
        self.location = location


class EndOfKeys(Exception):
    """The key stream ran dry while an entry waited: the run ends as a
    break does, and says at which question (`question`, "K" or "S"; None
    for the break request of `then_break`, which ends it without words)."""

    def __init__(self, question=None):
        super().__init__(question)
        self.question = question


class HostFailure:
    """A table file that the host refuses to open, with the error number."""

    def __init__(self, number):
        self.number = number


def row_mode(k, row):
    given = (k, 1, 1, 0)
    unit = (1, 1, 1, 0)
    optimal = (0, 0, 0, 1)
    if row == 1:
        return given if k > 0 else optimal
    if row in (2, 3):
        return unit if k >= 0 else optimal
    return optimal


def ratio(lead, partner, x, mode, arithmetic=EXTENDED):
    """The ratio of one whist (X1 and X2 for Pr, X6 and X7 for Ps) as the
    division leaves it, before it is stored."""
    x3, x4, x5 = x[2:5]
    _, a, b, c = mode
    ar = arithmetic
    # (((lead - X3) - partner*a) + X4*b) - X5*c
    den = ar.sub(ar.add(ar.sub(ar.sub(lead, x3), ar.mul(partner, a)), ar.mul(x4, b)),
                 ar.mul(x5, c))
    return ar.div(ratio_numerator(lead, partner, x, mode, arithmetic), den)


def ratio_numerator(lead, partner, x, mode, arithmetic=EXTENDED):
    """(lead - (X5 + X4)*(1 - k)) - partner*k"""
    x4, x5 = x[3:5]
    k = mode[0]
    ar = arithmetic
    return ar.sub(ar.sub(lead, ar.mul(ar.add(x5, x4), ar.sub(1, k))), ar.mul(partner, k))


def weighted(p, lead, x3, arithmetic=EXTENDED):
    """(1 - P)*lead + P*X3, before it is stored."""
    ar = arithmetic
    return ar.add(ar.mul(ar.sub(1, p), lead), ar.mul(p, x3))


def compute_row(x, mode, arithmetic=EXTENDED):
    """The four stored results (Pr, Er, Ps, Es), raising Stop on a fault."""
    x1, x2, x3, x6, x7 = x[0], x[1], x[2], x[5], x[6]
    steps = [("pr", lambda r: ratio(x1, x2, x, mode, arithmetic)),
             ("ps", lambda r: ratio(x6, x7, x, mode, arithmetic)),
             ("er", lambda r: weighted(r["pr"], x1, x3, arithmetic)),
             ("es", lambda r: weighted(r["ps"], x6, x3, arithmetic))]
    results = {}
    for (name, step), location in zip(steps, LOCATION_RESULTS):
        try:
            results[name] = sgl(step(results))
        except Fault as fault:
            raise Stop(fault.number, location)
    return results["pr"], results["er"], results["ps"], results["es"]


BYTE_ORDER_MARK = b"\xef\xbb\xbf"


class TableFile:
    """An open table file: its data up to the first 1Ah byte, and a position.
    A UTF-8 byte-order mark at the very start is no part of the data."""

    def __init__(self, data):
        end = data.find(b"\x1a")
        self.data = data if end < 0 else data[:end]
        self.position = len(BYTE_ORDER_MARK) if self.data.startswith(BYTE_ORDER_MARK) else 0
        # Whether a field read so far held a tab or a semicolon.
        self.held_tab_or_semicolon = False

    def next_byte(self):
        if self.position >= len(self.data):
            return None
        b = self.data[self.position]
        self.position += 1
        return b

    def put_back(self):
        self.position -= 1

    def read_field(self):
        """The text of the next field, or None for end of data before it."""
        b = self.next_byte()
        while b == 0x20:
            b = self.next_byte()
        if b is None:
            return None
        text = bytearray()
        while True:
            if b == 0x2C:
                break
            if b in (0x20, 0x0D, 0x0A):
                self._skip_field_end(b)
                break
            text.append(b)
            if len(text) == 255:
                break
            b = self.next_byte()
            if b is None:
                break
        if b"\t" in text or b";" in text:
            self.held_tab_or_semicolon = True
        return bytes(text)

    def _skip_field_end(self, b):
        if b == 0x20:
            c = self.next_byte()
            while c in (0x20, 0x09):
                c = self.next_byte()
            if c is None or c == 0x2C:
                return
            if c not in (0x0D, 0x0A):
                self.put_back()
                return
            b = c
        if b == 0x0A:
            c = self.next_byte()
            if c is None:
                return
            if c not in (0x0D, 0x0A):
                self.put_back()
                return
        c = self.next_byte()
        while c == 0x0A:
            c = self.next_byte()
        if c is not None:
            self.put_back()


class Run:
    """One run of the program on a key stream and a set of table files.

    `files` maps a table name to its bytes, or to a HostFailure; a name that
    is absent is a missing file (error 53). After the keys comes the end of
    the input, which enters what an entry holds, or with `then_break` the
    break request, which ends the run wherever it waits."""

    def __init__(self, keys, files, width=WIDTH, then_break=False):
        self.keys = keys_from_bytes(keys) if isinstance(keys, (bytes, bytearray)) else list(keys)
        self.then_break = then_break
        self.files = files
        self.screen = Screen(width)
        self.open = {}
        self.end = None  # "normal", "break" or ("error", number, location)
        # "K" or "S": the keys ended at that question's empty answer.
        self.input_ended = None
        # A table ended before its numbers were all read, and it held a tab
        # or a semicolon: the words on standard error add a line about them.
        self.separator_hint = False
        self.values = []  # (pass file number, row, K-mode, results)
        try:
            self._program()
            self.end = "normal"
        except EndOfKeys as end:
            self.end = "break"
            self.input_ended = end.question
        except Stop as stop:
            self._report(stop.number, stop.location)
            self.end = ("error", stop.number, stop.location)

    # The dialogue ------------------------------------------------------

    def _program(self):
        s = self.screen
        s.set_colour(LIGHT_GREEN, BLACK_AS_8)
        s.clear()
        s.set_colour(YELLOW, BLACK_AS_8)
        s.move_cursor(1, 1)
        s.write_text(cp866(COEFFICIENT_PROMPT))
        k = self._enter_number(True, LOCATION_ENTER_K)
        s.move_cursor(2, 1)
        s.write_text(cp866(SYSTEM_PROMPT))
        system = self._enter_number(False, LOCATION_ENTER_S)
        self._table_pass(k, system)

    def _enter_number(self, cue, location):
        s = self.screen
        if cue:
            s.put_text(b"? ")
        line = bytearray()
        while True:
            if not self.keys:
                # The end of the keys enters what was typed; at an empty
                # entry no answer will ever come.
                if line and not self.then_break:
                    break
                if self.then_break:
                    raise EndOfKeys()
                raise EndOfKeys("K" if location == LOCATION_ENTER_K else "S")
            key = self.keys.pop(0)
            if key == ENTER:
                break
            if key in (BACKSPACE, LEFT):
                if line:
                    line.pop()
                    s.put_text(bytes([29, 32, 29]))
            elif key == ESC:
                while line:
                    line.pop()
                    s.put_text(bytes([29, 32, 29]))
            elif isinstance(key, int) and (0x20 <= key <= 0x7E or 0x80 <= key <= 0xFE) and len(line) < 255:
                line.append(key)
                s.put_text(bytes([key]))
        s.new_line()
        # In an entry a comma is the decimal point.
        text = bytes(line).lstrip(b" \t\n").replace(b",", b".")
        try:
            return sgl(parse_number(text))
        except Fault as fault:
            raise Stop(fault.number, location)

    # The table pass ----------------------------------------------------

    def _table_pass(self, k, system):
        s = self.screen
        for number, name in enumerate(TABLE_NAMES, start=1):
            content = self.files.get(name)
            if content is None:
                raise Stop(53, LOCATION_OPEN + number)
            if isinstance(content, HostFailure):
                raise Stop(content.number, LOCATION_OPEN + number)
            self.open[number] = TableFile(content)
        s.set_colour(LIGHT_GREEN, BLACK_AS_8)
        for row, col, text in ((4, 1, PLAYERS_HEADING), (5, 3, HEADING_RULE),
                               (6, 15, RESPONSIBLE_HEADING)):
            s.move_cursor(row, col)
            s.write_text(cp866(text))
            s.new_line()
        try:
            t = sgl(mul(2, system))
            f = sgl(sub(t, 1))
        except Fault as fault:
            raise Stop(fault.number, LOCATION_TIMES_TWO)
        while f <= t:
            for i in range(1, 5):
                self._row(k, t, f, i)
            f = sgl(add(f, 1))
        self.open.clear()

    def _read(self, f):
        try:
            number = to_int16(f)
        except Fault as fault:
            raise Stop(fault.number, LOCATION_READ)
        table = self.open.get(number)
        if table is None:
            raise Stop(54, LOCATION_READ)
        text = table.read_field()
        if text is None:
            self.separator_hint = table.held_tab_or_semicolon
            raise Stop(62, LOCATION_READ)
        try:
            return sgl(parse_number(text))
        except Fault as fault:
            raise Stop(fault.number, LOCATION_READ)

    def _row(self, k, t, f, i):
        s = self.screen
        inputs = [self._read(f) for _ in range(7)]
        pr, er, ps, es = compute_row(inputs, row_mode(k, i))
        self.values.append((f, i, (pr, er, ps, es)))
        x = 6 if f == sub(t, 1) else 40
        s.set_colour(YELLOW, BLACK_AS_8)
        for row, first, second in ((i + 7, pr, er), (i + 15, ps, es)):
            s.move_cursor(row, x + 4)
            picture = Picture(RESULT_PICTURE)
            s.write_text(cp866(picture.format_field(first)))
            s.write_text(cp866(picture.format_field(second)))
            s.new_line()
        s.set_colour(LIGHT_CYAN, BLACK_AS_8)
        for row in (i + 7, i + 15):
            s.move_cursor(row, x - 3)
            s.write_text(cp866(format_plain(i + 6)))
            s.new_line()
        # As in the program: this heading again after every row, though the
        # screen shows it once (it moves the cursor, which a report follows).
        s.set_colour(LIGHT_GREEN, BLACK_AS_8)
        s.move_cursor(14, 14)
        s.write_text(cp866(SEMI_RESPONSIBLE_HEADING))
        s.new_line()

    # The error report --------------------------------------------------

    def _report(self, number, location):
        s = self.screen
        s.set_colour(LIGHT_GREY, BLACK)
        s.new_line()
        s.put_text(cp866(report_text(number, location)))


def report_text(number, location):
    return "Error" + format_plain(number) + " at pgm-ctr:" + format_plain(location)


# --------------------------------------------------------------------------
# Terminal colours

_ANSI_ORDER = [0, 4, 2, 6, 1, 5, 3, 7]  # palette 0..7 -> ANSI colour index


def ansi_colours(attribute):
    """(foreground SGR code, background SGR code) of an attribute."""
    fg = attribute & 0x0F
    bg = (attribute >> 4) & 0x07
    fg_code = (30 if fg < 8 else 90) + _ANSI_ORDER[fg & 7]
    return fg_code, 40 + _ANSI_ORDER[bg]


# --------------------------------------------------------------------------
# The cases of the row computation's unit test (app/row_computation_test.cpp);
# test_model_examples.py checks that the unit test holds these values.

class RowCase:
    """One row of the unit test: K, the row number and X1 ... X7 as C++
    float literals."""

    def __init__(self, name, k, row, inputs):
        self.name, self.k_text, self.row, self.input_texts = name, k, row, inputs
        self.k = float_literal_value(k)
        self.inputs = [float_literal_value(t) for t in inputs]
        self.mode = row_mode(self.k, row)

    def results(self, arithmetic=EXTENDED):
        """Pr, Er, Ps, Es, or Stop."""
        return compute_row(self.inputs, self.mode, arithmetic)

    def weighted_from_unrounded_ratios(self):
        """Er and Es as the ratios would give them before they are stored."""
        x = self.inputs
        return [sgl(weighted(ratio(lead, partner, x, self.mode), lead, x[2]))
                for lead, partner in self.sides()]

    def sides(self):
        """(lead, partner) of Pr and of Ps."""
        x = self.inputs
        return (x[0], x[1]), (x[5], x[6])

    def reduced_ratios(self):
        """Pr and Ps from the reduced forms, read left to right: given K
        (X1 - (X5 + X4)(1 - K) - X2 K) / (X1 - X3 - X2 + X4); optimal
        (X1 - X5 - X4) / (X1 - X3 - X5)."""
        x3, x4, x5 = self.inputs[2:5]
        out = []
        for lead, partner in self.sides():
            if self.mode[3] == 1:
                num, den = sub(sub(lead, x5), x4), sub(sub(lead, x3), x5)
            else:
                num = ratio_numerator(lead, partner, self.inputs, self.mode)
                den = add(sub(sub(lead, x3), partner), x4)
            out.append(sgl(div(num, den)))
        return out

    def numerators(self):
        """The numerators of Pr and Ps."""
        return [ratio_numerator(lead, partner, self.inputs, self.mode)
                for lead, partner in self.sides()]

    def each_statement(self):
        """How each of the four statements would end when run on its own (a
        ratio that fails leaves its weighted value undefined)."""
        x = self.inputs
        ends = {}
        for (p_name, e_name), (lead, partner) in zip((("Pr", "Er"), ("Ps", "Es")), self.sides()):
            try:
                p = sgl(ratio(lead, partner, x, self.mode))
                ends[p_name] = "ok"
            except Fault as fault:
                ends[p_name] = "stops %d" % fault.number
                continue
            try:
                sgl(weighted(p, lead, x[2]))
                ends[e_name] = "ok"
            except Fault as fault:
                ends[e_name] = "stops %d" % fault.number
        return ends


def float_literal_value(text):
    """The value of a C++ float literal's text (decimal or hex): the single
    nearest to it."""
    if "x" in text.lower():
        return sgl(Fraction(float.fromhex(text)))
    return sgl(Fraction(text))


RESULT_CASES = [RowCase(*c) for c in [
    ("given coefficient 0.5", "0.5", 1, ["-2.5", "4.1", "1.3", "0.7", "-3.2", "3.6", "-1.9"]),
    ("unit coefficient (K = 0.5, row 2)", "0.5", 2,
     ["-2.5", "4.1", "1.3", "0.7", "-3.2", "3.6", "-1.9"]),
    ("optimal (K = 0.5, row 4)", "0.5", 4, ["-2.5", "4.1", "1.3", "0.7", "-3.2", "3.6", "-1.9"]),
    ("K = 0 starts optimal", "0", 1, ["12.25", "-3.5", "7.75", "1.5", "2.5", "9.0", "0.25"]),
    ("K = 0, unit in row 3", "0", 3, ["12.25", "-3.5", "7.75", "1.5", "2.5", "9.0", "0.25"]),
    ("K = 1 is the unit coefficient", "1", 1,
     ["12.25", "-3.5", "7.75", "1.5", "2.5", "9.0", "0.25"]),
    ("K = -1 optimal in row 2", "-1", 2, ["0.3", "1.7", "-0.45", "2.2", "-1.05", "-0.8", "0.15"]),
    ("K = 0.3 is not exact", "0.3", 1, ["5.1", "2.3", "-0.7", "1.9", "0.4", "6.6", "3.3"]),
    ("K = 2.5", "2.5", 1, ["10.0", "3.0", "-4.0", "1.0", "2.0", "-6.0", "8.0"]),
    # 2^30 - 3*2^-32 needs 62 bits: kept by a 64-bit significand, lost by 53.
    ("the 64-bit significand keeps the numerator", "0.5", 1,
     ["1073741824", "2147483648", "-1073741824", "0x1p-30", "0x1p-31", "3.0", "5.0"]),
    # ((X1 - X3) - X2) + X4 cancels before X4 comes in; a grouping that adds
    # X4 = 2^-40 to one of the large terms first loses it and divides by zero.
    ("the denominator runs left to right", "0.5", 2,
     ["1073741824", "2147483648", "-1073741824", "0x1p-40", "1.0", "1.5", "2.5"]),
    # (X5 + X4)*(1 - K) = 2^-34 leaves 2^30 - 2^-34, exact in 64 bits; taking
    # X5 and X4 away one at a time rounds through 2^30 + 2^-10 and gives 0.
    ("the numerator sums X5 + X4 before it subtracts", "0.5", 1,
     ["1073741824", "2147483648", "-1073741824", "0x1p-9", "-0x1.fffffep-10", "3.0", "5.0"]),
    # X5 + X4 = 2^30 + 2^-40 rounds to 2^30, so the numerator is 0; the reduced
    # form X1 - X5 - X4, read left to right, would give -2^-40.
    ("optimal numerator: X1 - (X5 + X4), not X1 - X5 - X4", "0", 1,
     ["1073741824", "0.0", "-1.0", "0x1p-40", "1073741824", "3.0", "5.0"]),
]]
SIGNIFICAND_CASE = RESULT_CASES[9]
REDUCED_FORM_FAILS = RESULT_CASES[12]

# Rows in which the stored (single) ratio gives another weighted value than
# the unrounded one would; found with `search`.
ROUNDING_CASES = [RowCase(*c) for c in [
    ("optimal, both weighted values", "0", 1, ["9.8", "-2.0", "1.9", "4.9", "1.6", "-0.8", "-2.4"]),
    ("given coefficient 0.3, both weighted values", "0.3", 1,
     ["1.4", "0.2", "4.0", "-2.9", "-6.5", "1.0", "4.0"]),
    ("cancellation magnifies the stored ratio's rounding", "0", 1,
     ["-6.7", "8.9", "-3.7", "0.1", "0.0", "2.7", "-8.0"]),
]]

# Tiny results become denormal singles (or zero) without a stop.
UNDERFLOW_CASES = [RowCase(*c) for c in [
    ("denormal ratio", "0", 4, ["1e-30", "0.0", "-1e10", "0.0", "0.0", "2e-33", "0.0"]),
    ("ratio below the smallest denormal becomes zero", "-1", 1,
     ["1e-38", "0.0", "-1e20", "0.0", "0.0", "1e-30", "0.0"]),
]]

STOP_CASES = [RowCase(*c) for c in [
    ("zero denominator of Pr", "0", 1, ["5.0", "0.0", "2.0", "1.0", "3.0", "9.0", "0.0"]),
    ("0/0 in Pr", "0", 1, ["5.0", "0.0", "2.0", "2.0", "3.0", "9.0", "0.0"]),
    ("zero denominator of Ps", "0", 1, ["10.0", "0.0", "2.0", "1.0", "3.0", "5.0", "0.0"]),
    ("0/0 in Ps", "0.5", 1, ["10.0", "1.0", "2.0", "1.0", "3.0", "3.0", "2.0"]),
    ("both denominators zero: Ps is never reached", "0", 4,
     ["5.0", "0.0", "2.0", "1.0", "3.0", "5.0", "0.0"]),
    ("Pr fails although Ps would overflow", "0", 4,
     ["5.0", "0.0", "2.0", "-1e38", "3.0", "0x1.400002p+2", "0.0"]),
    ("Pr beyond single range", "0", 4, ["1e-40", "0.0", "0.0", "-1.0", "0.0", "2.0", "0.0"]),
    ("Ps beyond single range", "0", 4, ["2.0", "0.0", "0.0", "-1.0", "0.0", "1e-40", "0.0"]),
    ("Er beyond single range, and Es would be", "0", 4,
     ["0.0", "0.0", "3e38", "1.0", "-2.9e38", "5.0", "0.0"]),
    ("Ps fails before Er would overflow", "0", 4,
     ["0.0", "0.0", "3e38", "1.0", "-2.9e38", "0x1.e17b8p+122", "0.0"]),
    ("Es beyond single range", "0", 4, ["-2.9e38", "0.0", "3e38", "1.0", "-2.9e38", "0.0", "0.0"]),
]]
ZERO_OVER_ZERO_CASES = {"Pr": STOP_CASES[1], "Ps": STOP_CASES[3]}

CPP_INDENT = " " * 6


def cpp_float(value):
    """A single as the shortest exact C++ hex float literal."""
    if value == 0:
        return "0.0f"
    mantissa, exponent = float(value).hex().split("p")  # exact: a single is a double
    return "%sp%sf" % (mantissa.rstrip("0").rstrip("."), exponent)


def cpp_literal(text):
    """A number's text as a C++ float literal."""
    if not any(ch in text.lower() for ch in ".ex"):
        text += ".0"
    return text + "f"


def cpp_case_head(case):
    """The opening of one C++ table entry: name, K, row and the inputs, the
    inputs on a line of their own when one line would grow too long."""
    head = '%s{"%s", %s, %d,' % (CPP_INDENT, case.name, cpp_literal(case.k_text), case.row)
    inputs = "{{" + ", ".join(cpp_literal(t) for t in case.input_texts) + "}},"
    if len(head) + 1 + len(inputs) <= 100:
        return head + " " + inputs
    return "%s\n%s %s" % (head, CPP_INDENT, inputs)


def cpp_result_entry(case, with_unrounded=False):
    values = ", ".join(cpp_float(v) for v in case.results())
    entry = "%s\n%s {%s}" % (cpp_case_head(case), CPP_INDENT, values)
    if with_unrounded:
        entry += ",\n%s %s" % (CPP_INDENT, ", ".join(
            cpp_float(v) for v in case.weighted_from_unrounded_ratios()))
    return entry + "},"


def cpp_stop_entry(case):
    """The entry of a case that stops, with how each statement would end on
    its own; raises AssertionError for a case that does not stop."""
    try:
        case.results()
    except Stop as stop:
        alone = ", ".join("%s %s" % end for end in case.each_statement().items())
        return "%s// each statement on its own: %s\n%s\n%s \"%s\"}," % (
            CPP_INDENT, alone, cpp_case_head(case), CPP_INDENT,
            report_text(stop.number, stop.location))
    raise AssertionError(case.name + ": no stop")


def cpp_case_tables():
    """The unit test's tables of cases, with a title before each one."""
    return [
        ("name, K, row, X1 ... X7, {Pr, Er, Ps, Es}",
         [cpp_result_entry(c) for c in RESULT_CASES]),
        ("... and Er, Es as the unrounded ratios would give them",
         [cpp_result_entry(c, with_unrounded=True) for c in ROUNDING_CASES]),
        ("underflow", [cpp_result_entry(c) for c in UNDERFLOW_CASES]),
        ("stops", [cpp_stop_entry(c) for c in STOP_CASES]),
    ]


def search_rounding_cases(count=20000, seed=7):
    """Rows of one-decimal numbers in which the stored ratios give other
    weighted values than the unrounded ones would."""
    rng = random.Random(seed)
    found = []
    for _ in range(count):
        texts = ["%.1f" % (rng.randint(-100, 100) / 10) for _ in range(7)]
        case = RowCase("found", rng.choice(["0.5", "0", "0.3", "1"]), 1, texts)
        try:
            _, er, _, es = case.results()
        except Stop:
            continue
        if [er, es] != case.weighted_from_unrounded_ratios():
            found.append(case)
            if len(found) == 10:
                break
    return found


def main(argv):
    if argv[1:] == ["row-cases"]:
        for title, entries in cpp_case_tables():
            print("// " + title)
            print("\n".join(entries))
        return 0
    if argv[1:] == ["search"]:
        # K, X1 ... X7, then Er and Es each as stored and as from the unrounded ratio.
        for case in search_rounding_cases():
            _, er, _, es = case.results()
            er_unrounded, es_unrounded = case.weighted_from_unrounded_ratios()
            print(case.k_text, case.input_texts,
                  " ".join(cpp_float(v) for v in (er, er_unrounded, es, es_unrounded)))
        return 0
    print(__doc__.strip() + "\n\nusage: whist_model.py row-cases | search", file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
