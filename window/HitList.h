#pragma once
// The list of hits under the search edit: one row per paragraph that holds the query,
// its text cut short around the match with the match in bold, and its topic's name.
// It floats over the window as a completer's list does, never taking the focus, so
// the user types on while it shows; the edit's owner moves through it by keys.

#include "HitIndex.h"

#include <QListWidget>

#include <functional>

class HitList : public QListWidget {
    Q_OBJECT
public:
    explicit HitList(QWidget* owner);

    struct Row {
        Hit hit;
        QString paragraph;
        QString topic;
    };
    void SetRows(const std::vector<Row>& rows);
    const Hit& HitOfRow(int row) const { return hits_.at(static_cast<std::size_t>(row)); }

    // Shows the list with its top left corner there, as wide as given and as tall as
    // its rows, up to a screenful of them.
    void ShowAt(QPoint topLeft, int width);
    // Moves the chosen row by steps, none chosen being just above the first row.
    void MoveChoice(int steps);

    // What a reader hears for the chosen row; empty when none is chosen.
    QString ChosenRowText() const;

    // A row picked by a click.
    std::function<void(int row)> onPicked;

    // The text a row shows: the paragraph cut to a short window around the match,
    // and where the match stands in it.
    struct Excerpt {
        QString text;
        int matchStart = 0;
        int matchLength = 0;
    };
    static Excerpt ExcerptOf(const QString& paragraph, int offset, int length);

private:
    std::vector<Hit> hits_;
};
