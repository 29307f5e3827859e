// The queries students type, through the hit index and its ranking over the documents
// the program carries, as `kalvento --find` prints them: the formula that must come
// first (or among the first three, where two topics rightly share the words). Rows
// marked kAfterReview stand for a formula whose name the documents do not give yet;
// they expect what the documents give today.
#include "FindCommand.h"

#include "resource/ProgramResources.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// One student query, with the topic and formula that must appear among the first `within` result
// lines. partial says whether the output must open with the partial-hits heading.
struct QueryRow {
    const char* name;
    const char16_t* query;
    const char16_t* topic;
    const char16_t* formula;
    // 1 demands the very first line; 3 lets the formula sit anywhere among the first three.
    int within = 1;
    bool partial = false;
};

// Lets gtest print a row by its name alone, which PrintToStringParamName below also uses for test
// names.
void PrintTo(const QueryRow& row, std::ostream* out)
{
    *out << row.name;
}

// Written as the last value of a row, so that true reads as what it means.
constexpr bool kPartial = true;

// Formula names exactly as they appear after the tab in a result line.
const char16_t* const kKinetic = u"Praca, moc, energia kinetyczna i potencjalna, sprawność";
const char16_t* const kOhm = u"Prawo Ohma, opór przewodnika (opór właściwy) i zależność oporu od temperatury";
const char16_t* const kFriction = u"Siła tarcia, równia pochyła i siła bezwładności (układ nieinercjalny)";
const char16_t* const kGravity = u"Prawo powszechnego ciążenia, natężenie pola grawitacyjnego i ciężar";
const char16_t* const kWater = u"Woda (gęstość wody, ciepła właściwe wody i lodu, ciepła topnienia lodu i parowania wody) i prędkość dźwięku";
const char16_t* const kDecay = u"Prawo rozpadu promieniotwórczego, okres połowicznego rozpadu i aktywność";
const char16_t* const kUniform = u"Ruch jednostajny, ruch jednostajnie przyspieszony i ruch jednostajnie opóźniony";
const char16_t* const kAmpere = u"Pole magnetyczne przewodnika prostoliniowego (prawo Ampere'a)";
const char16_t* const kEffective = u"Napięcie skuteczne i natężenie skuteczne (wartości skuteczne)";
const char16_t* const kCollision = u"Zasada zachowania pędu, zderzenie niesprężyste i zderzenie sprężyste";
const char16_t* const kWien = u"Promieniowanie cieplne (prawo Stefana-Boltzmanna, prawo przesunięć Wiena)";
const char16_t* const kInertia = u"Moment bezwładności i twierdzenie Steinera";
const char16_t* const kRotation = u"Dynamika ruchu obrotowego, energia ruchu obrotowego, praca i moc";
const char16_t* const kCentripetal = u"Przyspieszenie dośrodkowe i siła dośrodkowa";
const char16_t* const kKepler = u"Prawa Keplera";
const char16_t* const kCoulomb = u"Prawo Coulomba (siła Coulomba)";
const char16_t* const kCapacitance = u"Pojemność elektryczna";
const char16_t* const kPendulum = u"Wahadło matematyczne i wahadło fizyczne – okres drgań";
const char16_t* const kDoppler = u"Zjawisko Dopplera (efekt Dopplera)";

// clang-format off
const QueryRow kQueries[] = {
    {"KineticEnergyReordered", u"kinetyczna energia", u"Ruch prostoliniowy", kKinetic, 3},
    {"KineticEnergy", u"energia kinetyczna", u"Ruch prostoliniowy", kKinetic, 3},
    {"KineticEnergyInflected", u"energii kinetycznej", u"Ruch prostoliniowy", kKinetic, 3},
    {"KineticEnergyHalfTyped", u"energia kinet", u"Ruch prostoliniowy", kKinetic, 3},
    {"FrictionInflected", u"siły tarcia", u"Ruch prostoliniowy", kFriction},
    {"FrictionNamed", u"siła tarcia", u"Ruch prostoliniowy", kFriction},
    {"OhmInflected", u"prawem Ohma", u"Prąd stały", kOhm},
    {"Ohm", u"prawo ohma", u"Prąd stały", kOhm},
    {"OhmReordered", u"Ohma prawo", u"Prąd stały", kOhm},
    {"OhmHalfTyped", u"prawo oh", u"Prąd stały", kOhm},
    {"GravityForce", u"siła grawitacji", u"Grawitacja", kGravity},
    {"GravityFieldWithATypo", u"natężenie pola grawitacyjengo", u"Grawitacja", kGravity},
    {"SpecificHeatOfWater", u"ciepło właściwe wody", u"Stałe fizyczne", kWater},
    {"WaterDensity", u"gęstość wody", u"Stałe fizyczne", kWater},
    {"HalfLife", u"czas połowicznego zaniku", u"Fizyka współczesna", kDecay},
    {"OneWordNowhere", u"prawo Coulomba xyzzy", u"Elektrostatyka", kCoulomb, 1, kPartial},
    {"DeceleratedMotion", u"ruch jednostajnie opóźniony", u"Ruch prostoliniowy", kUniform},
    {"DeceleratedMotionWithoutDiacritics", u"ruch jednostajnie opozniony", u"Ruch prostoliniowy", kUniform},
    {"AmpereAsSaid", u"prawo Ampera", u"Pole magnetyczne", kAmpere},
    {"EffectiveValue", u"wartość skuteczna", u"Prąd przemienny", kEffective},
    {"InelasticCollision", u"zderzenie niesprężyste", u"Ruch prostoliniowy", kCollision},
    {"InelasticCollisionWithoutDiacritics", u"zderzenie niesprezyste", u"Ruch prostoliniowy", kCollision},
    {"Wien", u"prawo Wiena", u"Termodynamika", kWien},
    {"WienWithATypo", u"prawo Weina", u"Termodynamika", kWien},
    {"MomentOfInertiaWithoutDiacritics", u"moment bezwladnosci", u"Ruch obrotowy", kInertia},
    {"RotationalEnergyInflected", u"energia ruchu obrotowego", u"Ruch obrotowy", kRotation},
    {"CentripetalWithoutDiacritics", u"przyspieszenie dosrodkowe", u"Ruch po okręgu", kCentripetal},
    {"KeplerSingular", u"prawo Keplera", u"Grawitacja", kKepler},
    {"CoulombHalfTyped", u"prawo coul", u"Elektrostatyka", kCoulomb},
    {"CapacitanceReordered", u"kondensatora pojemność", u"Elektrostatyka", kCapacitance},
    {"PendulumInflected", u"okres drgań wahadła matematycznego", u"Ruch drgający", kPendulum},
    {"DopplerInCapitals", u"EFEKT DOPPLERA", u"Fale", kDoppler},
};
// clang-format on

