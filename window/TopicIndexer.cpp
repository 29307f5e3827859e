#include "TopicIndexer.h"

#include "platform/controls/Application.h"
#include "platform/core/Exceptions.h"
#include "platform/core/MemoryStream.h"
#include "platform/richedit/DocumentParagraphs.h"
#include "store/Dane.h"

TopicIndexer::TopicIndexer(TDane& store, QObject* parent) : QObject(parent), store_(store)
{
    steps_.setInterval(0);
    // A step runs from the event loop: running out of memory there stops the indexing
    // and reaches the error box (a search finishes the index later), once.
    connect(&steps_, &QTimer::timeout, this, [this] {
        Application()->Guard([this] {
            try {
                Step();
            } catch (...) {
                steps_.stop();
                throw;
            }
        });
    });
}

void TopicIndexer::Start()
{
    if (!started_) {
        started_ = true;
        steps_.start();
    }
}

bool TopicIndexer::IsComplete() const
{
    return index_.TopicCount() >= store_.StoredItems()->Count();
}

void TopicIndexer::Finish()
{
    started_ = true;
    steps_.stop();
    while (!IsComplete()) {
        AddNextTopic();
    }
    if (onGrown) {
        onGrown();
    }
}

void TopicIndexer::Step()
{
    if (IsComplete()) {
        steps_.stop();
        return;
    }
    AddNextTopic();
    if (IsComplete()) {
        steps_.stop();
    }
    if (onGrown) {
        onGrown();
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
}
