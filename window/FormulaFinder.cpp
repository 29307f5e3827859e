#include "FormulaFinder.h"

#include "AccessibleNames.h"
#include "KodMenu.h"

#include "platform/controls/Application.h"

#include <QLabel>
#include <QLineEdit>
#include <QEvent>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace {

const QString kNotFound = QStringLiteral("Nie znaleziono");
constexpr int kMinimumTyped = 2;
constexpr int kListWidth = 400;

// The viewer's position of a character of a paragraph's text: the text the index
// holds has no pictures, the viewer's block has one position for each.
int ViewerPosition(const QTextDocument& document, int paragraph, int offset)
{
    const QTextBlock block = document.findBlockByNumber(paragraph);
    if (!block.isValid()) {
        return -1;
    }
    const QString text = block.text();
    int counted = 0;
    qsizetype i = 0;
    for (; i < text.size(); ++i) {
        if (text[i] == QChar::ObjectReplacementCharacter) {
            continue;
        }
        if (counted == offset) {
            break;
        }
        ++counted;
    }
    return counted == offset ? block.position() + static_cast<int>(i) : -1;
}

}  // namespace

FormulaFinder::FormulaFinder(TMenuGL& window) : window_(window), indexer_(*window.Dane)
{
    QLineEdit* edit = window_.EdSzukaj->LineEdit();
    list_ = new HitList(window_.Widget());
    // A click runs as the search does: a document that fails to load reaches the error box.
    list_->onPicked = [this](int row) { Application()->Guard([&] { Pick(row); }); };

    counter_ = new QLabel(edit);
    counter_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    counter_->setForegroundRole(QPalette::PlaceholderText);
    counter_->setAttribute(Qt::WA_TransparentForMouseEvents);
    counter_->hide();

    // The button keeps its meaning (from the first topic); the keys walk on from here.
    window_.PkSzukajWzoru->SetHint(QStringLiteral("Szukaj od pierwszego tematu (Alt+S); następne trafienie: "
                                                  "Enter lub F3, poprzednie: Shift+F3"));
    indexer_.onGrown = [this] { Refresh(); };
    connect(edit, &QLineEdit::textChanged, this, &FormulaFinder::QueryChanged);
    window_.PanelSzukaj->Widget()->installEventFilter(this);
    window_.Widget()->installEventFilter(this);
}

FormulaFinder::~FormulaFinder()
{
    delete list_;
    delete counter_;
}

bool FormulaFinder::PanelShown() const
{
    return window_.PanelSzukaj->Visible();
}

void FormulaFinder::FocusSearch()
{
    // The search button toggles the panel; here it only ever opens.
    if (!PanelShown()) {
        window_.SearchPanelClick(window_.SearchButton);
    }
    // The focus first, then the selection: readers take a caret moved in a control
    // about to be focused for the focus itself, and then do not name the control. (A
    // shortcut's focus would select the text before the focus is reported.)
    QLineEdit* edit = window_.EdSzukaj->LineEdit();
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
}

bool FormulaFinder::Escape()
{
    if (list_->isVisible()) {
        listDismissed_ = true;
        HideList();
        return true;
    }
    if (PanelShown()) {
        window_.SearchPanelClick(window_.SearchButton);
        return true;
    }
    return false;
}

void FormulaFinder::PickOrNext()
{
    if (list_->isVisible() && list_->currentRow() >= 0) {
        Pick(list_->currentRow());
    } else {
        NextHit();
    }
}

void FormulaFinder::MoveChoice(int steps)
{
    if (list_->isVisible()) {
        list_->MoveChoice(steps);
        // The chosen row is spoken as the list's current item; asked where it is, the
        // edit gives it too.
        const QString chosen = list_->ChosenRowText();
        if (!chosen.isEmpty()) {
            DescribeSearchEdit(window_, chosen);
        }
    }
}

void FormulaFinder::Pick(int row)
{
    const Hit hit = list_->HitOfRow(row);
    // The user has chosen a place to read: the focus goes there, and a reader hears
    // the topic (the viewer's name) and the line at the hit. The focus first: readers
    // take a caret moved in a control about to be focused for the focus itself, and
    // then say nothing of the focus.
    listDismissed_ = true;
    HideList();
    window_.Scena->View()->setFocus(Qt::OtherFocusReason);
    GoTo(hit);
}

std::vector<Hit> FormulaFinder::EveryHitOrMiss()
{
    // Walking needs every topic: what is not indexed yet is indexed now.
    indexer_.Finish();
    std::vector<Hit> hits = indexer_.Index().Find(window_.EdSzukaj->Text());
    if (hits.empty()) {
        ShowMiss();
    }
    return hits;
}

void FormulaFinder::NextHit()
{
    const std::vector<Hit> hits = EveryHitOrMiss();
    if (hits.empty()) {
        return;
    }
    const HitPlace here = SelectionPlace();
    const bool selected = window_.Scena->SelLength() > 0;
    // A selection is passed over, so that the hit selected now is not found again.
    const auto next = std::find_if(hits.begin(), hits.end(),
                                   [&](const Hit& hit) { return selected ? hit.place > here : hit.place >= here; });
    GoTo(next != hits.end() ? *next : hits.front());
}

void FormulaFinder::PreviousHit()
{
    const std::vector<Hit> hits = EveryHitOrMiss();
    if (hits.empty()) {
        return;
    }
    const HitPlace here = SelectionPlace();
    const auto previous = std::find_if(hits.rbegin(), hits.rend(), [&](const Hit& hit) { return hit.place < here; });
    GoTo(previous != hits.rend() ? *previous : hits.back());
}