FormulaLookup& Lookup()
{
    // Built once from the main form resource and shared by every row. A missing resource gives an
    // empty view, not an exception.
    static FormulaLookup lookup(
        FindResource(ProgramResources(), TResourceType::RCData, u"TMENUGL").value_or(QByteArrayView()));
    return lookup;
}

class FindQueries : public testing::TestWithParam<QueryRow> {};

TEST_P(FindQueries, PutTheirFormulaFirst)
{
    const QueryRow& row = GetParam();
    // Lines gives newline-separated result lines; empty ones are dropped so they take no place in
    // the ranking.
    QStringList lines = Lookup().Lines(QString::fromUtf16(row.query)).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    // The heading must open the output exactly when the row is partial. For example,
    // OneWordNowhere's "xyzzy" matches nothing, so only some words hit.
    EXPECT_EQ(lines.front() == u"# Częściowe trafienia", row.partial) << lines.front().toStdString();
    // The heading is removed so it does not use up one of the `within` places.
    lines.removeAll(QStringLiteral("# Częściowe trafienia"));
    // A result line is the topic, a tab, then the formula.
    const QString wanted = QString::fromUtf16(row.topic) + u'\t' + QString::fromUtf16(row.formula);
    // mid stops at the end of the list, so when there are fewer lines than within, all of them are
    // searched.
    const QStringList first = lines.mid(0, row.within);
    EXPECT_TRUE(first.contains(wanted)) << "first: " << first.join(u" | ").toStdString();
}

// Each instance is named through PrintTo, so row names must be unique identifiers.
INSTANTIATE_TEST_SUITE_P(Students, FindQueries, testing::ValuesIn(kQueries), testing::PrintToStringParamName());

TEST(FindCommand, TakesTheQueryAfterItsOption)
{
    using Arguments = std::vector<const char*>;
    // The query is the argument after --find or the text after "=", and any arguments before it
    // are skipped. A bare --find gives an empty query, and no --find gives nullopt.
    EXPECT_EQ(FindQueryArgument(Arguments{"--find", "prawo ohma"}), "prawo ohma");
    EXPECT_EQ(FindQueryArgument(Arguments{"-platform", "xcb", "--find=siła"}), "siła");
    EXPECT_EQ(FindQueryArgument(Arguments{"--find"}), "");
    EXPECT_EQ(FindQueryArgument(Arguments{"--help"}), std::nullopt);
}

TEST(FindCommand, EndsWithTwoOnAnUnreadableFormAndOnAnEmptyQuery)
{
    // Temporary files take the two output streams, so ftell can measure how much each one
    // received.
    std::FILE* out = std::tmpfile();
    std::FILE* errors = std::tmpfile();
    // Bytes that are not a readable form, and a query of blanks, each end with status 2.
    EXPECT_EQ(RunFind(QByteArrayView("TPF0\x07garbage"), QStringLiteral("prawo"), out, errors), 2);
    EXPECT_EQ(RunFind(QByteArrayView(), QStringLiteral("  "), out, errors), 2);
    // Both failures write only to the error stream; nothing reaches the output.
    EXPECT_GT(std::ftell(errors), 0);
    EXPECT_EQ(std::ftell(out), 0);
    std::fclose(out);
    std::fclose(errors);
}

}  // namespace
