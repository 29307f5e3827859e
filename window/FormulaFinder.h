#pragma once
// What the search panel does beyond its button: the ranked list of hits as the user
// types, the next and previous hit in that order, the count "n z N" of rows beside
// the edit, and the tint of the edit when nothing matches. A hit is shown through the
// window's own road for a found topic, so the list, the caption and the viewer agree;
// the finder hears from the window through its signals, never the other way round.

#include "HitList.h"
#include "TopicIndexer.h"

#include <QLabel>
#include <QObject>
#include <QPointer>

class TMenuGL;

class FormulaFinder : public QObject {
    Q_OBJECT
public:
    explicit FormulaFinder(TMenuGL& window);
    ~FormulaFinder() override;

    // The keys' commands.
    void FocusSearch();
    void NextHit();
    void PreviousHit();
    // Hides the list when it shows, else the panel; false when neither shows.
    bool Escape();
    // Goes to the hit of the chosen row of the list, or else to the next hit.
    void PickOrNext();
    // Moves the chosen row of the list while it shows.
    void MoveChoice(int steps);
    static constexpr int kPageOfRows = 8;
    // Tints the edit and says "Nie znaleziono" until its text changes.
    void ShowMiss();

    TopicIndexer& Indexer() { return indexer_; }
    HitList* List() const { return list_; }
    QLabel* Counter() const { return counter_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void QueryChanged();
    void Refresh();
    void ShowList(const RankedHits& hits);
    void HideList();
    // Every hit of the edit's text in every topic; a miss is shown when there is none.
    RankedHits EveryHitOrMiss();
    void Walk(int steps);
    void GoTo(const Hit& hit);
    // Goes to the hit of a row of the list and into the viewer.
    void Pick(int row);
    enum class Voice { Aloud, Quiet };
    void UpdateCounter(Voice voice = Voice::Aloud);
    // The row of the hit the viewer's selection is on; -1 when it is on none.
    int CurrentRow(const RankedHits& hits) const;
    int ShownTopic() const;
    HitPlace SelectionPlace() const;
    bool PanelShown() const;

    TMenuGL& window_;
    TopicIndexer indexer_;
    QPointer<HitList> list_;
    QPointer<QLabel> counter_;
    // Esc or a pick put the list away; it comes back when the text changes.
    bool listDismissed_ = false;
};
