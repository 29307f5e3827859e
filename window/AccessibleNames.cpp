/*
 * Sets accessible names and descriptions on the main window's controls and builds the Polish
 * phrases that are read out for search results. Everything spoken goes through one SpokenNotice
 * child of the form, created on first use and reused after that. SayInSearchEdit sets the edit's
 * description and speaks only when the text differs from the description already there, so a
 * repeated count stays silent.
 */
#include "AccessibleNames.h"

#include "KodMenu.h"
#include "SpokenNotice.h"

#include <QLineEdit>
#include <QStringList>

#include <algorithm>

namespace {

// These are the words kept before and after a match in a spoken hit row.
constexpr int kWordsBefore = 2;
constexpr int kWordsAfter = 3;

// Polish counts take three forms: 1 trafienie, 2–4 (not 12–14) trafienia, else trafień.
QString HitsWord(int total)
{
    if (total == 1) {
        return QStringLiteral("trafienie");
    }
    // Some worked values: 22 has units 2 and tens 22, giving "trafienia"; 12 has tens 12, giving
    // "trafień"; 111 has units 1, giving "trafień"; 0 gives "trafień".
    const int tens = total % 100;
    const int units = total % 10;
    return units >= 2 && units <= 4 && (tens < 12 || tens > 14) ? QStringLiteral("trafienia") : QStringLiteral("trafień");
}

}  // namespace

void NameControlsForScreenReaders(TMenuGL& window)
{
    window.Menu->Widget()->setAccessibleName(QStringLiteral("Działy"));
    NameViewerAfterCaption(window);
    // The search panel's first line heads it; the one before the edit names it.
    window.Label1->SetHeading(true);
    // The panel is named by Label1's text, and Label2 names the search edit.
    window.PanelSzukaj->Widget()->setAccessibleName(window.Label1->AccessibleText());
    window.Label2->SetFocusControl(window.EdSzukaj);
}

void NameViewerAfterCaption(TMenuGL& window)
{
    const QString caption = window.Tytul->Caption();
    // An empty caption gives just "Treść", without the colon.
    const QString name = caption.isEmpty() ? QStringLiteral("Treść") : QStringLiteral("Treść: ") + caption;
    QWidget* viewer = window.Scena->Widget();
    viewer->setAccessibleName(name);
}

void DescribeSearchEdit(TMenuGL& window, const QString& text)
{
    window.EdSzukaj->LineEdit()->setAccessibleDescription(text);
}

void SayInSearchEdit(TMenuGL& window, const QString& text)
{
    QLineEdit* edit = window.EdSzukaj->LineEdit();
    // When the text equals the current description, it is neither set nor said again; this also
    // holds for an empty text when the description is already empty.
    if (edit->accessibleDescription() == text) {
        return;
    }
    DescribeSearchEdit(window, text);
    SayAloud(window, text);
}

void SayAloud(TMenuGL& window, const QString& text)
{
    QWidget* form = window.Widget();
    // Only direct children are searched, and a new notice is parented to the form, so repeated
    // calls reuse one notice.
    auto* notice = form->findChild<SpokenNotice*>(QString(), Qt::FindDirectChildrenOnly);
    if (notice == nullptr) {
        notice = new SpokenNotice(form);
    }
    notice->Say(text);
}

QString SpokenHitCount(int current, int total, const QString& topic)
{
    // A current value above 0 means the viewer sits at a hit, for example "3 z 12". A current
    // value of 0 (row −1 plus 1) gives the total with its word, for example "5 trafień".
    if (current > 0) {
        const QString count = QStringLiteral("%1 z %2").arg(current).arg(total);
        return topic.isEmpty() ? count : count + QStringLiteral(", ") + topic;
    }
    return QStringLiteral("%1 %2").arg(total).arg(HitsWord(total));
}

QString SpokenHitRow(const QString& excerpt, int matchStart, int matchLength, const QString& topic)
{
    const QString ellipsis = QStringLiteral("…");
    // The excerpt marks a paragraph cut before it with an ellipsis of its own.
    const bool cutBefore = excerpt.startsWith(ellipsis) && matchStart >= ellipsis.size();
    const QString text = cutBefore ? excerpt.mid(ellipsis.size()) : excerpt;
    matchStart -= cutBefore ? static_cast<int>(ellipsis.size()) : 0;
    // The match's own words stay whole; a few more are taken on either side.
    QStringList before = text.left(matchStart).split(u' ', Qt::SkipEmptyParts);
    QStringList after = text.mid(matchStart + matchLength).split(u' ', Qt::SkipEmptyParts);
    const bool matchStartsWord = matchStart == 0 || text[matchStart - 1] == u' ';
    const bool matchEndsWord = matchStart + matchLength >= text.size() || text[matchStart + matchLength] == u' ';
    // A match inside a word takes the word's outer parts from the neighbouring lists. For
    // "spr|ężyst|ości", head becomes "spr" and tail becomes "ości", so the whole word
    // "sprężystości" is said.
    const QString head = matchStartsWord || before.isEmpty() ? QString() : before.takeLast();
    const QString tail = matchEndsWord || after.isEmpty() ? QString() : after.takeFirst();
    QStringList words;
    // A leading ellipsis is added when the excerpt was cut, or when more than two words before the
    // match are dropped.
    if (cutBefore || before.size() > kWordsBefore) {
        words << ellipsis;
    }
    words << before.mid(std::max<qsizetype>(before.size() - kWordsBefore, 0));
    words << head + text.mid(matchStart, matchLength) + tail;
    words << after.mid(0, kWordsAfter);
    if (after.size() > kWordsAfter) {
        words << ellipsis;
    }
    return words.join(u' ') + QStringLiteral(", ") + topic;
}
