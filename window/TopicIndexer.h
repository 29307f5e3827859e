#pragma once
// Builds the hit index from the topic store a document at a time, each step a turn
// of the event loop, so that typing goes on while it grows; the words of each
// document then go to the lemma thread, whose answers join the index as they come.
// The documents it reads stay expanded in the store, as every document shown once does.

#include "HitIndex.h"
#include "LemmaWorker.h"

#include <QObject>
#include <QTimer>

#include <functional>

class TDane;

class TopicIndexer : public QObject {
    Q_OBJECT
public:
    explicit TopicIndexer(TDane& store, QObject* parent = nullptr);

    // Starts the steps and the lemma thread, once; later calls do nothing.
    void Start();
    // Takes the remaining steps at once, for a caller that needs every topic now.
    void Finish();
    bool IsComplete() const;

    // Asks for the lemmas of the typed words the index has none for yet.
    void AskLemmasOf(QStringView query);

    const HitIndex& Index() const { return index_; }
    // Runs after every topic added and every batch of lemmas.
    std::function<void()> OnGrown;

private:
    void Step();
    void AddNextTopic();
    void Grown();

    TDane& store_;
    HitIndex index_;
    QTimer steps_;
    LemmaWorker lemmas_;
    bool started_ = false;
};