void FormulaFinder::ShowMiss()
{
    if (!window_.EdSzukaj->Text().isEmpty()) {
        window_.EdSzukaj->SetWarning(kNotFound);
        SayInSearchEdit(window_, kNotFound);
    }
}

void FormulaFinder::GoTo(const Hit& hit)
{
    // The user has chosen where to go; the list would only cover the viewer.
    listDismissed_ = true;
    HideList();
    window_.ShowFoundTopic(hit.place.topic);
    const QTextDocument& document = *window_.Scena->Document();
    const int start = ViewerPosition(document, hit.place.paragraph, hit.place.offset);
    const int last = ViewerPosition(document, hit.place.paragraph, hit.place.offset + hit.length - 1);
    if (start >= 0 && last >= start) {
        window_.SelectFound(start, last + 1 - start);
    }
}

void FormulaFinder::FoundShown()
{
    UpdateCounter(indexer_.Index().Find(window_.EdSzukaj->Text()));
}

int FormulaFinder::ShownTopic() const
{
    // The viewer shows the selected topic unless the caption names something else,
    // as after the help document.
    TListItems* items = window_.Menu->Items();
    for (int i = 0; i < items->Count(); ++i) {
        TListItem* item = items->Item(i);
        if (item->Selected()) {
            return item->Caption() == window_.Tytul->Caption() ? i : -1;
        }
    }
    return -1;
}

HitPlace FormulaFinder::SelectionPlace() const
{
    const int topic = ShownTopic();
    if (topic < 0) {
        return {};
    }
    const int position = window_.Scena->SelStart();
    const QTextBlock block = window_.Scena->Document()->findBlock(position);
    const QString before = block.text().left(position - block.position());
    const auto pictures = before.count(QChar::ObjectReplacementCharacter);
    return {topic, block.blockNumber(), static_cast<int>(before.size() - pictures)};
}

void FormulaFinder::QueryChanged()
{
    window_.EdSzukaj->SetWarning({});
    listDismissed_ = false;
    Refresh();
}

void FormulaFinder::Refresh()
{
    if (!PanelShown()) {
        HideList();
        return;
    }
    indexer_.Start();
    const QString typed = window_.EdSzukaj->Text();
    const std::vector<Hit> hits = indexer_.Index().Find(typed);
    UpdateCounter(hits);
    // Until every topic is in, a query without hits may still find some.
    if (hits.empty() && typed.size() >= kMinimumTyped && indexer_.IsComplete()) {
        ShowMiss();
    }
    if (typed.size() >= kMinimumTyped && !hits.empty() && !listDismissed_) {
        ShowList(hits);
    } else {
        HideList();
    }
}

void FormulaFinder::ShowList(const std::vector<Hit>& hits)
{
    std::vector<HitList::Row> rows;
    for (const Hit& hit : HitIndex::FirstInEachParagraph(hits)) {
        const QString topic = window_.Menu->Items()->Item(hit.place.topic)->Caption();
        rows.push_back({hit, indexer_.Index().ParagraphText(hit.place.topic, hit.place.paragraph).toString(), topic});
    }
    list_->SetRows(rows);
    // Under the edit, its right edge in line with the panel's.
    QWidget* panel = window_.PanelSzukaj->Widget();
    QLineEdit* edit = window_.EdSzukaj->LineEdit();
    const QPoint below = edit->mapToGlobal(QPoint(0, edit->height()));
    const int right = panel->mapToGlobal(QPoint(panel->width(), 0)).x();
    list_->ShowAt(QPoint(right - kListWidth, below.y()), kListWidth);
}

void FormulaFinder::HideList()
{
    if (list_ != nullptr) {
        list_->hide();
    }
}

void FormulaFinder::UpdateCounter(const std::vector<Hit>& hits)
{
    QLineEdit* edit = window_.EdSzukaj->LineEdit();
    if (hits.empty()) {
        counter_->hide();
        edit->setTextMargins(0, 0, 0, 0);
        SayInSearchEdit(window_, {});
        return;
    }
    const HitPlace here = SelectionPlace();
    const int length = window_.Scena->SelLength();
    const auto current = std::find_if(hits.begin(), hits.end(),
                                      [&](const Hit& hit) { return hit.place == here && hit.length == length; });
    const auto n = current != hits.end() ? current - hits.begin() + 1 : 0;
    counter_->setText(QStringLiteral("%1 z %2").arg(n).arg(hits.size()));
    SayInSearchEdit(window_, SpokenHitCount(static_cast<int>(n), static_cast<int>(hits.size()),
                                            n > 0 ? window_.Tytul->Caption() : QString()));
    const int width = counter_->fontMetrics().horizontalAdvance(counter_->text()) + 6;
    counter_->setGeometry(edit->width() - width - 2, 0, width, edit->height());
    edit->setTextMargins(0, 0, width, 0);
    counter_->show();
}

bool FormulaFinder::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_.PanelSzukaj->Widget()) {
        if (event->type() == QEvent::Show) {
            listDismissed_ = false;
            indexer_.Start();
            Refresh();
        } else if (event->type() == QEvent::Hide) {
            HideList();
        }
    }
    if (watched == window_.Widget() && (event->type() == QEvent::Move || event->type() == QEvent::Hide)) {
        HideList();
    }
    return QObject::eventFilter(watched, event);
}
