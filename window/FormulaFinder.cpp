#include "FormulaFinder.h"

#include "AccessibleNames.h"
#include "KodMenu.h"

#include "platform/controls/Application.h"
#include "platform/richedit/DocumentParagraphs.h"
#include "platform/richedit/RichTextView.h"

#include <QLabel>
#include <QLineEdit>
#include <QEvent>
#include <QScreen>
#include <QTextDocument>

#include <algorithm>
#include <climits>
#include <optional>

namespace {

const QString kNotFound = QStringLiteral("Nie znaleziono");
constexpr int kMinimumTyped = 2;
constexpr int kListWidth = 400;

}  // namespace

FormulaFinder::FormulaFinder(TMenuGL& window) : window_(window), indexer_(*window.Dane)
{
    QLineEdit* edit = window_.EdSzukaj->LineEdit();
    list_ = new HitList(window_.Widget());
    // A click runs as the search does: a document that fails to load reaches the error box.
    list_->OnPicked = [this](int row) {
        if (!list_->IsPartialLine(row)) {
            Application()->Guard([&] { Pick(row); });
        }
    };

    counter_ = new QLabel(edit);
    counter_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    counter_->setForegroundRole(QPalette::PlaceholderText);
    counter_->setAttribute(Qt::WA_TransparentForMouseEvents);
    counter_->hide();

    // The button keeps its meaning (from the first topic); the keys walk on from here.
    window_.PkSzukajWzoru->SetHint(QStringLiteral("Szukaj od pierwszego tematu (Alt+S); następne trafienie: "
                                                  "Enter lub F3, poprzednie: Shift+F3"));
    indexer_.OnGrown = [this] { Refresh(); };
    connect(edit, &QLineEdit::textChanged, this, &FormulaFinder::QueryChanged);
    connect(&window_, &TMenuGL::FoundSelected, this, [this] { UpdateCounter(); });
    // A document picked by hand or by help is heard by its own name; the count only
    // follows it quietly, for a reader who asks where the search stands.
    connect(&window_, &TMenuGL::DocumentShown, this, [this] { UpdateCounter(Voice::Quiet); });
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
        window_.SearchPanelClick(window_.Button(WindowButton::Search));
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
        window_.SearchPanelClick(window_.Button(WindowButton::Search));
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

RankedHits FormulaFinder::EveryHitOrMiss()
{
    // Walking needs every topic: what is not indexed yet is indexed now.
    indexer_.Finish();
    RankedHits hits = indexer_.Index().Find(window_.EdSzukaj->Text());
    if (hits.empty()) {
        ShowMiss();
    }
    return hits;
}

int FormulaFinder::CurrentRow(const RankedHits& hits) const
{
    const HitPlace here = SelectionPlace();
    const int length = window_.Scena->SelLength();
    const auto current = std::ranges::find_if(
        hits.hits, [&](const Hit& hit) { return hit.place == here && hit.length == length; });
    return current != hits.hits.end() ? static_cast<int>(current - hits.hits.begin()) : -1;
}

void FormulaFinder::NextHit()
{
    Walk(1);
}

void FormulaFinder::PreviousHit()
{
    Walk(-1);
}

void FormulaFinder::Walk(int steps)
{
    const RankedHits hits = EveryHitOrMiss();
    if (hits.empty()) {
        return;
    }
    // The count stands in the panel: a walk with the panel closed opens it.
    if (!PanelShown()) {
        window_.SearchPanelClick(window_.Button(WindowButton::Search));
    }
    const auto rows = static_cast<int>(hits.size());
    const int current = CurrentRow(hits);
    // From no hit, the first step forward is the best hit and the first back the last.
    const int next = current < 0 ? (steps > 0 ? 0 : rows - 1) : ((current + steps) % rows + rows) % rows;
    GoTo(hits.hits[static_cast<std::size_t>(next)]);
}

void FormulaFinder::ShowMiss()
{
    if (window_.EdSzukaj->Text().isEmpty()) {
        return;
    }
    window_.EdSzukaj->SetWarning(kNotFound);
    SayInSearchEdit(window_, kNotFound);
    // The place an earlier query found is no answer to this one.
    if (window_.Scena->FoundLength() > 0) {
        const int start = window_.Scena->SelStart();
        window_.Scena->SetSelStart(start);
        window_.Scena->View()->SetHitMark(start, start);
    }
}

void FormulaFinder::GoTo(const Hit& hit)
{
    // The user has chosen where to go; the list would only cover the viewer.
    listDismissed_ = true;
    HideList();
    if (ShownTopic() != hit.place.topic) {
        window_.ShowFoundTopic(hit.place.topic);
    }
    const QTextDocument& document = *window_.Scena->Document();
    const int start = PositionInDocument(document, hit.place.paragraph, hit.place.offset);
    const int end = PositionInDocument(document, hit.place.paragraph, hit.place.offset + hit.length);
    if (start >= 0 && end > start) {
        window_.SelectFound(start, end - start);
    }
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
    const ParagraphOffset at = ParagraphOffsetAt(*window_.Scena->Document(), window_.Scena->SelStart());
    return {topic, at.paragraph, at.offset};
}

void FormulaFinder::QueryChanged()
{
    window_.EdSzukaj->SetWarning({});
    listDismissed_ = false;
    indexer_.AskLemmasOf(window_.EdSzukaj->Text());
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
    const RankedHits hits = indexer_.Index().Find(typed);
    UpdateCounter();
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

void FormulaFinder::ShowList(const RankedHits& hits)
{
    // The row the user has moved to stays chosen while the rows are made again.
    const std::optional<Hit> chosen = list_->isVisible() ? list_->ChosenHit() : std::nullopt;
    std::vector<HitList::Row> rows;
    for (const Hit& hit : hits.hits) {
        const QString topic = window_.Menu->Items()->Item(hit.place.topic)->Caption();
        rows.push_back({hit, indexer_.Index().ParagraphText(hit.place.topic, hit.place.paragraph).toString(), topic});
    }
    list_->SetRows(rows, hits.partialFrom);
    if (chosen) {
        list_->Choose(*chosen);
    }
    // Under the edit, its right edge in line with the panel's; above it where the
    // screen ends first.
    QWidget* panel = window_.PanelSzukaj->Widget();
    QLineEdit* edit = window_.EdSzukaj->LineEdit();
    const QPoint above = edit->mapToGlobal(QPoint(0, 0));
    const int below = above.y() + edit->height();
    const int right = panel->mapToGlobal(QPoint(panel->width(), 0)).x();
    const int height = list_->HeightOfRows();
    QScreen* screen = edit->screen();
    const int bottom = screen != nullptr ? screen->availableGeometry().bottom() : INT_MAX;
    const int top = below + height - 1 > bottom ? above.y() - height : below;
    list_->ShowAt(QPoint(right - kListWidth, top), kListWidth);
}

void FormulaFinder::HideList()
{
    if (list_ != nullptr) {
        list_->hide();
    }
}

void FormulaFinder::UpdateCounter(Voice voice)
{
    QLineEdit* edit = window_.EdSzukaj->LineEdit();
    const RankedHits hits = indexer_.Index().Find(window_.EdSzukaj->Text());
    if (hits.empty()) {
        counter_->hide();
        edit->setTextMargins(0, 0, 0, 0);
        SayInSearchEdit(window_, {});
        return;
    }
    const int row = CurrentRow(hits);
    counter_->setText(QStringLiteral("%1 z %2").arg(row + 1).arg(hits.size()));
    const QString spoken = SpokenHitCount(row + 1, static_cast<int>(hits.size()),
                                          row >= 0 ? window_.Tytul->Caption() : QString());
    if (voice == Voice::Aloud) {
        SayInSearchEdit(window_, spoken);
    } else {
        DescribeSearchEdit(window_, spoken);
    }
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
