#pragma once
// Lemmas made on a thread of their own, so that neither start-up nor typing waits for
// the dictionary: it is loaded there when first asked for, and every batch of words
// is answered there in turn. Answers come back through the event loop; until the
// dictionary is in, none come, and the search matches words by their letters alone.

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QThread>

#include <functional>
#include <memory>

class PolishLemmas;

class LemmaWorker : public QObject {
    Q_OBJECT
public:
    explicit LemmaWorker(QObject* parent = nullptr);
    ~LemmaWorker() override;

    // Starts the thread and the dictionary's loading, once.
    void Start();
    // Asks for the lemmas of words; the answer reaches onLemmas on this object's thread.
    void Ask(const QStringList& words);

    std::function<void(const QHash<QString, QStringList>&)> onLemmas;

private:
    QThread thread_;
    QObject* context_ = nullptr;  // lives on thread_
    std::unique_ptr<PolishLemmas> lemmas_;  // used on thread_ only
    bool started_ = false;
};
