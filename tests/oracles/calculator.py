"""Golden vectors for the popup calculator: random key sequences and, after
each key, the display the calculator must show.

The calculator works on the value read back from its display, so this model
keeps the display as text, as the control does. Every result is computed by
bc at scale 50 from the values read back from the displayed texts (and the
memory, a sum of displayed values), then rounded to 15 significant digits and
written in the general format (plain for decimal exponents -4..15, else
d.dddE<exp>). A key whose result lies within 1e-3 of a rounding tie, or
outside 1e-300..1e300, ends its sequence before it.

Lines: one sequence each, tokens KEY=DISPLAY separated by blanks. Keys: the
digits, "." "+" "-" "*" "/" "%" "=", "sqrt", "inv" (1/x), "sign" (+/-),
"CE", "back", "MS", "M+", "MR". DISPLAY is "Error" or the expected number.
"""

import random
import subprocess
from decimal import ROUND_FLOOR, ROUND_HALF_EVEN, Decimal, InvalidOperation, getcontext

getcontext().prec = 120
PRECISION = 15
SEQUENCES = 160


class Skip(Exception):
    pass


def bc(expression):
    out = subprocess.run(
        ["bc", "-l"],
        input="scale=50\n" + expression + "\n",
        capture_output=True,
        text=True,
        env={"BC_LINE_LENGTH": "0"},
        check=True,
    ).stdout.strip()
    return Decimal(out)


def operand(value):
    text = format(value, "f")
    return "(" + text + ")" if text.startswith("-") else text


def rounded(exact):
    """The exact value rounded to 15 significant digits, refusing ties."""
    if exact == 0:
        return Decimal(0)
    if not Decimal("1e-300") < abs(exact) < Decimal("1e300"):
        raise Skip()
    shift = PRECISION - 1 - exact.adjusted()
    scaled = abs(exact).scaleb(shift)
    fraction = scaled - scaled.to_integral_value(rounding=ROUND_FLOOR)
    if abs(fraction - Decimal("0.5")) < Decimal("0.001"):
        raise Skip()
    return exact.quantize(Decimal(1).scaleb(-shift), rounding=ROUND_HALF_EVEN)


def general_text(value):
    """The display text of a rounded value (general format, 15 digits)."""
    if value == 0:
        return "0"
    sign, digits, exponent = value.normalize().as_tuple()
    digits = "".join(map(str, digits))
    point = len(digits) + exponent
    text = "-" if sign else ""
    if point > PRECISION or point < -4:
        text += digits[0]
        if len(digits) > 1:
            text += "." + digits[1:]
        return text + "E" + str(point - 1)
    if point <= 0:
        return text + "0." + "0" * -point + digits
    if point >= len(digits):
        return text + digits + "0" * (point - len(digits))
    return text + digits[:point] + "." + digits[point:]


class Calculator:
    def __init__(self):
        self.text = "0"
        self.state = "awaiting"
        self.pending = "="
        self.first = Decimal(0)
        self.memory = Decimal(0)

    def value(self):
        if self.state == "error":
            return Decimal(0)
        try:
            return Decimal(self.text.strip() or "0")
        except InvalidOperation:
            return Decimal(0)

    def show(self, exact):
        self.text = general_text(rounded(exact))

    def error(self):
        self.state = "error"
        self.text = "Error"

    def start_operand(self):
        if self.state == "awaiting":
            self.state = "entered"
            self.text = "0"

    def appends_to_exponent(self):
        return self.state == "entered" and "E" in self.text

    def press(self, key):
        if self.state == "error" and key != "CE":
            return self.error()
        if key.isdigit():
            self.start_operand()
            text = "" if self.text == "0" else self.text
            sign = text.find("-") + 1
            if len(text) < PRECISION + sign:
                self.text = text + key
            else:
                self.text = text or "0"
        elif key == ".":
            self.start_operand()
            if "." not in self.text:
                self.text += "."
        elif key == "back":
            self.start_operand()
            if len(self.text) <= 1 or (len(self.text) == 2 and self.text[0] == "-"):
                self.text = "0"
            else:
                self.text = self.text[:-1]
        elif key == "CE":
            self.state = "awaiting"
            self.text = "0"
            self.pending = "="
        elif key == "sign":
            self.show(-self.value())
        elif key in ("sqrt", "inv"):
            x = self.value()
            self.state = "entered" if self.pending in "/*-+" else "awaiting"
            if (x < 0) if key == "sqrt" else (x == 0):
                self.error()
            else:
                self.show(bc("sqrt(" + operand(x) + ")") if key == "sqrt" else bc("1/" + operand(x)))
        elif key in ("MS", "M+"):
            self.state = "awaiting"
            self.memory = self.value() if key == "MS" else self.memory + self.value()
        elif key == "MR":
            self.state = "awaiting"
            self.start_operand()
            self.show(self.memory)
        else:
            self.operator(key)

    def operator(self, key):
        if self.state == "entered":
            self.state = "awaiting"
            x = self.value()
            if key == "%":
                if self.pending in "/*":
                    x = bc(operand(x) + "/100")
                elif self.pending in "-+":
                    x = bc(operand(self.first) + "*" + operand(x) + "/100")
            a, b = operand(self.first), operand(x)
            if self.pending == "/":
                if x == 0:
                    self.error()
                else:
                    self.show(bc(a + "/" + b))
            elif self.pending in "*-+":
                self.show(bc(a + self.pending + b))
        self.pending = key
        self.first = self.value()


KEYS = (
    [str(d) for d in range(10)] * 4
    + ["."] * 2
    + ["+", "-", "*", "/"] * 2
    + ["="] * 3
    + ["%", "sqrt", "inv", "sign", "sign", "CE", "back", "back", "MS", "M+", "MR"]
)
TEXT_KEYS = set("0123456789") | {".", "back"}


def sequence(rng):
    calc = Calculator()
    tokens = []
    for _ in range(rng.randint(10, 22)):
        key = rng.choice(KEYS)
        if key in TEXT_KEYS and calc.appends_to_exponent():
            continue
        saved = (calc.text, calc.state, calc.pending, calc.first, calc.memory)
        try:
            calc.press(key)
        except Skip:
            calc.text, calc.state, calc.pending, calc.first, calc.memory = saved
            break
        tokens.append(key + "=" + calc.text)
    return " ".join(tokens)


def main():
    rng = random.Random(4117)
    print("# " + __doc__.strip().splitlines()[0])
    for _ in range(SEQUENCES):
        line = sequence(rng)
        if line:
            print(line)


main()
