#!/usr/bin/python3
"""What a screen reader says for the committed documents' formulas: exact Polish
readings for formulas of different structures, one equation a sentence.

Reads the committed RTF files only, so it needs neither node nor TeX.
"""

import os
import re
import sys
import unittest

sys.dont_write_bytecode = True
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TOOLS = os.path.join(ROOT, "resource", "content", "tools")
DOCUMENTS = os.path.join(ROOT, "resource", "content", "documents")
sys.path.insert(0, TOOLS)

import polish_reading  # noqa: E402
import rtfdoc          # noqa: E402

# (what it shows, topic, picture number in the topic, sentence number, the sentence)
READINGS = [
    ("product of two fractions, absolute value", "Elektrostatyka", 1, 1,
     "F równa się: jeden przez cztery pi epsilon zero epsilon r, razy moduł z q jeden q dwa, "
     "przez r kwadrat."),
    ("power of ten and a quotient of units", "Grawitacja", 1, 2,
     "G w przybliżeniu równa się 6,674 razy dziesięć do minus jedenastej, niuton razy metr "
     "kwadrat na kilogram kwadrat."),
    ("fraction subscript, logarithm of a number", "Fizyka współczesna", 10, 2,
     "T jedna druga równa się logarytm naturalny z dwóch przez lambda."),
    ("sum with a fraction at its end", "Ruch prostoliniowy", 2, 3,
     "x równa się x zero plus v zero t plus a t kwadrat przez dwa."),
    ("nested fraction", "Fizyka współczesna", 3, 2,
     "u równa się ułamek u prim plus v przez jeden plus u prim v przez c kwadrat koniec ułamka."),
    ("root of a difference", "Fizyka współczesna", 1, 1,
     "gamma równa się jeden przez pierwiastek z jednego minus v kwadrat przez c kwadrat "
     "koniec pierwiastka."),
    ("vectors and a cross product", "Pole magnetyczne", 1, 1,
     "wektor F równa się q wektor v razy wektorowo wektor B."),
    ("nuclides with mass and atomic numbers", "Fizyka współczesna", 9, 1,
     "alfa: iks o liczbie masowej A i atomowej zet, przechodzi w igrek o liczbie masowej A "
     "minus cztery i atomowej zet minus dwa, plus hel o liczbie masowej cztery i atomowej dwa."),
    ("an excited nucleus", "Fizyka współczesna", 9, 4,
     "gamma: iks z gwiazdką o liczbie masowej A i atomowej zet, przechodzi w iks o liczbie "
     "masowej A i atomowej zet, plus gamma."),
    ("integral with limits", "Termodynamika", 4, 1,
     "wu g równa się całka od V jeden do V dwa z p d V."),
    ("numeric fraction as an ordinal, bar", "Termodynamika", 8, 1,
     "E z kreską k równa się trzy drugie k B T."),
    ("degrees", "Optyka", 5, 4, "alfa B plus beta równa się dziewięćdziesiąt stopni."),
    ("sum over an index", "Ruch obrotowy", 3, 1, "I równa się suma po i m i r i kwadrat."),
    ("aligned rows", "Termodynamika", 2, 1, "T równa się stała: p V równa się stała."),
    ("labelled table cells", "Ruch obrotowy", 4, 2, "walec: jedna druga m R kwadrat."),
    ("chain of relations, unit per second", "Grawitacja", 4, 3,
     "v I równa się pierwiastek z G M przez R, równa się pierwiastek z g R, w przybliżeniu "
     "równa się 7,9 kilometr na sekundę."),
]

# (topic, picture number, how many equations it shows)
EQUATIONS = [("Hydrostatyka", 1, 7), ("Elektrostatyka", 1, 2), ("Stałe fizyczne", 2, 3),
             ("Optyka", 6, 3)]

_documents = {}


def reading(topic, picture):
    if topic not in _documents:
        with open(os.path.join(DOCUMENTS, topic + ".rtf"), "rb") as f:
            _documents[topic] = rtfdoc.read(f.read())
    return _documents[topic].pictures[picture - 1].properties.get(rtfdoc.READING, "")


def sentences(text):
    return re.split(r"(?<=\.) ", text)


class FormulaReadings(unittest.TestCase):
    def test_readings_of_formulas_of_each_structure(self):
        for what, topic, picture, sentence, expected in READINGS:
            with self.subTest(what, topic=topic, picture=picture):
                said = sentences(reading(topic, picture))
                self.assertGreaterEqual(len(said), sentence, said)
                self.assertEqual(said[sentence - 1], expected)

    def test_every_equation_ends_with_a_full_stop(self):
        for topic, picture, count in EQUATIONS:
            with self.subTest(topic=topic, picture=picture):
                text = reading(topic, picture)
                self.assertEqual(len(sentences(text)), count, text)
                self.assertTrue(all(s.endswith(".") for s in sentences(text)), text)


class MalformedMathML(unittest.TestCase):
    """A broken formula stops the generator with a clear error, never a stray exception."""

    CASES = [
        ("not XML", "<math><mi>x</mi>"),
        ("another root", '<mrow xmlns="http://www.w3.org/1998/Math/MathML"><mi>x</mi></mrow>'),
        ("power without its exponent", "<math><msup><mi>x</mi></msup></math>"),
        ("fraction without its denominator", "<math><mfrac><mn>1</mn></mfrac></math>"),
        ("nuclide without prescripts", "<math><mmultiscripts><mi>X</mi></mmultiscripts></math>"),
        ("element with no reading", "<math><menclose><mi>x</mi></menclose></math>"),
        ("nesting without end", "<math>" + "<mrow><mi>x</mi>" * 5000 + "</mrow>" * 5000 + "</math>"),
    ]

    def test_each_is_a_reading_error(self):
        for what, mathml in self.CASES:
            with self.subTest(what):
                mathml = mathml.replace("<math>", '<math xmlns="http://www.w3.org/1998/Math/MathML">')
                with self.assertRaises(polish_reading.ReadingError):
                    polish_reading.read(mathml)


if __name__ == "__main__":
    unittest.main()
