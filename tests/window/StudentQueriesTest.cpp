// Words students type, each through the search button as the program runs it, over the
// documents the program really carries: the topic that must open and the formula whose
// entry (its name, captions and pictures) holds the selected occurrence. The first
// topic in list order wins, so a topic must not use a phrase whose home is a later one.
#include "MainWindowFixture.h"

#include "platform/core/Windows1250.h"

namespace {

// One student query and what it must produce. Each test instance goes through all of kQueries and
// keeps only the rows whose topic equals its parameter, so a row may sit anywhere in the array.
// Its place still sets the order of searches within that topic's test. The window is not reset
// between rows, so that order decides which topic is already open when each search starts.
struct Query {
    // Typed verbatim into the search field. The selection must be exactly as long as this string
    // in UTF-16 units. The selected text is compared with it only after both pass through
    // LowerWindows1250, so the document's text may differ from the query in letter case, as with
    // "prawo Coulomba" against a heading that reads "Prawo Coulomba".
    const char16_t* query;
    // Must equal, character for character and with the same diacritics, one of the values given to
    // INSTANTIATE_TEST_SUITE_P below. A row whose topic matches none of them runs in no test at
    // all. The string is checked against both the selected menu item's caption and the title's
    // caption.
    const char16_t* topic;
    // Compared with the whole line that EntryAt returns for the selection start, so it must match
    // that line of the document exactly, punctuation and dashes included, not just a part of it.
    const char16_t* formula;
};

// clang-format off
const Query kQueries[] = {
    {u"prawo Coulomba", u"Elektrostatyka", u"Prawo Coulomba (siła Coulomba)"},
    {u"siła Coulomba", u"Elektrostatyka", u"Prawo Coulomba (siła Coulomba)"},
    {u"natężenie pola elektrycznego", u"Elektrostatyka", u"Natężenie pola elektrycznego"},
    {u"potencjał elektryczny", u"Elektrostatyka", u"Potencjał elektryczny i energia potencjalna ładunku"},
    {u"napięcie elektryczne", u"Elektrostatyka", u"Napięcie elektryczne i praca w polu elektrycznym"},
    {u"prawo Gaussa", u"Elektrostatyka", u"Prawo Gaussa i strumień pola elektrycznego"},
    {u"kondensator płaski", u"Elektrostatyka", u"Kondensator płaski i dielektryk"},
    {u"pojemność kondensatora", u"Elektrostatyka", u"Kondensator płaski i dielektryk"},
    {u"energia kondensatora", u"Elektrostatyka", u"Energia kondensatora"},
    {u"łączenie kondensatorów", u"Elektrostatyka", u"Łączenie kondensatorów: szeregowe i równoległe"},
    {u"dipol elektryczny", u"Elektrostatyka", u"Dipol elektryczny"},
    {u"odchylenie wiązki", u"Elektrostatyka", u"Ruch cząstki naładowanej w polu elektrycznym (odchylenie wiązki)"},

    {u"długość fali", u"Fale", u"Długość fali, prędkość fali i równanie fali"},
    {u"równanie fali", u"Fale", u"Długość fali, prędkość fali i równanie fali"},
    {u"zjawisko Dopplera", u"Fale", u"Zjawisko Dopplera (efekt Dopplera)"},
    {u"efekt Dopplera", u"Fale", u"Zjawisko Dopplera (efekt Dopplera)"},
    {u"interferencja fal", u"Fale", u"Interferencja fal i siatka dyfrakcyjna"},
    {u"siatka dyfrakcyjna", u"Fale", u"Interferencja fal i siatka dyfrakcyjna"},
    {u"fala stojąca", u"Fale", u"Fala stojąca, drgania struny i piszczałki"},
    {u"piszczałka", u"Fale", u"Fala stojąca, drgania struny i piszczałki"},
    {u"natężenie dźwięku", u"Fale", u"Natężenie dźwięku i poziom natężenia dźwięku (decybele)"},
    {u"decybel", u"Fale", u"Natężenie dźwięku i poziom natężenia dźwięku (decybele)"},

    {u"dylatacja czasu", u"Fizyka współczesna", u"Dylatacja czasu i skrócenie długości (skrócenie Lorentza)"},
    {u"skrócenie długości", u"Fizyka współczesna", u"Dylatacja czasu i skrócenie długości (skrócenie Lorentza)"},
    {u"równoważność masy i energii", u"Fizyka współczesna", u"Równoważność masy i energii (E = mc2), energia i pęd relatywistyczny"},
    {u"energia spoczynkowa", u"Fizyka współczesna", u"Równoważność masy i energii (E = mc2), energia i pęd relatywistyczny"},
    {u"składanie prędkości", u"Fizyka współczesna", u"Związek energii z pędem i relatywistyczne składanie prędkości"},
    {u"energia fotonu", u"Fizyka współczesna", u"Energia fotonu, pęd fotonu i zjawisko Comptona (efekt Comptona)"},
    {u"zjawisko Comptona", u"Fizyka współczesna", u"Energia fotonu, pęd fotonu i zjawisko Comptona (efekt Comptona)"},
    {u"zjawisko fotoelektryczne", u"Fizyka współczesna", u"Zjawisko fotoelektryczne (efekt fotoelektryczny, wzór Einsteina) i promieniowanie rentgenowskie"},
    {u"efekt fotoelektryczny", u"Fizyka współczesna", u"Zjawisko fotoelektryczne (efekt fotoelektryczny, wzór Einsteina) i promieniowanie rentgenowskie"},
    {u"praca wyjścia", u"Fizyka współczesna", u"Zjawisko fotoelektryczne (efekt fotoelektryczny, wzór Einsteina) i promieniowanie rentgenowskie"},
    {u"promieniowanie rentgenowskie", u"Fizyka współczesna", u"Zjawisko fotoelektryczne (efekt fotoelektryczny, wzór Einsteina) i promieniowanie rentgenowskie"},
    {u"fale de Broglie'a", u"Fizyka współczesna", u"Fale de Broglie'a (fale materii) i zasada nieoznaczoności Heisenberga"},
    {u"zasada nieoznaczoności", u"Fizyka współczesna", u"Fale de Broglie'a (fale materii) i zasada nieoznaczoności Heisenberga"},
    {u"model Bohra", u"Fizyka współczesna", u"Model Bohra atomu wodoru"},
    {u"promień Bohra", u"Fizyka współczesna", u"Model Bohra atomu wodoru"},
    {u"wzór Rydberga", u"Fizyka współczesna", u"Wzór Rydberga (serie widmowe wodoru)"},
    {u"seria Balmera", u"Fizyka współczesna", u"Wzór Rydberga (serie widmowe wodoru)"},
    {u"stała Rydberga", u"Fizyka współczesna", u"Wzór Rydberga (serie widmowe wodoru)"},
    {u"rozpad promieniotwórczy", u"Fizyka współczesna", u"Rozpad promieniotwórczy: rozpad alfa, rozpad beta minus, rozpad beta plus i przemiana gamma"},
    {u"okres połowicznego rozpadu", u"Fizyka współczesna", u"Prawo rozpadu promieniotwórczego, okres połowicznego rozpadu i aktywność"},
    {u"czas połowicznego rozpadu", u"Fizyka współczesna", u"Prawo rozpadu promieniotwórczego, okres połowicznego rozpadu i aktywność"},
    {u"czas połowicznego zaniku", u"Fizyka współczesna", u"Prawo rozpadu promieniotwórczego, okres połowicznego rozpadu i aktywność"},
    {u"rozpad alfa", u"Fizyka współczesna", u"Rozpad promieniotwórczy: rozpad alfa, rozpad beta minus, rozpad beta plus i przemiana gamma"},
    {u"rozpad beta", u"Fizyka współczesna", u"Rozpad promieniotwórczy: rozpad alfa, rozpad beta minus, rozpad beta plus i przemiana gamma"},
    {u"antyneutrino", u"Fizyka współczesna", u"Rozpad promieniotwórczy: rozpad alfa, rozpad beta minus, rozpad beta plus i przemiana gamma"},
    {u"przemiana gamma", u"Fizyka współczesna", u"Rozpad promieniotwórczy: rozpad alfa, rozpad beta minus, rozpad beta plus i przemiana gamma"},
    {u"promieniowanie gamma", u"Fizyka współczesna", u"Rozpad promieniotwórczy: rozpad alfa, rozpad beta minus, rozpad beta plus i przemiana gamma"},
    {u"defekt masy", u"Fizyka współczesna", u"Defekt masy (deficyt masy) i energia wiązania jądra"},
    {u"energia wiązania", u"Fizyka współczesna", u"Defekt masy (deficyt masy) i energia wiązania jądra"},
    {u"stała Plancka", u"Fizyka współczesna", u"Energia fotonu, pęd fotonu i zjawisko Comptona (efekt Comptona)"},

    {u"prawo powszechnego ciążenia", u"Grawitacja", u"Prawo powszechnego ciążenia, natężenie pola grawitacyjnego i ciężar"},
    {u"natężenie pola grawitacyjnego", u"Grawitacja", u"Prawo powszechnego ciążenia, natężenie pola grawitacyjnego i ciężar"},
    {u"przyspieszenie grawitacyjne", u"Grawitacja", u"Prawo powszechnego ciążenia, natężenie pola grawitacyjnego i ciężar"},
    {u"na głębokości", u"Grawitacja", u"Przyspieszenie grawitacyjne na wysokości h i na głębokości d"},
    {u"energia potencjalna grawitacji", u"Grawitacja", u"Energia potencjalna grawitacji i potencjał grawitacyjny"},
    {u"pierwsza prędkość kosmiczna", u"Grawitacja", u"Prędkość orbitalna, pierwsza prędkość kosmiczna i druga prędkość kosmiczna (prędkość ucieczki)"},
    {u"druga prędkość kosmiczna", u"Grawitacja", u"Prędkość orbitalna, pierwsza prędkość kosmiczna i druga prędkość kosmiczna (prędkość ucieczki)"},
    {u"prędkość ucieczki", u"Grawitacja", u"Prędkość orbitalna, pierwsza prędkość kosmiczna i druga prędkość kosmiczna (prędkość ucieczki)"},
    {u"prawa Keplera", u"Grawitacja", u"Prawa Keplera"},
    {u"III prawo Keplera", u"Grawitacja", u"Prawa Keplera"},
    {u"trzecie prawo Keplera", u"Grawitacja", u"Prawa Keplera"},
    {u"prawo Hubble'a", u"Grawitacja", u"Prawo Hubble'a i paralaksa (odległości gwiazd i galaktyk)"},
    {u"paralaksa", u"Grawitacja", u"Prawo Hubble'a i paralaksa (odległości gwiazd i galaktyk)"},
    {u"stała Hubble'a", u"Grawitacja", u"Prawo Hubble'a i paralaksa (odległości gwiazd i galaktyk)"},
    {u"ciężar", u"Grawitacja", u"Prawo powszechnego ciążenia, natężenie pola grawitacyjnego i ciężar"},
    {u"stała grawitacji", u"Grawitacja", u"Prawo powszechnego ciążenia, natężenie pola grawitacyjnego i ciężar"},
    {u"siła grawitacji", u"Grawitacja", u"Prawo powszechnego ciążenia, natężenie pola grawitacyjnego i ciężar"},
    {u"przesunięcie ku czerwieni", u"Grawitacja", u"Prawo Hubble'a i paralaksa (odległości gwiazd i galaktyk)"},

    {u"ciśnienie hydrostatyczne", u"Hydrostatyka", u"Ciśnienie hydrostatyczne, prawo Pascala (prasa hydrauliczna) i naczynia połączone"},
    {u"prawo Pascala", u"Hydrostatyka", u"Ciśnienie hydrostatyczne, prawo Pascala (prasa hydrauliczna) i naczynia połączone"},
    {u"naczynia połączone", u"Hydrostatyka", u"Ciśnienie hydrostatyczne, prawo Pascala (prasa hydrauliczna) i naczynia połączone"},
    {u"prawo Archimedesa", u"Hydrostatyka", u"Prawo Archimedesa (siła wyporu)"},
    {u"siła wyporu", u"Hydrostatyka", u"Prawo Archimedesa (siła wyporu)"},
    {u"równanie ciągłości", u"Hydrostatyka", u"Przepływ cieczy: równanie ciągłości, prawo Bernoulliego, wzór Torricellego"},
    {u"prawo Bernoulliego", u"Hydrostatyka", u"Przepływ cieczy: równanie ciągłości, prawo Bernoulliego, wzór Torricellego"},
    {u"wzór Torricellego", u"Hydrostatyka", u"Przepływ cieczy: równanie ciągłości, prawo Bernoulliego, wzór Torricellego"},
    {u"ciśnienie", u"Hydrostatyka", u"Ciśnienie hydrostatyczne, prawo Pascala (prasa hydrauliczna) i naczynia połączone"},

    {u"prawo Snelliusa", u"Optyka", u"Prawo odbicia i prawo załamania światła (prawo Snelliusa)"},
    {u"prawo załamania", u"Optyka", u"Prawo odbicia i prawo załamania światła (prawo Snelliusa)"},
    {u"prawo odbicia", u"Optyka", u"Prawo odbicia i prawo załamania światła (prawo Snelliusa)"},
    {u"współczynnik załamania", u"Optyka", u"Współczynnik załamania i kąt graniczny"},
    {u"kąt graniczny", u"Optyka", u"Współczynnik załamania i kąt graniczny"},
    {u"całkowite wewnętrzne odbicie", u"Optyka", u"Współczynnik załamania i kąt graniczny"},
    {u"równanie soczewki", u"Optyka", u"Równanie soczewki i zwierciadła, powiększenie obrazu i lupa"},
    {u"zwierciadło", u"Optyka", u"Równanie soczewki i zwierciadła, powiększenie obrazu i lupa"},
    {u"powiększenie", u"Optyka", u"Równanie soczewki i zwierciadła, powiększenie obrazu i lupa"},
    {u"zdolność skupiająca", u"Optyka", u"Zdolność skupiająca i ogniskowa soczewki"},
    {u"prawo Malusa", u"Optyka", u"Polaryzacja światła (prawo Malusa, kąt Brewstera)"},
    {u"kąt Brewstera", u"Optyka", u"Polaryzacja światła (prawo Malusa, kąt Brewstera)"},
    {u"doświadczenie Younga", u"Optyka", u"Interferencja światła (doświadczenie Younga) i siatka dyfrakcyjna"},
    {u"soczewka", u"Optyka", u"Równanie soczewki i zwierciadła, powiększenie obrazu i lupa"},
    {u"lupa", u"Optyka", u"Równanie soczewki i zwierciadła, powiększenie obrazu i lupa"},
    {u"polaryzacja", u"Optyka", u"Polaryzacja światła (prawo Malusa, kąt Brewstera)"},
    {u"długość fali w ośrodku", u"Optyka", u"Współczynnik załamania i kąt graniczny"},

    {u"siła Lorentza", u"Pole magnetyczne", u"Siła Lorentza, indukcja magnetyczna i filtr prędkości"},
    {u"indukcja magnetyczna", u"Pole magnetyczne", u"Siła Lorentza, indukcja magnetyczna i filtr prędkości"},
    {u"filtr prędkości", u"Pole magnetyczne", u"Siła Lorentza, indukcja magnetyczna i filtr prędkości"},
    {u"siła elektrodynamiczna", u"Pole magnetyczne", u"Siła elektrodynamiczna i moment sił działający na ramkę z prądem"},
    {u"prawo Ampere'a", u"Pole magnetyczne", u"Pole magnetyczne przewodnika prostoliniowego (prawo Ampere'a)"},
    {u"prawo Ampera", u"Pole magnetyczne", u"Pole magnetyczne przewodnika prostoliniowego (prawo Ampere'a)"},
    {u"zwojnica", u"Pole magnetyczne", u"Zwojnica (solenoid) i pętla kołowa – pole magnetyczne"},
    {u"cyklotron", u"Pole magnetyczne", u"Ruch cząstki naładowanej w polu magnetycznym"},
    {u"strumień magnetyczny", u"Pole magnetyczne", u"Strumień magnetyczny"},
    {u"indukcja elektromagnetyczna", u"Pole magnetyczne", u"Prawo Faradaya: indukcja elektromagnetyczna i reguła Lenza"},
    {u"reguła Lenza", u"Pole magnetyczne", u"Prawo Faradaya: indukcja elektromagnetyczna i reguła Lenza"},
    {u"samoindukcja", u"Pole magnetyczne", u"Samoindukcja: indukcyjność i SEM samoindukcji"},
    {u"indukcyjność", u"Pole magnetyczne", u"Samoindukcja: indukcyjność i SEM samoindukcji"},
    {u"energia pola magnetycznego", u"Pole magnetyczne", u"Energia pola magnetycznego"},
    {u"prawo Faradaya", u"Pole magnetyczne", u"Prawo Faradaya: indukcja elektromagnetyczna i reguła Lenza"},

    {u"prądnica", u"Prąd przemienny", u"Napięcie i natężenie chwilowe (prądnica)"},
    {u"napięcie skuteczne", u"Prąd przemienny", u"Napięcie skuteczne i natężenie skuteczne (wartości skuteczne)"},
    {u"wartości skuteczne", u"Prąd przemienny", u"Napięcie skuteczne i natężenie skuteczne (wartości skuteczne)"},
    {u"wartość skuteczna", u"Prąd przemienny", u"Napięcie skuteczne i natężenie skuteczne (wartości skuteczne)"},
    {u"reaktancja", u"Prąd przemienny", u"Reaktancja indukcyjna i pojemnościowa (opór indukcyjny i opór pojemnościowy)"},
    {u"opór indukcyjny", u"Prąd przemienny", u"Reaktancja indukcyjna i pojemnościowa (opór indukcyjny i opór pojemnościowy)"},
    {u"opór pojemnościowy", u"Prąd przemienny", u"Reaktancja indukcyjna i pojemnościowa (opór indukcyjny i opór pojemnościowy)"},
    {u"zawada", u"Prąd przemienny", u"Zawada (impedancja) obwodu RLC"},
    {u"impedancja", u"Prąd przemienny", u"Zawada (impedancja) obwodu RLC"},
    {u"rezonans", u"Prąd przemienny", u"Rezonans w obwodzie RLC"},
    {u"współczynnik mocy", u"Prąd przemienny", u"Moc w obwodzie prądu przemiennego i współczynnik mocy"},
    {u"transformator", u"Prąd przemienny", u"Transformator (przekładnia transformatora)"},
    {u"przekładnia transformatora", u"Prąd przemienny", u"Transformator (przekładnia transformatora)"},
    {u"obwód LC", u"Prąd przemienny", u"Obwód LC (obwód drgający, wzór Thomsona)"},
    {u"wzór Thomsona", u"Prąd przemienny", u"Obwód LC (obwód drgający, wzór Thomsona)"},

    {u"natężenie prądu", u"Prąd stały", u"Natężenie prądu elektrycznego"},
    {u"prawo Ohma", u"Prąd stały", u"Prawo Ohma, opór przewodnika (opór właściwy) i zależność oporu od temperatury"},
    {u"opór właściwy", u"Prąd stały", u"Prawo Ohma, opór przewodnika (opór właściwy) i zależność oporu od temperatury"},
    {u"łączenie oporników", u"Prąd stały", u"Łączenie oporników: szeregowe i równoległe"},
    {u"prawa Kirchhoffa", u"Prąd stały", u"Prawa Kirchhoffa"},
    {u"moc prądu", u"Prąd stały", u"Praca i moc prądu elektrycznego (prawo Joule'a-Lenza)"},
    {u"prawo Joule'a", u"Prąd stały", u"Praca i moc prądu elektrycznego (prawo Joule'a-Lenza)"},
    {u"siła elektromotoryczna", u"Prąd stały", u"Siła elektromotoryczna, opór wewnętrzny i prawo Ohma dla obwodu zamkniętego; sprawność źródła"},
    {u"opór wewnętrzny", u"Prąd stały", u"Siła elektromotoryczna, opór wewnętrzny i prawo Ohma dla obwodu zamkniętego; sprawność źródła"},
    {u"sprawność źródła", u"Prąd stały", u"Siła elektromotoryczna, opór wewnętrzny i prawo Ohma dla obwodu zamkniętego; sprawność źródła"},
    {u"obwód RC", u"Prąd stały", u"Obwód RC: ładowanie i rozładowanie kondensatora"},
    {u"rozładowanie kondensatora", u"Prąd stały", u"Obwód RC: ładowanie i rozładowanie kondensatora"},

    {u"przedrostki", u"Przedrostki", u"Przedrostki"},

    {u"ruch harmoniczny", u"Ruch drgający", u"Ruch harmoniczny: wychylenie, prędkość i przyspieszenie"},
    {u"częstość kołowa", u"Ruch drgający", u"Ruch harmoniczny: wychylenie, prędkość i przyspieszenie"},
    {u"wahadło sprężynowe", u"Ruch drgający", u"Wahadło sprężynowe – siła harmoniczna i okres drgań"},
    {u"siła harmoniczna", u"Ruch drgający", u"Wahadło sprężynowe – siła harmoniczna i okres drgań"},
    {u"wahadło matematyczne", u"Ruch drgający", u"Wahadło matematyczne i wahadło fizyczne – okres drgań"},
    {u"wahadło fizyczne", u"Ruch drgający", u"Wahadło matematyczne i wahadło fizyczne – okres drgań"},
    {u"energia w ruchu harmonicznym", u"Ruch drgający", u"Energia w ruchu harmonicznym"},
    {u"drgania tłumione", u"Ruch drgający", u"Drgania tłumione"},
    {u"współczynnik tłumienia", u"Ruch drgający", u"Drgania tłumione"},
    {u"drgania wymuszone", u"Ruch drgający", u"Drgania wymuszone i rezonans"},
    {u"okres drgań", u"Ruch drgający", u"Wahadło sprężynowe – siła harmoniczna i okres drgań"},

    {u"środek masy", u"Ruch obrotowy", u"Środek masy"},
    {u"moment siły", u"Ruch obrotowy", u"Moment siły i równowaga bryły sztywnej"},
    {u"równowaga bryły", u"Ruch obrotowy", u"Moment siły i równowaga bryły sztywnej"},
    {u"moment bezwładności", u"Ruch obrotowy", u"Moment bezwładności i twierdzenie Steinera"},
    {u"twierdzenie Steinera", u"Ruch obrotowy", u"Moment bezwładności i twierdzenie Steinera"},
    {u"dynamika ruchu obrotowego", u"Ruch obrotowy", u"Dynamika ruchu obrotowego, energia ruchu obrotowego, praca i moc"},
    {u"energia ruchu obrotowego", u"Ruch obrotowy", u"Dynamika ruchu obrotowego, energia ruchu obrotowego, praca i moc"},
    {u"moment pędu", u"Ruch obrotowy", u"Moment pędu i zasada zachowania momentu pędu"},
    {u"zasada zachowania momentu pędu", u"Ruch obrotowy", u"Moment pędu i zasada zachowania momentu pędu"},
    {u"toczenie", u"Ruch obrotowy", u"Toczenie bez poślizgu"},

    {u"prędkość kątowa", u"Ruch po okręgu", u"Prędkość kątowa, okres, częstotliwość i prędkość liniowa"},
    {u"prędkość liniowa", u"Ruch po okręgu", u"Prędkość kątowa, okres, częstotliwość i prędkość liniowa"},
    {u"przyspieszenie dośrodkowe", u"Ruch po okręgu", u"Przyspieszenie dośrodkowe i siła dośrodkowa"},
    {u"siła dośrodkowa", u"Ruch po okręgu", u"Przyspieszenie dośrodkowe i siła dośrodkowa"},
    {u"zakręt", u"Ruch po okręgu", u"Zakręt i pętla: największa prędkość na zakręcie, najmniejsza w najwyższym punkcie pętli"},
    {u"przyspieszenie styczne", u"Ruch po okręgu", u"Ruch niejednostajny po okręgu, przyspieszenie kątowe i styczne"},
    {u"przyspieszenie kątowe", u"Ruch po okręgu", u"Ruch niejednostajny po okręgu, przyspieszenie kątowe i styczne"},

    {u"prędkość średnia", u"Ruch prostoliniowy", u"Prędkość średnia, prędkość chwilowa, prędkość względna i przyspieszenie"},
    {u"prędkość względna", u"Ruch prostoliniowy", u"Prędkość średnia, prędkość chwilowa, prędkość względna i przyspieszenie"},
    {u"ruch jednostajny", u"Ruch prostoliniowy", u"Ruch jednostajny, ruch jednostajnie przyspieszony i ruch jednostajnie opóźniony"},
    {u"ruch jednostajnie przyspieszony", u"Ruch prostoliniowy", u"Ruch jednostajny, ruch jednostajnie przyspieszony i ruch jednostajnie opóźniony"},
    {u"ruch jednostajnie opóźniony", u"Ruch prostoliniowy", u"Ruch jednostajny, ruch jednostajnie przyspieszony i ruch jednostajnie opóźniony"},
    {u"spadek swobodny", u"Ruch prostoliniowy", u"Spadek swobodny i rzut pionowy"},
    {u"rzut pionowy", u"Ruch prostoliniowy", u"Spadek swobodny i rzut pionowy"},
    {u"rzut poziomy", u"Ruch prostoliniowy", u"Rzut poziomy"},
    {u"rzut ukośny", u"Ruch prostoliniowy", u"Rzut ukośny"},
    {u"zasady dynamiki", u"Ruch prostoliniowy", u"Zasady dynamiki Newtona, pęd ciała i popęd siły"},
    {u"zasada dynamiki", u"Ruch prostoliniowy", u"Zasady dynamiki Newtona, pęd ciała i popęd siły"},
    {u"pierwsza zasada dynamiki", u"Ruch prostoliniowy", u"Zasady dynamiki Newtona, pęd ciała i popęd siły"},
    {u"druga zasada dynamiki", u"Ruch prostoliniowy", u"Zasady dynamiki Newtona, pęd ciała i popęd siły"},
    {u"trzecia zasada dynamiki", u"Ruch prostoliniowy", u"Zasady dynamiki Newtona, pęd ciała i popęd siły"},
    {u"zasada bezwładności", u"Ruch prostoliniowy", u"Zasady dynamiki Newtona, pęd ciała i popęd siły"},
    {u"zasada akcji i reakcji", u"Ruch prostoliniowy", u"Zasady dynamiki Newtona, pęd ciała i popęd siły"},
    {u"pęd ciała", u"Ruch prostoliniowy", u"Zasady dynamiki Newtona, pęd ciała i popęd siły"},
    {u"popęd siły", u"Ruch prostoliniowy", u"Zasady dynamiki Newtona, pęd ciała i popęd siły"},
    {u"zasada zachowania pędu", u"Ruch prostoliniowy", u"Zasada zachowania pędu, zderzenie niesprężyste i zderzenie sprężyste"},
    {u"zderzenie sprężyste", u"Ruch prostoliniowy", u"Zasada zachowania pędu, zderzenie niesprężyste i zderzenie sprężyste"},
    {u"zderzenie doskonale niesprężyste", u"Ruch prostoliniowy", u"Zasada zachowania pędu, zderzenie niesprężyste i zderzenie sprężyste"},
    {u"zderzenie niesprężyste", u"Ruch prostoliniowy", u"Zasada zachowania pędu, zderzenie niesprężyste i zderzenie sprężyste"},
    {u"siła tarcia", u"Ruch prostoliniowy", u"Siła tarcia, równia pochyła i siła bezwładności (układ nieinercjalny)"},
    {u"równia pochyła", u"Ruch prostoliniowy", u"Siła tarcia, równia pochyła i siła bezwładności (układ nieinercjalny)"},
    {u"siła bezwładności", u"Ruch prostoliniowy", u"Siła tarcia, równia pochyła i siła bezwładności (układ nieinercjalny)"},
    {u"układ nieinercjalny", u"Ruch prostoliniowy", u"Siła tarcia, równia pochyła i siła bezwładności (układ nieinercjalny)"},
    {u"winda", u"Ruch prostoliniowy", u"Siła tarcia, równia pochyła i siła bezwładności (układ nieinercjalny)"},
    {u"energia kinetyczna", u"Ruch prostoliniowy", u"Praca, moc, energia kinetyczna i potencjalna, sprawność"},
    {u"energia mechaniczna", u"Ruch prostoliniowy", u"Praca, moc, energia kinetyczna i potencjalna, sprawność"},
    {u"I zasada dynamiki", u"Ruch prostoliniowy", u"Zasady dynamiki Newtona, pęd ciała i popęd siły"},
    {u"II zasada dynamiki", u"Ruch prostoliniowy", u"Zasady dynamiki Newtona, pęd ciała i popęd siły"},
    {u"III zasada dynamiki", u"Ruch prostoliniowy", u"Zasady dynamiki Newtona, pęd ciała i popęd siły"},

    {u"prawo Hooke'a", u"Sprężystość", u"Prawo Hooke'a, współczynnik sprężystości i energia potencjalna sprężystości"},
    {u"współczynnik sprężystości", u"Sprężystość", u"Prawo Hooke'a, współczynnik sprężystości i energia potencjalna sprężystości"},
    {u"moduł Younga", u"Sprężystość", u"Naprężenie, odkształcenie względne i moduł Younga"},
    {u"naprężenie", u"Sprężystość", u"Naprężenie, odkształcenie względne i moduł Younga"},

    {u"prędkość światła", u"Stałe fizyczne", u"Prędkość światła w próżni"},
    {u"ładunek elementarny", u"Stałe fizyczne", u"Ładunek elementarny i elektronowolt"},
    {u"stała Boltzmanna", u"Stałe fizyczne", u"Stała Boltzmanna"},
    {u"liczba Avogadra", u"Stałe fizyczne", u"Stała Avogadra (liczba Avogadra), uniwersalna stała gazowa i stała Faradaya"},
    {u"stała Avogadra", u"Stałe fizyczne", u"Stała Avogadra (liczba Avogadra), uniwersalna stała gazowa i stała Faradaya"},
    {u"stała gazowa", u"Stałe fizyczne", u"Stała Avogadra (liczba Avogadra), uniwersalna stała gazowa i stała Faradaya"},
    {u"stała Faradaya", u"Stałe fizyczne", u"Stała Avogadra (liczba Avogadra), uniwersalna stała gazowa i stała Faradaya"},
    {u"masa elektronu", u"Stałe fizyczne", u"Masa elektronu, masa protonu i masa neutronu"},
    {u"masa protonu", u"Stałe fizyczne", u"Masa elektronu, masa protonu i masa neutronu"},
    {u"jednostka masy atomowej", u"Stałe fizyczne", u"Jednostka masy atomowej"},
    {u"gęstość wody", u"Stałe fizyczne", u"Woda (gęstość wody, ciepła właściwe wody i lodu, ciepła topnienia lodu i parowania wody) i prędkość dźwięku"},
    {u"prędkość dźwięku", u"Stałe fizyczne", u"Woda (gęstość wody, ciepła właściwe wody i lodu, ciepła topnienia lodu i parowania wody) i prędkość dźwięku"},
    {u"jednostka astronomiczna", u"Stałe fizyczne", u"Odległości astronomiczne: jednostka astronomiczna, rok świetlny, parsek, odległość Ziemia–Księżyc"},
    {u"rok świetlny", u"Stałe fizyczne", u"Odległości astronomiczne: jednostka astronomiczna, rok świetlny, parsek, odległość Ziemia–Księżyc"},

    {u"równanie Clapeyrona", u"Termodynamika", u"Równanie stanu gazu doskonałego (równanie Clapeyrona)"},
    {u"równanie stanu gazu", u"Termodynamika", u"Równanie stanu gazu doskonałego (równanie Clapeyrona)"},
    {u"przemiana izotermiczna", u"Termodynamika", u"Przemiany gazowe (izotermiczna, izobaryczna, izochoryczna, adiabatyczna)"},
    {u"przemiana izobaryczna", u"Termodynamika", u"Przemiany gazowe (izotermiczna, izobaryczna, izochoryczna, adiabatyczna)"},
    {u"przemiana izochoryczna", u"Termodynamika", u"Przemiany gazowe (izotermiczna, izobaryczna, izochoryczna, adiabatyczna)"},
    {u"przemiana adiabatyczna", u"Termodynamika", u"Przemiany gazowe (izotermiczna, izobaryczna, izochoryczna, adiabatyczna)"},
    {u"prawo Boyle'a", u"Termodynamika", u"Przemiany gazowe (izotermiczna, izobaryczna, izochoryczna, adiabatyczna)"},
    {u"prawo Charles'a", u"Termodynamika", u"Przemiany gazowe (izotermiczna, izobaryczna, izochoryczna, adiabatyczna)"},
    {u"pierwsza zasada termodynamiki", u"Termodynamika", u"Pierwsza zasada termodynamiki"},
    {u"stopni swobody", u"Termodynamika", u"Pierwsza zasada termodynamiki"},
    {u"praca gazu", u"Termodynamika", u"Praca gazu"},
    {u"ciepło właściwe", u"Termodynamika", u"Ciepło właściwe i bilans cieplny"},
    {u"ciepło właściwe wody", u"Termodynamika", u"Ciepło właściwe i bilans cieplny"},
    {u"bilans cieplny", u"Termodynamika", u"Ciepło właściwe i bilans cieplny"},
    {u"ciepło topnienia", u"Termodynamika", u"Ciepło przemiany fazowej (ciepło topnienia, ciepło parowania)"},
    {u"ciepło parowania", u"Termodynamika", u"Ciepło przemiany fazowej (ciepło topnienia, ciepło parowania)"},
    {u"cykl Carnota", u"Termodynamika", u"Silnik cieplny, cykl Carnota i chłodziarka (sprawność)"},
    {u"silnik cieplny", u"Termodynamika", u"Silnik cieplny, cykl Carnota i chłodziarka (sprawność)"},
    {u"średnia prędkość kwadratowa", u"Termodynamika", u"Średnia prędkość kwadratowa cząsteczek"},
    {u"rozszerzalność cieplna", u"Termodynamika", u"Rozszerzalność cieplna"},
    {u"przewodnictwo cieplne", u"Termodynamika", u"Przewodnictwo cieplne (prawo Fouriera)"},
    {u"entropia", u"Termodynamika", u"Entropia i druga zasada termodynamiki"},
    {u"druga zasada termodynamiki", u"Termodynamika", u"Entropia i druga zasada termodynamiki"},
    {u"prawo Stefana-Boltzmanna", u"Termodynamika", u"Promieniowanie cieplne (prawo Stefana-Boltzmanna, prawo przesunięć Wiena)"},
    {u"prawo przesunięć Wiena", u"Termodynamika", u"Promieniowanie cieplne (prawo Stefana-Boltzmanna, prawo przesunięć Wiena)"},
    {u"prawo Wiena", u"Termodynamika", u"Promieniowanie cieplne (prawo Stefana-Boltzmanna, prawo przesunięć Wiena)"},
};
// clang-format on

// One test per topic, so that a failure names the topic whose phrases went astray.
class StudentQueries : public MainWindow, public testing::WithParamInterface<const char16_t*> {
protected:
    // The name of the formula entry that holds position: entries begin after an empty
    // paragraph (pictures stand as U+FFFC, so their paragraphs are never empty).
    QString EntryAt(int position) const
    {
        // Takes only the text up to the match and splits it on '\n', which the code treats as the
        // paragraph break. The last element is therefore the part of the matched line before the
        // match, and its index is the line number of the match. For example, with text
        // "A\nB\n\nC\nD x" and position at "x", the pieces are "A", "B", "", "C", "D ", which is
        // five elements, so first starts at 4. QString::split keeps empty parts, and even an empty
        // string yields one element, so size() is at least 1 and first never starts below 0.
        const QStringList before = window->Scena->Text().left(position).split(u'\n');
        // Starts at the line that holds position. If the match begins a line, the text before it
        // ends in '\n', the last piece is empty, and its index is still that line's number.
        qsizetype first = before.size() - 1;
        // Walks back one line at a time while the line above is not empty, so first stops on the
        // line just after the nearest empty paragraph. In the example above, before[3] is "C", so
        // first becomes 3. Then before[2] is empty and the loop stops, giving line "C". If the
        // match is on the line right after an empty paragraph, the loop does not step at all and
        // that line is itself the entry name. With no empty paragraph above, first stops at 0, the
        // text's first line.
        while (first > 0 && !before[first - 1].isEmpty()) {
            --first;
        }
        // Reads line first from the full text rather than from before, so a match inside the name
        // line still returns the whole name and not just the part before the match.
        // QString::section takes int indices, hence the casts from qsizetype. In the example this
        // returns "C".
        return window->Scena->Text().section(u'\n', static_cast<int>(first), static_cast<int>(first));
    }
};

// One instance runs for each topic listed in INSTANTIATE_TEST_SUITE_P. Each instance searches
// every row of its topic in turn on the same window.
TEST_P(StudentQueries, OpenTheirTopicAndSelectTheOccurrenceInTheirFormula)
{
    // The parameter is a UTF-16 literal and is turned into a QString so it can be compared with
    // row.topic and with widget captions.
    const QString topic = QString::fromUtf16(GetParam());
    // Counts the rows that belong to this topic so the final check can catch a listed topic that
    // no row names.
    int rows = 0;
    for (const Query& row : kQueries) {
        // Exact QString equality, so a row whose topic differs only in case or in one diacritic is
        // skipped by every instance.
        if (topic != QString::fromUtf16(row.topic)) {
            continue;
        }
        ++rows;
        // Converted once and used for the search text, the expected selection length and the text
        // comparison, so all three work from the same UTF-16 string.
        const QString query = QString::fromUtf16(row.query);
        // Adds the query to every failure message from this iteration, because several rows of one
        // topic share a single test.
        SCOPED_TRACE(query.toStdString());
        // The previous row's search left its match selected. Moving the start back to 0 first
        // means that the selection checked below can only come from this search and is not a
        // leftover from the row before.
        window->Scena->SetSelStart(0);  // a search that finds nothing leaves no selection
        // The search reads its text from this field, so the field must be set before the handler
        // runs.
        window->EdSzukaj->SetText(query);
        // Calls the search button's click handler directly, with the button as the sender. The
        // assertions that follow read the window at once, so they rely on the handler having
        // opened the topic and set the selection before it returns.
        window->PkSzukajWzoruClick(window->PkSzukajWzoru);

        // ASSERT rather than EXPECT, because the next line dereferences the selected item. A
        // failure ends the whole test, so the remaining rows of this topic are not searched in
        // that run.
        ASSERT_NE(window->Menu->Selected(), nullptr);
        // The menu selection must name the topic: the search has to move the menu as well as load
        // the text.
        EXPECT_EQ(window->Menu->Selected()->Caption(), topic);
        // The title caption must agree with the menu. Together with the line above, this shows the
        // topic really opened rather than only a menu highlight.
        EXPECT_EQ(window->Tytul->Caption(), topic);
        // The start of the match. It is used both to read the selected text and to find the entry
        // that holds it.
        const int start = window->Scena->SelStart();
        // ASSERT so that a wrong-length selection stops the test before the text and entry checks.
        // Those checks assume the selection covers exactly the query, and would otherwise report
        // misleading mismatches. The length is compared in UTF-16 units, as QString::size counts
        // them.
        ASSERT_EQ(window->Scena->SelLength(), query.size());
        // Reads the document text at the selection, taking query.size() characters, and compares
        // it with the query after LowerWindows1250 on both sides. The selected text must therefore
        // be the query itself, with letter case the only allowed difference.
        EXPECT_EQ(LowerWindows1250(window->Scena->Text().mid(start, query.size())), LowerWindows1250(query));
        // The match must lie in the entry of the expected formula, meaning its name line or any
        // later line before the next empty paragraph. A match in the name line itself also yields
        // that name.
        EXPECT_EQ(EntryAt(start), QString::fromUtf16(row.formula));
    }
    // Fails an instance whose topic appears in the list below but in no row, for example after a
    // row's topic was misspelled. The opposite case, a row whose topic is missing from the list,
    // is not caught here.
    EXPECT_GT(rows, 0) << "no queries for this topic";
}

// Each value becomes its own test. Without a name generator, googletest names an instance by its
// index in this list, so adding, removing or reordering topics shifts those names. Every row topic
// in kQueries must appear here spelled exactly the same, or that row is never searched.
INSTANTIATE_TEST_SUITE_P(EveryTopic, StudentQueries,
                         testing::Values(u"Elektrostatyka", u"Fale", u"Fizyka współczesna", u"Grawitacja",
                                         u"Hydrostatyka", u"Optyka", u"Pole magnetyczne", u"Prąd przemienny",
                                         u"Prąd stały", u"Przedrostki", u"Ruch drgający", u"Ruch obrotowy",
                                         u"Ruch po okręgu", u"Ruch prostoliniowy", u"Sprężystość",
                                         u"Stałe fizyczne", u"Termodynamika"));

}  // namespace
