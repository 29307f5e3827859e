#include "TopicIndexer.h"

#include "SearchFolding.h"

#include "platform/controls/Application.h"
#include "platform/core/Exceptions.h"
#include "platform/core/MemoryStream.h"
#include "platform/richedit/DocumentParagraphs.h"
#include "store/Dane.h"

TopicIndexer::TopicIndexer(TDane& store, QObject* parent) : QObject(parent), store_(store)
{
    steps_.setInterval(0);
    // A step runs as every handler does: a failure it lets through (running out of
    // memory) reaches the error box, once, for the steps stop until the next is asked for.
    connect(&steps_, &QTimer::timeout, this, [this] {
        steps_.stop();
        Application()->Guard([this] { Step(); });
    });
    lemmas_.onLemmas = [this](const QHash<QString, QStringList>& lemmas) {
        Application()->Guard([&] {
            index_.AddLemmas(lemmas);
            Grown();
        });
    };
}

void TopicIndexer::Start()
{
    if (!started_) {
        started_ = true;
        steps_.start();
        lemmas_.Start();
    }
}

bool TopicIndexer::IsComplete() const
{
    return index_.TopicCount() >= store_.StoredItems()->Count();
}

void TopicIndexer::Finish()
{
    Start();
    steps_.stop();
    while (!IsComplete()) {
        AddNextTopic();
    }
    Grown();
}

void TopicIndexer::AskLemmasOf(QStringView query)
{
    QStringList words;
    for (const QString& word : HitIndex::WordsOf(query)) {
        if (!index_.HasLemmasOf(LoweredForSearch(word))) {
            words << word;
        }
    }
    lemmas_.Ask(words);
}

void TopicIndexer::Step()
{
    if (IsComplete()) {
        return;
    }
    AddNextTopic();
    Grown();
    // Only a step that went well asks for the next.
    if (!IsComplete()) {
        steps_.start();
    }
}

void TopicIndexer::Grown()
{
    if (OnGrown) {
        OnGrown();
    }
}

void TopicIndexer::AddNextTopic()
{
    QStringList paragraphs;
    // A document that cannot be read has no text to find; its topic keeps its place
    // so that the topics after it keep their positions.
    try {
        if (TDaneItem* item = store_.ItemAt(index_.TopicCount())) {
            if (TMemoryStream* content = item->OpenContent()) {
                paragraphs = ReadParagraphs(content->Bytes());
            }
        }
    } catch (const Exception&) {
    }
    index_.AddTopic(paragraphs);
    lemmas_.Ask(index_.TakeWordsWithoutLemmas());
}
