"""The Polish words of the formula readings: what each symbol, unit and number is called.

polish_reading.py builds readings out of these; the tables hold only words, so a better
name for a symbol is a change here and nowhere else.
"""

# Bare letters a Polish voice would take for a word (w, z: prepositions) or a vowel.
LETTERS = {"w": "wu", "W": "wu", "z": "zet", "Z": "zet", "y": "igrek", "Y": "igrek", "j": "jot"}

GREEK = {
    "α": "alfa", "β": "beta", "γ": "gamma", "Γ": "gamma", "δ": "delta", "Δ": "delta",
    "ε": "epsilon", "ϵ": "epsilon", "ζ": "dzeta", "η": "eta", "θ": "theta", "ϑ": "theta",
    "κ": "kappa", "λ": "lambda", "Λ": "lambda", "μ": "mi", "ν": "ni", "ξ": "ksi", "π": "pi",
    "Π": "pi", "ρ": "ro", "σ": "sigma", "Σ": "sigma", "τ": "tau", "φ": "fi", "ϕ": "fi",
    "Φ": "fi", "χ": "chi", "ψ": "psi", "Ψ": "psi", "ω": "omega", "Ω": "omega",
}

SYMBOLS = {"ℏ": "h kreślone", "ℰ": "E pisane", "∞": "nieskończoność", "…": "i tak dalej"}

# Relations, read between the two sides of an equation.
RELATIONS = {
    "=": "równa się", "≈": "w przybliżeniu równa się", "≥": "jest większe lub równe",
    "≤": "jest mniejsze lub równe", "≳": "jest rzędu co najmniej", "→": "przechodzi w",
    "⇒": "stąd",
}

OPERATORS = {"+": "plus", "−": "minus", "-": "minus", "±": "plus minus", "∓": "minus plus",
             "⋅": "razy", "·": "razy", "×": "razy wektorowo", "/": "przez", "…": "i tak dalej",
             "∑": "suma", "∫": "całka", "∮": "całka okrężna"}

# Units in the nominative, as they follow a number.
UNITS = {
    "m": "metr", "cm": "centymetr", "dm": "decymetr", "km": "kilometr", "kg": "kilogram",
    "g": "gram", "s": "sekunda", "N": "niuton", "J": "dżul", "kJ": "kilodżul", "W": "wat",
    "C": "kulomb", "V": "wolt", "A": "amper", "Ω": "om", "F": "farad", "T": "tesla",
    "Wb": "weber", "H": "henr", "Pa": "paskal", "K": "kelwin", "mol": "mol",
    "eV": "elektronowolt", "MeV": "megaelektronowolt", "D": "dioptria", "dB": "decybel",
    "Hz": "herc", "u": "u", "au": "jednostka astronomiczna", "ly": "rok świetlny",
    "pc": "parsek", "Mpc": "megaparsek",
}
# After "na" (per) a feminine unit takes the accusative: "kilometr na sekundę".
PER_UNIT = {"sekunda": "sekundę", "dioptria": "dioptrię"}

# d [pc], p ['']: the unit a quantity is given in, after "w".
BRACKET_UNITS = {"parsek": "parsekach", "bis": "sekundach łuku"}

FUNCTIONS = {"sin": "sinus", "cos": "cosinus", "tg": "tangens", "ctg": "cotangens",
             "ln": "logarytm naturalny z", "log": "logarytm dziesiętny z", "exp": "e do potęgi"}

# Upright words that are neither units nor functions.
WORDS = {"const": "stała", "max": "maks", "min": "min"}

# The abbreviations of our subscripts and the labels of rows, spelled out.
TEXTS = {"wewn": "wewnątrz", "gr": "graniczna", "sk": "skuteczne", "śr": "średnia",
         "śr.kw": "średnia kwadratowa", "wzn": "wznoszenia", "zan": "zanurzone",
         "dźw": "dźwięku", "rez": "rezonansowa", "wyp": "wypadkowa", "I:": "pierwsza:",
         "II:": "druga:", "III:": "trzecia:"}

# Nuclides by the symbol under their mass and atomic numbers.
ELEMENTS = {"He": "hel", "X": "iks", "Y": "igrek", "e": "e", "n": "neutron", "p": "proton"}

ONES = ["zero", "jeden", "dwa", "trzy", "cztery", "pięć", "sześć", "siedem", "osiem",
        "dziewięć", "dziesięć", "jedenaście", "dwanaście", "trzynaście", "czternaście",
        "piętnaście", "szesnaście", "siedemnaście", "osiemnaście", "dziewiętnaście"]
TENS = ["", "", "dwadzieścia", "trzydzieści", "czterdzieści", "pięćdziesiąt",
        "sześćdziesiąt", "siedemdziesiąt", "osiemdziesiąt", "dziewięćdziesiąt"]
HUNDREDS = ["", "sto", "dwieście", "trzysta", "czterysta", "pięćset", "sześćset",
            "siedemset", "osiemset", "dziewięćset"]
# After "z" (of): "logarytm naturalny z dwóch", "pierwiastek z jednego minus ...".
GENITIVE = {"jeden": "jednego", "dwa": "dwóch", "trzy": "trzech", "cztery": "czterech",
            "pięć": "pięciu", "sześć": "sześciu", "siedem": "siedmiu", "osiem": "ośmiu",
            "dziewięć": "dziewięciu", "dziesięć": "dziesięciu"}
# The numerator of a fraction read with an ordinal: "jedna druga", "dwie trzecie".
FEMININE = ["", "jedna", "dwie", "trzy", "cztery"]

# Stems of the feminine ordinals: "jedenast" + "ej", "drug" + "iej".
_ORDINAL_ONES = ["", "pierwsz", "drug", "trzeci", "czwart", "piąt", "szóst", "siódm", "ósm",
                 "dziewiąt", "dziesiąt", "jedenast", "dwunast", "trzynast", "czternast",
                 "piętnast", "szesnast", "siedemnast", "osiemnast", "dziewiętnast"]
_ORDINAL_TENS = ["", "", "dwudziest", "trzydziest", "czterdziest", "pięćdziesiąt",
                 "sześćdziesiąt", "siedemdziesiąt", "osiemdziesiąt", "dziewięćdziesiąt"]
_ENDINGS = {"gen": "ej", "nom": "a", "plural": "e"}


def cardinal(n):
    """Polish words for 0 <= n < 1000."""
    if not 0 <= n < 1000:
        raise ValueError("no words for %d" % n)
    if n < 20:
        return ONES[n]
    if n < 100:
        return TENS[n // 10] + ("" if n % 10 == 0 else " " + ONES[n % 10])
    rest = n % 100
    return HUNDREDS[n // 100] + ("" if rest == 0 else " " + cardinal(rest))


def ordinal(n, case):
    """Feminine ordinal of 1 <= n < 100 in the genitive ("gen": do minus jedenastej), the
    nominative ("nom": jedna druga) or the nominative plural ("plural": dwie trzecie)."""
    if not 1 <= n < 100:
        raise ValueError("no ordinal for %d" % n)
    stems = [_ORDINAL_ONES[n]] if n < 20 else \
        [_ORDINAL_TENS[n // 10]] + ([_ORDINAL_ONES[n % 10]] if n % 10 else [])
    ending = _ENDINGS[case]
    # after g and k the ending softens: drugiej, drugie
    return " ".join(s + ("i" + ending if s.endswith(("g", "k")) and case != "nom" else ending)
                    for s in stems)
