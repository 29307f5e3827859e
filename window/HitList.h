#pragma once
// The list of hits under the search edit: one row per paragraph that holds the query,
// best first, its text cut short around the match with the match in bold, and its
// topic's name; rows that hold only some of the query's words follow a line that says so.
// It floats over the window as a completer's list does, never taking the focus, so
// the user types on while it shows; the edit's owner moves through it by keys.

#include "HitIndex.h"

#include <QListWidget>

#include <functional>
#include <optional>

class HitList : public QListWidget {
    Q_OBJECT
public:
    explicit HitList(QWidget* owner);

    struct Row {
        Hit hit;
        QString paragraph;
        QString topic;
    };
    // The rows from partialFrom on hold only part of the query.
    void SetRows(const std::vector<Row>& rows, std::size_t partialFrom);
    // The hit of a row; the line before partial rows has none (an empty place).
    const Hit& HitOfRow(int row) const { return hits_.at(static_cast<std::size_t>(row)); }
    bool IsPartialLine(int row) const;
    std::optional<Hit> ChosenHit() const;
    // Chooses the row of that hit, when one has it.
    void Choose(const Hit& hit);

    static inline const QString kPartialLine = QStringLiteral("Częściowe trafienia");

    // How tall the list shows its rows, up to a screenful of them.
    int HeightOfRows() const;
    // Shows the list with its top left corner there, as wide as given and as tall as
    // its rows, up to a screenful of them.
    void ShowAt(QPoint topLeft, int width);
    // Moves the chosen row by steps, none chosen being just above the first row.
    void MoveChoice(int steps);

    // What a reader hears for the chosen row; empty when none is chosen.
    QString ChosenRowText() const;

    // A row picked by a click.
    std::function<void(int row)> OnPicked;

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
